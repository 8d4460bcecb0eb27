// The humanoid IK and its corrections: roll moved between a limb bone and its child, bones passed through
// their axes, the look-at of head and eyes, and the limb goals' stretch, solve and hint.
#include "VantorHumanRigTestSupport.h"

#include "Runtime/animation/vantor/human/HumanBody.h"
#include "Runtime/animation/vantor/human/HumanGoals.h"
#include "Runtime/animation/vantor/human/HumanTwist.h"
#include "Runtime/animation/vantor/math/FastMath.h"
#include "Runtime/animation/vantor/math/XformMath.h"
#include "Runtime/animation/vantor/skeleton/MuscleConversion.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
using vantor::float4;

constexpr float kDegree = 0.017453292f;

// The angle between two directions, in degrees.
float DegreesBetween(const float4& a, const float4& b)
{
    float c = vantor::VectorDot(a, b) / (vantor::VectorLength(a) * vantor::VectorLength(b));
    return std::acos(std::fmax(-1.0f, std::fmin(1.0f, c))) / kDegree;
}

// The lower bone's orientation relative to the upper bone's parent.
float4 BelowParentOf(const HumanRig& rig, int32_t upper, int32_t lower)
{
    return vantor::QuaternionMultiply(rig.Local(upper).q, rig.Local(lower).q);
}

class VantorHumanIKTest : public ::testing::Test
{
protected:
    HumanRig rig;
};

TEST_F(VantorHumanIKTest, RollTransferMovesTheHandsRollToTheForearmAndKeepsTheHand)
{
    using vantor::kLeftHand;
    using vantor::kLeftLowerArm;
    rig.AxesOf(kLeftLowerArm).m_PreQ = AxisRotation(0, 1, 0, 0.3f);
    rig.AxesOf(kLeftHand).m_PostQ = AxisRotation(0, 0, 1, 0.2f);
    rig.ResetPoses();

    // No roll in the hand's joint frame: the first pass stops and the locals stay.
    vantor::xform* x = rig.local->m_X.Get();
    x[rig.Node(kLeftHand)].q = rig.AxesOf(kLeftHand).m_PostQ;
    vantor::SkeletonPose* before = rig.Globals();
    vantor::CopySkeletonPose(*rig.local, *before);
    vantor::RollTransfer(rig.human, *rig.local, *rig.global, kLeftLowerArm, kLeftHand, 4, 0.05f);
    ExpectPosesEqual(*rig.local, *before, 0.0f);

    // No passes: only the forearm's parent loses its global rotation.
    const float4 hand = vantor::QuaternionMultiply(AxisRotation(1, 0, 0, 0.8f), AxisRotation(0, 1, 1, 0.4f));
    x[rig.Node(kLeftHand)].q = hand;
    x[rig.Node(kLeftLowerArm)].q = AxisRotation(0, 0, 1, 0.3f);
    rig.global->m_X[rig.Node(vantor::kLeftUpperArm)].q = AxisRotation(1, 1, 0, 0.5f);
    vantor::CopySkeletonPose(*rig.local, *before);
    vantor::RollTransfer(rig.human, *rig.local, *rig.global, kLeftLowerArm, kLeftHand, 0, 0.05f);
    ExpectPosesEqual(*rig.local, *before, 0.0f);
    EXPECT_EQ(rig.global->m_X[rig.Node(vantor::kLeftUpperArm)].q, vantor::kIdentityQuaternion);

    // Passes until the roll is gone: the hand's orientation below the upper arm stays, its roll is small.
    const float4 kept = BelowParentOf(rig, kLeftLowerArm, kLeftHand);
    vantor::RollTransfer(rig.human, *rig.local, *rig.global, kLeftLowerArm, kLeftHand, 8, 0.05f);
    ExpectSameRotation(BelowParentOf(rig, kLeftLowerArm, kLeftHand), kept, 1e-5f);
    const vantor::Axes& axes = rig.AxesOf(kLeftHand);
    float4 joint = vantor::QuaternionMultiply(
        vantor::QuaternionMultiply(vantor::Conjugate(axes.m_PreQ), rig.Local(kLeftHand).q), axes.m_PostQ);
    float roll = 2.0f * std::atan(vantor::JointFrameTangents(joint, 1).x) / kDegree;
    EXPECT_LT(std::fabs(roll), 1.0f);
    // The forearm still points where it did.
    float4 axisBefore = vantor::Rotate(AxisRotation(0, 0, 1, 0.3f), {1, 0, 0, 0});
    float4 axisAfter = vantor::Rotate(rig.Local(kLeftLowerArm).q, {1, 0, 0, 0});
    EXPECT_LT(DegreesBetween(axisBefore, axisAfter), 0.01f);
}

TEST_F(VantorHumanIKTest, ConstrainingToTheAxesKeepsWhatTheLimitsAllowAndTheChildsOrientation)
{
    using vantor::kLeftLowerLeg;
    using vantor::kLeftUpperLeg;
    vantor::xform* x = rig.local->m_X.Get();
    const float4 bent = AxisRotation(0.2f, 0.4f, 1.0f, 0.6f);
    x[rig.Node(kLeftUpperLeg)].q = bent;
    x[rig.Node(kLeftLowerLeg)].q = AxisRotation(0, 0, 1, -0.5f);
    const float4 kept = BelowParentOf(rig, kLeftUpperLeg, kLeftLowerLeg);

    // Limits on every side: nothing to take off.
    vantor::ConstrainBoneToAxes(rig.human, *rig.local, *rig.global, kLeftUpperLeg, kLeftLowerLeg);
    ExpectSameRotation(rig.Local(kLeftUpperLeg).q, bent, 2e-3f);
    ExpectSameRotation(BelowParentOf(rig, kLeftUpperLeg, kLeftLowerLeg), kept, 1e-5f);

    // No room for twist: the upper leg loses its roll about its axis but keeps pointing the same way, and the
    // lower leg takes the difference.
    rig.AxesOf(kLeftUpperLeg).m_Limit.m_Min.x = 0.0f;
    rig.AxesOf(kLeftUpperLeg).m_Limit.m_Max.x = 0.0f;
    x[rig.Node(kLeftUpperLeg)].q = bent;
    vantor::ConstrainBoneToAxes(rig.human, *rig.local, *rig.global, kLeftUpperLeg, kLeftLowerLeg);
    ExpectSameRotation(BelowParentOf(rig, kLeftUpperLeg, kLeftLowerLeg), kept, 1e-5f);
    EXPECT_LT(DegreesBetween(vantor::Rotate(rig.Local(kLeftUpperLeg).q, {1, 0, 0, 0}),
                             vantor::Rotate(bent, {1, 0, 0, 0})),
              0.01f);
    EXPECT_GT(DegreesBetween(vantor::Rotate(rig.Local(kLeftUpperLeg).q, {0, 1, 0, 0}),
                             vantor::Rotate(bent, {0, 1, 0, 0})),
              1.0f);

    // A bone without axes is left as it is.
    rig.skeleton->m_Node[rig.Node(kLeftUpperLeg)].m_AxesId = -1;
    x[rig.Node(kLeftUpperLeg)].q = bent;
    vantor::ConstrainBoneToAxes(rig.human, *rig.local, *rig.global, kLeftUpperLeg, kLeftLowerLeg);
    EXPECT_EQ(rig.Local(kLeftUpperLeg).q, bent);
}

TEST_F(VantorHumanIKTest, AligningABoneAxisRestoresItsDirectionOrLeavesItWithoutOne)
{
    const int32_t node = rig.Node(vantor::kLeftLowerArm);
    const float4 previous = AxisRotation(0, 0, 1, 0.4f);
    // The same rotation, and one turned 180 degrees about z, whose axis points the other way with no turn
    // between them, stay as they are.
    for (const float4& same :
         {previous, vantor::QuaternionMultiply(AxisRotation(0, 0, 1, vantor::kPi), previous)})
    {
        float4 rotation = same;
        vantor::AlignBoneAxis(*rig.skeleton, previous, rotation, node);
        ExpectSameRotation(rotation, same, 1e-5f);
    }
    // A roll about the bone's own axis stays, a swing away from it is taken back.
    const float4 rolled = vantor::QuaternionMultiply(previous, AxisRotation(1, 0, 0, 0.7f));
    float4 rotation = vantor::QuaternionMultiply(AxisRotation(0, 1, 0, 0.5f), rolled);
    vantor::AlignBoneAxis(*rig.skeleton, previous, rotation, node);
    EXPECT_LT(DegreesBetween(vantor::Rotate(rotation, {1, 0, 0, 0}), vantor::Rotate(previous, {1, 0, 0, 0})),
              0.01f);
    EXPECT_GT(DegreesBetween(vantor::Rotate(rotation, {0, 1, 0, 0}), vantor::Rotate(previous, {0, 1, 0, 0})),
              30.0f);
    // A node without axes keeps any rotation.
    rig.skeleton->m_Node[node].m_AxesId = -1;
    float4 untouched = vantor::QuaternionMultiply(AxisRotation(0, 1, 0, 0.5f), rolled);
    vantor::AlignBoneAxis(*rig.skeleton, previous, untouched, node);
    EXPECT_EQ(untouched, vantor::QuaternionMultiply(AxisRotation(0, 1, 0, 0.5f), rolled));
}

TEST_F(VantorHumanIKTest, WithoutWeightsTheGoalsLeaveThePoseAlone)
{
    vantor::HumanPose pose;
    pose.m_LookAtPosition = {3, 1, 2, 0};
    for (vantor::HumanGoal& goal : pose.m_GoalArray)
        goal.m_X.t = {1, 0, 1, 0};
    vantor::SkeletonPose* before = rig.Globals();
    vantor::CopySkeletonPose(*rig.local, *before);
    vantor::HumanSolveGoals(rig.human, pose, *rig.local, *rig.global, *rig.scratch);
    ExpectPosesEqual(*rig.local, *before, 0.0f);
}

TEST_F(VantorHumanIKTest, AReachableGoalIsReachedAndTheWeightBlendsTheTopBack)
{
    vantor::HumanPose pose;
    vantor::HumanGoal& goal = pose.m_GoalArray[vantor::kLeftHandGoal];
    goal.m_X.t = {-0.45f, 1.35f, 0.3f, 0};
    goal.m_WeightT = 1.0f;
    vantor::HumanSolveGoals(rig.human, pose, *rig.local, *rig.global, *rig.scratch);
    vantor::SkeletonPose* solved = rig.Globals();
    ExpectFloat4Near(solved->m_X[rig.Node(vantor::kLeftHand)].t, goal.m_X.t, 2e-3f);
    for (int32_t bone : {vantor::kRightHand, vantor::kLeftFoot, vantor::kRightFoot, vantor::kHead})
        ExpectFloat4Near(solved->m_X[rig.Node(bone)].t, rig.scratch->m_X[rig.Node(bone)].t, 0.0f);

    // (1 - weight)^4 as the blend computes it: 1/16 at one half, about 2^-127 at 1, about 1 at 0.
    EXPECT_NEAR(vantor::FastPow2(vantor::FastFourLog2(0.5f)), 0.0625f, 1e-4f);
    EXPECT_LT(vantor::FastPow2(vantor::FastFourLog2(0.0f)), 1e-37f);
    EXPECT_NEAR(vantor::FastPow2(vantor::FastFourLog2(1.0f)), 1.0f, 1e-3f);
    EXPECT_NEAR(vantor::FastPow2(vantor::FastFourLog2(0.3f)), 0.3f * 0.3f * 0.3f * 0.3f, 1e-4f);

    // Weight 0 blends both joints all the way back.
    rig.ResetPoses();
    const int32_t top = rig.Node(vantor::kLeftUpperArm), middle = rig.Node(vantor::kLeftLowerArm),
                  end = rig.Node(vantor::kLeftHand);
    vantor::LimbSolve(*rig.skeleton, top, middle, end, goal.m_X.t, *rig.local, *rig.global, 0.0f);
    ExpectSameRotation(rig.Local(vantor::kLeftUpperArm).q, vantor::kIdentityQuaternion, 2e-3f);
    ExpectSameRotation(rig.Local(vantor::kLeftLowerArm).q, vantor::kIdentityQuaternion, 1e-6f);
}

TEST_F(VantorHumanIKTest, AGoalRotationTurnsTheHandAndHandsItsRollToTheForearm)
{
    rig.AxesOf(vantor::kLeftHand).m_PostQ = AxisRotation(0, 0, 1, 0.5f * vantor::kPi);
    const int32_t hand = rig.Node(vantor::kLeftHand);
    const float4 goal = vantor::QuaternionMultiply(AxisRotation(1, 0, 0, 0.9f), AxisRotation(0, 1, 0, 0.2f));
    const float4 start = vantor::HumanBoneToAxesSpace(rig.human, hand, rig.global->m_X[hand].q);
    for (float weight : {1.0f, 0.5f})
    {
        SCOPED_TRACE(weight);
        rig.ResetPoses();
        vantor::HumanPose pose;
        pose.m_GoalArray[vantor::kLeftHandGoal].m_X.q = goal;
        pose.m_GoalArray[vantor::kLeftHandGoal].m_WeightR = weight;
        vantor::HumanSolveGoals(rig.human, pose, *rig.local, *rig.global, *rig.scratch);
        vantor::SkeletonPose* after = rig.Globals();
        const float4 aligned = vantor::Dot(start, goal) < 0.0f ? -goal : goal;
        const float4 wanted = vantor::NormalizeQuaternion(start + weight * (aligned - start));
        ExpectSameRotation(vantor::HumanBoneToAxesSpace(rig.human, hand, after->m_X[hand].q), wanted, 1e-4f);
        // The forearm took over a roll about its own axis, still pointing where it did.
        const float4 forearm = rig.Local(vantor::kLeftLowerArm).q;
        EXPECT_GT(std::fabs(forearm.x), 0.05f);
        EXPECT_LT(DegreesBetween(vantor::Rotate(forearm, {1, 0, 0, 0}), {1, 0, 0, 0}), 0.01f);
    }
}

TEST_F(VantorHumanIKTest, AnUnreachableGoalStretchesTheLimbByAtMostItsShareAndStraightensIt)
{
    vantor::HumanPose pose;
    vantor::HumanGoal& goal = pose.m_GoalArray[vantor::kRightFootGoal];
    goal.m_X.t = {0.3f, -2.0f, 0.2f, 0};
    goal.m_WeightT = 1.0f;
    const float4 lower = rig.Local(vantor::kRightLowerLeg).t, foot = rig.Local(vantor::kRightFoot).t;
    vantor::HumanSolveGoals(rig.human, pose, *rig.local, *rig.global, *rig.scratch);
    const float grown =
        vantor::VectorLength(rig.Local(vantor::kRightLowerLeg).t) / vantor::VectorLength(lower);
    EXPECT_GT(grown, 1.04f);
    EXPECT_LE(grown, 1.05f + 1e-6f);
    EXPECT_NEAR(vantor::VectorLength(rig.Local(vantor::kRightFoot).t) / vantor::VectorLength(foot), grown,
                1e-5f);
    // Straight, and pointing at the goal.
    vantor::SkeletonPose* solved = rig.Globals();
    const float4 hip = solved->m_X[rig.Node(vantor::kRightUpperLeg)].t;
    const float4 knee = solved->m_X[rig.Node(vantor::kRightLowerLeg)].t;
    const float4 ankle = solved->m_X[rig.Node(vantor::kRightFoot)].t;
    EXPECT_LT(DegreesBetween(knee - hip, ankle - knee), 2.0f);
    EXPECT_LT(DegreesBetween(ankle - hip, goal.m_X.t - hip), 0.5f);
}

TEST_F(VantorHumanIKTest, TheHintTurnsTheBendTowardItUnlessTheLimbIsStraight)
{
    const int32_t top = rig.Node(vantor::kLeftUpperLeg), middle = rig.Node(vantor::kLeftLowerLeg),
                  end = rig.Node(vantor::kLeftFoot);
    const float4 hint{-0.6f, 0.5f, 0.0f, 0};
    // The knee bends toward +z; the hint lies to the left.
    vantor::LimbHint(*rig.skeleton, top, middle, end, hint, *rig.local, *rig.global, 1.0f, 0.05f);
    vantor::SkeletonPose* hinted = rig.Globals();
    const float4 hip = hinted->m_X[top].t, knee = hinted->m_X[middle].t, ankle = hinted->m_X[end].t;
    const float4 axis = ankle - hip;
    auto across = [&](const float4& v)
    { return v - (vantor::VectorDot(v, axis) / vantor::VectorDot(axis, axis)) * axis; };
    EXPECT_LT(DegreesBetween(across(knee - hip), across(hint - hip)), 0.5f);
    ExpectFloat4Near(ankle, rig.scratch->m_X[end].t, 1e-5f);

    // A straight leg: nothing to turn.
    rig.ResetPoses();
    vantor::xform* x = rig.reference->m_X.Get();
    x[middle].t = {0, -0.44f, 0, 0};
    x[end].t = {0, -0.44f, 0, 0};
    rig.ResetPoses();
    vantor::SkeletonPose* before = rig.Globals();
    vantor::CopySkeletonPose(*rig.local, *before);
    vantor::LimbHint(*rig.skeleton, top, middle, end, hint, *rig.local, *rig.global, 1.0f, 0.05f);
    ExpectPosesEqual(*rig.local, *before, 0.0f);
}

TEST_F(VantorHumanIKTest, TheHeadTurnsAloneWithoutNeckAndEyesOnlyTheEyesThatExist)
{
    rig.human.m_HumanBoneIndex[vantor::kNeck] = -1;
    rig.human.m_HumanBoneIndex[vantor::kLeftEye] = -1;
    const int32_t head = rig.Node(vantor::kHead);
    const float4 headPosition = rig.global->m_X[head].t;
    vantor::HumanPose pose;
    // The head looks along its -y, down; the target lies ahead of it.
    pose.m_LookAtPosition = headPosition + float4{0.0f, -0.5f, 1.0f, 0.0f};
    pose.m_LookAtWeight = {0.0f, 0.0f, 1.0f, 1.0f};
    vantor::SkeletonPose* before = rig.Globals();
    vantor::CopySkeletonPose(*rig.local, *before);
    vantor::HumanSolveGoals(rig.human, pose, *rig.local, *rig.global, *rig.scratch);

    vantor::SkeletonPose* after = rig.Globals();
    const float4 look = vantor::Rotate(after->m_X[head].q, {0, -1, 0, 0});
    // The eyes' centre is the head's position without the left eye.
    EXPECT_LT(DegreesBetween(look, pose.m_LookAtPosition - headPosition), 1.0f);
    const int32_t rightEye = rig.Node(vantor::kRightEye);
    const float4 eyeLook = vantor::Rotate(after->m_X[rightEye].q, {1, 0, 0, 0});
    EXPECT_LT(DegreesBetween(eyeLook, pose.m_LookAtPosition - after->m_X[rightEye].t), 1.0f);
    for (uint32_t node = 0; node < HumanRig::kNodeCount; ++node)
    {
        if (static_cast<int32_t>(node) == head || static_cast<int32_t>(node) == rightEye)
            continue;
        SCOPED_TRACE(node);
        EXPECT_EQ(rig.local->m_X[node].q, before->m_X[node].q);
    }
}

TEST_F(VantorHumanIKTest, TheClampPullsOnlyTargetsBeyondItsAngle)
{
    const int32_t head = rig.Node(vantor::kHead);
    const float4 eyes = rig.global->m_X[head].t + 0.5f * (rig.reference->m_X[rig.Node(vantor::kLeftEye)].t +
                                                          rig.reference->m_X[rig.Node(vantor::kRightEye)].t);
    // Degrees off the head's look direction (-y), about x.
    auto lookAfter = [&](float degreesOff, float clamp)
    {
        rig.ResetPoses();
        vantor::HumanPose pose;
        pose.m_LookAtPosition =
            eyes + vantor::Rotate(AxisRotation(1, 0, 0, degreesOff * kDegree), {0, -1, 0, 0});
        pose.m_LookAtWeight = {clamp, 0.0f, 1.0f, 0.0f};
        vantor::HumanSolveGoals(rig.human, pose, *rig.local, *rig.global, *rig.scratch);
        vantor::SkeletonPose* after = rig.Globals();
        return DegreesBetween(vantor::Rotate(after->m_X[head].q, {0, -1, 0, 0}), {0, -1, 0, 0});
    };
    EXPECT_NEAR(lookAfter(60.0f, 0.5f), lookAfter(60.0f, 0.0f), 1e-3f);
    EXPECT_GT(lookAfter(60.0f, 0.0f), 55.0f);
    EXPECT_GT(lookAfter(170.0f, 0.0f), 150.0f);
    EXPECT_LT(lookAfter(170.0f, 0.5f), 20.0f);
}
} // namespace
