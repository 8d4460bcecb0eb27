#pragma once
#include "Runtime/animation/vantor/avatar/AvatarConstant.h"
#include "Runtime/animation/vantor/skeleton/SkeletonOperations.h"

#include <cstdint>
#include <initializer_list>

// A skeleton of the given parents with IDs 100, 101, ... (or the IDs given), from the allocator.
inline vantor::Skeleton* MakeTestSkeleton(std::initializer_list<int32_t> parents,
                                          vantor::memory::Allocator& allocator,
                                          std::initializer_list<uint32_t> ids = {})
{
    vantor::Skeleton* skeleton = vantor::CreateSkeleton(static_cast<uint32_t>(parents.size()), 0, allocator);
    uint32_t i = 0;
    for (int32_t parent : parents)
    {
        skeleton->m_Node[i].m_ParentId = parent;
        skeleton->m_ID[i] = ids.size() == 0 ? 100 + i : ids.begin()[i];
        ++i;
    }
    return skeleton;
}

// A sound human avatar: an avatar skeleton of four nodes (IDs 100-103, or the four given), a human skeleton
// of three of them (the second, third and first) with poses, a left hand, one collider and human bones 0-2
// mapped.
inline vantor::AvatarConstant* MakeTestHumanAvatar(vantor::memory::Allocator& allocator,
                                                   std::initializer_list<uint32_t> ids = {100, 101, 102, 103})
{
    vantor::Skeleton* avatar = MakeTestSkeleton({-1, 0, 1, 1}, allocator, ids);
    auto* human = vantor::AllocateBlobElements<vantor::Human>(&allocator, 1);
    vantor::Skeleton* body =
        MakeTestSkeleton({-1, 0, 1}, allocator, {ids.begin()[1], ids.begin()[2], ids.begin()[0]});
    human->m_Skeleton.Set(body);
    human->m_SkeletonPose.Set(vantor::CreateSkeletonPose(*body, allocator));
    auto* hand = vantor::AllocateBlobElements<vantor::Hand>(&allocator, 1);
    hand->m_HandBoneIndex[0] = 2;
    human->m_LeftHand.Set(hand);
    human->m_ColliderArray.Set(vantor::CreateColliderArray(allocator, 1));
    human->m_ColliderCount = 1;
    for (int32_t bone = 0; bone < 3; ++bone)
        human->m_HumanBoneIndex[bone] = bone;
    human->m_ColliderIndex[0] = 0;
    return vantor::CreateAvatarConstant(avatar, vantor::CreateSkeletonPose(*avatar, allocator),
                                        vantor::CreateSkeletonPose(*avatar, allocator), human, nullptr, -1,
                                        vantor::xform(), allocator);
}
