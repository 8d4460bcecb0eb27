#pragma once
#include <charconv>
#include <optional>
#include <string_view>
#include <system_error>
#include <type_traits>

// The decimal integer that is the whole text: digits, after a '-' for a signed type, with nothing before or
// after them. Answers nothing for an empty text, any other character (blanks, '+', a decimal point), a sign
// on an unsigned type or a value outside the range of T, so that stored or typed numbers are never silently
// wrapped, clamped or cut short.
template <typename T> std::optional<T> ParseInteger(std::string_view text)
{
    static_assert(std::is_integral_v<T> && !std::is_same_v<T, bool>, "ParseInteger reads integer types");
    T value{};
    const char* end = text.data() + text.size();
    const std::from_chars_result result = std::from_chars(text.data(), end, value);
    if (result.ec != std::errc() || result.ptr != end)
        return std::nullopt;
    return value;
}
