#pragma once
#include "Runtime/foundation/math/Vector2.h"
#include "Runtime/foundation/math/Vector3.h"
#include "tools/datafolder/RunScene.h"

#include <vector>

struct DataFolderContent;
class GameObject;

namespace OxlenEngine
{
struct GameObject;
}

namespace Morrowcart
{
struct PlayScreen;
struct RunController;
struct ScreenSwitcher;
} // namespace Morrowcart

// The run scene's panels beside the travel view, in world units from the view's middle:
// - "Travel Panel" down the view's left edge: the travel controls (their buttons "Go", "Stop" and "Main" from
//   kTravelGoPanelButton down, the confirm popup "Travel Confirm" at the view's middle with "Go On" and
//   "Stay", and "Endless Only"), the pace panel (three radio buttons "Slow", "Steady" and "Fast" from
//   kPaceFirstButton down and their label), the medkit panel (its count label and a button per member slot
//   from kMedkitFirstButton down, over a party status panel of its own);
// - "Party Panel" down the right edge: the party's portraits (the leader's cart, its wheel and the four
//   companions from kPortraitLeader), the equipment panel (the cart's look at kEquipmentVehicle with its
//   eight fitting overlays and two variant pieces, its three fitting buttons from kEquipmentFirstButton
//   down and the detail popup "Fitting Detail" at the view's middle), the second-setting picker (three radio
//   buttons from kSettingTwoFirstButton down) and the midpoint label;
// - "Route Mini Map" at the top right: a marker per route entry below its "Markers", the path prefab "Mini
//   Map Path" below the inactive "Mini Map Prefabs", the route map panel with its distance label, drawn
//   again by the button "Map" at kMiniMapButton;
// - "Marker Track" over the horizon strip, its origin kMarkerTrackOrigin, holding the destination marker (a
//   state per entry id and the endless mode's two offer kinds);
// - "Condition Row", a condition tile row along the view's bottom edge over its tile prefab "Condition Tile";
// - "Factory Offers" on the stop side: the factory offer panel's two slots with their take buttons, its empty
//   note and popup prefab, drawn again by the button "Offers" at kFactoryOffersButton.
// The places below are a 16:9 screen's. The panels' groups down the edges (the travel controls, the pace and
// the medkit panels; the portraits, the equipment panel, the second-setting picker, the map button) each
// stand below a holder whose x scales with the screen's width: at kColumnHolderX of a view 1024 units wide (a
// 4:3 screen's), at kColumnHolderWideX on a 16:9 screen. Their controls keep their offsets from it, so that
// on a 4:3 screen the columns lie kColumnHolderWideX - kColumnHolderX further in, 17 units from its edges.
// The texts and buttons between the columns that scale with the screen's width are written at three quarters
// of their places here (OnNarrowestView).
inline constexpr float kColumnHolderX = 495.0f;
inline constexpr float kColumnHolderWideX = 660.0f;
inline constexpr Vector2f kPanelButtonSize{150.0f, 34.0f};
inline constexpr Vector3f kTravelGoPanelButton{-585.0f, 330.0f, -1.0f};
inline constexpr float kPanelButtonStep = 40.0f;
inline constexpr Vector3f kPaceFirstButton{-585.0f, 205.0f, -1.0f};
inline constexpr Vector3f kPaceLabelPosition{-660.0f, 100.0f, -1.0f};
inline constexpr Vector3f kMedkitLabelPosition{-660.0f, 10.0f, -1.0f};
inline constexpr Vector3f kMedkitFirstButton{-585.0f, -30.0f, -1.0f};
inline constexpr float kMedkitButtonStep = 36.0f;
inline constexpr Vector3f kPortraitLeader{420.0f, 220.0f, -1.0f};
inline constexpr float kPortraitSide = 40.0f;
inline constexpr Vector3f kEquipmentVehicle{420.0f, 150.0f, -1.0f};
inline constexpr Vector3f kEquipmentFirstButton{585.0f, 150.0f, -1.0f};
inline constexpr Vector3f kFittingDetailPosition{0.0f, 120.0f, -4.0f};
inline constexpr Vector3f kSettingTwoFirstButton{585.0f, 10.0f, -1.0f};
inline constexpr Vector3f kMidpointLabelPosition{420.0f, -100.0f, -1.0f};
inline constexpr Vector3f kMiniMapButton{585.0f, 330.0f, -1.0f};
// The mini map at the top, between the route screen's map (or the endless offers) and the party panel: the
// route screen's map places at kMiniMapScale, the markers' side, and its distance text right of the markers,
// above the party's portraits: its letters' height, its lines' width and its place from the map's origin.
inline constexpr Vector3f kMiniMapOrigin{330.0f, 270.0f, kRouteMapDepth};
inline constexpr float kMiniMapScale = 0.35f;
inline constexpr float kMiniMapMarkerSide = 8.0f;
inline constexpr float kMiniMapDistanceSize = 16.0f;
inline constexpr float kMiniMapDistanceWidth = 140.0f;
inline constexpr Vector3f kMiniMapDistancePlace{30.0f, 70.0f, 0.0f};
inline constexpr Vector3f kMarkerTrackOrigin{150.0f, -165.0f, -1.0f};
inline constexpr float kConditionRowY = -372.0f;
inline constexpr Vector3f kFactoryOffersButton{585.0f, -120.0f, -1.0f};
inline constexpr Vector3f kFactorySlotPosition{60.0f, 80.0f, -2.0f};
// The factory offers' rows: the step between them, their texts' letters and lines, and each row's take
// button from the row's text.
inline constexpr float kFactorySlotStep = 60.0f;
inline constexpr float kFactoryOfferTextSize = 16.0f;
inline constexpr float kFactoryOfferTextWidth = 290.0f;
inline constexpr Vector3f kFactoryTakeOffset{-80.0f, -17.0f, 0.0f};
// The endless route screen's offers below "Route Offers": each offer's name and info labels from its corner
// (their x scaling with the screen's width) at their letters' height, and its accept button below them, and
// the share button. On a 4:3 screen the two offers' lines lie side by side between the left column and the
// party's portraits. A long name wraps within its offer's column, narrowest on a 4:3 screen, short of the
// other offer by two letters, onto a second line that the info lines leave free below it; the names start
// just below the travel status, so that the info lines end half a line above the accept buttons.
inline constexpr Vector3f kOfferCorners[] = {{-449.0f, 258.0f, -1.0f}, {-60.0f, 258.0f, -1.0f}};
inline constexpr float kOfferTextSize = 20.0f;
inline constexpr float kOfferNameWidth =
    OnNarrowestView(kOfferCorners[1]).x - OnNarrowestView(kOfferCorners[0]).x - 2.0f * kOfferTextSize;
inline constexpr Vector3f kOfferInfoOffset{0.0f, -42.5f, 0.0f};
inline constexpr Vector3f kOfferAcceptOffset{150.0f, -136.0f, 0.0f};
inline constexpr Vector3f kOfferShareButton{0.0f, -60.0f, -1.0f};

struct RunPanelLinks
{
    Morrowcart::RunController* controller;
    // The run's switcher whose first panel is the travel view and whose second the stop.
    Morrowcart::ScreenSwitcher* travelSwitcher;
    // The switcher of the run's main panel.
    Morrowcart::ScreenSwitcher* menuSwitcher;
    // The route path prefab the mini map draws its legs with.
    OxlenEngine::GameObject* pathPrefab;
};

// The panels above, appended to the scene's objects; false when a behaviour cannot be made.
bool AddRunPanels(DataFolderContent& content, std::vector<GameObject*>& scene, const RunPanelLinks& links);

// The endless offers' labels, accept buttons and share button below the route screen's offers root.
bool AddRouteOffers(DataFolderContent& content, GameObject& offersRoot, std::vector<GameObject*>& scene,
                    Morrowcart::PlayScreen& screen);
