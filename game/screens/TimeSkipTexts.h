#pragma once
#include "game/state/SceneNames.h"

#include <string_view>

// The fixed texts of the time-skip panel and the event popups: the countdown's dots, the clock's halves of
// the day, the food line's label, the share link's suffix and the two ending levels.
namespace Morrowcart::TimeSkipTexts
{
inline constexpr std::string_view kDotsBase = "Waiting";
inline constexpr std::string_view kDot = " .";
inline constexpr std::string_view kMorning = " AM";
inline constexpr std::string_view kAfternoon = " PM";
inline constexpr std::string_view kFoodLabel = "Food: ";
inline constexpr std::string_view kShareSuffix = " #Morrowcart";
// Kind 3's ending leads into an encounter, kind 4's into the interlude.
inline constexpr std::string_view kEndingLevelA = SceneNames::kEncounter;
inline constexpr std::string_view kEndingLevelB = SceneNames::kInterlude;
} // namespace Morrowcart::TimeSkipTexts
