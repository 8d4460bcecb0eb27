#pragma once
#include "game/state/StateTexts.h"

#include <string_view>

// The progress tracker's fixed texts: its log lines and the notes it leaves for the title screen, and the
// save text's pieces. The goals are saved as the tracker list the save's migration merges (game/state): under
// its key, counts followed by the list separator, one mark per goal with the store's true mark for a done
// goal and its false mark for an open one, so that the merge's larger digit keeps a done mark.
namespace Morrowcart::ProgressTexts
{
inline constexpr std::string_view kNoTracker = "No progress tracker in the scene";
inline constexpr std::string_view kNoActiveGoal = "No active goal of this id";
inline constexpr std::string_view kBadCountLog = "A saved goal count is not a number: it is read as 0";
inline constexpr std::string_view kMarksMismatchLog =
    "The saved goal marks do not match the goals: the goals are saved again";
inline constexpr std::string_view kFirstNote = "Some goal progress could not be read and starts again";
inline constexpr std::string_view kSecondNote = "Goal progress was repaired";
inline constexpr std::string_view kGoalsKey = StateTexts::kTrackerListKey;
inline constexpr std::string_view kSeparator = StateTexts::kListSeparator;
inline constexpr std::string_view kDoneMark = StateTexts::kTrueMark;
inline constexpr std::string_view kOpenMark = StateTexts::kFalseMark;
} // namespace Morrowcart::ProgressTexts
