/*
 * Frames the evaluation of a graph of playables. Memory is made and released by walking the
 * connected inputs, and the output is cleared before the root evaluates and completed afterwards.
 * The value mask links the two steps: it starts all false, playables mark what they write, and
 * what is still unmarked at the end comes from the defaults.
 */
#include "Runtime/animation/playables/AnimationEvaluation.h"

#include "Runtime/animation/vantor/human/HumanPoseOperations.h"
#include "Runtime/animation/vantor/values/ValueArrayOperations.h"

// The recursion has no visited set, so the graph must be free of cycles, and a playable connected
// twice is visited twice.
void AllocateGraphMemory(AnimationPlayable& root, const vantor::AnimationPlayableEvaluationConstant& constant)
{
    root.AllocateMemory(constant);
    for (size_t port = 0; port < root.GetInputCount(); ++port)
        if (AnimationPlayable* input = root.GetAnimationInput(port))
            AllocateGraphMemory(*input, constant);
}

void ReleaseGraphMemory(AnimationPlayable& root)
{
    // Unconnected ports return null and are skipped.
    for (size_t port = 0; port < root.GetInputCount(); ++port)
        if (AnimationPlayable* input = root.GetAnimationInput(port))
            ReleaseGraphMemory(*input);
    root.ReleaseMemory();
}

void ResetEvaluationMotion(const vantor::AnimationPlayableEvaluationConstant& constant,
                           vantor::AnimationPlayableEvaluationOutput& output)
{
    // A missing motion output or human pose is allowed and passed over.
    if ((constant.m_HasRootMotion || constant.m_IsHuman) && output.m_Motion != nullptr)
        vantor::MotionOutputReset(*output.m_Motion);
    if (!constant.m_IsHuman)
        return;
    if (output.m_HumanPose != nullptr)
        vantor::HumanPoseReset(*output.m_HumanPose);
    if (output.m_SecondHumanPose != nullptr)
        vantor::HumanPoseReset(*output.m_SecondHumanPose);
}

void BeginEvaluation(const vantor::AnimationPlayableEvaluationConstant& constant,
                     vantor::AnimationPlayableEvaluationOutput& output)
{
    vantor::SetValueArrayMask(*output.m_ValueMask, false);
    ResetEvaluationMotion(constant, output);
}

void EndEvaluation(const vantor::AnimationPlayableEvaluationConstant& constant,
                   const vantor::AnimationPlayableEvaluationInput& input,
                   vantor::AnimationPlayableEvaluationOutput& output)
{
    // A mask of true, false becomes false, true, so only the second value is taken from the
    // defaults. From here on the mask no longer tells what the playables wrote.
    vantor::InvertValueArrayMask(*output.m_ValueMask);
    vantor::CopyValuesMasked(*constant.m_DefaultValues, *output.m_Values, *output.m_ValueMask);
    if (!(constant.m_HasRootMotion || constant.m_IsHuman) || output.m_Motion == nullptr)
        return;
    vantor::MotionOutput& motion = *output.m_Motion;
    // Set before the early return, so the time step is also valid when velocities blend linearly.
    motion.m_DeltaTime = input.m_AvatarInput->m_DeltaTime;
    if (input.m_AvatarInput->m_LinearVelocityBlending)
        return;
    // Division by a zero step would give infinities or NaN.
    if (motion.m_DeltaTime == 0.0f)
    {
        motion.m_Velocity = vantor::float4{0.0f, 0.0f, 0.0f, 0.0f};
        motion.m_AngularVelocity = vantor::float4{0.0f, 0.0f, 0.0f, 0.0f};
        return;
    }
    // Undoes the scaling done by the clip playables: a movement of 0.04 over 0.02 s is a velocity
    // of 2.
    for (vantor::float4* velocity : {&motion.m_Velocity, &motion.m_AngularVelocity})
    {
        velocity->x /= motion.m_DeltaTime;
        velocity->y /= motion.m_DeltaTime;
        velocity->z /= motion.m_DeltaTime;
        velocity->w /= motion.m_DeltaTime;
    }
}

vantor::HumanPoseMask InputHumanMask(const vantor::AnimationPlayableEvaluationInput& input)
{
    return input.m_HumanMask != nullptr ? *input.m_HumanMask : vantor::HumanPoseMaskFull();
}
