#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace Morrowcart
{
// The names of a stored toggle text: each part before a separator, reading on right after that separator;
// text after the last separator is no name. A one-character separator is stepped over as one character.
std::vector<std::string> ReadToggleNames(std::string_view text, std::string_view separator);
} // namespace Morrowcart
