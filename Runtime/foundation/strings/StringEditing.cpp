/*
 * Builds joined, trimmed and split strings from views; each result is a new string that owns its
 * text.
 */
#include "Runtime/foundation/strings/StringEditing.h"

EngineString JoinWithSeparator(std::string_view a, std::string_view separator, std::string_view b)
{
    EngineString joined;
    joined.reserve(a.size() + separator.size() + b.size());
    joined.append(a);
    if (!a.empty() && !b.empty())
        joined.append(separator);
    joined.append(b);
    return joined;
}

EngineString ConcatTexts(std::string_view a, std::string_view b)
{
    EngineString joined;
    joined.reserve(a.size() + b.size());
    joined.append(a);
    joined.append(b);
    return joined;
}

EngineString TrimCharacters(std::string_view text, std::string_view set)
{
    size_t first = text.find_first_not_of(set);
    if (first == std::string_view::npos)
        return EngineString();
    // A character outside the set exists here, so this search succeeds: "  ab " trimmed of blanks
    // has first 2 and last 3, two characters.
    size_t last = text.find_last_not_of(set);
    return EngineString(text.substr(first, last - first + 1));
}

void SplitString(std::string_view text, char separator, std::vector<EngineString>& pieces, int32_t maximum)
{
    if (maximum == 1)
    {
        if (!text.empty())
            pieces.emplace_back(text);
        return;
    }

    int32_t taken = 0;
    size_t start = 0;
    while (start < text.size())
    {
        size_t stop = text.find(separator, start);
        if (stop == std::string_view::npos)
            stop = text.size();
        if (stop > start)
        {
            pieces.emplace_back(text.substr(start, stop - start));
            ++taken;
            // Empty pieces were not counted. The rest is kept as it stands, separators included:
            // "a,,b,c" with maximum 2 gives "a" and ",b,c".
            if (maximum > 1 && taken == maximum - 1)
            {
                // A text that ends in this separator leaves no rest and adds no empty piece.
                if (stop + 1 < text.size())
                    pieces.emplace_back(text.substr(stop + 1));
                return;
            }
        }
        start = stop + 1;
    }
}
