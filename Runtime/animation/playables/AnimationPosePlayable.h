#pragma once
#include "Runtime/animation/playables/AnimationPlayable.h"

// Plays back one stored result. With its capture flag set it copies the output it is handed at the next
// pose capture (its layer's result of the frame before) into its store once; every evaluation then writes
// the store. Until it has captured, the store's value mask is empty, so what it passes on counts as
// unwritten.
class AnimationPosePlayable : public AnimationPlayable
{
public:
    AnimationPosePlayable() = default;
    ~AnimationPosePlayable() override;

    void ReleaseMemory() override;
    // The held output, made from the constant's values and flags.
    void AllocateMemory(const vantor::AnimationPlayableEvaluationConstant& constant) override;
    // The held output copied into the output under the input's human mask.
    void Evaluate(const vantor::AnimationPlayableEvaluationConstant& constant,
                  const vantor::AnimationPlayableEvaluationInput& input,
                  vantor::AnimationPlayableEvaluationOutput& output) override;
    // With the capture flag set and an output given: the output copied into the held one under the full
    // mask, and the flag cleared. Then the inputs.
    void CapturePoses(const vantor::AnimationPlayableEvaluationConstant& constant,
                      vantor::AnimationPlayableEvaluationOutput* output) override;

private:
    vantor::AnimationPlayableEvaluationOutput* m_HeldOutput = nullptr;
};
