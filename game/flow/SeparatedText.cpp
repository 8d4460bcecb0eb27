/*
 * Cuts a text at each separator into views, not copies, so the characters must outlive the result;
 * "a,b" gives the field a and the rest b.
 */
#include "game/flow/SeparatedText.h"

namespace Morrowcart
{
SeparatedText SplitSeparated(std::string_view text, std::string_view separator)
{
    SeparatedText split;
    // An empty separator would be found at 0 without end, so the whole text becomes the rest.
    if (!separator.empty())
        for (size_t end = text.find(separator); end != std::string_view::npos; end = text.find(separator))
        {
            split.fields.push_back(text.substr(0, end));
            text.remove_prefix(end + separator.size());
        }
    split.rest = text;
    return split;
}
} // namespace Morrowcart
