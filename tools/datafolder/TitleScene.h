#pragma once
#include "Runtime/foundation/math/Vector3.h"

#include <array>
#include <cstdint>

// The title scene's places, in world units from the view's middle: the title menu, the slot screen, the name
// entries, the menu panel, the roster and toggle list, and the set-up panels.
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
// A saved slot's delete button, left of its slot button, and the delete dialog's confirm and cancel buttons
// below its question, right of the title's buttons.
inline constexpr float kSlotDeleteOffset = -165.0f;
inline constexpr Vector2f kSlotDeleteSize{80.0f, 60.0f};
inline constexpr Vector3f kDeleteConfirmButton{0.0f, 270.0f, -2.0f};
inline constexpr Vector3f kDeleteCancelButton{200.0f, 270.0f, -2.0f};
// The new-run options' button and the party name entry's fields and buttons, right of the slot buttons. The
// options' three buttons (popup buttons, 240 units wide) stand in a column between the slot buttons' right
// edge (270) and a 4:3 view's edge (512); the new run's keeps its distance to the screen's edge.
inline constexpr float kNewRunOptionsX = 391.0f;
inline constexpr Vector3f kNewRunButton{kNewRunOptionsX, -300.0f, -1.0f};
inline constexpr Vector3f kLeaderFieldPosition{400.0f, 250.0f, -1.0f};
inline constexpr Vector3f kMemberFieldPositions[] = {
    {400.0f, 190.0f, -1.0f}, {400.0f, 130.0f, -1.0f}, {400.0f, 70.0f, -1.0f}, {400.0f, 10.0f, -1.0f}};
// The name entry's confirm and restart buttons (popup buttons too) stand in the new-run options' column,
// inside a 4:3 view.
inline constexpr Vector3f kPartyConfirmButton{kNewRunOptionsX, -100.0f, -1.0f};
inline constexpr Vector3f kPartyRestartButton{kNewRunOptionsX, -200.0f, -1.0f};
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
inline constexpr Vector3f kMenuAchievementsButton{150.0f, 150.0f, -1.0f};
inline constexpr Vector3f kMenuRecordsButton{150.0f, 50.0f, -1.0f};
inline constexpr Vector3f kMenuOptionButton{150.0f, -100.0f, -1.0f};
inline constexpr Vector3f kMenuRosterButton{150.0f, -220.0f, -1.0f};
inline constexpr Vector3f kMenuTogglesButton{150.0f, -300.0f, -1.0f};
inline constexpr Vector3f kMenuScoresButton{150.0f, 250.0f, -1.0f};
// The menu panel's link to the camp.
inline constexpr Vector3f kMenuCampButton{400.0f, 250.0f, -1.0f};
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
inline constexpr Vector3f kToggleBackButton{290.0f, -350.0f, -2.0f};
// The set-up after the names, in front of the title's buttons: the new-run options' endless run and the
// continued set-up of a slot whose run is in its set-up (such a slot shows as empty), the endless panel's way
// on to the names; the option screen's ten buttons (options 0, 2, 4, 6, 8, 9, 10, 11, 13,
// 16) and its confirm button; the stage picker's step, start and supplies buttons; the supply rows (one per
// kind of kSupplyRowKinds, buying its amount a point) with their minus and plus buttons, and the finish
// button; the depart panel's endless and depart buttons; the resume panels' start options 1 to 4 and the way
// to travel. Each lies within a view 1024 units wide (a 4:3 screen).
inline constexpr Vector3f kEndlessRunButton{kNewRunOptionsX, -200.0f, -1.0f};
inline constexpr Vector3f kContinueSetupButton{kNewRunOptionsX, -100.0f, -1.0f};
inline constexpr Vector3f kEndlessNamesButton{400.0f, -100.0f, -2.0f};
inline constexpr Vector3f kOptionButtons[] = {{-450.0f, -320.0f, -2.0f}, {-350.0f, -320.0f, -2.0f},
                                              {-250.0f, -320.0f, -2.0f}, {-150.0f, -320.0f, -2.0f},
                                              {-50.0f, -320.0f, -2.0f},  {50.0f, -320.0f, -2.0f},
                                              {150.0f, -320.0f, -2.0f},  {250.0f, -320.0f, -2.0f},
                                              {350.0f, -320.0f, -2.0f},  {450.0f, -320.0f, -2.0f}};
inline constexpr Vector3f kOptionConfirmButton{350.0f, -150.0f, -2.0f};
// The left edge of the option screen's description and locked notice: past the slot buttons' right edge (at
// x 270), which lie dimmed below them.
inline constexpr float kOptionTextsLeft = 285.0f;
// The stage's description is written smaller than a label, so that the longest, wrapped within a 4:3 view,
// ends above the rating bars.
inline constexpr float kStageDescriptionSize = 18.0f;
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
// The right edge of each row's caption, the supply's name.
inline constexpr float kSupplyCaptionRight = kSupplyMinusX - 36.0f;
inline constexpr Vector3f kSupplyFinishButton{390.0f, -300.0f, -2.0f};
inline constexpr Vector3f kDepartEndlessButton{390.0f, 0.0f, -2.0f};
inline constexpr Vector3f kDepartButton{390.0f, -100.0f, -2.0f};
inline constexpr Vector3f kStartOptionButtons[] = {
    {390.0f, 150.0f, -2.0f}, {390.0f, 70.0f, -2.0f}, {390.0f, -10.0f, -2.0f}, {390.0f, -90.0f, -2.0f}};
inline constexpr Vector3f kToTravelButton{390.0f, -100.0f, -2.0f};
// The way on from the panels of the resume points after the practices.
inline constexpr Vector3f kResumeOnButton{370.0f, -100.0f, -2.0f};

// The vehicles each option button's portrait shows: its option still, its first and its second variant (the
// button's own option where it has none), in the option screen's order of buttons and their presses.
inline constexpr std::array<int32_t, 3> kOptionButtonVehicles[] = {
    {0, 1, 1}, {2, 3, 3},    {4, 5, 5},    {6, 7, 7},    {8, 8, 8},
    {9, 9, 9}, {10, 10, 10}, {11, 12, 12}, {13, 14, 15}, {16, 16, 16}};
static_assert(std::size(kOptionButtonVehicles) == std::size(kOptionButtons));
// The portraits' side and the scale the option screen shows them at: 54 units across within their 80 by 60
// buttons.
inline constexpr float kOptionPortraitSide = 18.0f;
inline constexpr float kOptionPortraitScale = 3.0f;
