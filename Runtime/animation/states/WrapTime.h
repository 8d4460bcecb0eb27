#pragma once
#include <cstdint>

// The wrap modes of clips and legacy states: how a running time maps into a clip's time range.
enum AnimationWrapMode : int32_t
{
    kWrapModeDefault = 0,      // the time runs on unwrapped (a clip's 0 means "the component's mode")
    kWrapModeOnce = 1,         // clamped to the range; the state stops at its end
    kWrapModeLoop = 2,         // repeats from the start
    kWrapModePingPong = 4,     // runs forwards and backwards in turn
    kWrapModeClampForever = 8, // clamped to the range, the state keeps playing
};

// The time range of a clip: start and end in clip seconds.
struct ClipTimeRange
{
    float start = 0.0f;
    float end = 1.0f;
};

// Whether the mode is one of the five above.
bool IsKnownWrapMode(int32_t mode);

// The time t mapped into the range by the wrap mode: unchanged inside [start, end); clamped for once and
// clamp forever; repeated for loop; mirrored on every second pass for ping-pong; unchanged for any other
// mode.
float WrapTime(const ClipTimeRange& range, int32_t mode, float t);
