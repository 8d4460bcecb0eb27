#pragma once
#include <array>
#include <string_view>

// The run's fixed texts: route errors, notices, log lines, the popups' child name and the item names.
namespace Morrowcart::RunTexts
{
// "No leg to " <id> " from this entry".
inline constexpr std::string_view kNoLegBefore = "No leg to ";
inline constexpr std::string_view kNoLegAfter = " from this entry";
// "No route entry with id " <id>.
inline constexpr std::string_view kNoEntry = "No route entry with id ";
// The departure notice: <distance> " miles to " <title>.
inline constexpr std::string_view kDistanceTo = " miles to ";
// The item names of kind-6 events, by the number of the run end they make.
inline constexpr std::array<std::string_view, 4> kItemNames = {"Old map", "Lost child", "Gold nugget",
                                                               "Strange idol"};
} // namespace Morrowcart::RunTexts
