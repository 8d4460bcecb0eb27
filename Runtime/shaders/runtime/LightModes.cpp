/*
 * Maps the texts of shader tags to numbers through two constant tables. A light mode text becomes
 * a table index, and that index then yields the render path and whether the pass counts toward the
 * path mask. A queue text becomes a queue value plus an optional offset. Nothing here keeps state,
 * so the functions can be called in any order.
 */
#include "Runtime/shaders/runtime/LightModes.h"

#include "Runtime/foundation/strings/StringComparison.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

namespace Prismatica
{
namespace
{
struct LightModeRow
{
    const char* text;
    int32_t renderPath;
    bool countsTowardMask;
};

// The row position is the LightMode value that FindLightMode returns, so the rows must stay in the
// order of that enumeration.
constexpr LightModeRow kLightModes[kLightModeCount] = {
    {"ALWAYS", kRenderPathNone, false},
    {"VERTEX", 0, true},
    {"VERTEXLM", 1, true},
    {"VERTEXLMRGBM", 1, true},
    {"FORWARDBASE", 2, true},
    {"FORWARDADD", 2, true},
    {"PREPASSBASE", 3, true},
    {"PREPASSFINAL", 3, true},
    {"SHADOWCASTER", kRenderPathNone, false},
    {"SHADOWCOLLECTOR", kRenderPathNone, false},
    {"DEFERRED", 4, true},
    {"META", kRenderPathNone, false},
};

struct QueueRow
{
    const char* name;
    int32_t value;
};

constexpr QueueRow kQueues[] = {
    {"BACKGROUND", 1000}, {"GEOMETRY", 2000}, {"ALPHATEST", 2450}, {"TRANSPARENT", 3000}, {"OVERLAY", 4000},
};

bool IsValidLightMode(int32_t lightMode)
{
    // Lets the -1 of a failed FindLightMode be passed on without reading outside the table.
    return lightMode >= 0 && lightMode < kLightModeCount;
}
} // namespace

int32_t FindLightMode(const char* text)
{
    for (int32_t mode = 0; mode < kLightModeCount; ++mode)
        if (CompareIgnoreCase(text, kLightModes[mode].text) == 0)
            return mode;
    return -1;
}

int32_t RenderPathOfLightMode(int32_t lightMode)
{
    return IsValidLightMode(lightMode) ? kLightModes[lightMode].renderPath : kRenderPathNone;
}

bool LightModeCountsTowardMask(int32_t lightMode)
{
    return IsValidLightMode(lightMode) && kLightModes[lightMode].countsTowardMask;
}

bool ParseQueueName(const char* text, int32_t& queue)
{
    std::string upper(text);
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; });
    for (const QueueRow& row : kQueues)
    {
        // The name only has to be a prefix. "Geometry+10" matches GEOMETRY with length 8, the rest
        // "+10" parses as 10, and the queue becomes 2010.
        const size_t length = std::strlen(row.name);
        if (upper.compare(0, length, row.name) != 0)
            continue;
        if (upper.size() == length)
        {
            queue = row.value;
            return true;
        }
        const char* rest = upper.c_str() + length;
        char* end = nullptr;
        const long long offset = std::strtoll(rest, &end, 10);
        // Text without a number after the name, such as "GeometryLast", is no match; queue stays
        // untouched when no row fits.
        if (end == rest)
            continue;
        // An offset past the int range gives the range's end instead of overflowing.
        const long long sum = static_cast<long long>(row.value) +
                              std::clamp<long long>(offset, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max());
        queue = static_cast<int32_t>(std::clamp<long long>(sum, std::numeric_limits<int32_t>::min(),
                                                           std::numeric_limits<int32_t>::max()));
        return true;
    }
    return false;
}

} // namespace Prismatica
