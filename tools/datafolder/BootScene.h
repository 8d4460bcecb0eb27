#pragma once
#include "Runtime/foundation/math/Vector2.h"
#include "Runtime/foundation/math/Vector3.h"

#include <cstddef>
#include <cstdint>

// The boot scene's kept panels, in world units from the view's middle: the pause menu and its sub-panels
// (achievements, help, phrase gallery, options, goals), the debug overlay, the score table, the notice label
// and the time-skip panel, and the depths they lie at.
// The depths of the panels kept with the scene controller, nearest last (a control's word lies a unit in
// front of it): each scene's own screens lie behind z -4 (their words down to z -4) and the run's popups
// behind z -5; the menu, its sub-panels and the score table lie kKeptMenuLift nearer than their own depths:
// the pause menu's backdrop at z -5.2, its controls at z -6.2; its sub-panels (options, achievements,
// records, help) kKeptSubPanelLift nearer still, their backdrops at z -7.7 (in front of the menu's words) and
// their controls at z -8.7; the score table kScoreTableLift nearer, its backdrop at z -10.2 and its controls
// at z -10.7. The views' cameras stand at z -10 and reach back to kViewCameraNear: the achievements grid's
// cells and its detail lie there (from z -200), drawn only where the achievements panel is open.
inline constexpr float kKeptMenuLift = -1.2f;
inline constexpr float kKeptSubPanelLift = -2.5f;
inline constexpr float kScoreTableLift = -3.5f;
// The pause menu's buttons, in world units from the view's middle.
inline constexpr Vector3f kPauseResumeButton{0.0f, 60.0f, -5.0f};
inline constexpr Vector3f kPauseTitleButton{0.0f, -60.0f, -5.0f};
// The pause menu's buttons of the achievements grid and the help pages; the grid's icon side, its done
// marks' side and place in a cell, its count label and close button; the help pages' text, the first of
// their page buttons (seven rows of three), the buttons' step and size, and their close button; in world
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
inline constexpr Vector3f kAchievementDetailClose{0.0f, -330.0f, -260.0f};
inline constexpr Vector3f kHelpTextPosition{-450.0f, 300.0f, -5.0f};
inline constexpr Vector3f kHelpPageButtons{-300.0f, 150.0f, -5.0f};
inline constexpr Vector2f kHelpPageButtonStep{300.0f, 65.0f};
inline constexpr Vector2f kHelpPageButtonSize{280.0f, 55.0f};
inline constexpr int32_t kHelpPageButtonColumns = 3;
// Where the button of a help page handler lies: rows of kHelpPageButtonColumns from kHelpPageButtons.
constexpr Vector3f HelpPageButtonPosition(int32_t handler)
{
    return kHelpPageButtons +
           Vector3f(kHelpPageButtonStep.x * static_cast<float>(handler % kHelpPageButtonColumns),
                    -kHelpPageButtonStep.y * static_cast<float>(handler / kHelpPageButtonColumns), 0.0f);
}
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
// The options sub-panel: its open button, its three volume sliders (their size and the knob's inset), its
// option rows' buttons, its display and save buttons, the resolution page's label, step, full-screen, apply
// and back buttons, and the keep dialog's countdown and keep button; in world units from the view's middle.
// The resolution page's label starts at the captions' left edge: its longest text ("This screen keeps its own
// size") then ends inside a 4:3 screen.
inline constexpr Vector3f kOptionsOpenButton{300.0f, 300.0f, -5.0f};
inline constexpr Vector3f kOptionsSliders[] = {
    {300.0f, 220.0f, -5.0f}, {300.0f, 150.0f, -5.0f}, {300.0f, 80.0f, -5.0f}};
inline constexpr Vector2f kOptionsSliderSize{300.0f, 30.0f};
inline constexpr float kOptionsKnobInset = 15.0f;
inline constexpr Vector3f kOptionsRowAButton{300.0f, 0.0f, -5.0f};
inline constexpr Vector3f kOptionsRowBButton{300.0f, -70.0f, -5.0f};
inline constexpr Vector3f kOptionsDisplayButton{190.0f, -170.0f, -5.0f};
inline constexpr Vector3f kOptionsSaveButton{390.0f, -170.0f, -5.0f};
inline constexpr Vector3f kOptionsResolutionLabel{-160.0f, 20.0f, -5.0f};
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
// The remark box's label beside the goals.
inline constexpr Vector3f kRemarkPosition{-400.0f, 180.0f, -5.0f};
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
// The notice label's place in its prefab, the middle of its top, and the width its lines wrap at: on the
// travel view, in the top band between the status button and the party portraits of a 4:3 view, above the
// offers, the factory offers, the pace labels and the medkits' line.
inline constexpr Vector3f kNoticePosition{65.0f, 300.0f, -3.0f};
inline constexpr float kNoticeWidth = 300.0f;
// The time-skip panel's labels, kept with the scene controller.
inline constexpr Vector3f kTimeSkipLabelsPosition{-200.0f, 120.0f, -8.0f};
// The time-skip panel's backdrop, behind its labels and in front of every scene's own screens and the in-game
// menu; its popup in front of the labels (the popup's text and button at z -8.6, its backdrop at -8.1).
inline constexpr float kTimeSkipBackdropDepth = -7.5f;
inline constexpr float kTimeSkipPopupDepth = -7.6f;
inline constexpr float kTimeSkipPopupBackdropDepth = -0.5f;
