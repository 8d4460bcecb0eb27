#pragma once
#include "Runtime/foundation/math/Vector3.h"

#include <vector>

struct DataFolderContent;
class GameObject;

namespace Morrowcart
{
struct ScreenSwitcher;
}

// Where the title's hint beside its menu buttons and the stop panel's link to the title stand, in world units
// from the view's middle.
inline constexpr Vector3f kTitleChooseHintPosition{-340.0f, -270.0f, -1.0f};
// The title's help entry on its slots panel; on the info panel, the page buttons from the top down, the page
// text and the way back to the slots.
inline constexpr Vector3f kTitleHelpButton{150.0f, -280.0f, -1.0f};
inline constexpr Vector3f kInfoPageButtons[] = {
    {-400.0f, 250.0f, -1.0f}, {-400.0f, 180.0f, -1.0f},  {-400.0f, 110.0f, -1.0f}, {-400.0f, 40.0f, -1.0f},
    {-400.0f, -30.0f, -1.0f}, {-400.0f, -100.0f, -1.0f}, {-400.0f, -170.0f, -1.0f}};
inline constexpr Vector3f kInfoTextPosition{-240.0f, 270.0f, -1.0f};
inline constexpr Vector3f kInfoBackButton{400.0f, -300.0f, -1.0f};
inline constexpr Vector3f kStopTitleLinkButton{-350.0f, -320.0f, -2.0f};
// The seconds over which the stop's link to the title fades the music out.
inline constexpr float kStopTitleLinkFadeTime = 1.0f;

// The small screen behaviours placed beside the controls they serve, each in the scene its callers are in.
// The title's: the hint "Choose Hint" below the menu's buttons, which shows the desktop's choosing hint once
// it has the kit's font; and the info pages "Info Pages" over the switcher's new closed panel "InfoPanel" (a
// button per page, the page text and "Back" to the slots), opened by the help entry "Help" on the slots
// panel, the pages' eighth button, which has no page of its own. False when a behaviour cannot be made.
bool AddTitleScreenHelpers(DataFolderContent& content, std::vector<GameObject*>& scene,
                           Morrowcart::ScreenSwitcher& switcher, GameObject& slotsPanel);
// The run scene's stop panel: the link "Title Link", a kit button whose scene link loads the title, the music
// fading out over kStopTitleLinkFadeTime. False when a behaviour cannot be made.
bool AddStopScreenHelpers(DataFolderContent& content, std::vector<GameObject*>& scene, GameObject& stopPanel);
