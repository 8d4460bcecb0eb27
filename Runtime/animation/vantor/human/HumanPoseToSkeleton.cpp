/*
 * Builds the skeleton's local pose in stages whose order matters. The root and goals are scaled
 * and placed in the working pose, the muscles turn a copy of the human's reference pose, and the
 * global pose made from that lets the hips be re-expressed about the body's own centre and
 * rotation. Only then does a second pose replace the muscles, so the placement still comes from
 * the first. Translations follow, and node 0 receives the placed root last.
 */
#include "Runtime/animation/vantor/human/HumanPoseToSkeleton.h"

#include "Runtime/animation/vantor/human/HumanBody.h"
#include "Runtime/animation/vantor/human/HumanPoseOperations.h"
#include "Runtime/animation/vantor/math/Quaternion.h"
#include "Runtime/animation/vantor/math/XformMath.h"
#include "Runtime/animation/vantor/skeleton/SkeletonOperations.h"

namespace vantor
{
namespace
{
// The bone each translation degree of freedom is measured from, by row.
constexpr int32_t kTDoFReferenceBone[kHumanTDoFCount] = {kHips, kSpine, kChest, kHips, kHips, kChest, kChest};

// The length of the foot's axes; a foot without a node or axes is not moved back.
float FootLength(const Human& human, int32_t footBone)
{
    int32_t node = human.m_HumanBoneIndex[footBone];
    if (node < 0)
        return 0.0f;
    int32_t axesId = human.m_Skeleton->m_Node[node].m_AxesId;
    return axesId >= 0 ? human.m_Skeleton->m_AxesArray[axesId].m_Length : 0.0f;
}

// The fold edits the muscles in the working pose itself, so it has to run before the conversion
// that reads them, and a caller's source pose stays untouched.
void ApplyMuscles(const Human& human, HumanPose& working, SkeletonPose& localPose)
{
    HumanFoldMissingMuscles(human, working);
    HumanMusclesToSkeletonPose(human, working, localPose);
}
} // namespace

void HumanPoseToSkeletonPose(const Human& human, const HumanPose& source, const HumanPose* second,
                             const xform& avatarX, HumanPose& working, SkeletonPose& localPose,
                             SkeletonPose& globalPose)
{
    const Skeleton& skeleton = *human.m_Skeleton;
    HumanPoseCopy(working, source, false);
    // Only the position takes the human's scale, and it does so before the avatar transform is
    // applied: with scale 0.5, a root at 2 goes to 1 and is then placed.
    working.m_RootX.t = human.m_Scale * working.m_RootX.t;
    working.m_RootX = ComposeXform(avatarX, working.m_RootX);

    const HumanPose& goalSource = second != nullptr ? *second : source;
    for (uint32_t goal = 0; goal < kHumanGoalCount; ++goal)
    {
        xform x = goalSource.m_GoalArray[goal].m_X;
        // Saved here because composing replaces x.s, while the foot offset needs the goal's own
        // scale.
        const float4 ownScale = x.s;
        x.t = human.m_Scale * x.t;
        x = ComposeXform(avatarX, x);
        if (goal == kLeftFootGoal || goal == kRightFootGoal)
        {
            float length = FootLength(human, goal == kLeftFootGoal ? kLeftFoot : kRightFoot);
            // The offset runs along negative x of the placed goal's rotation. Avatar scale 2, own
            // scale 1 and foot length 0.1 move it by 0.2.
            x.t = x.t + Rotate(x.q, {-avatarX.s.x * ownScale.x * length, 0.0f, 0.0f, 0.0f});
        }
        working.m_GoalArray[goal].m_X = x;
    }

    // Starting from the reference pose keeps old contents of localPose out of bones that no muscle
    // drives.
    CopySkeletonPose(*human.m_SkeletonPose, localPose);
    ApplyMuscles(human, working, localPose);

    LocalToGlobalPose(skeleton, localPose, globalPose);
    const int32_t hips = human.m_HumanBoneIndex[kHips];
    if (hips >= 0)
    {
        const float4 centre = HumanCenterOfMass(human, globalPose);
        const float4 inverseBody = Conjugate(HumanBodyRotation(human, globalPose));
        const xform& global = globalPose.m_X[hips];
        xform& local = localPose.m_X[hips];
        // With no body rotation, hips at height 1.0 and a centre at 1.1 give a local height of
        // -0.1. The conjugate acts as the inverse only for a unit rotation.
        local.t = Rotate(inverseBody, global.t - centre);
        local.q = NormalizeQuaternion(QuaternionMultiply(inverseBody, global.q));
        local.s = global.s;
    }

    if (second != nullptr)
    {
        // Copying the muscles only leaves the placed root and goals in the working pose as they
        // are.
        HumanPoseCopy(working, *second, true);
        ApplyMuscles(human, working, localPose);
    }
    if (human.m_HasTDoF)
        HumanApplyTranslationDoF(human, working, localPose, globalPose);
    if (localPose.m_Count > 0)
        localPose.m_X[0] = working.m_RootX;
}

void HumanApplyTranslationDoF(const Human& human, const HumanPose& pose, SkeletonPose& localPose,
                              SkeletonPose& globalPose)
{
    const Skeleton& skeleton = *human.m_Skeleton;
    for (uint32_t row = 0; row < kHumanTDoFCount; ++row)
    {
        int32_t moved = human.m_HumanBoneIndex[GetTDoFBoneIndex(row)];
        int32_t reference = human.m_HumanBoneIndex[kTDoFReferenceBone[row]];
        if (moved < 0 || reference < 0)
            continue;
        int32_t parent = skeleton.m_Node[reference].m_ParentId;
        // With an identity parent the reference bone's local transform is also its global one.
        // Whatever lies above is common to both bones and drops out on the way back to local
        // space.
        if (parent != -1)
            globalPose.m_X[parent] = xform();
        globalPose.m_X[reference] = localPose.m_X[reference];
        LocalToGlobalChain(skeleton, localPose, globalPose, moved, reference);
        const xform& referenceGlobal = globalPose.m_X[reference];
        float4 orientation = HumanBoneToAxesSpace(human, reference, referenceGlobal.q);
        // A translation of 0.1 with human scale 0.9 and reference scale 1 gives an offset of 0.09,
        // still in the reference bone's axes frame until it is rotated.
        float4 offset = referenceGlobal.s * (human.m_Scale * pose.m_TDoFArray[row]);
        globalPose.m_X[moved].t = globalPose.m_X[moved].t + Rotate(orientation, offset);
        GlobalToLocalChain(skeleton, globalPose, localPose, moved, moved);
    }
}
} // namespace vantor
