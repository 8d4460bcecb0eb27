#pragma once
#include "game/flow/FlowTexts.h"
#include "game/flow/RunTexts.h"

#include <string_view>

// The fixed texts of the title scene's screens, the pause menu and the scene transitions: scene names, links,
// the members text's joints, the slot screen's keys, button texts and messages, and their log lines.
namespace Morrowcart::TitleTexts
{
// The title scene (the menu scene), the scene a restored run continues in (the hub, where the save choice
// takes the restored versions), the scene in which the cleaner sends the player to the title, and the scene
// a continued run travels in.
inline constexpr std::string_view kTitleScene = SceneTexts::kMenuScene;
inline constexpr std::string_view kRestoreScene = SceneTexts::kHubScene;
inline constexpr std::string_view kCleanupScene = SceneTexts::kGameOverScene;
inline constexpr std::string_view kTravelScene = RunTexts::kRunScene;
// The scene of the run end screens (the run end's level), which a pending end-of-run record resumes.
inline constexpr std::string_view kRecordScene = SceneTexts::kGameOverScene;
inline constexpr std::string_view kResumeEndOfRunLog = "Resuming the end of the run: ";

// The pause menu.
inline constexpr std::string_view kFirstLink = "https://morrowcart.game/";
inline constexpr std::string_view kSecondLink = "https://morrowcart.game/help";
inline constexpr std::string_view kMembersFirstSeparator = " leads ";
inline constexpr std::string_view kMembersMiddleSeparator = ", ";
inline constexpr std::string_view kMembersLastSeparator = " and ";
inline constexpr std::string_view kMembersClosing = " along the road to Morrowcart.";
inline constexpr std::string_view kPauseOpenedLog = "The pause menu opens";

// The slot restore.
inline constexpr std::string_view kRestoreStartLog = "Restoring the slot: the remote save first";
inline constexpr std::string_view kRestoreSyncedLog = "Restoring the slot: the remote save is done";
inline constexpr std::string_view kRestoreSkipLog = "Restoring the slot: the fetch is skipped";
inline constexpr std::string_view kRestoreFetchLog = "Restoring the slot: fetching slot ";
inline constexpr std::string_view kRestoreAnsweredLog = "Restoring the slot: the fetch answered";
inline constexpr std::string_view kRestoreLoadLog = "Restoring the slot: loading the restored run";
inline constexpr std::string_view kRestoreFailedLog = "Restoring the slot failed: the run goes on here";

// The save slot screen. A slot's two texts are the run text and its companion; the platform's answer is kept
// under the device key.
inline constexpr std::string_view kSlotKeyPrefixA = SceneTexts::kRecordKeyPrefix;
inline constexpr std::string_view kSlotKeyPrefixB = SceneTexts::kExtraKeyPrefix;
inline constexpr std::string_view kSlotOwnerKeyPrefix = SceneTexts::kDeviceKeyPrefix;
inline constexpr std::string_view kEmptySlotText = "Empty slot";
// The run text of the older layout, before slots were numbered.
inline constexpr std::string_view kLegacySlotKey = "RunText";
inline constexpr std::string_view kWaitingSavedText = "Checking the saved run";
inline constexpr std::string_view kWaitingEmptyText = "Checking for a saved run";
inline constexpr std::string_view kDotText = ".";
inline constexpr std::string_view kPadText = " ";
inline constexpr std::string_view kRefreshLog = "Slots refreshed; older run text present: ";
inline constexpr std::string_view kDamagedSlotLog = "A saved slot does not read: ";
inline constexpr std::string_view kDamagedSlotMessage = "The run saved in slot ";
inline constexpr std::string_view kDamagedSlotClosing = " could not be read.";
inline constexpr std::string_view kSlotChosenLog = "Slot ";
inline constexpr std::string_view kSlotOwnerLog = " chosen; the platform answers ";
// The kind-7 record of a run whose set-up ended in the record screen.
inline constexpr std::string_view kSetupRecordText = "The run ended before it began.";
// The end-of-run records' shared text.
inline constexpr std::string_view kRunEndText = "The road ends here.";
inline constexpr std::string_view kDeleteTitle = "Delete the run in slot ";
inline constexpr std::string_view kDeleteClosing = "?";

// The title menu.
inline constexpr std::string_view kPendingMessageLog = "A message left for the title: ";
inline constexpr std::string_view kPendingMessageShownLog = "The message was shown; left: ";

// The boot scene's hand-on.
inline constexpr std::string_view kBootHandOffLog = "The game is ready: to the title";
} // namespace Morrowcart::TitleTexts
