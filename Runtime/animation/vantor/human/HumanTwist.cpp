/*
 * Shifts roll along limbs with one recipe: note the lower bone's orientation, change the upper
 * bone's rotation, swing its axis back to the old direction, then solve the lower bone's local
 * rotation for the noted orientation. Constraining a bone to its axes and transferring roll both
 * follow it. The global pose passed in is first rebased by giving the upper node's parent the
 * identity rotation, so the upper bone's local rotation doubles as its global one. That entry has
 * to stay in place from noting to restoring.
 */
#include "Runtime/animation/vantor/human/HumanTwist.h"

#include "Runtime/animation/vantor/human/HumanBodyTables.h"
#include "Runtime/animation/vantor/math/Quaternion.h"
#include "Runtime/animation/vantor/math/XformMath.h"
#include "Runtime/animation/vantor/skeleton/MuscleConversion.h"
#include "Runtime/animation/vantor/skeleton/SkeletonOperations.h"

#include <cmath>

namespace vantor
{
namespace
{
constexpr uint32_t kSwingAfterTwistType = 1;
constexpr float kDegreesPerRadian = 57.29578f;
// The roll the first pass may start from: more than any roll can be.
constexpr float kNoRollYet = 360.0f;

struct TwistPair
{
    int32_t m_Upper;
    int32_t m_Lower;
};
// The outer pair of a limb comes before the inner one. The inner step then rewrites the lower
// arm's or leg's local rotation to hold its orientation, and that result isn't passed through the
// lower bone's axes again. Swapping the order would change the pose.
constexpr TwistPair kTwistPairs[] = {{kLeftLowerArm, kLeftHand},   {kLeftUpperArm, kLeftLowerArm},
                                     {kRightLowerArm, kRightHand}, {kRightUpperArm, kRightLowerArm},
                                     {kLeftLowerLeg, kLeftFoot},   {kLeftUpperLeg, kLeftLowerLeg},
                                     {kRightLowerLeg, kRightFoot}, {kRightUpperLeg, kRightLowerLeg}};

const Axes* AxesOfNode(const Skeleton& skeleton, int32_t node)
{
    int32_t axesId = skeleton.m_Node[node].m_AxesId;
    return axesId >= 0 ? &skeleton.m_AxesArray[axesId] : nullptr;
}

// The neutral joint rotation pre conj (post); the rotation of zero angles is the identity for every type.
float4 NeutralRotation(const Axes& axes)
{
    return NormalizeQuaternion(QuaternionMultiply(axes.m_PreQ, Conjugate(axes.m_PostQ)));
}

// The lower node's orientation relative to the upper node's parent, which gets the identity rotation.
float4 OrientationBelowUpperParent(const Skeleton& skeleton, const SkeletonPose& localPose,
                                   SkeletonPose& globalPose, int32_t upper, int32_t lower)
{
    // An upper node without a parent needs no rebasing, since its local rotation is already
    // global.
    int32_t parent = skeleton.m_Node[upper].m_ParentId;
    if (parent != -1)
        globalPose.m_X[parent].q = kIdentityQuaternion;
    LocalToGlobalRotationChain(skeleton, localPose, globalPose, lower, upper);
    return globalPose.m_X[lower].q;
}

// The lower node's local rotation set so that its orientation (relative to the upper node's parent) is the
// one kept.
void RestoreLowerOrientation(const Skeleton& skeleton, SkeletonPose& localPose, SkeletonPose& globalPose,
                             int32_t upper, int32_t lower, const float4& kept)
{
    // The chain is recomputed first because the upper rotation has changed since the orientation
    // was noted. Only the lower node is converted back, so nodes between the two keep their local
    // rotations. This relies on the parent's identity rotation set by OrientationBelowUpperParent.
    LocalToGlobalRotationChain(skeleton, localPose, globalPose, lower, upper);
    globalPose.m_X[lower].q = kept;
    GlobalToLocalRotationChain(skeleton, globalPose, localPose, lower, lower);
}
} // namespace

void HumanLimbTwist(const Human& human, SkeletonPose& localPose, SkeletonPose& globalPose)
{
    for (const TwistPair& pair : kTwistPairs)
        ConstrainBoneToAxes(human, localPose, globalPose, pair.m_Upper, pair.m_Lower);
}

void ConstrainBoneToAxes(const Human& human, SkeletonPose& localPose, SkeletonPose& globalPose,
                         int32_t upperBone, int32_t lowerBone)
{
    const Skeleton& skeleton = *human.m_Skeleton;
    int32_t upper = human.m_HumanBoneIndex[upperBone];
    int32_t lower = human.m_HumanBoneIndex[lowerBone];
    if (upper < 0 || lower < 0)
        return;
    const Axes* axes = AxesOfNode(skeleton, upper);
    if (axes == nullptr)
        return;
    // Must be read before the upper rotation changes, as it is the orientation restored at the
    // end.
    float4 kept = OrientationBelowUpperParent(skeleton, localPose, globalPose, upper, lower);
    float4 previous = localPose.m_X[upper].q;
    // The round trip through muscle angles drops what the axes can't express, which may also swing
    // the bone. The alignment after it undoes the swing and leaves the change in roll.
    float4 constrained = AxesMusclesToRotation(*axes, AxesRotationToMuscles(*axes, previous));
    AlignBoneAxis(skeleton, previous, constrained, upper);
    localPose.m_X[upper].q = constrained;
    RestoreLowerOrientation(skeleton, localPose, globalPose, upper, lower, kept);
}

void AlignBoneAxis(const Skeleton& skeleton, const float4& previous, float4& rotation, int32_t node)
{
    const Axes* axes = AxesOfNode(skeleton, node);
    if (axes == nullptr)
        return;
    constexpr float4 kBoneAxis{1.0f, 0.0f, 0.0f, 0.0f};
    // Both directions are in the parent's frame, so the correcting arc is multiplied on the left.
    // If the axis now points along y and pointed along x before, the arc is a quarter turn about
    // -z.
    float4 now = Rotate(NormalizeQuaternion(QuaternionMultiply(rotation, axes->m_PostQ)), kBoneAxis);
    float4 before = Rotate(NormalizeQuaternion(QuaternionMultiply(previous, axes->m_PostQ)), kBoneAxis);
    rotation = NormalizeQuaternion(QuaternionMultiply(WeightedArcRotation(now, before, 1.0f), rotation));
}

void ApplyGoalRotation(const Human& human, const float4& goalRotation, uint32_t goal, SkeletonPose& localPose,
                       SkeletonPose& globalPose, SkeletonPose& scratchPose)
{
    const HumanGoalChain& chain = GetGoalChain(goal);
    int32_t end = human.m_HumanBoneIndex[chain.m_EndBone];
    if (end < 0)
        return;
    int32_t parent = human.m_Skeleton->m_Node[end].m_ParentId;
    float4 parentRotation = parent != -1 ? globalPose.m_X[parent].q : kIdentityQuaternion;
    // The parent's rotation comes from globalPose, which therefore has to be current for that
    // node. The new end rotation isn't written back there.
    localPose.m_X[end].q = NormalizeQuaternion(QuaternionMultiply(Conjugate(parentRotation), goalRotation));
    // The scratch pose takes the rebasing, so globalPose keeps its true rotations. With a count of
    // 1 the swing-only branch is never reached.
    RollTransfer(human, localPose, scratchPose, chain.m_MiddleBone, chain.m_EndBone, 1, 0.05f);
}

void RollTransfer(const Human& human, SkeletonPose& localPose, SkeletonPose& globalPose, int32_t middleBone,
                  int32_t endBone, int32_t count, float thresholdDegrees)
{
    const Skeleton& skeleton = *human.m_Skeleton;
    int32_t middle = human.m_HumanBoneIndex[middleBone];
    int32_t end = human.m_HumanBoneIndex[endBone];
    if (middle < 0 || end < 0)
        return;
    // Stands in for missing axes. AlignBoneAxis does nothing for a middle bone without axes, so
    // such a bone keeps the full turn, swing included.
    static const Axes kIdentityAxes;
    const Axes* middleAxes = AxesOfNode(skeleton, middle);
    const Axes& endAxes = AxesOfNode(skeleton, end) != nullptr ? *AxesOfNode(skeleton, end) : kIdentityAxes;
    const float4 kept = OrientationBelowUpperParent(skeleton, localPose, globalPose, middle, end);
    const float4 original = localPose.m_X[middle].q;
    const float4 middleNeutral = NeutralRotation(middleAxes != nullptr ? *middleAxes : kIdentityAxes);
    const float4 endNeutral = NeutralRotation(endAxes);

    float previousRoll = kNoRollYet;
    for (int32_t pass = 0; pass < count; ++pass)
    {
        // Undoes the pre- and post-rotations, so a neutral end bone gives the identity and a roll
        // of 0.
        float4 joint = NormalizeQuaternion(QuaternionMultiply(
            QuaternionMultiply(Conjugate(endAxes.m_PreQ), localPose.m_X[end].q), endAxes.m_PostQ));
        float4 tangent = JointFrameTangents(joint, kSwingAfterTwistType);
        // The tangent is that of half the angle: tangent.x = 1 gives 2 * 45 = 90 degrees. The sign
        // is dropped because only the size is compared.
        float roll = std::fabs(2.0f * std::atan(tangent.x) * kDegreesPerRadian);
        // Leaving here keeps the pose of the previous pass, or the untouched input on pass 0.
        // Growth is tested from pass 2 on, where both rolls compared were measured after a
        // transfer.
        if (roll < thresholdDegrees || (pass > 1 && roll > previousRoll))
            break;
        previousRoll = roll;
        if (pass == 0)
        {
            localPose.m_X[middle].q = middleNeutral;
            localPose.m_X[end].q = endNeutral;
            LocalToGlobalRotationChain(skeleton, localPose, globalPose, end, middle);
        }
        else
        {
            // Rebuilds the joint from its y and z tangents with x at 0, which removes the twist
            // and keeps the swing.
            float4 swing = NormalizeQuaternion({0.0f, tangent.y, tangent.z, 1.0f});
            localPose.m_X[end].q = NormalizeQuaternion(
                QuaternionMultiply(QuaternionMultiply(endAxes.m_PreQ, swing), Conjugate(endAxes.m_PostQ)));
            // The end alone is enough: the last restore already recomputed the middle bone's
            // global rotation from its current local one.
            LocalToGlobalRotationChain(skeleton, localPose, globalPose, end, end);
        }
        // The difference between the noted orientation and the end's trial one is applied to the
        // middle bone. It can be multiplied onto a local rotation because the parent is the
        // identity here.
        float4 turned = NormalizeQuaternion(QuaternionMultiply(
            QuaternionMultiply(kept, Conjugate(globalPose.m_X[end].q)), localPose.m_X[middle].q));
        AlignBoneAxis(skeleton, original, turned, middle);
        localPose.m_X[middle].q = turned;
        // Whatever the middle bone couldn't take after alignment returns to the end bone's local
        // rotation, where the next pass measures it.
        RestoreLowerOrientation(skeleton, localPose, globalPose, middle, end, kept);
    }
}
} // namespace vantor
