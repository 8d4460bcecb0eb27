#pragma once
#include <string_view>
#include <vector>

namespace Morrowcart
{
// The fields of the text, each one ended by the separator, and the rest after the last of them.
struct SeparatedText
{
    std::vector<std::string_view> fields;
    std::string_view rest;
};
SeparatedText SplitSeparated(std::string_view text, std::string_view separator);
inline std::vector<std::string_view> SeparatedFields(std::string_view text, std::string_view separator)
{
    return SplitSeparated(text, separator).fields;
}
} // namespace Morrowcart
