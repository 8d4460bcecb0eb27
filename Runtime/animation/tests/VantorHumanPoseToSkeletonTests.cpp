// A human pose turned into the human skeleton's poses: bones from the muscles over the reference pose, the
// hips around the body's centre, root and goals placed by the avatar transform, a second pose's goals and
// muscles, and the translation degrees of freedom.
#include "VantorHumanRigTestSupport.h"

#include "Runtime/animation/vantor/human/HumanBody.h"
#include "Runtime/animation/vantor/human/HumanPoseToSkeleton.h"
#include "Runtime/animation/vantor/math/FastMath.h"
#include "Runtime/animation/vantor/math/XformMath.h"

#include <gtest/gtest.h>

namespace
{
using vantor::float4;
using vantor::xform;

class VantorHumanPoseToSkeletonTest : public ::testing::Test
{
protected:
    void Convert(const vantor::HumanPose& source, const vantor::HumanPose* second, const xform& avatarX)
    {
        vantor::HumanPoseToSkeletonPose(rig.human, source, second, avatarX, working, *rig.local, *rig.global);
    }

    HumanRig rig;
    vantor::HumanPose working;
};

TEST_F(VantorHumanPoseToSkeletonTest, ZeroMusclesGiveNeutralJointsAndTheHipsAroundTheCentre)
{
    const float4 pre = AxisRotation(0, 1, 0, 0.4f), post = AxisRotation(1, 0, 0, 0.3f);
    rig.AxesOf(vantor::kLeftLowerArm).m_PreQ = pre;
    rig.AxesOf(vantor::kLeftLowerArm).m_PostQ = post;
    vantor::HumanPose source;
    Convert(source, nullptr, xform());

    ExpectSameRotation(rig.Local(vantor::kLeftLowerArm).q,
                       vantor::NormalizeQuaternion(vantor::QuaternionMultiply(pre, vantor::Conjugate(post))),
                       1e-5f);
    for (int32_t bone = vantor::kLeftUpperLeg; bone < 24; ++bone)
    {
        SCOPED_TRACE(bone);
        if (bone != vantor::kLeftLowerArm)
            ExpectSameRotation(rig.Local(bone).q, vantor::kIdentityQuaternion, 1e-6f);
        EXPECT_EQ(rig.Local(bone).t, rig.reference->m_X[rig.Node(bone)].t);
        EXPECT_EQ(rig.Local(bone).s, rig.reference->m_X[rig.Node(bone)].s);
    }
    // The root is the body's centre: measured on the final pose, the centre of mass lies on node 0 and the
    // body is not turned.
    vantor::SkeletonPose* final = rig.Globals();
    ExpectFloat4Near(vantor::HumanCenterOfMass(rig.human, *final), {}, 1e-5f);
    ExpectSameRotation(vantor::HumanBodyRotation(rig.human, *final), vantor::kIdentityQuaternion, 1e-5f);
    EXPECT_EQ(rig.local->m_X[0], xform());
    // The global pose left is the one the hips were measured in, before they moved.
    EXPECT_EQ(rig.Global(vantor::kHips).t, float4(0, 1, 0, 0));
}

TEST_F(VantorHumanPoseToSkeletonTest, RootAndGoalsAreScaledThenPlacedAndTheFeetMovedBack)
{
    rig.human.m_Scale = 2.0f;
    const xform avatarX{{1, 0, 2, 0}, AxisRotation(0, 1, 0, 0.5f), {1.5f, 1.5f, 1.5f, 1}};
    vantor::HumanPose source;
    source.m_RootX = {{0, 1, 0, 0}, AxisRotation(0, 0, 1, 0.2f), {1, 1, 1, 1}};
    for (uint32_t goal = 0; goal < 4; ++goal)
        source.m_GoalArray[goal].m_X = {
            {0.1f * goal, 0.2f, 0.3f, 0}, AxisRotation(1, 1, 0, 0.3f * goal), {0.5f, 1, 1, 1}};
    Convert(source, nullptr, avatarX);

    xform root = source.m_RootX;
    root.t = 2.0f * root.t;
    const xform placedRoot = vantor::ComposeXform(avatarX, root);
    ExpectFloat4Near(working.m_RootX.t, placedRoot.t, 1e-5f);
    ExpectSameRotation(working.m_RootX.q, placedRoot.q, 1e-6f);
    vantor::SkeletonPose* final = rig.Globals();
    ExpectFloat4Near(vantor::HumanCenterOfMass(rig.human, *final), placedRoot.t, 1e-5f);
    ExpectSameRotation(vantor::HumanBodyRotation(rig.human, *final), placedRoot.q, 1e-5f);
    for (uint32_t goal = 0; goal < 4; ++goal)
    {
        SCOPED_TRACE(goal);
        xform x = source.m_GoalArray[goal].m_X;
        x.t = 2.0f * x.t;
        xform placed = vantor::ComposeXform(avatarX, x);
        // The feet by the avatar's and the goal's own scale times the foot's length (0.1), not the human's
        // scale.
        if (goal < 2)
            placed.t = placed.t + vantor::Rotate(placed.q, {-1.5f * 0.5f * 0.1f, 0, 0, 0});
        ExpectFloat4Near(working.m_GoalArray[goal].m_X.t, placed.t, 1e-5f);
        ExpectSameRotation(working.m_GoalArray[goal].m_X.q, placed.q, 1e-6f);
    }
}

TEST_F(VantorHumanPoseToSkeletonTest, ASecondPoseSuppliesGoalsAndMusclesButNotTheRoot)
{
    vantor::HumanPose source, second;
    source.m_RootX.t = {0, 1, 0, 0};
    second.m_RootX.t = {5, 5, 5, 0};
    source.m_GoalArray[vantor::kLeftHandGoal].m_X.t = {1, 1, 1, 0};
    second.m_GoalArray[vantor::kLeftHandGoal].m_X.t = {-1, 2, 3, 0};
    second.m_DoFArray[48] = 0.5f;
    second.m_DoFArray[1] = 0.8f;
    Convert(source, &second, xform());
    ExpectFloat4Near(working.m_RootX.t, source.m_RootX.t, 0.0f);
    ExpectFloat4Near(working.m_GoalArray[vantor::kLeftHandGoal].m_X.t, {-1, 2, 3, 0}, 0.0f);
    EXPECT_EQ(working.m_DoFArray[48], 0.5f);
    EXPECT_FALSE(rig.Local(vantor::kRightLowerArm).q == vantor::kIdentityQuaternion);
    // The hips are placed from the source's (neutral) body whatever the second pose's muscles.
    const float4 hips = rig.Local(vantor::kHips).t;
    Convert(source, nullptr, xform());
    ExpectFloat4Near(hips, rig.Local(vantor::kHips).t, 0.0f);
}

TEST_F(VantorHumanPoseToSkeletonTest, TranslationsMoveTheirBonesOnlyWhenTheHumanHasThem)
{
    vantor::HumanPose source;
    for (uint32_t row = 0; row < 7; ++row)
        source.m_TDoFArray[row] = {0.01f * (row + 1), 0.02f, 0.0f, 0.0f};
    Convert(source, nullptr, xform());
    EXPECT_EQ(rig.Local(vantor::kSpine).t, rig.reference->m_X[rig.Node(vantor::kSpine)].t);

    rig.human.m_HasTDoF = true;
    rig.human.m_Scale = 2.0f;
    rig.AxesOf(vantor::kHips).m_PostQ = AxisRotation(0, 0, 1, 0.5f * vantor::kPi);
    Convert(source, nullptr, xform());
    // Spine in the hips' joint frame (turned 90 degrees about z): x of the translation goes up, y goes -x.
    const float4 spine = rig.reference->m_X[rig.Node(vantor::kSpine)].t;
    ExpectFloat4Near(rig.Local(vantor::kSpine).t, spine + float4{-0.04f, 0.02f, 0, 0}, 1e-5f);
    const float4 neck = rig.reference->m_X[rig.Node(vantor::kNeck)].t;
    EXPECT_GT(vantor::VectorLength(rig.Local(vantor::kNeck).t - neck), 0.05f);

    // Without Chest the rows measured from it (Neck, the shoulders) are skipped.
    rig.human.m_HumanBoneIndex[vantor::kChest] = -1;
    Convert(source, nullptr, xform());
    EXPECT_EQ(rig.Local(vantor::kNeck).t, neck);
    EXPECT_EQ(rig.Local(vantor::kLeftShoulder).t, rig.reference->m_X[rig.Node(vantor::kLeftShoulder)].t);
}
} // namespace
