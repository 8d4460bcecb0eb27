#pragma once
#include "Runtime/foundation/math/Vector2.h"
#include "Runtime/foundation/math/Vector3.h"
#include "game/state/SceneNames.h"
#include "tools/datafolder/KitSheetPictures.h"

#include <cstddef>
#include <string_view>

struct DataFolderContent;

// The game's scenes of the data folder, in world units around the origin, each behaviour awake as its object
// becomes active with its fields set:
// - the boot scene "Boot" (scene 0): "Scene Controller" with the scene controller (its main camera "Boot
//   Camera", a real orthographic camera of kRunViewHeight at (0, 0, -10) below it, its fixed-layout object,
//   debug overlay (the debug panel at the kDebug places, opened only in a development build) and resume
//   prompt children of its own, the closed pause menu "Pause Menu" with its buttons at kPauseResumeButton and
//   kPauseTitleButton and four closed sub-panels, the options panel holding the options at the kOptions
//   places (opened by the title's options button and the pause menu), the achievements panel holding the
//   achievement grid and the help panel the help pages, both opened by the menu's buttons at
//   kPauseAchievementsButton and kPauseHelpButton, the records panel holding the phrase gallery, opened by
//   the menu's button at kPauseRecordsButton and by the title's menu panel, the kept phrase list "Phrases",
//   the score table "Score Table" (hidden by its own wake; the title's menu panel opens it from
//   kMenuScoresButton and the run end's tally from kTallyScoresButton), the loader and event prompt prefabs
//   of the shared assets); "App" with the
//   app life cycle (its remote-state indicator a child); the switcher "Boot Switcher" over the panels
//   "MainPanel" and "OptionsPanel"; "Restarter" with the level restarter; "Boot Hand-off", which loads
//   the title once the life cycle is ready; and "Menu Navigator", the kept menu navigator with its hidden
//   cursor "Navigator Cursor";
// - the title "Menu": "Title Camera", the kit's input manager "UI", the switcher "Menu Switcher" over its own
//   "MainPanel" (the slot screen's four slot buttons at kSlotButtonPositions, each choosing its slot, with
//   their delete buttons and busy marks) and "OptionsPanel" (the menu panel, its buttons from
//   kMenuAchievementsButton, its links to the set-up's roster and toggle list panels), both written closed;
//   "Slot Screen" with the save slot screen (its message panel, fetch indicator, new-run options, delete
//   dialog and save choice, and the set-up panels behind "Setup Switcher", the first, "NewRunPanel", naming
//   the party: its leader field at kLeaderFieldPosition, member fields at kMemberFieldPositions, confirm and
//   restart buttons at kPartyConfirmButton and kPartyRestartButton; the new-run options' button at
//   kNewRunButton); "Title Menu" with the title menu over its five buttons at kTitleButtonHomes; an avatar
//   list and a progress tracker;
// - "Hub": the hub's root object "HubRoot" over all of the hub: "Hub Camera" (the run's camera), the kit's
//   input manager "UI" (below the root, so that it sleeps while a scene is added over the hub) and the
//   switcher "Hub Switcher", written closed, over the shown "MainPanel" (the hub's home: "Trade" at
//   kHubTradeButton, showing the trading panel, and "Travel On" at kHubTravelOnButton, a link to the run
//   scene) and the closed "TradingPanel", the trading panel: its counters, offer and remaining labels at
//   kHubCountersPosition, kHubOfferPosition and kHubRemainingPosition, three trader figures from
//   kHubFigurePosition, the empty note at kHubEmptyNotePosition and the buttons "Accept", "Reroll" and
//   "Leave" at kHubAcceptButton, kHubRerollButton and kHubLeaveButton; and the hub's scenery
//   (HubSceneryObjects.h);
// - "Camp", linked from the title's menu panel ("Camp" at kMenuCampButton): "Camp Camera", the kit's input
//   manager and "Camp Panel" with "Back" at kCampBackButton, a link to the title;
// - every level the loader may add over the hub (the camp and the levels below but the run end) lies below
//   one root object "LevelRoot";
// - "Run", the run scene: "Run Camera", an orthographic camera at (0, 0, -10) looking along +z,
// kRunViewHeight
//   world units from the view's top to its bottom; "Sounds" with the sound player (its sources the
//   Transforms of its children "Music", "Effects" and "Interface"); "Run Events" with the event generator
//   holding records of every family; "Route Picks" with the category picker (four entries) and the named flag
//   list (three flags) the route screen rolls its leg picks from; "Run" with the run controller (route
//   entries "Oxford" with legs to "Ford" and "Hill Fort", "Ford" with a leg to "Hill Fort", then one leg
//   each from "Hill Fort" on, ids 2 to 20, to the final stop (id 21, the final destination's name); the
//   message and choice popup prefabs below its inactive child "Popups"; the start switchers "Run Switcher A"
//   and "Run Switcher B"; its strips A and B "Ground Strip" and "Horizon Strip", terrain strips over the tile
//   prefabs "Ground Tile" and "Horizon Tile" below the inactive "Terrain Tiles", state sprites with one
//   animation per terrain code, each a cell of the kit's sheet); then "Route Screen" with the route screen
//   over the map "Route Map" (inactive until the screen shows it: the map content "Map Content", drawn three
//   times larger, whose node group "Stops" holds each entry's marker, and the labels "Destination Name" and
//   "Destination Info" in the kit's font) and the path prefab "Route Path" below the inactive "Route
//   Prefabs", with its four dot prefabs, state sprites of the kit sheet's green, blue, yellow and red cells
//   for the looks 0 to 3; "UI" with the kit's input manager; the message popup (an event popup, its label on
//   "Text", its button "Close") and the choice popup (an ending popup, its buttons "Accept" and "Close") at
//   the view's middle, their first button kPopupButtonY below it; "Avatar List" with the avatar list (an
//   entry per achievement, its icon frame the key, frame i the sheet's cell i mod 4) over the popup prefab
//   "Avatar Popup" below the inactive "Avatar Popups", which flies from kAvatarPopupStart to
//   kAvatarPopupShown with its icon at kAvatarIconAnchor from it; "Progress" with a progress tracker without
//   goals; "Pause Opener", which opens the pause menu; "Travel Screen" (the run controller's travel view, its
//   stats written closed), the closed "Trade Panel" and "Status Board", "Sky Clock", and "Stop Switcher"
//   over "ArrivalPanel" (the run controller's arrival presenter with its title, labels, sprite and continue
//   button), "StopPanel" (the wait panel, whose hours' texts open the message popup, the repair game, the way
//   into the shop and the party's look), and the stop's shops and services "ShopPanel" (with the party's pick
//   slots), "SupplyShopPanel", "OfferPanel", "RepairPanel" and "SwapPanel", "Touches", which polls the
//   touches, and the panels beside the travel view, the mini map, the destination marker, the condition row
//   and the factory offers (RunPanels.h); the route screen's endless offers below "Route Offers" with the
//   offers' name generator "Offer Names". The tiles, dots,
//   icons, buttons and labels draw with the kit's materials (DataFolderContent's kitAssetUsers);
// - "Encounter": "Encounter Camera", "Texts" with the text database and "Encounter Screen" with the encounter
//   screen over its list "Encounter List" and the item prefabs below "Encounter Prefabs"; it leaves to "Run".
// - "Interlude": "Interlude Camera", "UI" with the kit's input manager, "Sounds" with a sound player and
//   "Phrase Screen" with the phrase screen (its continue button at kInterludeContinueButton);
// - the field scene "Road", written again as "FieldEnd" (the level a field loads after a field): "Field
//   Camera", "Field Flags" with the field's named flags and toggles, "Sounds" with a sound player, and
//   "Field" with the field controller in kind-0 settings over its players (player A an aiming actor at
//   kFieldActorStart with its aim root and three dots, its skin template and its hit flash, shots passing
//   it; player B a directional actor), helper, partner, spawn parent, the closed result screen "Field Hud"
//   (its closed panels, the haul, failed haul and losses texts, the continue button and its clips), bars,
//   banners, texts, hints and marker, the stick indicator "Stick", "Touches", which polls the touches, "UI"
//   with the kit's input manager and "Avatar List" and "Progress" for the achievements' popups and the goals;
//   its wave table holds the runner prefabs below the inactive "Runner Prefabs" ("Common Runner", "Runner A",
//   "Runner A Alt", "Runner B" to "Runner D", "Rare Runner" and "Kind 18 Runner": chase runners of
//   kFieldRunnerSide showing the sheet's kFieldRunnerCell, on a rigid body without gravity with a sphere of
//   kFieldRunnerRadius and a hit box child "Hit Box" with a box trigger of kFieldRunnerHitBoxSide; "Special",
//   a field body showing kFieldSpecialCell), the lives display's prefab "Lives Hud" (its guard post in the
//   view's lower left, life icons, figures, shot effects, carried icons, texts and the respawn marker at
//   kLivesRespawnPoint) and the life-lost clip; below the inactive "Field Item Prefabs" its scenery piece of
//   each of kFieldTerrains terrains (a field obstacle on a box trigger, kFieldSceneryCell), its drop, bonus
//   and weighted drop (field targets on sphere triggers), the runners of events A to C (B's a charging body)
//   and the skittish body of the kind-5 waves; the kind-11 set "Kind 11 Set" (its slots, starts, picture
//   and thrower prefab) below the inactive "Set Prefabs", and the thrown object as the shot pool's kind 1;
//   the pointer kinds' pieces (tools/datafolder/FieldKindObjects.h: the kind-12 set, the kind-12 and kind-13
//   wave prefabs and the kind-16 pool); its event music,
//   its banners "Banner A" and "Banner B" over the bars, the trap "Trap" at kFieldTrapPosition (arming after
//   kFieldTrapDelay, gone kFieldTrapLinger later) and "Field Pause Hook" over the bars; layer kObstacleLayer
//   is named kObstacleLayerName; "Intro Panels" before "Field", with the field's intro panels (only "Panel
//   8" draws: its card at kIntroCardPosition and its buttons at kIntroOneShotButton and kIntroSpreadButton);
// - the arcade run "Arcade": "Arcade Camera" (the run's camera, kRunViewHeight high, which follows the
//   vehicle along x, the run's display below it), "UI" with the kit's input manager, "Avatar List" with the
//   popups of the goal's unlock, "Arcade Prefabs" with the chaser and its splat, "Chasers" with the chaser
//   spawner and its two areas, "Vehicle" at kArcadeVehicleStart on the track (its body, box, sheet sprite,
//   sensors and sources), "Arcade Run" with the run manager (five members; its end panel's exits "Restart"
//   to "Arcade" and "Leave" to "Hub"; the end panel below its menu object "End Menu", beside "Pause
//   Buttons" with "Resume" at kArcadeResumeButton and its hint "Resume Hint"; the steering hint "Steer Hint"
//   below the camera), "Pause Input" with the pause menu's listener,
//   "Track" with its twenty segments (ground boxes, segment marks, the pickups, hazard and wreck at the
//   kArcade places) and "Touch Zones" with the relay and the two zones; layer kArcadeLayer is named "Arcade";
// - the launch scene "Launch" (the run end's L1): "Launch Camera", the kit's input manager, a sound player,
//   "Avatar List" for the achievements' popups, the launch screens' named flags, "Touches", the shot and aim
//   line segment prefabs below "Launch Prefabs", and "Launch Root" over the last shot's screen and the dare's
//   (each with its badge, shot label, meter, aimer at kLaunchAnchor, figures over their targets and closed
//   result panel), "Wheel Event" (kind 14: the wheel at kWheelPosition, its result and leave button at
//   kWheelLeaveButton) and "Event Dialog" (kind 3: its avatar at kEventAvatarPosition, its closed variants
//   starting at kEventVariantStart, and its timeline, which chooses the variant kEventChooseTime and fails
//   the dialog kEventTimeout seconds after the dialog wakes) with "Event Dialog Input", its input adapter;
//   the run scene's closed "Member Pick Panel" picks the member whose last shot it plays;
// - the run end "GameOver": "Run End Camera", "UI" with the kit's input manager, "Sounds" with a sound
//   player, "Toggles" with the toggle list and its perks, "Run End" with the run end screen over its closed
//   "Run Won" and "Run Lost", "Run Record" with the run record entry (its begin button at
//   kRecordBeginButton, fields at kRecordFieldPositions, next button at kRecordNextButton), which goes on to
//   the closed "Score Tally": the tally screen, whose closed "After Tally" holds the buttons at
//   kTallyContinueButton, kTallyScoresButton, kTallyShareButton and kTallyPostButton;
// - the crossing "Crossing" (after the run end): "Crossing Camera", "UI" with the kit's input manager, a
// sound
//   player, "Conditions" with the crossing's conditions, and the closed "Crossing Switcher" over the open
//   "InfoPanel" (the level names, warning, perks and description from kCrossingLabelsPosition down, the
//   buttons "Wait", "Ford", "Raft" and "Ferry" at kCrossingButtons) and the closed "RunPanel" ("Run" with the
//   crossing run, the raft "Raft" from kCrossingStart to kCrossingTarget with its party display, figures,
//   reactions and ferry, "River" with the six drifting things, and the result popup "Crossing Result" below
//   the inactive "Crossing Prefabs", whose button leaves for the hub). The boot scene's controller holds the
//   time-skip panel prefab "Time Skip Panel" and its popup "Time Skip Popup" below its inactive "Time Skips";
// - the fishing scene "Fishing" with its species table (tools/datafolder/FishingScene.h).
// The demonstration content is the last scene, kShowcaseSceneName. Each panel is a kit panel that deactivates
// its object when dismissed, the switchers' default panel "MainPanel". The prefabs "Loader" (the scene
// loader) and "Strip" (its strip, a simple sprite) are objects of the shared assets, so that only their
// clones run. Needs the script runtime with the kit's and the game's images and an awake script manager that
// lists them; false, with a report, when a behaviour cannot be made.
bool AddGameScenes(DataFolderContent& content);

// The run camera's view from its top to its bottom, in world units.
inline constexpr float kRunViewHeight = 768.0f;
// The run popups' first button, in world units from the view's middle.
inline constexpr float kPopupButtonY = -60.0f;
// The avatar popup's places and its icon's side, in world units.
inline constexpr Vector3f kAvatarPopupStart{0.0f, 500.0f, -2.0f};
inline constexpr Vector3f kAvatarPopupShown{0.0f, 250.0f, -2.0f};
inline constexpr Vector3f kAvatarIconAnchor{-150.0f, 0.0f, -1.0f};
inline constexpr float kAvatarIconSide = 64.0f;
// The depths of the panels kept with the scene controller, nearest last (a control's word lies a unit in
// front of it): each scene's own screens lie behind z -4 (their panels down to z -3.9); the pause menu's
// backdrop at z -4, its controls at z -5; its sub-panels (options, achievements, records, help)
// kKeptSubPanelLift nearer, their backdrops at z -6.5 (in front of the menu's words) and their controls at
// z -7.5; the score table kScoreTableLift nearer, its backdrop at z -9 and its controls at z -9.5. The views'
// cameras stand at z -10 and reach back to kViewCameraNear: the achievements grid's cells and its detail lie
// there (from z -200), drawn only where the achievements panel is open.
inline constexpr float kKeptSubPanelLift = -2.5f;
inline constexpr float kScoreTableLift = -3.5f;
// The pause menu's buttons, in world units from the view's middle.
inline constexpr Vector3f kPauseResumeButton{0.0f, 60.0f, -5.0f};
inline constexpr Vector3f kPauseTitleButton{0.0f, -60.0f, -5.0f};
// The pause menu's buttons of the achievements grid and the help pages; the grid's icon side, its done
// marks' side and place in a cell, its count label and close button; the help pages' text, the first of
// their page buttons (three rows of seven), the buttons' step and size, and their close button; in world
// units from the view's middle.
inline constexpr Vector3f kPauseAchievementsButton{0.0f, -180.0f, -5.0f};
inline constexpr Vector3f kPauseHelpButton{0.0f, -300.0f, -5.0f};
inline constexpr float kAchievementIconSide = 100.0f;
inline constexpr float kAchievementMarkSide = 30.0f;
inline constexpr Vector3f kAchievementMarkOffset{35.0f, -35.0f, -1.0f};
inline constexpr Vector3f kAchievementCountPosition{-480.0f, 340.0f, -5.0f};
inline constexpr Vector3f kAchievementCloseButton{380.0f, -330.0f, -5.0f};
// The achievement detail's entry, its button on the grid's panel, its labels' first line in front of the
// grid's cells, its icon's place and its close button.
inline constexpr int32_t kAchievementDetailEntry = 0;
inline constexpr Vector3f kAchievementDetailButton{-380.0f, -330.0f, -5.0f};
inline constexpr Vector3f kAchievementDetailText{-300.0f, 120.0f, -250.0f};
inline constexpr Vector2f kAchievementDetailIcon{-380.0f, 100.0f};
inline constexpr Vector3f kAchievementDetailClose{0.0f, -330.0f, -5.0f};
inline constexpr Vector3f kHelpTextPosition{-450.0f, 300.0f, -5.0f};
inline constexpr Vector3f kHelpPageButtons{-420.0f, -120.0f, -5.0f};
inline constexpr Vector2f kHelpPageButtonStep{80.0f, 60.0f};
inline constexpr Vector2f kHelpPageButtonSize{70.0f, 50.0f};
inline constexpr Vector3f kHelpCloseButton{380.0f, -330.0f, -5.0f};
// The pause menu's button of the phrase gallery; the gallery's cell side (its cells lie where the gallery
// places them), the places of its counter, its page buttons, its close button, its detail panel's button
// and phrase text, in world units from the view's middle. Drawn cells show the kit sheet's blue cell, the
// others its red one.
inline constexpr Vector3f kPauseRecordsButton{0.0f, 180.0f, -5.0f};
inline constexpr float kGalleryCellSide = 100.0f;
inline constexpr Vector3f kGalleryCounterPosition{-480.0f, 340.0f, -5.0f};
inline constexpr Vector3f kGalleryPreviousButton{-380.0f, -330.0f, -5.0f};
inline constexpr Vector3f kGalleryNextButton{-100.0f, -330.0f, -5.0f};
inline constexpr Vector3f kGalleryCloseButton{380.0f, -330.0f, -5.0f};
inline constexpr Vector3f kGalleryDetailButton{0.0f, -230.0f, -5.0f};
inline constexpr Vector3f kGalleryPhrasePosition{-450.0f, -170.0f, -5.0f};
// The interlude's phrase text, reward line and continue button, in world units from the view's middle.
inline constexpr Vector3f kInterludePhrasePosition{-450.0f, 250.0f, -1.0f};
inline constexpr Vector3f kInterludeRewardPosition{-450.0f, 50.0f, -1.0f};
inline constexpr Vector3f kInterludeContinueButton{0.0f, -250.0f, -1.0f};
// The options sub-panel: its open button, its three volume sliders (their size and the knob's inset), its
// option rows' buttons, its display and save buttons, the resolution page's label, step, full-screen, apply
// and back buttons, and the keep dialog's countdown and keep button; in world units from the view's middle.
inline constexpr Vector3f kOptionsOpenButton{300.0f, 300.0f, -5.0f};
inline constexpr Vector3f kOptionsSliders[] = {
    {300.0f, 220.0f, -5.0f}, {300.0f, 150.0f, -5.0f}, {300.0f, 80.0f, -5.0f}};
inline constexpr Vector2f kOptionsSliderSize{300.0f, 30.0f};
inline constexpr float kOptionsKnobInset = 15.0f;
inline constexpr Vector3f kOptionsRowAButton{300.0f, 0.0f, -5.0f};
inline constexpr Vector3f kOptionsRowBButton{300.0f, -70.0f, -5.0f};
inline constexpr Vector3f kOptionsDisplayButton{190.0f, -170.0f, -5.0f};
inline constexpr Vector3f kOptionsSaveButton{390.0f, -170.0f, -5.0f};
inline constexpr Vector3f kOptionsResolutionLabel{80.0f, 20.0f, -5.0f};
inline constexpr Vector3f kOptionsPreviousButton{130.0f, -60.0f, -5.0f};
inline constexpr Vector3f kOptionsFullScreenButton{280.0f, -60.0f, -5.0f};
inline constexpr Vector3f kOptionsNextButton{430.0f, -60.0f, -5.0f};
inline constexpr Vector3f kOptionsApplyButton{190.0f, -170.0f, -5.0f};
inline constexpr Vector3f kOptionsBackButton{390.0f, -170.0f, -5.0f};
inline constexpr Vector3f kOptionsCountdownLabel{80.0f, -250.0f, -5.0f};
inline constexpr Vector3f kOptionsKeepButton{390.0f, -280.0f, -5.0f};
// The debug overlay's info label, supply and value fields, close button, first page button, the first of
// its pages' buttons, the buttons' step and size and the columns of a page, in world units from the view's
// middle, in front of the options.
inline constexpr Vector3f kDebugInfoPosition{-480.0f, 370.0f, -8.0f};
inline constexpr Vector3f kDebugSupplyField{-380.0f, 300.0f, -8.0f};
inline constexpr Vector3f kDebugValueField{-150.0f, 300.0f, -8.0f};
inline constexpr Vector3f kDebugCloseButton{420.0f, 300.0f, -8.0f};
inline constexpr Vector3f kDebugPageButtons{-420.0f, 240.0f, -8.0f};
inline constexpr Vector3f kDebugFirstButton{-420.0f, 170.0f, -8.0f};
inline constexpr Vector2f kDebugButtonStep{140.0f, -55.0f};
inline constexpr Vector2f kDebugButtonSize{130.0f, 45.0f};
inline constexpr size_t kDebugButtonColumns = 7;
// The pause menu's goals panel: its five rows and its labels, in world units from the view's middle; its
// lowest label ("Goals completed") stays above the options' first caption, which an options panel open over
// the menu shows beside it.
inline constexpr Vector3f kGoalRows[] = {{350.0f, 200.0f, -5.0f},
                                         {350.0f, 100.0f, -5.0f},
                                         {350.0f, 0.0f, -5.0f},
                                         {350.0f, -100.0f, -5.0f},
                                         {350.0f, -200.0f, -5.0f}};
inline constexpr Vector3f kGoalTextPosition{-400.0f, 324.0f, -5.0f};
// The remark box's label beside the goals; the goal banner's place above the view's top and where it shows.
inline constexpr Vector3f kRemarkPosition{-400.0f, 180.0f, -5.0f};
inline constexpr Vector3f kGoalBannerStart{0.0f, 450.0f, -6.0f};
inline constexpr Vector3f kGoalBannerShown{0.0f, 330.0f, -6.0f};
// The title menu's five buttons at rest, the slot screen's four slot buttons, the x offset of a slot's delete
// button and busy mark, and the message panel's label, in world units from the view's middle.
inline constexpr Vector3f kTitleButtonHomes[] = {{-250.0f, 200.0f, 0.0f},
                                                 {-250.0f, 100.0f, 0.0f},
                                                 {-250.0f, 0.0f, 0.0f},
                                                 {-250.0f, -100.0f, 0.0f},
                                                 {-250.0f, -200.0f, 0.0f}};
inline constexpr Vector3f kSlotButtonPositions[] = {
    {150.0f, 150.0f, 0.0f}, {150.0f, 50.0f, 0.0f}, {150.0f, -50.0f, 0.0f}, {150.0f, -150.0f, 0.0f}};
inline constexpr float kSlotMarkOffset = 160.0f;
// The new-run options' button and the party name entry's fields and buttons, right of the slot buttons.
inline constexpr Vector3f kNewRunButton{400.0f, -300.0f, -1.0f};
inline constexpr Vector3f kLeaderFieldPosition{400.0f, 250.0f, -1.0f};
inline constexpr Vector3f kMemberFieldPositions[] = {
    {400.0f, 190.0f, -1.0f}, {400.0f, 130.0f, -1.0f}, {400.0f, 70.0f, -1.0f}, {400.0f, 10.0f, -1.0f}};
inline constexpr Vector3f kPartyConfirmButton{400.0f, -100.0f, -1.0f};
inline constexpr Vector3f kPartyRestartButton{400.0f, -200.0f, -1.0f};
// The new-run panel's link to the slot name entry, and the entry's panel: its five slots from the top down
// (slot 0 the leader; each label's top-left corner) in letters of kNameSlotLineHeight, so that the longest
// default name ends before its row's button at kSlotRowButtonX; the text field's place before a slot is
// edited; its hint and typing mark (one place: the hint goes once the field first has the focus), at most
// kSlotNameNoteWidth wide; the confirm and done buttons.
inline constexpr const char* kSlotNamesPanelName = "SlotNamesPanel";
inline constexpr Vector3f kSlotNamesLinkButton{400.0f, -300.0f, -1.0f};
inline constexpr Vector3f kNameSlotPositions[] = {{280.0f, 280.0f, -1.0f},
                                                  {280.0f, 216.0f, -1.0f},
                                                  {280.0f, 152.0f, -1.0f},
                                                  {280.0f, 88.0f, -1.0f},
                                                  {280.0f, 24.0f, -1.0f}};
inline constexpr float kNameSlotLineHeight = 18.0f;
inline constexpr float kSlotRowButtonX = 480.0f;
inline constexpr Vector3f kSlotNameFieldPosition{380.0f, -40.0f, -1.0f};
inline constexpr Vector3f kSlotNameNotePosition{280.0f, -80.0f, -1.0f};
inline constexpr float kSlotNameNoteWidth = 230.0f;
inline constexpr Vector3f kSlotNamesConfirmButton{400.0f, -180.0f, -1.0f};
inline constexpr Vector3f kSlotNamesDoneButton{400.0f, -250.0f, -1.0f};
inline constexpr Vector3f kTitleMessagePosition{-200.0f, 330.0f, -1.0f};
// The title's menu panel (the options panel of the title's switcher): its achievements, records and option
// buttons, right of the title's buttons.
// The views' cameras' near plane, behind their place (z -10), so that the achievements grid's cells at z -200
// and the achievement detail's icon at z -301 show over the title and over every scene's pause menu.
inline constexpr float kViewCameraNear = -310.0f;
inline constexpr Vector3f kMenuAchievementsButton{150.0f, 150.0f, -1.0f};
inline constexpr Vector3f kMenuRecordsButton{150.0f, 50.0f, -1.0f};
inline constexpr Vector3f kMenuOptionButton{150.0f, -100.0f, -1.0f};
inline constexpr Vector3f kMenuRosterButton{150.0f, -220.0f, -1.0f};
inline constexpr Vector3f kMenuTogglesButton{150.0f, -300.0f, -1.0f};
inline constexpr Vector3f kMenuScoresButton{150.0f, 250.0f, -1.0f};
// The menu panel's link to the camp, and the camp's way back to the title.
inline constexpr Vector3f kMenuCampButton{400.0f, 250.0f, -1.0f};
inline constexpr Vector3f kCampBackButton{0.0f, -280.0f, -5.0f};
// The score table, in front of every scene: its title, its two columns and its message; the buttons opening
// its board and scope menus, the board menu's choices (categories 1 to 4, then the overall board) and the
// scope menu's (local, then the two online scopes), the paging row (back 100, back 10, forward 10, forward
// 100, the jump to the player's place, the reload), the sign-in control and the close button; in world units
// from the view's middle.
// All within a view 1024 units wide (a 4:3 screen); the values' column near the names'.
inline constexpr Vector3f kScoreTitlePosition{-480.0f, 340.0f, -6.0f};
inline constexpr Vector3f kScoreNamesPosition{-480.0f, 280.0f, -6.0f};
inline constexpr Vector3f kScoreValuesPosition{-280.0f, 280.0f, -6.0f};
inline constexpr Vector3f kScoreMessagePosition{-480.0f, -200.0f, -6.0f};
inline constexpr Vector3f kScoreBoardsButton{380.0f, 300.0f, -6.0f};
inline constexpr Vector3f kScoreScopesButton{380.0f, 210.0f, -6.0f};
inline constexpr Vector3f kScoreBoardButtons[] = {{150.0f, 120.0f, -6.0f},
                                                  {150.0f, 40.0f, -6.0f},
                                                  {150.0f, -40.0f, -6.0f},
                                                  {150.0f, -120.0f, -6.0f},
                                                  {150.0f, -200.0f, -6.0f}};
inline constexpr Vector3f kScoreScopeButtons[] = {
    {380.0f, 120.0f, -6.0f}, {380.0f, 40.0f, -6.0f}, {380.0f, -40.0f, -6.0f}};
inline constexpr Vector3f kScorePagingButtons[] = {{-420.0f, -280.0f, -6.0f}, {-270.0f, -280.0f, -6.0f},
                                                   {-120.0f, -280.0f, -6.0f}, {30.0f, -280.0f, -6.0f},
                                                   {180.0f, -280.0f, -6.0f},  {330.0f, -280.0f, -6.0f}};
inline constexpr Vector3f kScoreSignInButton{380.0f, -120.0f, -6.0f};
inline constexpr Vector3f kScoreCloseButton{380.0f, -340.0f, -6.0f};
// The run end: the success or failure line; the run record entry's title, leader line, begin button (shown
// kRecordBeginDelay seconds of game time after the scene starts), three fields, record line and the done
// panel's next and share buttons; the tally's text (kTallyLineWidth characters a line), its award count and
// the buttons after it: continue, the score table, the share link (moved to x 0 when it shows) and the feed
// post; in world units from the view's middle.
inline constexpr Vector3f kRunEndTextPosition{-560.0f, 360.0f, -1.0f};
inline constexpr Vector3f kRecordTitlePosition{-200.0f, 330.0f, -1.0f};
inline constexpr Vector3f kRecordLeaderPosition{-200.0f, 270.0f, -1.0f};
inline constexpr float kRecordBeginDelay = 2.0f;
inline constexpr Vector3f kRecordBeginButton{0.0f, -50.0f, -1.0f};
inline constexpr Vector3f kRecordFieldPositions[] = {
    {0.0f, 200.0f, -1.0f}, {0.0f, 140.0f, -1.0f}, {0.0f, 80.0f, -1.0f}};
inline constexpr Vector3f kRecordTextPosition{-200.0f, 20.0f, -1.0f};
inline constexpr Vector3f kRecordNextButton{0.0f, -150.0f, -1.0f};
inline constexpr Vector3f kRecordShareButton{0.0f, -250.0f, -1.0f};
inline constexpr int32_t kTallyLineWidth = 32;
inline constexpr Vector3f kTallyTextPosition{-400.0f, 320.0f, -1.0f};
inline constexpr Vector3f kTallyAwardPosition{-400.0f, -150.0f, -1.0f};
inline constexpr Vector3f kTallyContinueButton{-300.0f, -300.0f, -1.0f};
inline constexpr Vector3f kTallyScoresButton{0.0f, -300.0f, -1.0f};
inline constexpr Vector3f kTallyShareButton{300.0f, -200.0f, -1.0f};
inline constexpr Vector3f kTallyPostButton{300.0f, -300.0f, -1.0f};
// The roster's first entry button (the others a row step below), its name text (the amounts or the lock's
// text a line below), its first ability control (the ability headings left of the controls), its info popup
// and its confirm button; the toggle list's first button, its info line and its continue button; in front of
// the menu panel, between the title's buttons and the right edge of a 4:3 view.
inline constexpr Vector3f kRosterEntryButtons{40.0f, 300.0f, -2.0f};
inline constexpr float kRosterRowStep = 60.0f;
inline constexpr Vector3f kRosterTextPosition{-100.0f, 120.0f, -2.0f};
inline constexpr Vector3f kRosterAbilities{290.0f, 30.0f, -2.0f};
inline constexpr Vector3f kRosterInfoPosition{-100.0f, -200.0f, -3.0f};
inline constexpr float kRosterInfoWidth = 280.0f;
inline constexpr Vector3f kRosterInfoCloseButton{260.0f, -220.0f, -3.0f};
inline constexpr Vector3f kRosterConfirmButton{290.0f, -300.0f, -2.0f};
inline constexpr Vector3f kToggleButtons{290.0f, 320.0f, -2.0f};
inline constexpr float kToggleRowStep = 50.0f;
inline constexpr Vector3f kToggleInfoPosition{-100.0f, -100.0f, -2.0f};
inline constexpr Vector3f kToggleContinueButton{290.0f, -230.0f, -2.0f};
// The set-up after the names, in front of the title's buttons: the new-run options' endless run and the
// continued set-up of a slot whose run is in its set-up (such a slot shows as empty), the endless panel's way
// on to the names; the option screen's ten buttons (options 0, 2, 4, 6, 8, 9, 10, 11, 13,
// 16) and its confirm button; the stage picker's step, start and supplies buttons; the supply rows (one per
// kind of kSupplyRowKinds, buying its amount a point) with their minus and plus buttons, and the finish
// button; the depart panel's endless and depart buttons; the resume panels' start options 1 to 4 and the way
// to travel. Each lies within a view 1024 units wide (a 4:3 screen).
inline constexpr Vector3f kEndlessRunButton{400.0f, -200.0f, -1.0f};
inline constexpr Vector3f kContinueSetupButton{400.0f, -100.0f, -1.0f};
inline constexpr Vector3f kEndlessNamesButton{400.0f, -100.0f, -2.0f};
inline constexpr Vector3f kOptionButtons[] = {{-450.0f, -320.0f, -2.0f}, {-350.0f, -320.0f, -2.0f},
                                              {-250.0f, -320.0f, -2.0f}, {-150.0f, -320.0f, -2.0f},
                                              {-50.0f, -320.0f, -2.0f},  {50.0f, -320.0f, -2.0f},
                                              {150.0f, -320.0f, -2.0f},  {250.0f, -320.0f, -2.0f},
                                              {350.0f, -320.0f, -2.0f},  {450.0f, -320.0f, -2.0f}};
inline constexpr Vector3f kOptionConfirmButton{350.0f, -150.0f, -2.0f};
inline constexpr Vector3f kStagePreviousButton{300.0f, -60.0f, -2.0f};
inline constexpr Vector3f kStageNextButton{440.0f, -60.0f, -2.0f};
inline constexpr Vector3f kStageBeginButton{390.0f, -140.0f, -2.0f};
inline constexpr Vector3f kStageSuppliesButton{390.0f, -220.0f, -2.0f};
inline constexpr int32_t kSupplyRowKinds[] = {1, 2, 3, 5, 6, 7, 8, 9};
inline constexpr int32_t kSupplyRowAmounts[] = {10, 25, 1, 1, 1, 1, 20, 10};
inline constexpr float kSupplyRowTop = 260.0f;
inline constexpr float kSupplyRowStep = 60.0f;
// The minus buttons end left of the continued set-up's centre: in this folder the allocation shares
// the title's scene, so its panel stays up in front of the new-run options after its finish, and a touch on
// that centre must reach the set-up's button rather than a minus button's edge.
inline constexpr float kSupplyMinusX = 240.0f;
inline constexpr float kSupplyPlusX = 440.0f;
inline constexpr Vector3f kSupplyFinishButton{390.0f, -300.0f, -2.0f};
inline constexpr Vector3f kDepartEndlessButton{390.0f, 0.0f, -2.0f};
inline constexpr Vector3f kDepartButton{390.0f, -100.0f, -2.0f};
inline constexpr Vector3f kStartOptionButtons[] = {
    {390.0f, 150.0f, -2.0f}, {390.0f, 70.0f, -2.0f}, {390.0f, -10.0f, -2.0f}, {390.0f, -90.0f, -2.0f}};
inline constexpr Vector3f kToTravelButton{390.0f, -100.0f, -2.0f};
// The way on from the panels of the resume points after the practices.
inline constexpr Vector3f kResumeOnButton{370.0f, -100.0f, -2.0f};
// The notice label's place in its prefab; the travel screen's status label, go, stop and pause buttons and
// stats text; the trade panel's lines, sell buttons, deal texts, icon and deal buttons; in world units from
// the view's middle.
inline constexpr Vector3f kNoticePosition{-200.0f, 280.0f, -3.0f};
inline constexpr Vector3f kTravelStatusLabel{-300.0f, 300.0f, 0.0f};
inline constexpr Vector3f kTravelGoButton{-300.0f, -110.0f, 0.0f};
inline constexpr Vector3f kTravelStopButton{0.0f, -110.0f, 0.0f};
inline constexpr Vector3f kTravelPauseButton{300.0f, -110.0f, 0.0f};
inline constexpr Vector3f kTravelStatsPosition{150.0f, 360.0f, 0.0f};
inline constexpr Vector3f kTradeLinesPosition{-450.0f, 240.0f, 0.0f};
inline constexpr Vector3f kTradeSellButtons[] = {{-450.0f, 120.0f, 0.0f},
                                                 {-450.0f, 30.0f, 0.0f},
                                                 {-450.0f, -60.0f, 0.0f},
                                                 {-450.0f, -150.0f, 0.0f},
                                                 {-450.0f, -240.0f, 0.0f}};
inline constexpr Vector3f kTradeDealPosition{-150.0f, 240.0f, -1.0f};
inline constexpr Vector3f kTradeIconPosition{-200.0f, 120.0f, -1.0f};
inline constexpr Vector3f kTradeDealButtons[] = {
    {0.0f, 120.0f, -1.0f}, {0.0f, 30.0f, -1.0f}, {0.0f, -60.0f, -1.0f}, {0.0f, -150.0f, -1.0f}};
// The arrival panel's title (the endless mode's labels a line below it), sprite and continue button; the
// stop's wait panel: its labels, hours slider, step buttons and its wait and activity buttons; the stop's
// depart button; in world units from the view's middle.
inline constexpr Vector3f kArrivalTitlePosition{-200.0f, 330.0f, -2.0f};
inline constexpr Vector3f kArrivalSpritePosition{0.0f, 200.0f, -2.0f};
inline constexpr Vector3f kArrivalContinueButton{0.0f, -250.0f, -2.0f};
inline constexpr Vector3f kWaitLabelsPosition{150.0f, 330.0f, -2.0f};
inline constexpr Vector3f kWaitSliderPosition{300.0f, 180.0f, -2.0f};
inline constexpr Vector3f kWaitStepButtons[] = {{150.0f, 80.0f, -2.0f}, {450.0f, 80.0f, -2.0f}};
inline constexpr Vector3f kWaitActionButtons[] = {{150.0f, -250.0f, -2.0f}, {450.0f, -250.0f, -2.0f}};
inline constexpr Vector3f kStopDepartButton{450.0f, -150.0f, -2.0f};
// The stop's repair game: its labels, amount buttons, track (the targets' x, the markers' start, the first
// row and the rows' step), its pieces' size, the result labels, hit flash and continue button; the markers'
// speed in world units a second.
inline constexpr Vector3f kRepairLabelsPosition{-560.0f, 330.0f, -2.0f};
inline constexpr Vector3f kRepairAmountButtons[] = {
    {-450.0f, 250.0f, -2.0f}, {-450.0f, 160.0f, -2.0f}, {-450.0f, 70.0f, -2.0f}, {-450.0f, -20.0f, -2.0f}};
inline constexpr float kRepairTargetX[] = {-100.0f, -50.0f, 0.0f, 50.0f, -80.0f, 20.0f, -30.0f, 60.0f};
inline constexpr float kRepairMarkerStartX = -390.0f;
inline constexpr float kRepairTopRow = 250.0f;
inline constexpr float kRepairRowStep = 40.0f;
inline constexpr float kRepairPieceWidth = 20.0f;
inline constexpr float kRepairPieceHeight = 30.0f;
inline constexpr Vector3f kRepairResultPosition{-560.0f, -60.0f, -2.0f};
inline constexpr Vector3f kRepairFlashPosition{-500.0f, 300.0f, -2.0f};
inline constexpr Vector3f kRepairContinueButton{-450.0f, -300.0f, -2.0f};
inline constexpr float kRepairMarkerSpeed = 300.0f;
// The stop's shops and services, in world units from the view's middle: the stop panel's way into the shop;
// the shop's labels, its goods' buttons, the offer button, its links (supplies, repair, swap, back) and the
// party's pick slots; the purchase dialog's labels, icon and buttons (minus, plus, buy, cancel); the supply
// shop's goods' buttons and its way back; the services' labels, buy button and way back, the offer's icons
// and the swap's choices; the party look on the stop panel.
inline constexpr Vector3f kStopShopButton{150.0f, -150.0f, -2.0f};
inline constexpr Vector3f kShopLabelsPosition{-560.0f, 330.0f, -2.0f};
inline constexpr Vector3f kShopItemButtons[] = {
    {-450.0f, 200.0f, -2.0f}, {-450.0f, 110.0f, -2.0f}, {-450.0f, 20.0f, -2.0f}};
inline constexpr Vector3f kShopOfferButton{-450.0f, -70.0f, -2.0f};
inline constexpr Vector3f kShopLinkButtons[] = {
    {450.0f, 200.0f, -2.0f}, {450.0f, 110.0f, -2.0f}, {450.0f, 20.0f, -2.0f}, {450.0f, -250.0f, -2.0f}};
inline constexpr float kShopPriceOffsetX = 140.0f;
inline constexpr Vector3f kShopSlotButtons[] = {{-200.0f, -330.0f, -2.0f},
                                                {-100.0f, -330.0f, -2.0f},
                                                {0.0f, -330.0f, -2.0f},
                                                {100.0f, -330.0f, -2.0f},
                                                {200.0f, -330.0f, -2.0f}};
inline constexpr Vector3f kPurchaseLabelsPosition{-120.0f, 300.0f, -3.0f};
inline constexpr Vector3f kPurchaseIconPosition{250.0f, 250.0f, -3.0f};
inline constexpr Vector3f kPurchaseButtons[] = {
    {-150.0f, 100.0f, -3.0f}, {150.0f, 100.0f, -3.0f}, {-150.0f, 0.0f, -3.0f}, {150.0f, 0.0f, -3.0f}};
inline constexpr Vector3f kSupplyShopItemButtons[] = {{-450.0f, 200.0f, -2.0f},
                                                      {-450.0f, 110.0f, -2.0f},
                                                      {-450.0f, 20.0f, -2.0f},
                                                      {-450.0f, -70.0f, -2.0f},
                                                      {-450.0f, -160.0f, -2.0f}};
inline constexpr Vector3f kServiceLabelsPosition{-560.0f, 330.0f, -2.0f};
inline constexpr Vector3f kServiceBuyButton{-450.0f, -160.0f, -2.0f};
inline constexpr Vector3f kServiceBackButton{450.0f, -250.0f, -2.0f};
inline constexpr Vector3f kOfferIconAnchors[] = {{-400.0f, 60.0f, -3.0f}, {100.0f, 60.0f, -3.0f}};
inline constexpr Vector3f kSwapChoiceButtons[] = {
    {-450.0f, 100.0f, -2.0f}, {-450.0f, 10.0f, -2.0f}, {-450.0f, -80.0f, -2.0f}};
inline constexpr Vector3f kPartyLookPosition{300.0f, 78.0f, -3.0f};
// The status board's labels, in world units from the view's middle.
inline constexpr Vector3f kStatusBoardPosition{150.0f, 250.0f, 0.0f};
// Player one's aiming actor on the field, the sheet's hunter (KitHunterArea, one picture per aim facing): its
// place under "Field", its sprite's size, its walking speed and dead zone.
inline constexpr Vector3f kFieldActorStart{300.0f, 0.0f, 0.0f};
// The field's result screen: its texts' upper left and its continue button, in world units.
inline constexpr Vector3f kFieldHudTextPosition{-300.0f, 150.0f, -5.0f};
inline constexpr Vector3f kFieldContinueButton{0.0f, -150.0f, -5.0f};
// Where the lives display's respawn marker stands, in world units: the lives field's start point.
inline constexpr Vector3f kLivesRespawnPoint{-300.0f, 0.0f, 0.0f};
inline constexpr float kFieldActorWidth = 96.0f;
inline constexpr float kFieldActorHeight = 64.0f;
inline constexpr float kFieldActorSpeed = 400.0f;
inline constexpr float kFieldActorDeadZone = 20.0f;
// The practice field's hints, over the top of its view: the first tells how to shoot the runner that comes,
// the second, once the guided practice's view has moved on, where to walk.
inline constexpr Vector3f kFieldPracticeHintPosition{0.0f, 250.0f, -1.0f};
inline constexpr std::string_view kPracticeShootHint =
    "Drag from your traveller toward a runner, let go to shoot";
inline constexpr std::string_view kPracticeWalkHint = "Walk on to the right to reach the goal";
// The field's wave runners (their picture the sheet's wolf): their sprite's side, the kit sheet cell of the
// kind sets' runner-like pieces (the special one's cell), the sphere's radius, the hit box's side, their
// walking speed; the timed waves' cap and the buckets' weights of the scene (an area record sets the base
// weights).
inline constexpr float kFieldRunnerSide = 48.0f;
inline constexpr int32_t kFieldRunnerCell = 2;
inline constexpr int32_t kFieldSpecialCell = 3;
inline constexpr float kFieldRunnerRadius = 20.0f;
inline constexpr float kFieldRunnerHitBoxSide = 56.0f;
inline constexpr float kFieldRunnerSpeed = 60.0f;
inline constexpr int32_t kFieldMaxRunners = 4;
inline constexpr float kFieldCommonWeight = 4.0f;
// The field's placed things: the terrains with a scenery piece each and its picture, the green cell of the
// kind sets' scenery-like pieces and the scenery's side, the items' side and the cells of the kind sets' drop
// (yellow), bonus (red) and weighted (blue) pieces; the trap's place, armed cell (red), delay and linger.
inline constexpr int32_t kFieldTerrains = 4;
inline constexpr FieldPicture kFieldSceneryPictures[kFieldTerrains] = {
    FieldPicture::Bush, FieldPicture::Rock, FieldPicture::Stump, FieldPicture::Cactus};
inline constexpr int32_t kFieldSceneryCell = 1;
inline constexpr float kFieldScenerySide = 40.0f;
inline constexpr float kFieldItemSide = 24.0f;
inline constexpr int32_t kFieldDropCell = 3;
inline constexpr int32_t kFieldBonusCell = 0;
inline constexpr int32_t kFieldWeightedCell = 2;
inline constexpr Vector3f kFieldTrapPosition{200.0f, -150.0f, 0.0f};
inline constexpr int32_t kFieldTrapCell = 0;
inline constexpr float kFieldTrapDelay = 10.0f;
inline constexpr float kFieldTrapLinger = 3.0f;
// The field's supply pickup: its place under "Field" (above the actor's start, clear of its other walks), its
// cell (blue) and the ammunition it gives.
inline constexpr Vector3f kFieldPickupPosition{300.0f, 220.0f, 0.0f};
inline constexpr int32_t kFieldPickupCell = 1;
inline constexpr int32_t kFieldPickupAmount = 8;
// The field's intro panel of kind 8: its card (the sheet's red cell), and its one-shot and spread buttons on
// it, in world units from the view's middle.
inline constexpr Vector3f kIntroCardPosition{0.0f, -250.0f, -4.0f};
inline constexpr Vector2f kIntroCardSize{520.0f, 180.0f};
inline constexpr int32_t kIntroCardCell = 0;
inline constexpr Vector3f kIntroOneShotButton{-130.0f, -230.0f, -5.0f};
inline constexpr Vector3f kIntroSpreadButton{130.0f, -230.0f, -5.0f};
inline constexpr Vector2f kIntroButtonSize{200.0f, 70.0f};
// The field's banners: a yellow strip over the bars, in world units.
inline constexpr Vector3f kFieldBannerPosition{0.0f, 330.0f, -1.0f};
inline constexpr float kFieldBannerWidth = 240.0f;
inline constexpr float kFieldBannerHeight = 32.0f;
inline constexpr int32_t kFieldBannerCell = 3;
// The kind sets' points under their sets (the player's start and the kind-8 and kind-9 partner's point), the
// kind-13 countdown's label under its set, the ox's cell of the kind-5 set (and of the delivery point), and
// the delivery point below "Field", toward the field's far end.
inline constexpr Vector3f kFieldSetPlayerStart{-300.0f, -100.0f, 0.0f};
inline constexpr Vector3f kFieldSetPartnerPoint{-200.0f, 100.0f, 0.0f};
// The kind-8 and kind-9 pairs' points: their player walks a field whose origin is the view's left edge, so
// its start and its partner's point stand in the left half of the starting view.
inline constexpr Vector3f kFieldPairSetPlayerStart{300.0f, -100.0f, 0.0f};
inline constexpr Vector3f kFieldPairSetPartnerPoint{400.0f, 100.0f, 0.0f};
inline constexpr Vector3f kFieldCountdownPosition{-150.0f, 375.0f, -1.0f};
inline constexpr int32_t kFieldSetOxCell = 2;
inline constexpr Vector3f kFieldDeliveryPosition{1100.0f, -300.0f, 0.0f};
// The goals of kinds 7 and 15: their side and the sheet cell of the run's first stage (green; the later
// stages take the cells after it in turn); kind 15's variants at a point of the field in the starting view
// (the field's origin is the view's left edge), its goal in front of their reward; kind 7's extra object in
// the starting view.
inline constexpr float kFieldSetCellSide = 64.0f;
inline constexpr float kFieldGoalSide = 64.0f;
inline constexpr int32_t kFieldGoalFirstCell = 1;
inline constexpr Vector3f kFieldKind15Middle{400.0f, 0.0f, 0.0f};
inline constexpr Vector3f kFieldKind15GoalPosition{kFieldKind15Middle.x + kFieldSetPartnerPoint.x,
                                                   kFieldKind15Middle.y + kFieldSetPartnerPoint.y, -1.0f};
inline constexpr Vector3f kFieldKind7ExtraPosition{250.0f, 100.0f, 0.0f};
// The field's bodies beyond its runners: the hurt and hit flashes' side and the carrier's hurt interval; the
// cell of the kind sets' boss-like walkers, the boss's hit points, walking speed, roam, attack and recover
// seconds and its projectiles' arming delay.
inline constexpr float kFieldFlashSide = 24.0f;
inline constexpr float kFieldHurtInterval = 1.0f;
inline constexpr int32_t kFieldBossCell = 0;
inline constexpr int32_t kBossHitPoints = 2;
inline constexpr float kBossSpeed = 30.0f;
inline constexpr float kBossRoamTime = 3.0f;
inline constexpr float kBossAttackTime = 8.0f;
inline constexpr float kBossRecoverTime = 2.0f;
inline constexpr float kBossProjectileDelay = 2.0f;
// The kind-11 set below the inactive "Set Prefabs": its row of kKind11Slots slots at kKind11SlotY under the
// field, from kKind11FirstSlotX every kKind11SlotStep, its player and partner starts and its picture; its
// throwers of kFieldRunnerSide on a box trigger show kThrowerCell, kThrowerHitCell once hit. The thrown
// objects (the shot pool's kind 1, on trigger spheres of kThrownRadius) fly kThrownSpeed units a second.
inline constexpr int32_t kKind11Slots = 11;
inline constexpr float kKind11FirstSlotX = 150.0f;
inline constexpr float kKind11SlotStep = 70.0f;
inline constexpr float kKind11SlotY = 220.0f;
inline constexpr Vector3f kKind11PlayerStart{500.0f, -200.0f, 0.0f};
inline constexpr Vector3f kKind11PartnerStart{350.0f, -200.0f, 0.0f};
inline constexpr Vector3f kKind11PicturePosition{500.0f, 290.0f, 1.0f};
inline constexpr float kKind11PictureWidth = 760.0f;
inline constexpr float kKind11PictureHeight = 16.0f;
inline constexpr int32_t kThrowerCell = 3;
inline constexpr int32_t kThrowerHitCell = 0;
inline constexpr float kThrownRadius = 8.0f;
inline constexpr float kThrownSpeed = 200.0f;
// The charging body's charge look: its frames and their rate.
inline constexpr uint64_t kChargeFrames = 5;
inline constexpr float kChargeFramesPerSecond = 8.0f;
// The play field's obstacle layer.
inline constexpr int32_t kObstacleLayer = 14;
inline constexpr const char* kObstacleLayerName = "Obstacle";
// The arcade scene: the layer of its input camera's mask; the vehicle's start, size, sheet cell and settings;
// the track (segment k centred on x = -k × kArcadeSegmentLength, its ground's top at kArcadeGroundTop, its
// mark at the segment's +x end), the pickups', hazard's and wreck's x; the reserve; the generated tones.
inline constexpr int32_t kArcadeLayer = 9;
inline constexpr Vector3f kArcadeVehicleStart{-100.0f, -184.0f, 0.0f};
inline constexpr float kArcadeVehicleWidth = 64.0f;
inline constexpr float kArcadeVehicleHeight = 32.0f;
inline constexpr int32_t kArcadeVehicleCell = 2;
inline constexpr float kArcadeForceFactor = 600.0f;
inline constexpr float kArcadeTorqueFactor = 10.0f;
inline constexpr float kArcadeMaxSpeed = 300.0f;
inline constexpr float kArcadeSegmentLength = 1000.0f;
inline constexpr float kArcadeGroundTop = -200.0f;
inline constexpr float kArcadeMarkWidth = 16.0f;
inline constexpr float ArcadeSegmentStart(int32_t segment)
{
    return (0.5f - static_cast<float>(segment)) * kArcadeSegmentLength;
}
inline constexpr float kArcadeBonusX = -800.0f;
inline constexpr float kArcadeHazardX = -1700.0f;
inline constexpr float kArcadeGoalX = 250.0f;
inline constexpr float kArcadeWreckX = 420.0f;
inline constexpr float kArcadeHudDepth = 10.0f;
inline constexpr float kArcadeReserve = 200.0f;
inline constexpr float kArcadeReserveRate = 2.0f;
inline constexpr double kArcadeEngineTone = 110.0;
inline constexpr double kArcadeImpactTone = 880.0;
inline constexpr double kArcadeRightingTone = 660.0;
inline constexpr double kArcadeGoodTone = 523.25;
inline constexpr double kArcadeBadTone = 146.83;
// The chasers: their box and crash trigger sides and settings, the pool and its interval, and the two spawn
// areas, kArcadeAreaWidth wide around their x, their strip just above the ground, set back in z: the normal
// one on segment 1 beyond the bonus pickup, the bonus one on the way back to the goal.
inline constexpr float kArcadeChaserSide = 24.0f;
inline constexpr float kArcadeCrashSide = 32.0f;
inline constexpr float kArcadeChaserForce = 400.0f;
inline constexpr float kArcadeChaserUpright = 40.0f;
inline constexpr float kArcadeChaserMaxSpeed = 150.0f;
inline constexpr int32_t kArcadeChasers = 4;
inline constexpr float kArcadeSpawnInterval = 0.5f;
inline constexpr float kArcadeAreaWidth = 400.0f;
inline constexpr float kArcadeAreaHeight = 4.0f;
inline constexpr float kArcadeSpawnY = kArcadeGroundTop + kArcadeChaserSide * 0.5f + 4.0f;
inline constexpr float kArcadeAreaDepth = 500.0f;
inline constexpr float kArcadeNormalAreaX = -1300.0f;
inline constexpr float kArcadeBonusAreaX = -300.0f;
// The end panel's exit buttons, below the camera.
inline constexpr Vector2f kArcadeExitButtonSize{200.0f, 80.0f};
inline constexpr Vector3f kArcadeRestartButton{-150.0f, 0.0f, 0.0f};
inline constexpr Vector3f kArcadeLeaveButton{150.0f, 0.0f, 0.0f};
// The pause menu's resume button, below the camera.
inline constexpr Vector3f kArcadeResumeButton{0.0f, 120.0f, 0.0f};
// The run scene's member pick (closed): its five name buttons, in world units from the view's middle.
inline constexpr Vector3f kMemberPickButtons[] = {{-450.0f, 300.0f, -5.0f},
                                                  {-450.0f, 210.0f, -5.0f},
                                                  {-450.0f, 120.0f, -5.0f},
                                                  {-450.0f, 30.0f, -5.0f},
                                                  {-450.0f, -60.0f, -5.0f}};
// The launch scene: the aimer's anchor, the characters (their targets on them), the badge, the
// shot label, the reload meter, the hints, the name panel (the dare's result text), the result panels'
// continue and share buttons, in world units from the view's middle; the aim threshold, launch force and
// the tone of its sounds.
inline constexpr Vector3f kLaunchAnchor{0.0f, -200.0f, 0.0f};
inline constexpr Vector3f kLaunchCharacterPosition{0.0f, 200.0f, 0.0f};
inline constexpr Vector3f kLaunchBadgePosition{-450.0f, -250.0f, 0.0f};
inline constexpr Vector3f kLaunchLabelPosition{-560.0f, 330.0f, -2.0f};
inline constexpr Vector3f kLaunchMeterPosition{-450.0f, -330.0f, -2.0f};
inline constexpr Vector3f kLaunchHintPosition{200.0f, -250.0f, -2.0f};
// The hints' answers: aim again, and leave without a shot.
inline constexpr Vector3f kLaunchAimButton{-450.0f, -250.0f, -5.0f};
inline constexpr Vector3f kLaunchLookAwayButton{-450.0f, -340.0f, -5.0f};
inline constexpr Vector2f kLaunchHintButtonSize{220.0f, 60.0f};
inline constexpr Vector3f kLaunchNamePosition{-300.0f, 300.0f, -2.0f};
inline constexpr Vector3f kLaunchContinueButton{0.0f, -60.0f, -5.0f};
inline constexpr Vector3f kLaunchShareButton{0.0f, -160.0f, -5.0f};
inline constexpr float kLaunchAimThreshold = 1000.0f;
inline constexpr float kLaunchForce = 150.0f;
inline constexpr double kLaunchTone = 440.0;
// The launch scene's event dialog of kind-3 records, in world units from the view's middle: its avatar, the
// place both variants start from and their side; the timeline's two events, in seconds; the press's delay;
// the variants' speed, B's frames and their rate; the health a fail costs; the tones of its clips.
inline constexpr Vector3f kEventAvatarPosition{-300.0f, 150.0f, -2.0f};
inline constexpr Vector3f kEventVariantStart{-300.0f, -50.0f, -2.0f};
inline constexpr float kEventSide = 96.0f;
inline constexpr float kEventChooseTime = 0.25f;
inline constexpr float kEventTimeout = 8.0f;
inline constexpr float kEventPressDelay = 0.5f;
inline constexpr float kEventVariantSpeed = 60.0f;
inline constexpr uint64_t kEventVariantBFrames = 4;
inline constexpr float kEventVariantBFrameRate = 8.0f;
inline constexpr int32_t kEventHealthLoss = 10;
inline constexpr double kEventSuccessTone = 523.25;
inline constexpr double kEventFailTone = 196.0;
inline constexpr double kEventMissTone = 246.94;
// The hub's trading panel, in world units from the view's middle: its labels, the first of its trader
// figures (the others follow kHubFigureStep apart), the empty note and the buttons.
inline constexpr Vector3f kHubCountersPosition{-480.0f, 340.0f, -2.0f};
inline constexpr Vector3f kHubOfferPosition{-440.0f, 200.0f, -2.0f};
inline constexpr Vector3f kHubRemainingPosition{-440.0f, 110.0f, -2.0f};
inline constexpr Vector3f kHubFigurePosition{-220.0f, -40.0f, -2.0f};
inline constexpr float kHubFigureStep = 220.0f;
inline constexpr float kHubFigureSide = 96.0f;
inline constexpr Vector3f kHubEmptyNotePosition{0.0f, -160.0f, -5.0f};
inline constexpr Vector3f kHubAcceptButton{-280.0f, -280.0f, -5.0f};
inline constexpr Vector3f kHubRerollButton{0.0f, -280.0f, -5.0f};
inline constexpr Vector3f kHubLeaveButton{280.0f, -280.0f, -5.0f};
// The hub's home panel: its trade and travel buttons, in world units from the view's middle.
inline constexpr Vector3f kHubTradeButton{-160.0f, -280.0f, -5.0f};
inline constexpr Vector3f kHubTravelOnButton{160.0f, -280.0f, -5.0f};
// The launch scene's wheel event: the wheel, its result sprite and companion, the second player's prompt, the
// result text and the leave button, in world units from the view's middle; the wheel's frames and their rate,
// and the tones of its clips.
inline constexpr Vector3f kWheelPosition{0.0f, 150.0f, -2.0f};
inline constexpr float kWheelSide = 160.0f;
inline constexpr Vector3f kWheelResultPosition{250.0f, 150.0f, -2.0f};
inline constexpr Vector3f kWheelCompanionPosition{-250.0f, 150.0f, -2.0f};
inline constexpr float kWheelResultSide = 96.0f;
inline constexpr Vector3f kWheelPromptPosition{350.0f, -300.0f, -2.0f};
inline constexpr float kWheelPromptSide = 48.0f;
inline constexpr Vector3f kWheelResultTextPosition{-300.0f, -50.0f, -2.0f};
inline constexpr Vector3f kWheelLeaveButton{0.0f, -200.0f, -5.0f};
inline constexpr uint64_t kWheelFrames = 18;
inline constexpr float kWheelFrameRate = 9.0f;
inline constexpr double kWheelStopTone = 587.33;
inline constexpr double kWheelPromptTone = 659.25;

// The crossing scene "Crossing": the info panel's labels (from the view's middle, a line apart) and its four
// buttons in a row; the raft's start and target (10 s apart), its box and the party's figures beside each
// other on it, their reactions above them; the drifting things along its way, their box and wandering speed;
// the result popup's button; the time-skip panel's labels, kept with the boot scene's controller.
inline constexpr std::string_view kCrossingSceneName = Morrowcart::SceneNames::kCrossing;
inline constexpr Vector3f kCrossingLabelsPosition{-450.0f, 320.0f, -2.0f};
inline constexpr float kCrossingLabelStep = 40.0f;
inline constexpr Vector3f kCrossingButtons[] = {
    {-375.0f, 40.0f, -2.0f}, {-125.0f, 40.0f, -2.0f}, {125.0f, 40.0f, -2.0f}, {375.0f, 40.0f, -2.0f}};
inline constexpr Vector2f kCrossingButtonSize{220.0f, 80.0f};
inline constexpr Vector3f kCrossingStart{-450.0f, -200.0f, 0.0f};
inline constexpr Vector3f kCrossingTarget{450.0f, -200.0f, 0.0f};
inline constexpr float kCrossingRaftWidth = 160.0f;
inline constexpr float kCrossingRaftHeight = 60.0f;
inline constexpr float kCrossingFigureSide = 24.0f;
inline constexpr float kCrossingFieldObjectXs[] = {-300.0f, -180.0f, -60.0f, 60.0f, 180.0f, 300.0f};
inline constexpr float kCrossingFieldObjectSide = 40.0f;
inline constexpr float kCrossingWanderSpeed = 5.0f;
inline constexpr float kCrossingReactionInterval = 1.0f;
inline constexpr Vector3f kCrossingResultButton{0.0f, 100.0f, -5.0f};
inline constexpr Vector2f kCrossingResultSize{700.0f, 240.0f};
inline constexpr Vector3f kTimeSkipLabelsPosition{-200.0f, 120.0f, -8.0f};
// The scene of the demonstration content, last in the build settings; the game never loads it.
inline constexpr const char* kShowcaseSceneName = "Showcase";
