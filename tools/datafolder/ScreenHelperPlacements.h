#pragma once
#include "Runtime/foundation/math/Vector3.h"

#include <vector>

struct DataFolderContent;
class GameObject;

// Where the title's hint beside its menu buttons and the stop panel's link to the title stand, in world units
// from the view's middle.
inline constexpr Vector3f kTitleChooseHintPosition{-340.0f, -270.0f, -1.0f};
inline constexpr Vector3f kStopTitleLinkButton{-350.0f, -320.0f, -2.0f};
// The seconds over which the stop's link to the title fades the music out.
inline constexpr float kStopTitleLinkFadeTime = 1.0f;

// The small screen behaviours placed beside the controls they serve, each in the scene its callers are in.
// The title's: the hint "Choose Hint" below the menu's buttons, which shows the desktop's choosing hint once
// it has the kit's font. False when a behaviour cannot be made.
bool AddTitleScreenHelpers(DataFolderContent& content, std::vector<GameObject*>& scene);
// The run scene's stop panel: the link "Title Link", a kit button whose scene link loads the title, the music
// fading out over kStopTitleLinkFadeTime. False when a behaviour cannot be made.
bool AddStopScreenHelpers(DataFolderContent& content, std::vector<GameObject*>& scene, GameObject& stopPanel);
