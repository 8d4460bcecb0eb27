#pragma once
#include "game/field/ToggleTexts.h"

#include <string_view>

// The fixed texts of the travel screen and its stats text: the status label's cycle and resting text, the
// stats' labels, separators and day periods, the title and its run-mode suffix, the score's bonus entry.
namespace Morrowcart::TravelTexts
{
inline constexpr std::string_view kLabelCycle[] = {"Travelling", "Travelling.", "Travelling..",
                                                   "Travelling..."};
inline constexpr std::string_view kLabelResting = "Resting";
inline constexpr std::string_view kFirstSupplyLabel = " water\n";
inline constexpr std::string_view kSecondSupplyLabel = " food\n";
inline constexpr std::string_view kLineSeparator = "\n";
inline constexpr std::string_view kDistanceLeftLabel = " miles to the next stop\n";
inline constexpr std::string_view kProgressLabel = " miles travelled";
inline constexpr std::string_view kPeriodA = "Night";
inline constexpr std::string_view kPeriodB = "Twilight";
inline constexpr std::string_view kPeriodC = "Morning";
inline constexpr std::string_view kPeriodD = "Midday";
inline constexpr std::string_view kTitle = "The road";
inline constexpr std::string_view kTitleRunModeSuffix = " (endless)";
// The toggle whose value is the score bonus, counted apart from the other toggles.
inline constexpr std::string_view kBonusEntryName = ToggleTexts::kRestBonusToggle;
} // namespace Morrowcart::TravelTexts
