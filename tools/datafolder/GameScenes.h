#pragma once
// Each scene's places, sizes and settings, in the header of its name.
#include "tools/datafolder/ArcadeScene.h"
#include "tools/datafolder/BootScene.h"
#include "tools/datafolder/CampScene.h"
#include "tools/datafolder/CrossingScene.h"
#include "tools/datafolder/FieldScene.h"
#include "tools/datafolder/HubScene.h"
#include "tools/datafolder/InterludeScene.h"
#include "tools/datafolder/LaunchScene.h"
#include "tools/datafolder/RunEndScene.h"
#include "tools/datafolder/RunScene.h"
#include "tools/datafolder/TitleScene.h"

#include <cstdint>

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
//   their "Delete" buttons kSlotDeleteOffset to their left, asking the delete dialog, and busy marks) and
//   "OptionsPanel" (the menu panel, its buttons from
//   kMenuAchievementsButton, its links to the set-up's roster and toggle list panels), both written closed;
//   "Slot Screen" with the save slot screen (its message panel, fetch indicator, new-run options, delete
//   dialog (its "Delete" and "Cancel" at kDeleteConfirmButton and kDeleteCancelButton) and save choice,
//   and the set-up panels behind "Setup Switcher", the first, "NewRunPanel", naming
//   the party: its leader field at kLeaderFieldPosition, member fields at kMemberFieldPositions, confirm and
//   restart buttons at kPartyConfirmButton and kPartyRestartButton; the new-run options' button at
//   kNewRunButton); "Title Menu" with the title menu over its five buttons at kTitleButtonHomes; an avatar
//   list and a progress tracker;
// - "Hub": the hub's root object "HubRoot" over all of the hub: "Hub Camera" (the run's camera), the kit's
//   input manager "UI" (below the root, so that it sleeps while a scene is added over the hub) and the
//   switcher "Hub Switcher", written closed, over the shown "MainPanel" (the hub's home: "Trade" at
//   kHubTradeButton, showing the trading panel, and "Travel On" at kHubTravelOnButton, a link to the run
//   scene) and the closed "TradingPanel", the trading panel: its counters, offer and remaining labels at
//   kHubCountersPosition, kHubOfferPosition and kHubRemainingPosition, the counters' key "Counter Names"
//   at kHubCounterNamesPosition, three trader figures from
//   kHubFigurePosition, the empty note at kHubEmptyNotePosition and the buttons "Accept", "Reroll" and
//   "Leave" at kHubAcceptButton, kHubRerollButton and kHubLeaveButton; and the hub's scenery
//   (HubSceneryObjects.h);
// - "Camp", linked from the title's menu panel ("Camp" at kMenuCampButton): "Camp Camera", the kit's input
//   manager and "Camp Panel" with its heading and line (kCampHeadingPosition, kCampLinePosition) and "Back"
//   at kCampBackButton, a link to the title;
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
//   slots), "SupplyShopPanel", "OfferPanel", "RepairPanel" and "SwapPanel", and the empty "RoadPanel" the
//   route screen's departure shows to close them, "Touches", which polls the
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
//   starting at kEventVariantStart, and its timeline, which chooses the variant kEventChooseTime, fails
//   the dialog kEventTimeout seconds after the dialog wakes and closes a won one kEventCloseTime after it,
//   either close going on to the run) with "Event Dialog Input", its input adapter;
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
// The views' cameras' near plane, behind their place (z -10), so that the achievements grid's cells at z -200
// and the achievement detail's icon at z -301 show over the title and over every scene's pause menu.
inline constexpr float kViewCameraNear = -310.0f;
// The play field's obstacle layer.
inline constexpr int32_t kObstacleLayer = 14;
inline constexpr const char* kObstacleLayerName = "Obstacle";
// The scene of the demonstration content, last in the build settings; the game never loads it.
inline constexpr const char* kShowcaseSceneName = "Showcase";
