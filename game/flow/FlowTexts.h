#pragma once
#include "game/state/SceneNames.h"
#include "game/state/StateTexts.h"

#include <cstddef>
#include <string_view>

// The fixed texts of the game flow's sounds: the missing sound player's and the missing audio service's log
// lines, and the pieces of the music-change warning.
namespace Morrowcart::FlowTexts
{
inline constexpr std::string_view kNoSoundPlayer = "No sound player in the scene";
// "Music change: <current clip> -> <new clip>, source volume <v>, music volume <m>, playing <True|False>".
inline constexpr std::string_view kMusicChange = "Music change: ";
inline constexpr std::string_view kMusicChangeTo = " -> ";
inline constexpr std::string_view kMusicSourceVolume = ", source volume ";
inline constexpr std::string_view kMusicTargetVolume = ", music volume ";
inline constexpr std::string_view kMusicPlaying = ", playing ";
} // namespace Morrowcart::FlowTexts

// The scene names of the game flow, the root objects of the hub and of an additively loaded level, and the
// scene controller's and loader's log lines.
namespace Morrowcart::SceneTexts
{
inline constexpr std::string_view kBootScene = SceneNames::kBoot;
inline constexpr std::string_view kMenuScene = SceneNames::kTitle;
inline constexpr std::string_view kHubScene = SceneNames::kHub;
inline constexpr std::string_view kGameOverScene = SceneNames::kRunEnd;
inline constexpr std::string_view kArcadeScene = SceneNames::kArcade;
inline constexpr std::string_view kIntroScene = "Intro";
// Recorded as the current level by the scene controller's Awake.
inline constexpr std::string_view kStartLevel = SceneNames::kBoot;
inline constexpr std::string_view kHubRootName = "HubRoot";
inline constexpr std::string_view kLevelRootName = "LevelRoot";
inline constexpr std::string_view kGameOverLog = "The leader is lost: game over";
inline constexpr std::string_view kServiceMessageLog = "Service message: ";
inline constexpr std::string_view kAchievementReportedLog1 = "Achievement reported: ";
inline constexpr std::string_view kAchievementReportedLog2 = " (progress 1)";
inline constexpr std::string_view kNoHubRootLog = "The hub's root object is missing";
// The screen switcher's shortcut prefixes (a shortcut's name is its prefix and its index in decimal) and the
// panel its fixed-panel handler shows.
inline constexpr std::string_view kShowShortcutPrefix = "ShowScreen";
inline constexpr std::string_view kToggleShortcutPrefix = "ToggleScreen";
inline constexpr std::string_view kFixedPanelName = "MainPanel";
// The kit panel transitions the switcher starts by name to bring a panel in and to take it out.
inline constexpr std::string_view kShowTransition = "Bring In Forward";
inline constexpr std::string_view kHideTransition = "Dismiss Forward";
// The app life cycle: the prefix the sharing and link screens put before a link's escaped text, and its log
// lines; the guard's pieces (operation, key, separator, error text); the remote flows' lines.
inline constexpr std::string_view kLinkPrefix = "https://morrowcart.game/share?text=";
inline constexpr std::string_view kStoreStartLog = "The store's start step";
inline constexpr std::string_view kPauseLog = "Paused";
inline constexpr std::string_view kResumeLog = "Resumed";
inline constexpr std::string_view kPauseAudioLog = "Audio paused";
inline constexpr std::string_view kResumeAudioLog = "Audio resumed";
inline constexpr std::string_view kResumePromptLog =
    "Back in a live run: the pause menus and the resume prompt";
inline constexpr std::string_view kGuardAdvance = "Achievement advance failed for key ";
inline constexpr std::string_view kGuardReset = "Achievement reset failed for key ";
inline constexpr std::string_view kGuardRecord = "Achievement record failed for key ";
inline constexpr std::string_view kGuardCount = "Achievement count failed for key ";
inline constexpr std::string_view kGuardProgress = "Achievement progress failed for identifier ";
inline constexpr std::string_view kGuardSeparator = ": ";
inline constexpr std::string_view kGuardNoErrorText = "(no error text)";
inline constexpr std::string_view kFetchFailedLog = "The remote data could not be fetched: ";
inline constexpr std::string_view kRemoteLoadFailedLog = "The remote save could not be loaded: ";
inline constexpr std::string_view kRemoteLoadEndedLog = "No remote save: the start goes on without it";
inline constexpr std::string_view kRemoteEmptyLog = "The remote save is empty: the local values go out";
inline constexpr std::string_view kRemoteMergeLog = "Merging the remote save into the local one";
inline constexpr std::string_view kRemoteMergedLog = "The merged values are written";
inline constexpr std::string_view kSlotSentLog = "A remote slot was saved";
inline constexpr std::string_view kSlotSendFailedLog = "A remote slot could not be saved: ";
inline constexpr std::string_view kReadSlotLog = "Reading the remote slot ";
inline constexpr std::string_view kForeignKeyLog =
    "A remote value of a key the save does not cover is skipped: ";
inline constexpr std::string_view kLongValueLog = "A remote value longer than 64 KiB is refused: ";
inline constexpr size_t kLongestRemoteValue = 64 * 1024;
// The keys a save covers for a slot: each prefix followed by the slot number. The record key, the extra key
// (the run text's companion, the schedule text)
// and the device key of the save choice are among them.
inline constexpr std::string_view kRecordKeyPrefix = StateTexts::kRunTextPrefix;
inline constexpr std::string_view kExtraKeyPrefix = StateTexts::kScheduleTextPrefix;
inline constexpr std::string_view kDeviceKeyPrefix = "SaveDevice";
inline constexpr std::string_view kSlotKeyPrefixes[] = {
    StateTexts::kRunTextPrefix,     StateTexts::kScheduleTextPrefix,
    StateTexts::kSlotTextAPrefix,   StateTexts::kSlotTextBPrefix,
    StateTexts::kTradeStatePrefix,  StateTexts::kTimeKeyPrefix,
    StateTexts::kSlotSummaryPrefix, kDeviceKeyPrefix};
// The save choice panel: the summary of a version that cannot be chosen, and its log lines.
inline constexpr std::string_view kPlaceholderSummary = "No saved run";
inline constexpr std::string_view kSummariesLog = "Save versions: ";
inline constexpr std::string_view kNoFallbackLog = "No fallback screen in the scene";
inline constexpr std::string_view kEmptySecondLog = "The second save version is empty and cannot be chosen";
inline constexpr std::string_view kDeviceKeyLog = "The device key takes this device's value";
inline constexpr std::string_view kScriptedRunApplyLog = "A save version was applied during a scripted run";
inline constexpr std::string_view kApplyToHubLog = "A save version was applied: to the hub";
inline constexpr std::string_view kApplyToSavedSceneLog = "A save version was applied: to the end of its run";
inline constexpr std::string_view kApplyResumeLog = "A save version was applied: resuming at the saved scene";
// The separator after each set flag's name in the named flag list's joined text.
inline constexpr std::string_view kNamedFlagSeparator = ",";
// The panel the boot scene's switcher shows after a restart to a panel.
inline constexpr std::string_view kRestartPanelName = "OptionsPanel";
} // namespace Morrowcart::SceneTexts
