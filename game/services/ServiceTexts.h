#pragma once
#include <string_view>

// The fixed texts of the platform services: the service object's name, the facade's refusal and cancellation
// texts, the achievement names, the registry's key, status and log texts, and the stub back end's texts.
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
} // namespace Morrowcart::ServiceTexts
