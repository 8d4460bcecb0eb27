#pragma once
#include "Runtime/foundation/math/Vector3.h"

#include <vector>

struct DataFolderContent;
class GameObject;

namespace Morrowcart
{
struct ScreenSwitcher;
}

namespace OxlenEngine
{
struct Component;
}

// Where the title's hint below its menu buttons and the stop panel's link to the title stand, in world units
// from the view's middle. The hint lies right of the buttons' column, off the way they slide in from below:
// a slide cut short leaves no button over it.
inline constexpr Vector3f kTitleChooseHintPosition{-100.0f, -330.0f, -1.0f};
// The title's help entry on its slots panel; on the info panel, the page buttons from the top down, the page
// text and the way back to the slots.
inline constexpr Vector3f kTitleHelpButton{150.0f, -280.0f, -1.0f};
// The info panel's controls lie in front of its backdrop, which lies in front of the title's buttons and
// their words, the new-run choices' words (z -2) among them: the panel lies kInfoPanelDepth nearer than
// these places, its words behind the kept panels' backdrop (z -4).
inline constexpr Vector3f kInfoPageButtons[] = {
    {-400.0f, 250.0f, -2.0f}, {-400.0f, 180.0f, -2.0f},  {-400.0f, 110.0f, -2.0f}, {-400.0f, 40.0f, -2.0f},
    {-400.0f, -30.0f, -2.0f}, {-400.0f, -100.0f, -2.0f}, {-400.0f, -170.0f, -2.0f}};
inline constexpr Vector3f kInfoTextPosition{-240.0f, 270.0f, -2.0f};
inline constexpr Vector3f kInfoBackButton{400.0f, -300.0f, -2.0f};
inline constexpr float kInfoBackdropDepth = -1.5f;
inline constexpr float kInfoPanelDepth = -0.8f;
inline constexpr Vector3f kStopTitleLinkButton{-350.0f, -320.0f, -2.0f};
// The seconds over which the stop's link to the title fades the music out.
inline constexpr float kStopTitleLinkFadeTime = 1.0f;
// The depart panel's status sprites left of its buttons: the chosen cart's look beside "Endless", the stage's
// beside "Depart".
inline constexpr Vector3f kDepartCartSprite{250.0f, 0.0f, -2.0f};
inline constexpr Vector3f kDepartStageSprite{250.0f, -100.0f, -2.0f};
inline constexpr float kDepartSpriteSide = 48.0f;
// The debug overlay's screen readout along its bottom.
inline constexpr Vector3f kScreenInfoPosition{-480.0f, -340.0f, -8.0f};
// The travel screen's walking party, above its first button: one look per stage, each stepping between the
// traveller's two strides at kPartyWalkFramesPerSecond. Its x scales with the screen's width, as the button's
// does: written for a view 1024 units wide, it stands at x -300 on a 16:9 screen.
inline constexpr Vector3f kPartyWalkPosition{-225.0f, -40.0f, -1.0f};
inline constexpr float kPartyWalkSide = 48.0f;
inline constexpr float kPartyWalkFramesPerSecond = 4.0f;
// The arcade run's hints, in the camera's units: the steering hint along the view's bottom, the pause menu's
// go-on hint below "Resume" (from the pause buttons' middle).
inline constexpr Vector3f kArcadeSteerHint{-480.0f, -330.0f, 10.0f};
inline constexpr Vector3f kArcadeResumeHint{0.0f, 60.0f, 0.0f};
// The interlude's picture darkens towards the corners: a point keeps 1 - strength x d of its colour, d being
// its squared distance from the middle over that of a corner (0 in the middle, 1 in a corner).
inline constexpr float kInterludeVignetteStrength = 0.5f;

// The title's menu panel: the option mark beside the toggle option's button, a square of kMenuOptionMarkSide.
inline constexpr Vector3f kMenuOptionMark{290.0f, -100.0f, -1.0f};
inline constexpr float kMenuOptionMarkSide = 40.0f;

// The object keeps its place at the screen's nearer edge on a window wider than the 1024 units its layout is
// drawn for: its edge's distance from the screen's edge grows with the screen's width. False when the anchor
// cannot be made.
bool AnchorToScreenEdge(DataFolderContent& content, GameObject& gameObject);
// The same for the component's object.
bool AnchorToScreenEdge(DataFolderContent& content, OxlenEngine::Component& component);

// The object's x scales with the screen's width: written at its place in a view 1024 units wide, it stands at
// that place times the view's width over 1024 (at four thirds of it on a 16:9 screen). False when the anchor
// cannot be made.
bool ScaleWithScreenWidth(DataFolderContent& content, GameObject& gameObject);
bool ScaleWithScreenWidth(DataFolderContent& content, OxlenEngine::Component& component);

// Outside a development build, where the debug overlay never opens, the title's "Debug" button starts
// disabled with its word greyed. False when the behaviour cannot be made.
bool DisableDebugEntryOutsideDevelopment(DataFolderContent& content, GameObject& debugButton);

// The small screen behaviours placed beside the controls they serve, each in the scene its callers are in.
// The title's: the hint "Choose Hint" below the menu's buttons, which shows the desktop's choosing hint once
// it has the kit's font; and the info pages "Info Pages" over the switcher's new closed panel "InfoPanel" (a
// button per page, the page text and "Back" to the slots), opened by the help entry "Help" on the slots
// panel, the pages' eighth button, which has no page of its own. False when a behaviour cannot be made.
bool AddTitleScreenHelpers(DataFolderContent& content, std::vector<GameObject*>& scene,
                           Morrowcart::ScreenSwitcher& switcher, GameObject& slotsPanel);
// The name of the title's menu panel's own object below its panel, the object a table opened over the menu
// closes.
inline constexpr const char* kMenuObjectName = "Menu Panel";
// The title's menu panel: "Option Mark", a sprite of the kit's sheet that shows the first cell, or the second
// (the look named by the toggle option's key) when the option is on as the panel first shows, below the
// menu's own object. False when that object or a behaviour cannot be made.
bool AddMenuPanelHelpers(DataFolderContent& content, std::vector<GameObject*>& scene, GameObject& menuPanel);
// The run scene's stop panel: the link "Title Link", a kit button whose scene link loads the title, the music
// fading out over kStopTitleLinkFadeTime. False when a behaviour cannot be made.
bool AddStopScreenHelpers(DataFolderContent& content, std::vector<GameObject*>& scene, GameObject& stopPanel);
// The set-up's depart panel: "Depart Status" over two sprites, the chosen cart's look (one per cart, the kit
// sheet's cells in turn) and the stage's (one per stage), refreshed each time the panel shows. False when a
// behaviour cannot be made.
bool AddDepartScreenHelpers(DataFolderContent& content, std::vector<GameObject*>& scene,
                            GameObject& departPanel);
// The debug overlay: "Screen Info", a label that shows every frame the design size, the screen's pixels, the
// display's resolution and the world extent the main camera sees. False when a behaviour cannot be made.
bool AddDebugOverlayHelpers(DataFolderContent& content, std::vector<GameObject*>& scene, GameObject& overlay);
// The run scene's travel screen: "Party Walk", a sprite whose stage animator walks the stage's look while the
// run waits between its turns and holds it otherwise. False when a behaviour cannot be made.
bool AddTravelScreenHelpers(DataFolderContent& content, std::vector<GameObject*>& scene,
                            GameObject& travelScreen);
// The interlude's camera draws through the first screen post effect, over "Interlude Vignette", a shading
// pass that darkens the picture towards its corners by kInterludeVignetteStrength (its shader and material
// among the shared assets). False when the behaviour cannot be made.
bool AddInterludeScreenHelpers(DataFolderContent& content, GameObject& camera);
// The arcade run's control hints: "Steer Hint" along the bottom of the camera's view, which shows the
// desktop's steering hint, and "Resume Hint" below the pause menu's "Resume", which shows the go-on hint with
// the confirm key's name (the key that presses the focused "Resume"). False when a behaviour cannot be made.
bool AddArcadeScreenHelpers(DataFolderContent& content, std::vector<GameObject*>& scene, GameObject& camera,
                            GameObject& pauseButtons);
