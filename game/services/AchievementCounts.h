#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The achievements' saved counts: one text of the 28 counts in key order, each a decimal number followed by
// the count separator.
namespace Morrowcart
{
using AchievementCounts = std::array<int32_t, 28>;

std::string FormatCounts(const AchievementCounts& counts);
// The text of the given counts, keys 0 to 27; nothing when one of them is missing.
bool FormatCounts(const std::map<int32_t, int32_t>& counts, std::string& text);

// Every part before a separator parsed as a 32-bit number: the part at position i is the count of key i; a
// part that does not parse gives no entry.
std::map<int32_t, int32_t> ParseCountParts(std::string_view text);

// What a saved text gives for the 28 counts: the parts in order, a part that does not parse counting 0; when
// the text holds fewer than 28 counts, those present are kept and the rest are 0.
struct CountsReading
{
    AchievementCounts counts{};
    // The text held a count for every key.
    bool complete = true;
    // The keys whose part did not parse, with the part, in key order.
    std::vector<std::pair<int32_t, std::string>> unparsable;
};
CountsReading ReadCounts(std::string_view text);
} // namespace Morrowcart
