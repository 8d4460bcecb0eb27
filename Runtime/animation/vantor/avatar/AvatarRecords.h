#pragma once
#include "Runtime/animation/vantor/avatar/AvatarConstant.h"
#include "Runtime/animation/vantor/human/HumanPose.h"
#include "Runtime/animation/vantor/memory/Allocator.h"
#include "Runtime/animation/vantor/motion/MotionOutput.h"
#include "Runtime/animation/vantor/skeleton/Skeleton.h"
#include "Runtime/animation/vantor/values/ValueArray.h"

#include <cstdint>

// The four mutable records an Animator bound to an avatar keeps beside the avatar constant: the settings of
// the current evaluation, the state that lasts from frame to frame (recorded as a blob), scratch poses and
// what the playable graph evaluates. Every creation either makes the whole record or, when an allocation is
// refused, releases what it made and answers null, so that an owner never holds half a record.
namespace vantor
{
struct AvatarInput
{
    // The time step of this evaluation.
    float m_DeltaTime = 0.0f;
    // The body part of the match target, -1 for none.
    int32_t m_TargetIndex = -1;
    // The normalized time at which the match target is to be reached.
    float m_TargetTime = 1.0f;
    // Carried along at 1; no step of the runtime reads it.
    float m_Reserved = 1.0f;
    bool m_StabilizeFeet = false;
    // The playables fill only the output's human pose, not its source pose.
    bool m_SingleHumanPose = false;
    bool m_LinearVelocityBlending = false;
    // Written by the Animator before every evaluation; false until then.
    bool m_FootIK = false;
};
static_assert(alignof(AvatarInput) == 4);

struct AvatarMemory;
template <typename TransferFunction>
void TransferAvatarMemory(AvatarMemory& memory, TransferFunction& transfer);

// What an avatar's evaluation carries from one frame to the next.
struct alignas(16) AvatarMemory
{
    // The avatar root's transform as the runtime tracks it; root motion accumulates into it.
    xform m_AvatarX;
    // The foot goals the last IK step left, where the next foot stabilisation starts.
    xform m_LeftFootX;
    xform m_RightFootX;
    // The feet pivot point of the last evaluation, and the right foot's weight in it.
    float4 m_Pivot;
    float m_PivotWeight = 0.5f;
    // Until the first evaluation with a time step, the pivot correction and the foot speed limit are skipped.
    bool m_FirstEval = true;
    bool m_SkeletonPoseOutputReady = false;

    static const char* GetTypeString() { return "AvatarMemory"; }
    template <typename TransferFunction> void Transfer(TransferFunction& transfer)
    {
        TransferAvatarMemory(*this, transfer);
    }
};

// The record's stored form, in every transfer kind: the three transforms (48 bytes each), the pivot, its
// weight and the two flags, at offsets 0, 48, 96, 144, 160, 164 and 165 of the blob.
template <typename TransferFunction>
void TransferAvatarMemory(AvatarMemory& memory, TransferFunction& transfer)
{
    transfer.Transfer(memory.m_AvatarX, "m_AvatarX");
    transfer.Transfer(memory.m_LeftFootX, "m_LeftFootX");
    transfer.Transfer(memory.m_RightFootX, "m_RightFootX");
    transfer.Transfer(memory.m_Pivot, "m_Pivot");
    transfer.Transfer(memory.m_PivotWeight, "m_PivotWeight");
    transfer.Transfer(memory.m_FirstEval, "m_FirstEval");
    transfer.Transfer(memory.m_SkeletonPoseOutputReady, "m_SkeletonPoseOutputReady");
    transfer.Align();
}

struct alignas(16) AvatarWorkspace
{
    // Local, global and scratch poses of the human skeleton; null unless the avatar is human with an avatar
    // skeleton.
    SkeletonPose* m_SkeletonPoseLocal = nullptr;
    SkeletonPose* m_SkeletonPoseGlobal = nullptr;
    SkeletonPose* m_SkeletonPoseScratch = nullptr;
    // The avatar transform expected at the end of the current evaluation.
    xform m_AvatarX;
    bool m_UpdateHints = false;
    bool m_HumanOutputPending = false;
    bool m_SkeletonOutputPending = false;
};

struct alignas(8) AvatarOutput
{
    // Set by the Animator's controller binding from its value array constant.
    ValueArray* m_Values = nullptr;
    ValueArrayMask* m_ValueMask = nullptr;
    // A pose of the avatar skeleton, without a transform hierarchy or for a human avatar.
    SkeletonPose* m_SkeletonPose = nullptr;
    // For a human avatar, one with a root-motion bone, or when root motion is applied.
    MotionOutput* m_Motion = nullptr;
    // For an avatar with a human description.
    HumanPose* m_SourceHumanPose = nullptr;
    HumanPose* m_HumanPose = nullptr;
};

// The avatar constant is not read by the input and memory creations.
AvatarInput* CreateAvatarInput(const AvatarConstant& constant, memory::Allocator& allocator);
void DestroyAvatarInput(AvatarInput* input, memory::Allocator& allocator);
AvatarMemory* CreateAvatarMemory(const AvatarConstant& constant, memory::Allocator& allocator);
void DestroyAvatarMemory(AvatarMemory* memory, memory::Allocator& allocator);
// The three poses of the human skeleton when the avatar is human (a human skeleton with nodes) and has an
// avatar skeleton.
AvatarWorkspace* CreateAvatarWorkspace(const AvatarConstant& constant, memory::Allocator& allocator);
// Releases the scratch, global and local poses, then the record; null does nothing.
void DestroyAvatarWorkspace(AvatarWorkspace* workspace, memory::Allocator& allocator);
// The skeleton pose when (there is no transform hierarchy or the avatar has a human) and the avatar
// skeleton has nodes; the motion output for a human, a root-motion bone or applied root motion; both human
// poses for a human.
AvatarOutput* CreateAvatarOutput(const AvatarConstant& constant, bool hasTransformHierarchy,
                                 bool applyRootMotion, memory::Allocator& allocator);
// Releases the values, the value mask, the skeleton pose, the motion output, the human pose, the source
// human pose, then the record; null members are skipped, a null record does nothing.
void DestroyAvatarOutput(AvatarOutput* output, memory::Allocator& allocator);
} // namespace vantor
