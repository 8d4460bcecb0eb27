#pragma once
#include <string_view>

// The fixed texts of the status board: the clock's label and halves of the day, the supplies' separator and
// the rest record's text.
namespace Morrowcart::StatusTexts
{
inline constexpr std::string_view kClockLabel = "Time: ";
inline constexpr std::string_view kMorning = " AM";
inline constexpr std::string_view kAfternoon = " PM";
inline constexpr std::string_view kSupplySeparator = "  ";
inline constexpr std::string_view kRestText = "The party rests.";
} // namespace Morrowcart::StatusTexts
