#pragma once
#include "Runtime/animation/playables/AnimationPlayable.h"

// Blends its inputs by their input weights into one result. Values are never divided by the weight total: a
// value the inputs give less than full weight is completed from the defaults, and only the rotations of the
// motion output and the human poses are completed towards the identity by the missing weight.
class AnimationMixerPlayable : public AnimationPlayable
{
public:
    // No connected input: nothing written. One connected input of weight exactly 1: that input straight into
    // the output. Otherwise each input (of weight 0 too) into one temporary output, added with its weight.
    void Evaluate(const vantor::AnimationPlayableEvaluationConstant& constant,
                  const vantor::AnimationPlayableEvaluationInput& input,
                  vantor::AnimationPlayableEvaluationOutput& output) override;
};
