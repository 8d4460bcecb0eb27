/*
 * Holds one captured evaluation result and plays it back as its output. AllocateMemory makes the
 * held output, CapturePoses fills it when a capture was asked for, and Evaluate copies it out
 * without evaluating any input. Releasing the memory also loses the held pose.
 */
#include "Runtime/animation/playables/AnimationPosePlayable.h"

#include "Runtime/animation/playables/AnimationEvaluation.h"
#include "Runtime/animation/vantor/human/HumanPoseOperations.h"
#include "Runtime/animation/vantor/values/ValueArrayOperations.h"

AnimationPosePlayable::~AnimationPosePlayable()
{
    vantor::DestroyEvaluationOutput(m_HeldOutput, GetAllocator());
}

void AnimationPosePlayable::ReleaseMemory()
{
    if (IsMemoryAllocated())
    {
        vantor::DestroyEvaluationOutput(m_HeldOutput, GetAllocator());
        // Evaluate and CapturePoses take null to mean that no pose is held, and the destructor
        // would otherwise destroy the same output again.
        m_HeldOutput = nullptr;
    }
    AnimationPlayable::ReleaseMemory();
}

void AnimationPosePlayable::AllocateMemory(const vantor::AnimationPlayableEvaluationConstant& constant)
{
    // Without this test a repeated call would replace the held output, losing its pose and its
    // memory.
    if (!IsMemoryAllocated())
        m_HeldOutput =
            vantor::CreateEvaluationOutput(*constant.m_ValuesConstant, constant.m_HasRootMotion,
                                           constant.m_IsHuman, constant.m_SingleHumanPose, GetAllocator());
    AnimationPlayable::AllocateMemory(constant);
}

void AnimationPosePlayable::Evaluate(const vantor::AnimationPlayableEvaluationConstant& constant,
                                     const vantor::AnimationPlayableEvaluationInput& input,
                                     vantor::AnimationPlayableEvaluationOutput& output)
{
    if (m_HeldOutput == nullptr)
    {
        // Not bound (or no room was had): nothing written.
        vantor::SetValueArrayMask(*output.m_ValueMask, false);
        ResetEvaluationMotion(constant, output);
        return;
    }
    vantor::CopyEvaluationOutput(*m_HeldOutput, output, constant.m_HasRootMotion, constant.m_IsHuman,
                                 InputHumanMask(input));
}

void AnimationPosePlayable::CapturePoses(const vantor::AnimationPlayableEvaluationConstant& constant,
                                         vantor::AnimationPlayableEvaluationOutput* output)
{
    // The request stays pending while there is no output to copy from or no held one to copy into.
    if (GetCaptureFlag() && output != nullptr && m_HeldOutput != nullptr)
    {
        // The capture takes the full human mask; narrowing to the caller's mask happens on
        // playback in Evaluate.
        vantor::CopyEvaluationOutput(*output, *m_HeldOutput, constant.m_HasRootMotion, constant.m_IsHuman,
                                     vantor::HumanPoseMaskFull());
        SetCaptureFlag(false);
    }
    AnimationPlayable::CapturePoses(constant, output);
}
