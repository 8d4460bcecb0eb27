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

// A backdrop over a region of the screen below, in the panel's local units, whether it takes the touches
// meant for the controls below it (a flat trigger box over its area, which no control answers), and whether
// it hides the screen below entirely (a card under a dialog's or a hint's words) instead of dimming it.
struct BackdropArea
{
    float left = 0.0f;
    float bottom = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    bool takesTouches = false;
    bool opaque = false;
};
bool AddBackdropOver(DataFolderContent& content, GameObject& panel, std::vector<GameObject*>& scene,
                     float depth, const BackdropArea& area);

// "Touch Guard", a child of the panel at the local depth: a flat trigger box over the whole view, drawn by
// nothing, that takes the touches meant for the controls behind it, for a dialog that must be answered before
// its screen's other controls.
void AddTouchGuard(GameObject& panel, std::vector<GameObject*>& scene, float depth);
