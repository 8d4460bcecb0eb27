/*
 * Maps a running time into a clip's range; the range is half open, so a time equal to the end is
 * already wrapped, clamped or mirrored.
 */
#include "Runtime/animation/states/WrapTime.h"

#include <cmath>

bool IsKnownWrapMode(int32_t mode)
{
    return mode == kWrapModeDefault || mode == kWrapModeOnce || mode == kWrapModeLoop ||
           mode == kWrapModePingPong || mode == kWrapModeClampForever;
}

float WrapTime(const ClipTimeRange& range, int32_t mode, float t)
{
    const float start = range.start;
    const float end = range.end;
    if (t >= start && t < end)
        return t;
    if (mode == kWrapModeOnce || mode == kWrapModeClampForever)
        return t >= end ? end : start;
    const float length = end - start;
    // A range without length has nowhere to repeat to.
    if ((mode == kWrapModeLoop || mode == kWrapModePingPong) && !(length > 0.0f))
        return start;
    if (mode == kWrapModeLoop)
        return start + (t - start) - length * std::floor((t - start) / length);
    if (mode == kWrapModePingPong)
    {
        const float x = t - start;
        const float twice = 2.0f * length;
        // For a range of 0 to 2 and t = 2.5, r is 2.5 - 0 - 2 = 0.5 and the result 2 - 0.5 = 1.5,
        // on the way back.
        const float r = x - twice * std::floor(x / twice) - length;
        return start + (length - std::fabs(r));
    }
    return t;
}
