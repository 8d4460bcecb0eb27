#pragma once
#include "Runtime/foundation/math/Vector3.h"

#include <vector>

struct DataFolderContent;
class GameObject;

// Where the title's hint beside its menu buttons stands, in world units from the view's middle.
inline constexpr Vector3f kTitleChooseHintPosition{-340.0f, -270.0f, -1.0f};

// The small screen behaviours placed beside the controls they serve, each in the scene its callers are in.
// The title's: the hint "Choose Hint" below the menu's buttons, which shows the desktop's choosing hint once it
// has the kit's font. False when a behaviour cannot be made.
bool AddTitleScreenHelpers(DataFolderContent& content, std::vector<GameObject*>& scene);
