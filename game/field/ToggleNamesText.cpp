/*
 * Cuts a text into names that each end with the separator; adjacent separators yield an empty
 * name.
 */
#include "game/field/ToggleNamesText.h"

namespace Morrowcart
{
std::vector<std::string> ReadToggleNames(std::string_view text, std::string_view separator)
{
    std::vector<std::string> names;
    // An empty separator would match without advancing, and the loop would never end.
    if (separator.empty())
        return names;
    for (size_t from = 0, at = text.find(separator); at != std::string_view::npos;
         from = at + separator.size(), at = text.find(separator, from))
        names.emplace_back(text.substr(from, at - from));
    return names;
}
} // namespace Morrowcart
