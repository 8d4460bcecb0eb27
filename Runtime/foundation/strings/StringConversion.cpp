/*
 * Converts between numbers and text. The integer reader clamps what strtoll returns; the float
 * reader scans the extent of the number itself and hands just those characters to from_chars, so
 * no exponent, "inf" or locale affects it.
 */
#include "Runtime/foundation/strings/StringConversion.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace
{
bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}
} // namespace

int32_t StringToInt(const char* text)
{
    if (text == nullptr)
        return 0;
    // strtoll itself stops at the 64-bit limits, so even longer numbers reach the clamps below
    // with the right sign: "3000000000" gives 2147483647.
    long long value = std::strtoll(text, nullptr, 10);
    if (value > std::numeric_limits<int32_t>::max())
        return std::numeric_limits<int32_t>::max();
    if (value < std::numeric_limits<int32_t>::min())
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

EngineString IntToString(int32_t value)
{
    char buffer[256];
    std::snprintf(buffer, sizeof(buffer), "%i", value);
    return EngineString(buffer);
}

float StringToFloat(const char* text, int32_t* count)
{
    if (count != nullptr)
        *count = 0;
    if (text == nullptr)
        return 0.0f;

    const char* cursor = text;
    const bool negative = *cursor == '-';
    if (*cursor == '+' || *cursor == '-')
        ++cursor;
    // from_chars accepts no '+', so the sign is kept apart and applied at the end.
    const char* digits = cursor;

    bool anyDigit = false;
    bool anyNonZeroWholeDigit = false;
    for (; IsDigit(*cursor); ++cursor)
    {
        anyDigit = true;
        anyNonZeroWholeDigit |= *cursor != '0';
    }
    if (*cursor == '.')
    {
        const char* fraction = cursor + 1;
        while (IsDigit(*fraction))
            ++fraction;
        // A lone "." after no digit reads nothing; "7." reads the point with the digit.
        if (anyDigit || fraction > cursor + 1)
        {
            anyDigit = true;
            cursor = fraction;
        }
    }
    if (!anyDigit)
        return 0.0f;

    // The digits are correctly rounded to double however many there are; a value beyond the double range
    // becomes infinite, one below its smallest step zero.
    double value = 0.0;
    const std::from_chars_result result = std::from_chars(digits, cursor, value, std::chars_format::fixed);
    // from_chars leaves the value untouched when out of range and reports too large and too small
    // alike; a non-zero digit before the point tells which it was.
    if (result.ec == std::errc::result_out_of_range)
        value = anyNonZeroWholeDigit ? std::numeric_limits<double>::infinity() : 0.0;
    // For "-12.5x" this is 5: the sign counts, the unread rest does not.
    if (count != nullptr)
        *count = static_cast<int32_t>(cursor - text);
    return static_cast<float>(negative ? -value : value);
}
