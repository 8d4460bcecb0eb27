#pragma once
#include "Runtime/foundation/strings/EngineString.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// a, then the separator only when a and b are both non-empty, then b.
EngineString JoinWithSeparator(std::string_view a, std::string_view separator, std::string_view b);

// a followed by b, with storage reserved for both at once.
EngineString ConcatTexts(std::string_view a, std::string_view b);

// The text without the characters of the set at its start and its end; empty when every character is in it.
EngineString TrimCharacters(std::string_view text, std::string_view set);

// Appends the non-empty pieces between separators to the list. With maximum 1 the whole text is one piece;
// with maximum n above 1 the (n-1)-th piece is followed by the whole rest (from right after the separator
// that ended it) as the last piece; 0 or less is unlimited.
void SplitString(std::string_view text, char separator, std::vector<EngineString>& pieces,
                 int32_t maximum = 0);

// Sets the string to the characters from begin up to (not including) end; an empty or reversed range
// empties it.
template <typename Allocator>
void AssignRange(std::basic_string<char, std::char_traits<char>, Allocator>& target, const char* begin,
                 const char* end)
{
    if (begin == nullptr || end <= begin)
        target.clear();
    else
        target.assign(begin, end);
}
