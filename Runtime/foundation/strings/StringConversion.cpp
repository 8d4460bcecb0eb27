#include "Runtime/foundation/strings/StringConversion.h"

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
    double sign = 1.0;
    if (*cursor == '+' || *cursor == '-')
    {
        sign = *cursor == '-' ? -1.0 : 1.0;
        ++cursor;
    }

    double value = 0.0;
    bool anyDigit = false;
    for (; IsDigit(*cursor); ++cursor)
    {
        value = value * 10.0 + (*cursor - '0');
        anyDigit = true;
    }
    if (*cursor == '.')
    {
        const char* fraction = cursor + 1;
        double scale = 1.0;
        for (; IsDigit(*fraction); ++fraction)
        {
            value = value * 10.0 + (*fraction - '0');
            scale *= 10.0;
            anyDigit = true;
        }
        if (anyDigit)
        {
            value /= scale;
            cursor = fraction;
        }
    }
    if (!anyDigit)
        return 0.0f;
    if (count != nullptr)
        *count = static_cast<int32_t>(cursor - text);
    return static_cast<float>(sign * value);
}
