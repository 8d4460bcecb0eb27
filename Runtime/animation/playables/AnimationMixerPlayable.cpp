/*
 * Sums the weighted results of the connected inputs into the output and then finishes the sum.
 * Evaluate first settles the cases of no input and of one full-weight input, which need no extra
 * memory. Otherwise it clears the output, evaluates the inputs in turn into one temporary output
 * and adds each result before the next overwrites it. Values carry a weight of their own in a
 * separate array, while motion and human poses share one running total. The finishing steps must
 * follow the last addition, and both buffers are freed before returning.
 */
#include "Runtime/animation/playables/AnimationMixerPlayable.h"

#include "Runtime/animation/playables/AnimationEvaluation.h"
#include "Runtime/animation/vantor/human/HumanPoseOperations.h"
#include "Runtime/animation/vantor/values/ValueArrayBlend.h"
#include "Runtime/animation/vantor/values/ValueArrayOperations.h"

namespace
{
// The output's human poses set to zero, the start of a weighted sum.
void ZeroHumanPoses(vantor::AnimationPlayableEvaluationOutput& output)
{
    if (output.m_HumanPose != nullptr)
        vantor::HumanPoseZero(*output.m_HumanPose);
    if (output.m_SecondHumanPose != nullptr)
        vantor::HumanPoseZero(*output.m_SecondHumanPose);
}
} // namespace

void AnimationMixerPlayable::Evaluate(const vantor::AnimationPlayableEvaluationConstant& constant,
                                      const vantor::AnimationPlayableEvaluationInput& input,
                                      vantor::AnimationPlayableEvaluationOutput& output)
{
    size_t connected = 0;
    size_t firstPort = 0;
    // Counting down leaves the lowest connected port in firstPort. The test comes before the
    // decrement, so the unsigned index ends cleanly after port 0 and a count of 0 skips the loop.
    for (size_t port = GetInputCount(); port-- > 0;)
        if (GetAnimationInput(port) != nullptr)
        {
            ++connected;
            firstPort = port;
        }
    if (connected == 0)
    {
        vantor::SetValueArrayMask(*output.m_ValueMask, false);
        ResetEvaluationMotion(constant, output);
        return;
    }
    // The comparison is exact because a lone input of weight 0.5 must still take the summing path,
    // where the missing half is completed.
    if (connected == 1 && GetInputWeightAt(firstPort) == 1.0f)
    {
        GetAnimationInput(firstPort)->Evaluate(constant, input, output);
        return;
    }

    const bool withMotion = (constant.m_HasRootMotion || constant.m_IsHuman) && output.m_Motion != nullptr;
    const vantor::HumanPoseMask mask = InputHumanMask(input);
    // Clearing comes before the allocations, so that the early return below already leaves a
    // defined, empty result.
    vantor::ClearValueArrayMask(*output.m_ValueMask);
    if (withMotion)
        vantor::MotionOutputClear(*output.m_Motion);
    if (constant.m_IsHuman)
        ZeroHumanPoses(output);
    vantor::memory::Allocator& allocator = GetAllocator();
    vantor::ValueArrayWeight* weights = vantor::CreateValueArrayWeight(*constant.m_ValuesConstant, allocator);
    vantor::AnimationPlayableEvaluationOutput* temporary =
        vantor::CreateEvaluationOutput(*constant.m_ValuesConstant, constant.m_HasRootMotion,
                                       constant.m_IsHuman, constant.m_SingleHumanPose, allocator);
    if (weights == nullptr || temporary == nullptr)
    {
        // Without room to blend in, the output stays as cleared: nothing written.
        vantor::DestroyValueArrayWeight(weights, allocator);
        vantor::DestroyEvaluationOutput(temporary, allocator);
        return;
    }

    // This total serves motion and poses only. With input A at 0.6 writing x and y, and B at 0.4
    // writing just x, the total is 1.0, yet y has gathered only 0.6; that is why values need the
    // separate weights array.
    float total = 0.0f;
    for (size_t port = 0; port < GetInputCount(); ++port)
    {
        AnimationPlayable* node = GetAnimationInput(port);
        if (node == nullptr)
            continue;
        const float weight = GetInputWeightAt(port);
        total += weight;
        // An input that writes nothing must not pass on what the one before it wrote.
        vantor::ClearValueArrayMask(*temporary->m_ValueMask);
        node->Evaluate(constant, input, *temporary);
        vantor::ValueArrayBlendAdd(*output.m_Values, *weights, *output.m_ValueMask, *temporary->m_Values,
                                   *temporary->m_ValueMask, weight);
        if (withMotion)
            vantor::MotionOutputAddWeighted(*output.m_Motion, *temporary->m_Motion, constant.m_HasRootMotion,
                                            constant.m_IsHuman, mask, weight);
        if (!constant.m_IsHuman)
            continue;
        vantor::HumanPoseWeightedAdd(*output.m_HumanPose, *temporary->m_HumanPose, weight);
        // The second pose is optional, so both sides are tested before it is added.
        if (output.m_SecondHumanPose != nullptr && temporary->m_SecondHumanPose != nullptr)
            vantor::HumanPoseWeightedAdd(*output.m_SecondHumanPose, *temporary->m_SecondHumanPose, weight);
    }

    // Runs once after the loop, since a value's gathered weight is known only when the last input
    // has been added.
    vantor::ValueArrayBlendFinish(*output.m_Values, *output.m_ValueMask, *weights, constant.m_DefaultValues);
    if (withMotion)
        vantor::MotionOutputNormalize(*output.m_Motion, constant.m_HasRootMotion, constant.m_IsHuman, mask,
                                      total);
    if (constant.m_IsHuman)
    {
        vantor::HumanPoseWeightedAddFinish(*output.m_HumanPose, total);
        if (output.m_SecondHumanPose != nullptr)
            vantor::HumanPoseWeightedAddFinish(*output.m_SecondHumanPose, total);
    }
    vantor::DestroyValueArrayWeight(weights, allocator);
    vantor::DestroyEvaluationOutput(temporary, allocator);
}
