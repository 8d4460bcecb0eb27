#pragma once
#include "Runtime/animation/binding/LegacyCurveBinding.h"

#include <cstdint>
#include <vector>

class AnimationState;
class Transform;

// Consecutive bound records of one kind animated by the same contributing states: the blend takes them in one
// loop, with the weights of their mask.
struct LegacyBlendRun
{
    int32_t kind = 0;
    uint32_t stateMask = 0;
    uint32_t firstRecord = 0;
    uint32_t endRecord = 0;
};

// What an Animation component keeps of its binding between samples: one target per bound key, the topmost
// animated transforms with the channels animated, and the cache of up to 32 contributing states (count 0:
// build it again) with the runs of records their masks make. The targets were last found alive in the
// instance-ID map when it had lost validatedRemovals objects.
struct LegacyBindingData
{
    static constexpr int32_t kMaxActiveStates = 32;
    static constexpr uint64_t kNotValidated = ~uint64_t(0);

    std::vector<LegacyCurveTarget> targets;
    uint64_t validatedRemovals = kNotValidated;
    std::vector<Transform*> animatedRoots;
    int32_t transformChangeMask = 0;
    AnimationState* activeStates[kMaxActiveStates] = {};
    int32_t activeStateCount = 0;
    std::vector<LegacyBlendRun> blendRuns;
};
