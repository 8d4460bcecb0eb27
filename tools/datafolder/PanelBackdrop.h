#pragma once
#include <vector>

struct DataFolderContent;
class GameObject;

// The backdrop of a panel that opens over another screen: "Backdrop", a child of the panel at the local depth
// (behind the panel's controls, in front of the screen below), a sprite of kBackdropWidth by kBackdropHeight
// world units, wider and taller than the view at every screen shape, drawing the kit sheet's white in
// kBackdropColor, so that the screen below shows dimmed. False when its sprite cannot be made.
inline constexpr float kBackdropWidth = 4096.0f;
inline constexpr float kBackdropHeight = 2048.0f;
bool AddBackdrop(DataFolderContent& content, GameObject& panel, std::vector<GameObject*>& scene, float depth);
