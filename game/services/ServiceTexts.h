#pragma once
#include "game/state/StateTexts.h"

#include <cstdint>
#include <string_view>

// The fixed texts of the platform services: the service object's name, the facade's refusal and cancellation
// texts, the achievement names, the registry's key, status and log texts, the stub back end's texts, the
// saved run record's summary pieces, the remote save merger's keys and log lines, and the desktop store back
// end's names and texts.
namespace Morrowcart::ServiceTexts
{
inline constexpr std::string_view kServiceObjectName = "PlatformServices";
inline constexpr std::string_view kOlderSaveRefused = "Save refused: a newer save was already accepted";
inline constexpr std::string_view kSlotSaveCancelled = "Slot save cancelled";
inline constexpr std::string_view kSlotLoadCancelled = "Slot load cancelled";

// The names of the achievement keys 0 to 27 and of 28, no achievement.
inline constexpr std::string_view kAchievementNames[29] = {
    "TrailBlazer", "LongHaul",    "FirstStop",  "RiverCrossed", "SpareParts",   "FullParty",
    "SafeArrival", "NightOwl",    "WellChosen", "Survivor",     "Trader",       "Hunter",
    "Provider",    "Storyteller", "HardLesson", "Mender",       "Pathfinder",   "Wealthy",
    "JourneysEnd", "Explorer",    "Lucky",      "SelfReliant",  "EmptyShelves", "Steadfast",
    "Endless",     "Chronicler",  "Veteran",    "Legend",       "None"};

inline constexpr std::string_view kCountsKey = "AchievementCounts";
inline constexpr char kCountSeparator = ';';
inline constexpr std::string_view kShortCountsStatus =
    "Achievement progress was incomplete and has been repaired";
inline constexpr std::string_view kShortCountsError =
    "Achievement counts: the saved text holds fewer than 28 counts";
inline constexpr std::string_view kBadCountStatus = "An achievement count could not be read";
inline constexpr std::string_view kBadCountsStatus = "Several achievement counts could not be read";
inline constexpr std::string_view kBadCountLog1 = "Achievement count of ";
inline constexpr std::string_view kBadCountLog2 = " is not a number: ";
inline constexpr std::string_view kNoRecordLog = "No achievement record for ";
inline constexpr std::string_view kAdvanceLog1 = "Achievement ";
inline constexpr std::string_view kAdvanceLog2 = " advanced to ";
inline constexpr std::string_view kProgressLog1 = "Achievement progress of ";
inline constexpr std::string_view kProgressLog2 = ": ";
inline constexpr std::string_view kProgressLog3 = " here, ";
inline constexpr std::string_view kProgressLog4 = " reported";
inline constexpr std::string_view kResetLog1 = "Achievement ";
inline constexpr std::string_view kResetLog2 = " reset to ";
inline constexpr std::string_view kResetKeptLog1 = "Achievement ";
inline constexpr std::string_view kResetKeptLog2 = " is reached and keeps its count";
inline constexpr std::string_view kDescribeCount = ": ";
inline constexpr std::string_view kDescribeTarget = " of ";
inline constexpr std::string_view kDescribeEnd = "\n";

inline constexpr std::string_view kStubSaveLog = "Saving the whole save to the alternate file";
inline constexpr std::string_view kStubSaveFailed = "The save file could not be written: ";
inline constexpr std::string_view kStubLoadFailed = "No save file to load";
inline constexpr std::string_view kStubReadFailed = "The save file could not be read: ";
inline constexpr std::string_view kStubSlotSaveLog = "Slot saves are not kept without a platform service";
inline constexpr std::string_view kStubSlotSaveFailed = "No platform service to keep slot saves";
inline constexpr std::string_view kStubEntriesFailed = "No platform service for score entries";
inline constexpr std::string_view kLabelText = "Scores";

// The saved run record: the error line of a text it cannot read, and its summary's pieces (the separator, the
// run kind by the companion's first flag, the four starting stages 1 to 4 and the closing text after the
// distance).
inline constexpr std::string_view kRecordReadError = "A saved run record could not be read";
inline constexpr std::string_view kSummarySeparator = " - ";
inline constexpr std::string_view kSummaryEndlessRun = "Endless run";
inline constexpr std::string_view kSummaryRouteRun = "Route run";
inline constexpr std::string_view kSummaryStages[4] = {"Gentle start", "Fair start", "Hard start",
                                                       "Harsh start"};
inline constexpr std::string_view kSummaryEnd = " miles";
// The companion's list of five integers before it is read: the store's loss stamps of a new run.
inline constexpr int32_t kCompanionListStart[5] = {-1, -1, -1, -1, -1};

// The remote save merger. The global keys are the store's own: the five flag texts (one digit per flag), the
// five score tables' names and values, the achievement counts and the tracker list (collected, not merged).
inline constexpr std::string_view kRemoteFlagKeys[5] = {
    StateTexts::kUsedTextMarksKey, StateTexts::kPhraseMarksKey, StateTexts::kListedEntryMarksKey,
    StateTexts::kFlagSetBKey, StateTexts::kFlagSetCKey};
inline constexpr std::string_view kRemoteUnmergedKey = StateTexts::kTrackerListKey;
inline constexpr int32_t kMergedScoreRows = 10;
// A slot's five keys (its run text, the run text's companion, three further slot values) and its time stamp.
inline constexpr std::string_view kRemoteSlotPrefixes[5] = {
    StateTexts::kRunTextPrefix, StateTexts::kScheduleTextPrefix, StateTexts::kSlotTextAPrefix,
    StateTexts::kSlotTextBPrefix, StateTexts::kTradeStatePrefix};
inline constexpr std::string_view kRemoteStampPrefix = StateTexts::kTimeKeyPrefix;
inline constexpr int32_t kWholeSaveSlot = -1;
inline constexpr std::string_view kBadRemoteFlagsLog =
    "Remote flags are not digits, the local ones are kept: ";
inline constexpr std::string_view kShortRemoteCountsLog =
    "Remote achievement counts lack some keys, which count 0: ";
inline constexpr std::string_view kSlotLoadedLog = "Remote slot loaded: ";
inline constexpr std::string_view kSlotLoadFailedLog = "Remote slot load failed: ";
inline constexpr std::string_view kSlotDecidingLog = "Deciding on the remote slot";
inline constexpr std::string_view kStampsLog1 = "Remote slot saved ";
inline constexpr std::string_view kStampsLog2 = ", local slot saved ";
inline constexpr std::string_view kRemoteNewerLog = "The remote slot is newer";
inline constexpr std::string_view kSlotsDifferLog = "The remote slot differs from the local one";
inline constexpr std::string_view kNoRemoteRunLog = "The remote slot holds no run";

// The desktop store back end: the client wrapper's message on a platform without the store's client, the
// store's names of the achievements N0 to N27 (N0 to N17 name keys 0 to 17, N18 key 27, N19 to N26 keys 19 to
// 26, N27 key 18), the label, the remote file it asks about and its log lines.
inline constexpr std::string_view kStoreClientMissing =
    "The desktop store client is not available on this platform";
inline constexpr std::string_view kStoreAchievementNames[28] = {
    "ACH_TRAIL_BLAZER", "ACH_LONG_HAUL",    "ACH_FIRST_STOP",    "ACH_RIVER_CROSSED", "ACH_SPARE_PARTS",
    "ACH_FULL_PARTY",   "ACH_SAFE_ARRIVAL", "ACH_NIGHT_OWL",     "ACH_WELL_CHOSEN",   "ACH_SURVIVOR",
    "ACH_TRADER",       "ACH_HUNTER",       "ACH_PROVIDER",      "ACH_STORYTELLER",   "ACH_HARD_LESSON",
    "ACH_MENDER",       "ACH_PATHFINDER",   "ACH_WEALTHY",       "ACH_LEGEND",        "ACH_EXPLORER",
    "ACH_LUCKY",        "ACH_SELF_RELIANT", "ACH_EMPTY_SHELVES", "ACH_STEADFAST",     "ACH_ENDLESS",
    "ACH_CHRONICLER",   "ACH_VETERAN",      "ACH_JOURNEYS_END"};
inline constexpr std::string_view kStoreLabelText = "Store scores";
inline constexpr std::string_view kStoreSaveFileName = "morrowcart_save.txt";
inline constexpr std::string_view kStoreScoreLog1 = "Reporting the score ";
inline constexpr std::string_view kStoreScoreLog2 = " to the board ";
inline constexpr std::string_view kStoreEntriesLog = "Requesting the entries of the board ";
inline constexpr int32_t kStoreTextInputLength = 30;
// The social back end: the platform's identifiers of the achievement keys 0 to 27, its failure texts, its
// report logs and its alternate label.
inline constexpr std::string_view kSocialAchievementIdentifiers[28] = {
    "morrowcart.trail_blazer",  "morrowcart.long_haul",     "morrowcart.first_stop",
    "morrowcart.river_crossed", "morrowcart.spare_parts",   "morrowcart.full_party",
    "morrowcart.safe_arrival",  "morrowcart.night_owl",     "morrowcart.well_chosen",
    "morrowcart.survivor",      "morrowcart.trader",        "morrowcart.hunter",
    "morrowcart.provider",      "morrowcart.storyteller",   "morrowcart.hard_lesson",
    "morrowcart.mender",        "morrowcart.pathfinder",    "morrowcart.wealthy",
    "morrowcart.journeys_end",  "morrowcart.explorer",      "morrowcart.lucky",
    "morrowcart.self_reliant",  "morrowcart.empty_shelves", "morrowcart.steadfast",
    "morrowcart.endless",       "morrowcart.chronicler",    "morrowcart.veteran",
    "morrowcart.legend"};
inline constexpr std::string_view kSocialSlotSaveFailed = "The game service keeps no slot saves";
inline constexpr std::string_view kSocialSlotLoadFailed = "The game service offers no slot loads";
inline constexpr std::string_view kSocialEntriesFailed = "The game service offers no score entries";
inline constexpr std::string_view kSocialScoreFailed = "The score could not be posted to the game service";
inline constexpr std::string_view kSocialScoreLoadFailedLog = "The player's score could not be loaded";
inline constexpr std::string_view kSocialNoAchievementsLog = "The game service answered no achievement list";
inline constexpr std::string_view kSocialProgressLog1 = "Achievement progress answered for ";
inline constexpr std::string_view kSocialProgressLog2 = ": ";
inline constexpr std::string_view kSocialProgressLog3 = " of ";
inline constexpr std::string_view kSocialUnlockLog1 = "Achievement ";
inline constexpr std::string_view kSocialUnlockLog2 = " reported complete";
inline constexpr std::string_view kSocialAlternateLabelText = "Game service scores";
} // namespace Morrowcart::ServiceTexts
