/*
 * Builds and releases the heap records an avatar evaluation works on, with all memory coming from
 * the allocator the caller passes in. A creator that needs nested allocations hooks each one into
 * its record straight away and checks for failure afterwards, so the matching destroyer can undo a
 * partial build. This relies on the record's pointers starting out null. The input and memory
 * records own no further allocations, so a single delete releases each of them.
 */
#include "Runtime/animation/vantor/avatar/AvatarRecords.h"

#include "Runtime/animation/vantor/memory/RecordAllocation.h"
#include "Runtime/animation/vantor/skeleton/SkeletonOperations.h"
#include "Runtime/animation/vantor/values/ValueArrayOperations.h"

namespace vantor
{
namespace
{
// A pose of every node of the skeleton, or null (nothing kept) when its storage is refused.
SkeletonPose* CreateWholeSkeletonPose(const Skeleton& skeleton, memory::Allocator& allocator)
{
    SkeletonPose* pose = CreateSkeletonPose(skeleton, allocator);
    // A pose whose node count differs from the skeleton's counts as a failure too, so callers only
    // have to test for null.
    if (pose != nullptr && pose->m_Count != skeleton.m_NodeCount)
    {
        DestroySkeletonPose(pose, allocator);
        return nullptr;
    }
    return pose;
}
} // namespace

AvatarInput* CreateAvatarInput(const AvatarConstant&, memory::Allocator& allocator)
{
    return memory::NewRecord<AvatarInput>(allocator);
}

void DestroyAvatarInput(AvatarInput* input, memory::Allocator& allocator)
{
    memory::DeleteRecord(input, allocator);
}

AvatarMemory* CreateAvatarMemory(const AvatarConstant&, memory::Allocator& allocator)
{
    return memory::NewRecord<AvatarMemory>(allocator);
}

void DestroyAvatarMemory(AvatarMemory* memory, memory::Allocator& allocator)
{
    memory::DeleteRecord(memory, allocator);
}

AvatarWorkspace* CreateAvatarWorkspace(const AvatarConstant& constant, memory::Allocator& allocator)
{
    AvatarWorkspace* workspace = memory::NewRecord<AvatarWorkspace>(allocator);
    // Null still means a refused allocation here, while an avatar that needs no poses gets a valid
    // record whose three pose pointers stay null. The human test must come before the human
    // skeleton is dereferenced below.
    if (workspace == nullptr || !IsHumanAvatar(constant) || constant.m_AvatarSkeleton.IsNull())
        return workspace;
    const Skeleton& skeleton = *constant.m_Human->m_Skeleton;
    workspace->m_SkeletonPoseLocal = CreateWholeSkeletonPose(skeleton, allocator);
    workspace->m_SkeletonPoseGlobal = CreateWholeSkeletonPose(skeleton, allocator);
    workspace->m_SkeletonPoseScratch = CreateWholeSkeletonPose(skeleton, allocator);
    if (workspace->m_SkeletonPoseLocal == nullptr || workspace->m_SkeletonPoseGlobal == nullptr ||
        workspace->m_SkeletonPoseScratch == nullptr)
    {
        DestroyAvatarWorkspace(workspace, allocator);
        return nullptr;
    }
    return workspace;
}

void DestroyAvatarWorkspace(AvatarWorkspace* workspace, memory::Allocator& allocator)
{
    if (workspace == nullptr)
        return;
    DestroySkeletonPose(workspace->m_SkeletonPoseScratch, allocator);
    DestroySkeletonPose(workspace->m_SkeletonPoseGlobal, allocator);
    DestroySkeletonPose(workspace->m_SkeletonPoseLocal, allocator);
    // The poses go first because their only pointers are in the record released here.
    allocator.Deallocate(workspace);
}

AvatarOutput* CreateAvatarOutput(const AvatarConstant& constant, bool hasTransformHierarchy,
                                 bool applyRootMotion, memory::Allocator& allocator)
{
    AvatarOutput* output = memory::NewRecord<AvatarOutput>(allocator);
    if (output == nullptr)
        return nullptr;
    const bool hasHuman = !constant.m_Human.IsNull();
    bool complete = true;
    // With a transform hierarchy and no human the pose is left out on purpose, and complete stays
    // true: a null skeleton pose is then no failure.
    if ((!hasTransformHierarchy || hasHuman) && !constant.m_AvatarSkeleton.IsNull() &&
        constant.m_AvatarSkeleton->m_NodeCount > 0)
    {
        output->m_SkeletonPose = CreateWholeSkeletonPose(*constant.m_AvatarSkeleton, allocator);
        complete = output->m_SkeletonPose != nullptr;
    }
    // Only -1 stands for no root-motion bone, so index 0 is enough to get a motion output.
    if (hasHuman || constant.m_RootMotionBoneIndex != -1 || applyRootMotion)
    {
        output->m_Motion = memory::NewRecord<MotionOutput>(allocator);
        complete = complete && output->m_Motion != nullptr;
    }
    if (hasHuman)
    {
        output->m_SourceHumanPose = memory::NewRecord<HumanPose>(allocator, 16);
        output->m_HumanPose = memory::NewRecord<HumanPose>(allocator, 16);
        complete = complete && output->m_SourceHumanPose != nullptr && output->m_HumanPose != nullptr;
    }
    // One check after all attempts is enough, since a refused part is null and the destroyer skips
    // it.
    if (!complete)
    {
        DestroyAvatarOutput(output, allocator);
        return nullptr;
    }
    return output;
}

void DestroyAvatarOutput(AvatarOutput* output, memory::Allocator& allocator)
{
    if (output == nullptr)
        return;
    // The values and mask are not made by CreateAvatarOutput, yet the output owns them once they
    // are set, so they are released with it.
    DestroyValueArray(output->m_Values, allocator);
    DestroyValueArrayMask(output->m_ValueMask, allocator);
    DestroySkeletonPose(output->m_SkeletonPose, allocator);
    memory::DeleteRecord(output->m_Motion, allocator);
    memory::DeleteRecord(output->m_HumanPose, allocator);
    memory::DeleteRecord(output->m_SourceHumanPose, allocator);
    allocator.Deallocate(output);
}
} // namespace vantor
