#pragma once
#include "Runtime/foundation/curves/AnimationCurve.h"

#include <cstdint>

// How a 3D sound falls off with its distance from the listener.
enum AudioRolloffMode : int32_t
{
    kRolloffLogarithmic = 0,
    kRolloffLinear = 1,
    kRolloffCustom = 2,
};

// The gain at distance d, within [0, 1]: logarithmic min / d (the distance beyond min stretched by the
// rolloff scale), linear from 1 at min to 0 at max, or the custom curve at d / max; 1 for any other mode and
// where the rule has no range.
float ComputeRolloffGain(int32_t mode, float minDistance, float maxDistance, float rolloffScale,
                         float distance, const AnimationCurve* customCurve);
