/*
 * Creates, releases and copies the output record that a playable writes its evaluation into. The
 * flags given at creation decide which optional parts exist, and a copy allocates nothing, so both
 * of its outputs must already hold the parts its flags ask for. Creation shares its failure path
 * with normal release: the destroyer also takes a half-filled record.
 */
#include "Runtime/animation/vantor/avatar/EvaluationRecords.h"

#include "Runtime/animation/vantor/human/HumanPoseOperations.h"
#include "Runtime/animation/vantor/memory/RecordAllocation.h"
#include "Runtime/animation/vantor/values/ValueArrayOperations.h"

namespace vantor
{
AnimationPlayableEvaluationOutput* CreateEvaluationOutput(const ValueArrayConstant& constant,
                                                          bool hasRootMotion, bool isHuman,
                                                          bool withoutSecondPose,
                                                          memory::Allocator& allocator)
{
    auto* output = memory::NewRecord<AnimationPlayableEvaluationOutput>(allocator);
    if (output == nullptr)
        return nullptr;
    output->m_Values = CreateValueArray(constant, allocator);
    output->m_ValueMask = CreateValueArrayMask(constant, allocator);
    bool complete = output->m_Values != nullptr && output->m_ValueMask != nullptr;
    if (hasRootMotion || isHuman)
    {
        output->m_Motion = memory::NewRecord<MotionOutput>(allocator);
        complete = complete && output->m_Motion != nullptr;
    }
    if (isHuman)
    {
        output->m_HumanPose = memory::NewRecord<HumanPose>(allocator, 16);
        complete = complete && output->m_HumanPose != nullptr;
        // Leaving out the second pose does not touch complete, so its null pointer is a valid
        // state that CopyEvaluationOutput tests for.
        if (!withoutSecondPose)
        {
            output->m_SecondHumanPose = memory::NewRecord<HumanPose>(allocator, 16);
            complete = complete && output->m_SecondHumanPose != nullptr;
        }
    }
    if (!complete)
    {
        DestroyEvaluationOutput(output, allocator);
        return nullptr;
    }
    return output;
}

void DestroyEvaluationOutput(AnimationPlayableEvaluationOutput* output, memory::Allocator& allocator)
{
    if (output == nullptr)
        return;
    DestroyValueArray(output->m_Values, allocator);
    DestroyValueArrayMask(output->m_ValueMask, allocator);
    memory::DeleteRecord(output->m_Motion, allocator);
    memory::DeleteRecord(output->m_HumanPose, allocator);
    memory::DeleteRecord(output->m_SecondHumanPose, allocator);
    allocator.Deallocate(output);
}

void CopyEvaluationOutput(const AnimationPlayableEvaluationOutput& source,
                          AnimationPlayableEvaluationOutput& destination, bool hasRootMotion, bool isHuman,
                          const HumanPoseMask& mask)
{
    CopyValueArray(*source.m_Values, *destination.m_Values);
    // The argument order changes here: the value copy above takes the source first, while this
    // call and the motion and pose copies below take the destination first.
    CopyValueArrayMask(*destination.m_ValueMask, *source.m_ValueMask);
    if (source.m_Motion != nullptr && destination.m_Motion != nullptr)
        MotionOutputCopy(*destination.m_Motion, *source.m_Motion, hasRootMotion, isHuman, mask);
    // Past this point the first human pose is dereferenced on both sides without a test, so
    // isHuman may be true only if both outputs were created for a human.
    if (!isHuman)
        return;
    HumanPoseCopyMasked(*destination.m_HumanPose, *source.m_HumanPose, mask);
    // Only the destination is tested, so a destination with a second pose needs a source that has
    // one too.
    if (destination.m_SecondHumanPose != nullptr)
        HumanPoseCopyMasked(*destination.m_SecondHumanPose, *source.m_SecondHumanPose, mask);
}
} // namespace vantor
