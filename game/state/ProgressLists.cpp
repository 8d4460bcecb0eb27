// The list helpers of the old-save migration: element-wise maxima of two number lists and the characters of
// a text.
#include "game/state/PersistenceStore.h"
#include "game/state/SaveTextFormat.h"
#include "game/state/StateTexts.h"

#include <algorithm>
#include <cmath>

namespace Morrowcart
{
namespace
{
// Splits without dropping anything: "1;;3" gives "1", "" and "3", and a separator at the end gives
// a last empty element. A missing text has no elements, while an empty one has a single empty
// element if the separator isn't empty.
std::vector<std::string> Elements(const std::optional<std::string_view>& text, std::string_view separator)
{
    if (!text)
        return {};
    // An empty separator would be found at the same place forever and the loop below would never
    // end, so the text is split into characters instead.
    if (separator.empty())
        return PersistenceStore::SplitChars(*text);
    std::vector<std::string> elements;
    size_t start = 0;
    for (size_t found = text->find(separator); found != std::string_view::npos;
         found = text->find(separator, start))
    {
        elements.emplace_back(text->substr(start, found - start));
        start = found + separator.size();
    }
    elements.emplace_back(text->substr(start));
    return elements;
}

// A number of the invariant culture, blanks around it allowed.
std::optional<float> ParseNumber(std::string_view text)
{
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return std::nullopt;
    // Both ends are inclusive, hence the + 1: for " 12 " the positions are 1 and 2, which makes a
    // length of 2.
    text = text.substr(first, text.find_last_not_of(" \t") - first + 1);
    return ParseFloatText(text);
}

// An index past the end and an element that is no number give the same nullopt, which lets lists
// of different lengths be merged without padding.
std::optional<float> NumberAt(const std::vector<std::string>& elements, size_t index)
{
    if (index >= elements.size())
        return std::nullopt;
    return ParseNumber(elements[index]);
}
} // namespace

// Works position by position up to the longer list's length. With ";" the lists "3;x;5" and "4;y"
// give 4, then the false mark because neither side has a number, then 5 from the only side that
// has one.
std::string PersistenceStore::MergeMaxLists(std::optional<std::string_view> a,
                                            std::optional<std::string_view> b, std::string_view separator)
{
    if (!a && !b)
        return {};
    const std::vector<std::string> first = Elements(a, separator);
    const std::vector<std::string> second = Elements(b, separator);
    std::string merged;
    for (size_t i = 0; i < std::max(first.size(), second.size()); ++i)
    {
        if (i > 0)
            merged += separator;
        const std::optional<float> x = NumberAt(first, i);
        const std::optional<float> y = NumberAt(second, i);
        if (x && y)
            merged += ValueText(*x > *y ? *x : *y);
        else if (x || y)
            merged += ValueText(x ? *x : *y);
        else
            merged += StateTexts::kFalseMark;
    }
    return merged;
}

// Writes exactly kAchievementCount pieces; further ones in the text are ignored. A piece "0.5"
// with a target of 30 becomes "15".
std::string PersistenceStore::ScaleProgressList(std::string_view text,
                                                const std::array<int32_t, kAchievementCount>& targets)
{
    const std::vector<std::string> pieces = Elements(text, ";");
    std::string scaled;
    for (size_t i = 0; i < kAchievementCount; ++i)
    {
        if (i > 0)
            scaled += ';';
        // Only a piece that is absent gets the false mark; one that is present but no number
        // counts as 0.
        if (i >= pieces.size())
        {
            scaled += StateTexts::kFalseMark;
            continue;
        }
        const float product = ParseNumber(pieces[i]).value_or(0.0f) * static_cast<float>(targets[i]);
        // Truncated toward zero; a product beyond the int range or not a number counts as 0.
        const bool inRange = std::isfinite(product) && std::fabs(product) < 2147483648.0f;
        // The range is tested before the cast because converting an out-of-range float to an
        // integer is undefined in C++.
        scaled += std::to_string(inRange ? static_cast<int32_t>(product) : 0);
    }
    return scaled;
}

std::vector<std::string> PersistenceStore::SplitChars(std::string_view text)
{
    // One element per character: a UTF-8 lead byte with its continuation bytes.
    std::vector<std::string> characters;
    for (size_t i = 0; i < text.size();)
    {
        // The first byte is taken whatever it is, so each pass advances even on a stray
        // continuation byte.
        size_t length = 1;
        while (i + length < text.size() && (static_cast<unsigned char>(text[i + length]) & 0xC0) == 0x80)
            ++length;
        characters.emplace_back(text.substr(i, length));
        i += length;
    }
    return characters;
}
} // namespace Morrowcart
