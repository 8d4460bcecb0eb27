#pragma once
#include "VantorHumanTestSupport.h"

#include "Runtime/animation/vantor/avatar/AvatarConstant.h"
#include "Runtime/animation/vantor/avatar/AvatarRecords.h"
#include "Runtime/animation/vantor/human/Human.h"
#include "Runtime/animation/vantor/memory/ChainedAllocator.h"
#include "Runtime/animation/vantor/skeleton/SkeletonOperations.h"

#include <cstdint>

// A whole humanoid for the IK, correction and avatar step tests: the human skeleton's node 0 is the root and
// human bone b is node b + 1, standing in a T-pose (y up, left at -x, the face toward +z) with the knees and
// elbows slightly bent. Every bone node has axes of type 1, identity pre- and post-rotations and limits of
// -1 and +1 radian on every axis; the feet's axes are 0.1 long. The local, global and scratch poses start at
// the reference pose (globals computed).
class HumanRig
{
public:
    static constexpr uint32_t kNodeCount = 25;

    HumanRig()
    {
        constexpr int32_t kParentBone[24] = {-1, 0,  0,  1,  2,  3,  4,  0, 7, 8,  9,  8,
                                             8,  11, 12, 13, 14, 15, 16, 5, 6, 10, 10, 10};
        const vantor::float4 kOffset[24] = {
            {0, 1, 0, 0},          {-0.1f, 0, 0, 0},          {0.1f, 0, 0, 0},          {0, -0.44f, 0.12f, 0},
            {0, -0.44f, 0.12f, 0}, {0, -0.44f, -0.12f, 0},    {0, -0.44f, -0.12f, 0},   {0, 0.1f, 0, 0},
            {0, 0.2f, 0, 0},       {0, 0.2f, 0, 0},           {0, 0.1f, 0, 0},          {-0.05f, 0.15f, 0, 0},
            {0.05f, 0.15f, 0, 0},  {-0.1f, 0, 0, 0},          {0.1f, 0, 0, 0},          {-0.3f, 0, -0.02f, 0},
            {0.3f, 0, -0.02f, 0},  {-0.25f, 0, 0.02f, 0},     {0.25f, 0, 0.02f, 0},     {0, -0.05f, 0.1f, 0},
            {0, -0.05f, 0.1f, 0},  {-0.03f, 0.05f, 0.08f, 0}, {0.03f, 0.05f, 0.08f, 0}, {0, 0, 0.05f, 0}};
        skeleton = vantor::CreateSkeleton(kNodeCount, 24, chain);
        for (uint32_t node = 0; node < kNodeCount; ++node)
            skeleton->m_ID[node] = 1000 + node;
        reference = vantor::CreateSkeletonPose(*skeleton, chain);
        for (int32_t bone = 0; bone < 24; ++bone)
        {
            const int32_t node = bone + 1;
            skeleton->m_Node[node].m_ParentId = kParentBone[bone] + 1;
            skeleton->m_Node[node].m_AxesId = bone;
            vantor::Axes& axes = skeleton->m_AxesArray[bone];
            axes.m_Type = 1;
            axes.m_Limit = {{-1, -1, -1, 0}, {1, 1, 1, 0}};
            axes.m_Length = bone == vantor::kLeftFoot || bone == vantor::kRightFoot ? 0.1f : 0.2f;
            reference->m_X[node].t = kOffset[bone];
            human.m_HumanBoneIndex[bone] = node;
        }
        human.m_Skeleton.Set(skeleton);
        human.m_SkeletonPose.Set(reference);
        local = vantor::CreateSkeletonPose(*skeleton, chain);
        global = vantor::CreateSkeletonPose(*skeleton, chain);
        scratch = vantor::CreateSkeletonPose(*skeleton, chain);
        ResetPoses();
    }

    void ResetPoses()
    {
        vantor::CopySkeletonPose(*reference, *local);
        vantor::LocalToGlobalPose(*skeleton, *local, *global);
        vantor::CopySkeletonPose(*global, *scratch);
    }
    int32_t Node(int32_t bone) const { return human.m_HumanBoneIndex[bone]; }
    vantor::Axes& AxesOf(int32_t bone)
    {
        return skeleton->m_AxesArray[skeleton->m_Node[Node(bone)].m_AxesId];
    }
    const vantor::xform& Local(int32_t bone) const { return local->m_X[Node(bone)]; }
    const vantor::xform& Global(int32_t bone) const { return global->m_X[Node(bone)]; }
    // The globals of the local pose, into a pose of their own.
    vantor::SkeletonPose* Globals()
    {
        vantor::SkeletonPose* pose = vantor::CreateSkeletonPose(*skeleton, chain);
        vantor::LocalToGlobalPose(*skeleton, *local, *pose);
        return pose;
    }

    vantor::memory::ChainedAllocator chain{1 << 16};
    vantor::Human human;
    vantor::Skeleton* skeleton = nullptr;
    vantor::SkeletonPose* reference = nullptr;
    vantor::SkeletonPose* local = nullptr;
    vantor::SkeletonPose* global = nullptr;
    vantor::SkeletonPose* scratch = nullptr;
};

inline void ExpectPosesEqual(const vantor::SkeletonPose& actual, const vantor::SkeletonPose& expected,
                             float tolerance)
{
    for (uint32_t i = 0; i < expected.m_Count; ++i)
    {
        SCOPED_TRACE(i);
        ExpectFloat4Near(actual.m_X[i].t, expected.m_X[i].t, tolerance);
        ExpectSameRotation(actual.m_X[i].q, expected.m_X[i].q, tolerance);
        ExpectFloat4Near(actual.m_X[i].s, expected.m_X[i].s, tolerance);
    }
}
