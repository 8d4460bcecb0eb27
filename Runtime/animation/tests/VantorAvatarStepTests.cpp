// The avatar's steps after the playable graph: the feet pivot, root motion and foot stabilisation, then the
// human pose to the human skeleton, the IK and the retarget onto the avatar skeleton.
#include "VantorHumanRigTestSupport.h"

#include "Runtime/animation/vantor/avatar/AvatarHumanSteps.h"
#include "Runtime/animation/vantor/avatar/AvatarRootMotion.h"
#include "Runtime/animation/vantor/human/HumanBody.h"
#include "Runtime/animation/vantor/math/XformMath.h"
#include "Runtime/testsupport/serialization/ValueTransfers.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
using vantor::float4;
using vantor::xform;

// An avatar over the rig's human: avatar node 0 (the avatar root) holds the human root at node 1 and the
// human nodes 1 ... 24 at 2 ... 25; node 26 is the avatar's own, outside the human.
class VantorAvatarStepTest : public ::testing::Test
{
protected:
    static constexpr int32_t kHumanRootNode = 1;
    static constexpr int32_t kOwnNode = 26;

    void SetUp() override
    {
        vantor::memory::Allocator& a = rig.chain;
        avatarSkeleton = vantor::CreateSkeleton(HumanRig::kNodeCount + 2, 0, a);
        avatarSkeleton->m_ID[0] = 1;
        for (uint32_t node = 0; node < HumanRig::kNodeCount; ++node)
        {
            avatarSkeleton->m_ID[node + 1] = rig.skeleton->m_ID[node];
            avatarSkeleton->m_Node[node + 1].m_ParentId = rig.skeleton->m_Node[node].m_ParentId + 1;
        }
        avatarSkeleton->m_ID[kOwnNode] = 5;
        avatarSkeleton->m_Node[kOwnNode].m_ParentId = 0;
        storedPose = vantor::CreateSkeletonPose(*avatarSkeleton, a);
        for (uint32_t node = 1; node < avatarSkeleton->m_NodeCount; ++node)
            storedPose->m_X[node].t = {0.0f, 0.01f * node, 0.0f, 0.0f};
        storedPose->m_X[kHumanRootNode] = {{0, 0.2f, 0.1f, 0}, AxisRotation(1, 0, 0, 0.3f), {1, 1, 1, 1}};
        constant = vantor::CreateAvatarConstant(avatarSkeleton, storedPose, nullptr, &rig.human, nullptr, -1,
                                                xform(), a);
        input = vantor::CreateAvatarInput(*constant, a);
        memory = vantor::CreateAvatarMemory(*constant, a);
        workspace = vantor::CreateAvatarWorkspace(*constant, a);
        output = vantor::CreateAvatarOutput(*constant, false, true, a);
    }

    vantor::HumanPose& Pose() { return *output->m_HumanPose; }
    vantor::MotionOutput& Motion() { return *output->m_Motion; }
    vantor::HumanGoal& Goal(uint32_t goal) { return Pose().m_GoalArray[goal]; }

    HumanRig rig;
    vantor::Skeleton* avatarSkeleton = nullptr;
    vantor::SkeletonPose* storedPose = nullptr;
    vantor::AvatarConstant* constant = nullptr;
    vantor::AvatarInput* input = nullptr;
    vantor::AvatarMemory* memory = nullptr;
    vantor::AvatarWorkspace* workspace = nullptr;
    vantor::AvatarOutput* output = nullptr;
};

TEST_F(VantorAvatarStepTest, ANonHumanAvatarOnlyComposesTheUnscaledDelta)
{
    vantor::AvatarConstant* plain = vantor::CreateAvatarConstant(avatarSkeleton, storedPose, nullptr, nullptr,
                                                                 nullptr, -1, xform(), rig.chain);
    rig.human.m_Scale = 3.0f;
    Motion().m_DeltaTime = 0.5f;
    Motion().m_Velocity = {2, 0, 0, 0};
    Goal(0).m_X.t = {1, 0, 0, 0};
    input->m_FootIK = true;
    const vantor::AvatarMemory memoryBefore = *memory;
    const vantor::AvatarWorkspace workspaceBefore = *workspace;
    const vantor::MotionOutput motionBefore = Motion();
    const vantor::HumanPose poseBefore = Pose();
    vantor::ApplyFeetPivot(*plain, *input, *memory, *workspace, *output);
    vantor::EvaluateHumanPose(*plain, *input, *output, *memory, *workspace, true);
    vantor::SolveHumanIK(*plain, *input, *output, *memory, *workspace, true);
    vantor::RetargetToAvatarSkeleton(*plain, *input, *output, *memory, *workspace);
    EXPECT_TRUE(SameBytes(*memory, memoryBefore));
    EXPECT_TRUE(SameBytes(*workspace, workspaceBefore));
    EXPECT_TRUE(SameBytes(Motion(), motionBefore));
    EXPECT_TRUE(SameBytes(Pose(), poseBefore));

    vantor::ApplyRootMotion(*plain, *input, *output, *memory, *workspace);
    ExpectFloat4Near(memory->m_AvatarX.t, {1, 0, 0, 0}, 1e-6f);
}

TEST_F(VantorAvatarStepTest, ThePivotLeansTowardTheStillFootAndCorrectsTheNextDelta)
{
    rig.human.m_Scale = 2.0f;
    Goal(0).m_X.t = {-0.2f, 0, 0, 0};
    Goal(1).m_X.t = {0.2f, 0, 0.4f, 0};
    Motion().m_PrevRightFootX.t = Goal(1).m_X.t;
    Motion().m_PrevLeftFootX.t = {-0.2f, 0, -0.3f, 0};
    struct Case
    {
        float dt;
        float factor;
        float weight;
    };
    // No time: both speeds 0. The left foot slides, the right one stands: with factor 1 the pivot is on the
    // right foot, with factor 0 in the middle.
    for (const Case& c : {Case{0.0f, 1.0f, 0.5f}, Case{0.5f, 1.0f, 1.0f}, Case{0.5f, 0.0f, 0.5f}})
    {
        Motion().m_DeltaTime = c.dt;
        Motion().m_PivotWeight = c.factor;
        vantor::ApplyFeetPivot(*constant, *input, *memory, *workspace, *output);
        EXPECT_FLOAT_EQ(memory->m_PivotWeight, c.weight);
        ExpectFloat4Near(memory->m_Pivot, Goal(0).m_X.t + c.weight * (Goal(1).m_X.t - Goal(0).m_X.t), 1e-6f);
    }
    // A previous foot of zero scale makes its speed infinite: the pivot stays on the other foot's side
    // instead of becoming not a number.
    Motion().m_PrevLeftFootX.s = {0, 0, 0, 0};
    vantor::ApplyFeetPivot(*constant, *input, *memory, *workspace, *output);
    EXPECT_FLOAT_EQ(memory->m_PivotWeight, 0.5f);
    Motion().m_PrevLeftFootX.s = {1, 1, 1, 1};
    // The first evaluation keeps the delta; the next one moves it by the horizontal distance from the
    // remembered pivot to this frame's feet pivot, turned by the delta.
    EXPECT_EQ(Motion().m_Velocity, float4());
    memory->m_FirstEval = false;
    memory->m_Pivot = {0.5f, 0.7f, 0.0f, 0.0f};
    memory->m_PivotWeight = 0.25f;
    memory->m_AvatarX.t = {0, 0, 1, 0};
    Motion().m_DeltaTime = 0.5f;
    Motion().m_Velocity = {0.2f, 0, 0, 0};
    Motion().m_AngularVelocity = {0, 1, 0, 0};
    const xform delta = vantor::MotionDeltaTransform(Motion());
    vantor::ApplyFeetPivot(*constant, *input, *memory, *workspace, *output);
    const float4 feetPivot =
        Motion().m_PrevLeftFootX.t + 0.25f * (Motion().m_PrevRightFootX.t - Motion().m_PrevLeftFootX.t);
    float4 offset = float4{0.5f, 0.7f, 0.0f, 0.0f} - feetPivot;
    offset.y = 0.0f;
    const float4 corrected = delta.t + vantor::Rotate(delta.q, offset);
    ExpectFloat4Near(Motion().m_Velocity, 2.0f * corrected, 1e-5f);
    // The prediction scales the corrected translation by the human's scale.
    ExpectFloat4Near(workspace->m_AvatarX.t, float4{0, 0, 1, 0} + 2.0f * corrected, 1e-5f);
    ExpectSameRotation(workspace->m_AvatarX.q, vantor::NormalizeQuaternion(delta.q), 1e-6f);

    vantor::ApplyRootMotion(*constant, *input, *output, *memory, *workspace);
    ExpectFloat4Near(memory->m_AvatarX.t, workspace->m_AvatarX.t, 1e-5f);
}

TEST_F(VantorAvatarStepTest, AFootSlidesNoFasterThanTheRootAndTheClipAllow)
{
    input->m_StabilizeFeet = true;
    input->m_DeltaTime = 1.0f;
    memory->m_FirstEval = false;
    struct Case
    {
        float rootSpeed;
        float footSpeed;
        float moved;
    };
    // Below 0.1 nothing is allowed; above 1.0 twice the allowed speed.
    const Case cases[] = {
        {0.05f, 0.0f, 0.0f}, {0.5f, 0.0f, 0.5f}, {0.0f, 0.3f, 0.3f}, {1.5f, 0.0f, 3.0f}, {4.0f, 0.0f, 5.0f}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.rootSpeed + c.footSpeed);
        memory->m_AvatarX = xform();
        memory->m_LeftFootX = {{1, 0, 0, 0}, vantor::kIdentityQuaternion, {1, 1, 1, 1}};
        workspace->m_AvatarX = {{0, 0, c.rootSpeed, 0}, vantor::kIdentityQuaternion, {1, 1, 1, 1}};
        Motion().m_LeftFootSpeedT = c.footSpeed;
        Goal(0).m_X = {{1, 0, 5, 0}, vantor::kIdentityQuaternion, {1, 1, 1, 1}};
        vantor::StabilizeFootGoal(true, *constant, *input, *memory, *workspace, *output);
        ExpectFloat4Near(Goal(0).m_X.t, {1, 0, c.moved, 0}, 1e-5f);
        ExpectFloat4Near(memory->m_LeftFootX.t, {1, 0, c.moved, 0}, 1e-5f);
        EXPECT_EQ(Goal(0).m_WeightT, 1.0f);
        EXPECT_EQ(Goal(0).m_WeightR, 1.0f);
    }
    // Without time nothing may move: the infinite speeds leave the foot where it was, with no part not a
    // number.
    input->m_DeltaTime = 0.0f;
    workspace->m_AvatarX.t = {0, 0, 4, 0};
    Goal(0).m_X = {{1, 0, 5, 0}, AxisRotation(0, 1, 0, 0.5f), {1, 1, 1, 1}};
    memory->m_LeftFootX = {{1, 0, 0, 0}, vantor::kIdentityQuaternion, {1, 1, 1, 1}};
    vantor::StabilizeFootGoal(true, *constant, *input, *memory, *workspace, *output);
    ExpectFloat4Near(Goal(0).m_X.t, {1, 0, 0, 0}, 0.0f);
    ExpectFloat4Near(Goal(0).m_X.q, vantor::kIdentityQuaternion, 0.0f);
}

TEST_F(VantorAvatarStepTest, AFootTurnsNoFasterThanAllowedAndKeepsItsRotationBelowTenDegreesASecond)
{
    input->m_StabilizeFeet = true;
    input->m_DeltaTime = 1.0f;
    memory->m_FirstEval = false;
    const float thirty = 0.5235988f;
    struct Case
    {
        float footSpeed;
        float turned;
    };
    for (const Case& c : {Case{0.1f, 0.0f}, Case{0.3f, 0.3f}, Case{10.0f, thirty}})
    {
        SCOPED_TRACE(c.footSpeed);
        memory->m_RightFootX = {{0, 0, 0, 0}, AxisRotation(1, 0, 0, 0.2f), {1, 1, 1, 1}};
        Motion().m_RightFootSpeedQ = c.footSpeed;
        Goal(1).m_X = {{0, 0, 0, 0},
                       vantor::QuaternionMultiply(AxisRotation(1, 0, 0, 0.2f), AxisRotation(0, 1, 0, thirty)),
                       {1, 1, 1, 1}};
        vantor::StabilizeFootGoal(false, *constant, *input, *memory, *workspace, *output);
        ExpectSameRotation(
            memory->m_RightFootX.q,
            vantor::QuaternionMultiply(AxisRotation(1, 0, 0, 0.2f), AxisRotation(0, 1, 0, c.turned)), 2e-3f);
        ExpectSameRotation(Goal(1).m_X.q, memory->m_RightFootX.q, 0.0f);
    }
}

TEST_F(VantorAvatarStepTest, TheFeetSpreadSidewaysAlongTheirGoalsHorizontallyWithOrWithoutStabilising)
{
    rig.human.m_Scale = 2.0f;
    rig.human.m_FeetSpacing = 0.1f;
    const float4 tilted = AxisRotation(1, 0, 0, 0.5f);
    memory->m_LeftFootX.t = {7, 7, 7, 0};
    for (bool stabilize : {false, true})
    {
        SCOPED_TRACE(stabilize);
        // Stabilising at the first evaluation only sets the weights, as it does when it is off.
        input->m_StabilizeFeet = stabilize;
        for (uint32_t goal : {0u, 1u})
        {
            Goal(goal) = vantor::HumanGoal();
            Goal(goal).m_X = {{0.3f, 0.1f, 0, 0}, tilted, {1, 1, 1, 1}};
        }
        vantor::StabilizeFootGoal(true, *constant, *input, *memory, *workspace, *output);
        vantor::StabilizeFootGoal(false, *constant, *input, *memory, *workspace, *output);
        float4 along = vantor::Rotate(tilted, {0, 0, 0.2f, 0});
        along.y = 0.0f;
        ExpectFloat4Near(Goal(0).m_X.t, float4{0.3f, 0.1f, 0, 0} - along, 1e-6f);
        ExpectFloat4Near(Goal(1).m_X.t, float4{0.3f, 0.1f, 0, 0} + along, 1e-6f);
        for (uint32_t goal : {0u, 1u})
        {
            EXPECT_EQ(Goal(goal).m_WeightT, 1.0f);
            EXPECT_EQ(Goal(goal).m_WeightR, 1.0f);
        }
    }
}

TEST_F(VantorAvatarStepTest, EvaluatingTheHumanPoseClearsTheGoalsAndMakesTheFeetTargetsWithFootIK)
{
    memory->m_AvatarX = {{0, 0, 2, 0}, vantor::kIdentityQuaternion, {1, 1, 1, 1}};
    Pose().m_RootX.t = {0, 1, 0, 0};
    Pose().m_LookAtWeight = {1, 1, 1, 1};
    for (vantor::HumanGoal& goal : Pose().m_GoalArray)
    {
        goal.m_X.t = {0.1f, 0.2f, 0.3f, 0};
        goal.m_WeightT = goal.m_WeightR = goal.m_HintWeightT = 1.0f;
    }
    output->m_SourceHumanPose->m_RootX.t = {9, 9, 9, 0};
    for (bool footIK : {false, true})
    {
        SCOPED_TRACE(footIK);
        input->m_FootIK = footIK;
        vantor::HumanPose pose = Pose();
        vantor::EvaluateHumanPose(*constant, *input, *output, *memory, *workspace, true);
        // Single source: the human pose is converted, placed by the avatar transform.
        ExpectFloat4Near(output->m_SourceHumanPose->m_RootX.t, {0, 1, 0, 0}, 0.0f);
        ExpectFloat4Near(workspace->m_SkeletonPoseLocal->m_X[0].t, {0, 1, 2, 0}, 1e-6f);
        EXPECT_EQ(Pose().m_LookAtWeight, float4());
        for (uint32_t goal = 0; goal < 4; ++goal)
        {
            SCOPED_TRACE(goal);
            const float weight = footIK && goal < 2 ? 1.0f : 0.0f;
            EXPECT_EQ(Pose().m_GoalArray[goal].m_WeightT, weight);
            EXPECT_EQ(Pose().m_GoalArray[goal].m_WeightR, weight);
            EXPECT_EQ(Pose().m_GoalArray[goal].m_HintWeightT, 0.0f);
        }
        Pose() = pose;
    }

    // Without a single source the source pose's root places the body and the human pose gives the goals.
    output->m_SourceHumanPose->m_RootX.t = {0, 3, 0, 0};
    vantor::EvaluateHumanPose(*constant, *input, *output, *memory, *workspace, false);
    ExpectFloat4Near(workspace->m_SkeletonPoseLocal->m_X[0].t, {0, 3, 2, 0}, 1e-6f);
    ExpectFloat4Near(Pose().m_GoalArray[vantor::kLeftHandGoal].m_X.t, {0.1f, 0.2f, 2.3f, 0}, 1e-6f);
}

TEST_F(VantorAvatarStepTest, TheIKRunsOnlyWhenAWeightIsSetAndAlwaysRemembersTheFeet)
{
    vantor::SkeletonPose& local = *workspace->m_SkeletonPoseLocal;
    vantor::SkeletonPose& global = *workspace->m_SkeletonPoseGlobal;
    auto prepare = [&]
    {
        vantor::CopySkeletonPose(*rig.reference, local);
        for (uint32_t node = 0; node < global.m_Count; ++node)
            global.m_X[node].t = {-9, -9, -9, 0};
        Pose().m_RootX.t = {0, 0.5f, 0, 0};
        Goal(0).m_X.t = {-0.1f, 0, 0.2f, 0};
        Goal(1).m_X.t = {0.1f, 0, -0.2f, 0};
        for (vantor::HumanGoal& goal : Pose().m_GoalArray)
            goal.m_HintT = {5, 5, 5, 0};
    };

    // Nothing active, no hints: no globals, no IK, but the feet are remembered.
    prepare();
    vantor::SolveHumanIK(*constant, *input, *output, *memory, *workspace, false);
    EXPECT_EQ(global.m_X[3].t, float4(-9, -9, -9, 0));
    EXPECT_EQ(local.m_X[0].t, float4(0, 0.5f, 0, 0));
    EXPECT_EQ(memory->m_LeftFootX.t, Goal(0).m_X.t);
    EXPECT_EQ(memory->m_RightFootX.t, Goal(1).m_X.t);
    EXPECT_EQ(Goal(2).m_HintT, float4(5, 5, 5, 0));

    // Hints only: the globals and the hints are rewritten, the pose is not solved.
    prepare();
    vantor::SolveHumanIK(*constant, *input, *output, *memory, *workspace, true);
    for (uint32_t goal = 0; goal < 4; ++goal)
        ExpectFloat4Near(Goal(goal).m_HintT, vantor::HumanGoalHintPosition(rig.human, global, goal), 0.0f);
    ExpectFloat4Near(Goal(vantor::kLeftHandGoal).m_HintT, global.m_X[rig.Node(vantor::kLeftLowerArm)].t,
                     0.0f);
    for (uint32_t node = 1; node < local.m_Count; ++node)
        EXPECT_EQ(local.m_X[node], rig.reference->m_X[node]);

    // The eyes' weight alone makes the IK run; the weights are cleared afterwards.
    prepare();
    Pose().m_LookAtPosition = {2, 0, 3, 0};
    Pose().m_LookAtWeight = {0, 0, 0, 0.5f};
    vantor::SolveHumanIK(*constant, *input, *output, *memory, *workspace, false);
    EXPECT_FALSE(local.m_X[rig.Node(vantor::kLeftEye)].q == rig.reference->m_X[rig.Node(vantor::kLeftEye)].q);
    EXPECT_EQ(local.m_X[rig.Node(vantor::kHead)].q, rig.reference->m_X[rig.Node(vantor::kHead)].q);
    EXPECT_EQ(Pose().m_LookAtWeight, float4());
}

TEST_F(VantorAvatarStepTest, TheRetargetPutsTheHumanOnItsAvatarNodesAroundTheHumanRoot)
{
    memory->m_AvatarX = {{1, 0, 0, 0}, AxisRotation(0, 1, 0, 0.4f), {1, 1, 1, 1}};
    vantor::SkeletonPose& local = *workspace->m_SkeletonPoseLocal;
    vantor::CopySkeletonPose(*rig.reference, local);
    local.m_X[0] = {{0.5f, 1, 0.2f, 0}, AxisRotation(0, 1, 0, 0.3f), {1, 1, 1, 1}};
    local.m_X[1].q = AxisRotation(1, 0, 0, 0.2f);
    vantor::RetargetToAvatarSkeleton(*constant, *input, *output, *memory, *workspace);

    const vantor::SkeletonPose& avatar = *output->m_SkeletonPose;
    EXPECT_EQ(avatar.m_X[0], memory->m_AvatarX);
    // The human root's node is back at its stored local transform (up to the round trip's rounding).
    ExpectFloat4Near(avatar.m_X[kHumanRootNode].t, storedPose->m_X[kHumanRootNode].t, 1e-6f);
    ExpectSameRotation(avatar.m_X[kHumanRootNode].q, storedPose->m_X[kHumanRootNode].q, 1e-6f);
    EXPECT_EQ(avatar.m_X[kOwnNode], storedPose->m_X[kOwnNode]);
    // The hips' avatar global is the human global of the hips over the root, whatever the avatar root.
    vantor::SkeletonPose* globals = vantor::CreateSkeletonPose(*avatarSkeleton, rig.chain);
    vantor::LocalToGlobalPose(*avatarSkeleton, avatar, *globals);
    const xform hips = vantor::ComposeXform(local.m_X[0], local.m_X[1]);
    ExpectFloat4Near(globals->m_X[2].t, hips.t, 1e-5f);
    ExpectSameRotation(globals->m_X[2].q, hips.q, 1e-5f);
    // Below the hips the human's locals land on their avatar nodes.
    for (uint32_t node = 2; node < HumanRig::kNodeCount; ++node)
        ExpectFloat4Near(avatar.m_X[node + 1].t, local.m_X[node].t, 1e-6f);

    // A human root without an avatar node: the stored pose with the avatar transform at node 0.
    constant->m_HumanSkeletonIndexArray[0] = -1;
    vantor::RetargetToAvatarSkeleton(*constant, *input, *output, *memory, *workspace);
    EXPECT_EQ(avatar.m_X[0], memory->m_AvatarX);
    for (uint32_t node = 1; node < avatar.m_Count; ++node)
        EXPECT_EQ(avatar.m_X[node], storedPose->m_X[node]);
}
} // namespace
