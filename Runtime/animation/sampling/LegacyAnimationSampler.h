#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

class Animation;
class AnimationState;
struct LegacyBindingData;
struct LegacyCurveTarget;

// Turns the weighted states of an Animation component into values in the scene: the curves bound to their
// targets (again when marked or when a target went), the states ordered by layer, each state's share of the
// weight per layer, the normal states blended (through one 32-bit state mask per target while at most 32
// states contribute, per target beyond), the additive states on top, and the animated transforms told.
class LegacyAnimationSampler
{
public:
    static void SampleStates(Animation& animation);

    // Empties the targets and marks a rebind when one target's instance ID no longer names its object.
    static void ValidateBoundTargets(Animation& animation);
    static void RebuildStateBindings(Animation& animation);
    // Higher layer first; in a layer the byte-wise greater name first.
    static void SortStatesByLayer(std::vector<AnimationState*>& states);
    // False when states remain in the list after 32 contributing ones.
    static bool RefreshActiveStates(Animation& animation);
    // Each candidate's weight scaled by what the layers above left, normalised to sum 1 (all 0 when the sum
    // is 0.0001 or less). isCandidate(k) tells whether states[k] takes part.
    template <typename CandidateTest>
    static void ComputeLayerWeights(AnimationState* const* states, size_t count, CandidateTest isCandidate,
                                    float* weights);
    // The runs of consecutive records of one kind and state mask, made again with the masks.
    static void BuildBlendRuns(LegacyBindingData& binding);
    static void BlendActiveStates(Animation& animation);
    static void BlendStatesUnbounded(Animation& animation);
    static void ApplyAdditiveStates(Animation& animation);
    static void NotifyAnimatedTransforms(Animation& animation);

private:
    // Blends record j over the states with a weight above the threshold and a curve in slot j; false when
    // no state took part (nothing written).
    static bool BlendRecord(LegacyCurveTarget& record, size_t j, AnimationState* const* states,
                            const float* weights, size_t count, float threshold);
};
