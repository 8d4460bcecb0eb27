#pragma once
#include "Runtime/animation/vantor/blob/BlobTransfer.h"
#include "Runtime/animation/vantor/human/Human.h"
#include "Runtime/animation/vantor/memory/TransferAllocator.h"
#include "Runtime/animation/vantor/skeleton/Skeleton.h"

#include <cstdint>

namespace vantor
{
// The read-only description of one avatar: its skeleton and poses, the optional human body, the index maps
// between the human and the avatar skeleton, and the root-motion chain of a non-human avatar. A new one has
// no targets, empty arrays, no root-motion bone (-1) and an identity root-motion transform. Version 3.
struct alignas(16) AvatarConstant
{
    OffsetPtr<Skeleton> m_AvatarSkeleton;
    OffsetPtr<SkeletonPose> m_AvatarSkeletonPose;
    OffsetPtr<SkeletonPose> m_DefaultPose;
    uint32_t m_SkeletonNameIDCount = 0;
    OffsetPtr<uint32_t> m_SkeletonNameIDArray;
    OffsetPtr<Human> m_Human;
    uint32_t m_HumanSkeletonIndexCount = 0;
    OffsetPtr<int32_t> m_HumanSkeletonIndexArray;
    uint32_t m_HumanSkeletonReverseIndexCount = 0;
    OffsetPtr<int32_t> m_HumanSkeletonReverseIndexArray;
    int32_t m_RootMotionBoneIndex = -1;
    xform m_RootMotionBoneX;
    OffsetPtr<Skeleton> m_RootMotionSkeleton;
    OffsetPtr<SkeletonPose> m_RootMotionSkeletonPose;
    uint32_t m_RootMotionSkeletonIndexCount = 0;
    OffsetPtr<int32_t> m_RootMotionSkeletonIndexArray;

    static const char* GetTypeString() { return "AvatarConstant"; }
    template <typename TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.SetVersion(3);
        transfer.Transfer(m_AvatarSkeleton, "m_AvatarSkeleton");
        transfer.Transfer(m_AvatarSkeletonPose, "m_AvatarSkeletonPose");
        transfer.Transfer(m_DefaultPose, "m_DefaultPose");
        TransferBlobArray(transfer, m_SkeletonNameIDCount, m_SkeletonNameIDArray, "m_SkeletonNameIDArray");
        transfer.Transfer(m_Human, "m_Human");
        TransferBlobArray(transfer, m_HumanSkeletonIndexCount, m_HumanSkeletonIndexArray,
                          "m_HumanSkeletonIndexArray");
        TransferBlobArray(transfer, m_HumanSkeletonReverseIndexCount, m_HumanSkeletonReverseIndexArray,
                          "m_HumanSkeletonReverseIndexArray");
        transfer.Transfer(m_RootMotionBoneIndex, "m_RootMotionBoneIndex");
        transfer.Transfer(m_RootMotionBoneX, "m_RootMotionBoneX");
        transfer.Transfer(m_RootMotionSkeleton, "m_RootMotionSkeleton");
        transfer.Transfer(m_RootMotionSkeletonPose, "m_RootMotionSkeletonPose");
        TransferBlobArray(transfer, m_RootMotionSkeletonIndexCount, m_RootMotionSkeletonIndexArray,
                          "m_RootMotionSkeletonIndexArray");
        transfer.Align();
        if constexpr (TransferFunction::IsReading())
        {
            if (memory::Allocator* allocator = memory::GetTransferAllocator())
                UpgradeStoredVersion(transfer.IsVersionSmallerOrEqual(1), transfer.IsVersionSmallerOrEqual(2),
                                     *allocator);
        }
    }

    // Data of version 1 or lower with a root-motion bone gets the root-motion chain built from the avatar
    // skeleton (an identity index map); human data of version 2 or lower gets its reverse map rebuilt.
    void UpgradeStoredVersion(bool versionOneOrLower, bool versionTwoOrLower, memory::Allocator& allocator);
};

// Human: a human whose skeleton has at least one node.
bool IsHumanAvatar(const AvatarConstant& constant);

// The record over the given parts (any may be null): a human gets its index maps to the avatar skeleton,
// else a root-motion bone gets the root-motion skeleton's map. Null when the record cannot be had.
AvatarConstant* CreateAvatarConstant(Skeleton* skeleton, SkeletonPose* skeletonPose,
                                     SkeletonPose* defaultPose, Human* human, Skeleton* rootMotionSkeleton,
                                     int32_t rootMotionBoneIndex, const xform& rootMotionBoneX,
                                     memory::Allocator& allocator);
// Releases the three index arrays and the record; the parts belong to their creator.
void DestroyAvatarConstant(AvatarConstant* constant, memory::Allocator& allocator);

// The former field names of the record: "m_Skeleton" and "m_SkeletonPose".
void DeclareAvatarConstantRenamings();

// Why a stored avatar constant would make the runtime's steps read outside its arrays, or null when it is
// sound: ID counts, parent order, axes, human bone, hand and collider indices, the root-motion bone, the
// index maps' lengths and entries and the poses' lengths are checked.
const char* FindAvatarConstantFault(const AvatarConstant& constant);
} // namespace vantor
