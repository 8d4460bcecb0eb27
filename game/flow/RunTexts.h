#pragma once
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
} // namespace Morrowcart::RunTexts
