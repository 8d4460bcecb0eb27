#pragma once
#include "Runtime/Audio/filters/AudioFilter.h"
#include "Runtime/foundation/curves/AnimationCurve.h"

// A built-in low-pass filter: its cutoff follows its level curve over the distance to the listener
// (22000 Hz at level 0 down to 10 Hz at level 1). Abstract, as every built-in filter here.
class LowPassFilter : public AudioFilter
{
    OXLEN_ABSTRACT_CLASS(LowPassFilter, AudioFilter)

public:
    LowPassFilter(MemoryLabel label, ObjectCreationMode mode) : AudioFilter(label, mode) {}

    virtual AnimationCurve& GetLowpassLevelCurve() = 0;
};
