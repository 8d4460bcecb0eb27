/*
 * Converts the achievement counts to and from their saved text. Both readers split at the
 * separator and use a part's position as its key, so the writer must keep key order and leave no
 * gaps.
 */
#include "game/services/AchievementCounts.h"

#include "game/services/ServiceTexts.h"
#include "game/state/SaveTextFormat.h"
#include "game/state/TokenText.h"

#include <optional>

namespace Morrowcart
{

std::string FormatCounts(const AchievementCounts& counts)
{
    std::string text;
    for (int32_t count : counts)
    {
        text += std::to_string(count);
        // The separator also follows the last count, because the readers take only parts that end
        // in one: 1, 2 without a closing separator would lose the 2.
        text += ServiceTexts::kCountSeparator;
    }
    return text;
}

bool FormatCounts(const std::map<int32_t, int32_t>& counts, std::string& text)
{
    AchievementCounts ordered{};
    for (int32_t key = 0; key < static_cast<int32_t>(ordered.size()); ++key)
    {
        const auto found = counts.find(key);
        // On a missing key the caller's text is left untouched.
        if (found == counts.end())
            return false;
        ordered[static_cast<size_t>(key)] = found->second;
    }
    text = FormatCounts(ordered);
    return true;
}

std::map<int32_t, int32_t> ParseCountParts(std::string_view text)
{
    std::map<int32_t, int32_t> counts;
    const std::vector<std::string_view> parts = SplitBefore(text, ServiceTexts::kCountSeparator);
    for (size_t i = 0; i < parts.size(); ++i)
        if (const std::optional<int32_t> count = ParseIntText(parts[i]))
            counts[static_cast<int32_t>(i)] = *count;
    return counts;
}

CountsReading ReadCounts(std::string_view text)
{
    CountsReading reading;
    const std::vector<std::string_view> parts = SplitBefore(text, ServiceTexts::kCountSeparator);
    for (size_t i = 0; i < reading.counts.size(); ++i)
    {
        // With 27 parts, keys 0 to 26 are kept and the loop stops at key 27. Parts beyond the 28th
        // are ignored.
        if (i >= parts.size())
        {
            reading.complete = false;
            break;
        }
        if (const std::optional<int32_t> count = ParseIntText(parts[i]))
            reading.counts[i] = *count;
        else
            reading.unparsable.emplace_back(static_cast<int32_t>(i), std::string(parts[i]));
    }
    return reading;
}
} // namespace Morrowcart
