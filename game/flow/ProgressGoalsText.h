#pragma once
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace Morrowcart
{
// The progress tracker's saved text read: the counts, each followed by the separator (none for a count that
// is not a decimal int), and the marks after the last separator, one per goal.
struct GoalsReading
{
    std::vector<std::optional<int32_t>> counts;
    std::string_view marks;
};
GoalsReading ReadGoalsText(std::string_view text, std::string_view separator);
} // namespace Morrowcart
