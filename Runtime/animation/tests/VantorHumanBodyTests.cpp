// Body-level steps: muscles folded from missing bones and applied to bones and fingers, segment centres,
// centre of mass, body rotation, joint-frame turns and limb hints.
#include "VantorHumanTestSupport.h"

#include "Runtime/animation/vantor/human/HumanBody.h"
#include "Runtime/animation/vantor/math/XformMath.h"
#include "Runtime/animation/vantor/memory/ChainedAllocator.h"
#include "Runtime/animation/vantor/skeleton/SkeletonOperations.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
using vantor::float4;

// Bones 0 to 23 take the nodes of the same number, so the fingers start right after them.
constexpr int32_t kFirstFingerNode = 24;
// A unit quaternion used as a marker: a node that still holds it exactly was not written by the
// step under test.
constexpr float4 kUntouched{0.5f, 0.5f, 0.5f, 0.5f};

// A human whose bone b is node b and whose left hand's phalanges are nodes 24 to 38, no node with axes
// except the left foot's; the skeleton pose places node i at (i, i * i / 10, -i) with the rotation
// kUntouched.
class VantorHumanBodyTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // 24 bone nodes and 15 phalanges make 39 nodes, with a single axes record.
        vantor::Skeleton& skeleton = *vantor::CreateSkeleton(kFirstFingerNode + 15, 1, m_Chain);
        for (uint32_t i = 1; i < skeleton.m_NodeCount; ++i)
            skeleton.m_Node[i].m_ParentId = 0;
        // One bone with axes is enough to tell the path that applies the post rotation from the
        // one that leaves it out.
        skeleton.m_Node[vantor::kLeftFoot].m_AxesId = 0;
        skeleton.m_AxesArray[0].m_PostQ = AxisRotation(1.0f, 0.3f, -0.2f, 0.9f);
        m_Human.m_Skeleton.Set(&skeleton);
        // With bone and node numbers equal, the expectations can use either. Tests make a bone
        // missing by setting its entry to -1.
        for (int32_t bone = 0; bone < 24; ++bone)
            m_Human.m_HumanBoneIndex[bone] = bone;
        for (int32_t phalanx = 0; phalanx < 15; ++phalanx)
            m_LeftHand.m_HandBoneIndex[phalanx] = kFirstFingerNode + phalanx;
        // Only the hand's record is attached here; m_HasLeftHand is a separate switch that the
        // finger test sets itself.
        m_Human.m_LeftHand.Set(&m_LeftHand);

        m_Pose = vantor::CreateSkeletonPose(skeleton, m_Chain);
        for (uint32_t i = 0; i < m_Pose->m_Count; ++i)
            m_Pose->m_X[i] = {Position(i), kUntouched, {1, 1, 1, 1}};
    }

    // The quadratic y keeps averages from matching a node in between: nodes 15 and 17 average 25.7
    // in y, while node 16 stands at 25.6.
    static float4 Position(uint32_t node) { return {float(node), node * node / 10.0f, -float(node), 0.0f}; }
    float4 P(int32_t bone) const { return m_Pose->m_X[bone].t; }

    // Declared first and so destroyed last, which keeps the skeleton and pose allocated from it
    // alive as long as the members that refer to them.
    vantor::memory::ChainedAllocator m_Chain{8192};
    vantor::Human m_Human;
    vantor::Hand m_LeftHand;
    vantor::SkeletonPose* m_Pose = nullptr;
};

TEST_F(VantorHumanBodyTest, MusclesOfMissingBonesFoldIntoTheirNeighbours)
{
    // Every muscle gets its own value, 1 to 52, so a fold from or into the wrong index changes the
    // result.
    vantor::HumanPose numbered;
    for (int i = 0; i < 52; ++i)
        numbered.m_DoFArray[i] = 1.0f + i;
    // With all bones present the fold must leave the pose exactly as it was.
    vantor::HumanPose all = numbered;
    vantor::HumanFoldMissingMuscles(m_Human, all);
    for (int i = 0; i < 52; ++i)
        EXPECT_EQ(all.m_DoFArray[i], numbered.m_DoFArray[i]);

    struct Case
    {
        int32_t missing;
        std::vector<int> from;
        std::vector<int> to;
        std::vector<float> share;
    };
    // Each from muscle adds its share to the to muscle at the same place. Without the left
    // shoulder, muscle 36 becomes 37 + 0.15 * 35 = 42.25 and muscle 37 becomes 38 + 0.28125 * 36 =
    // 48.125.
    const Case cases[] = {{vantor::kNeck, {6, 7, 8}, {9, 10, 11}, {1, 1, 1}},
                          {vantor::kChest, {3, 4, 5}, {0, 1, 2}, {1, 1, 1}},
                          {vantor::kLeftShoulder, {34, 35}, {36, 37}, {0.15f, 0.28125f}},
                          {vantor::kRightShoulder, {43, 44}, {45, 46}, {0.15f, 0.28125f}}};
    for (const Case& c : cases)
    {
        m_Human.m_HumanBoneIndex[c.missing] = -1;
        vantor::HumanPose pose = numbered;
        vantor::HumanFoldMissingMuscles(m_Human, pose);
        for (size_t i = 0; i < c.from.size(); ++i)
        {
            // The source is cleared after folding, so the motion is not counted twice.
            EXPECT_EQ(pose.m_DoFArray[c.from[i]], 0.0f) << c.missing;
            EXPECT_FLOAT_EQ(pose.m_DoFArray[c.to[i]],
                            numbered.m_DoFArray[c.to[i]] + c.share[i] * numbered.m_DoFArray[c.from[i]])
                << c.missing;
        }
        // Puts the bone back, so each case has exactly one missing bone.
        m_Human.m_HumanBoneIndex[c.missing] = c.missing;
    }

    // With the receiving muscles starting at zero, the results are the bare shares.
    m_Human.m_HumanBoneIndex[vantor::kLeftShoulder] = -1;
    vantor::HumanPose shoulder;
    shoulder.m_DoFArray[34] = 1.0f;
    shoulder.m_DoFArray[35] = 1.0f;
    vantor::HumanFoldMissingMuscles(m_Human, shoulder);
    EXPECT_FLOAT_EQ(shoulder.m_DoFArray[36], 0.15f);
    EXPECT_FLOAT_EQ(shoulder.m_DoFArray[37], 0.28125f);
}

TEST_F(VantorHumanBodyTest, MusclesTurnTheBonesAndFingersTheAvatarHas)
{
    // Nodes without axes take normalise (x, y, z, 1) of their muscle vector.
    auto rotationOf = [](float x, float y, float z) { return vantor::NormalizeQuaternion({x, y, z, 1.0f}); };
    vantor::HumanPose pose;
    for (int i = 0; i < 52; ++i)
        pose.m_DoFArray[i] = 0.01f * (i + 1);
    // Negative values keep the finger muscles distinct from the body's positive ones.
    for (int i = 0; i < 20; ++i)
        pose.m_LeftHandPose.m_DoFArray[i] = -0.02f * (i + 1);
    m_Human.m_HumanBoneIndex[vantor::kJaw] = -1;

    // The first run has the hand's record but not its flag, so the fingers must keep both rotation
    // and position.
    vantor::HumanMusclesToSkeletonPose(m_Human, pose, *m_Pose);
    EXPECT_EQ(m_Pose->m_X[vantor::kHips].q, kUntouched);
    EXPECT_EQ(m_Pose->m_X[vantor::kJaw].q, kUntouched);
    const float* m = pose.m_DoFArray;
    // A bone's muscles are stored z first: muscle 18 turns about z, 19 about y and 20 about x,
    // which gives (0.21, 0.20, 0.19, 1) before normalising.
    ExpectFloat4Near(m_Pose->m_X[vantor::kLeftUpperLeg].q, rotationOf(m[20], m[19], m[18]), 1e-6f);
    // The lower arm has no y muscle, and an axis without one contributes 0.
    ExpectFloat4Near(m_Pose->m_X[vantor::kRightLowerArm].q, rotationOf(m[49], 0, m[48]), 1e-6f);
    ExpectFloat4Near(m_Pose->m_X[vantor::kLeftToes].q, rotationOf(0, 0, m[25]), 1e-6f);
    EXPECT_EQ(m_Pose->m_X[kFirstFingerNode].q, kUntouched);
    EXPECT_EQ(m_Pose->m_X[kFirstFingerNode].t, Position(kFirstFingerNode));

    m_Human.m_HasLeftHand = true;
    vantor::HumanMusclesToSkeletonPose(m_Human, pose, *m_Pose);
    // Index finger (block 4): proximal spread and first stretch, the others their own stretch only.
    const float* index = pose.m_LeftHandPose.m_DoFArray + 4;
    // Node 27 is the index finger's proximal phalanx. Its spread, the block's second value, goes
    // to y and its first stretch to z, here -0.12 and -0.10.
    ExpectFloat4Near(m_Pose->m_X[kFirstFingerNode + 3].q, rotationOf(0, index[1], index[0]), 1e-6f);
    ExpectFloat4Near(m_Pose->m_X[kFirstFingerNode + 4].q, rotationOf(0, 0, index[2]), 1e-6f);
    ExpectFloat4Near(m_Pose->m_X[kFirstFingerNode + 5].q, rotationOf(0, 0, index[3]), 1e-6f);

    // A hand said to be present without its record writes nothing.
    m_Human.m_HasRightHand = true;
    // The right hand's record was never set, so this call passes by returning without reading
    // through it.
    vantor::HumanMusclesToSkeletonPose(m_Human, pose, *m_Pose);
}

// A tolerance of 0 asks for the same float results, so the weights are written as the step is
// expected to apply them.
TEST_F(VantorHumanBodyTest, SegmentCentresLieBetweenABoneAndTheNextJoint)
{
    ExpectFloat4Near(vantor::HumanSegmentCenter(m_Human, *m_Pose, vantor::kLeftLowerArm),
                     0.5f * (P(15) + P(17)), 0.0f);
    ExpectFloat4Near(vantor::HumanSegmentCenter(m_Human, *m_Pose, vantor::kRightLowerArm),
                     0.5f * (P(16) + P(18)), 0.0f);
    ExpectFloat4Near(vantor::HumanSegmentCenter(m_Human, *m_Pose, vantor::kLeftUpperLeg),
                     0.5f * (P(1) + P(3)), 0.0f);
    ExpectFloat4Near(vantor::HumanSegmentCenter(m_Human, *m_Pose, vantor::kRightShoulder),
                     0.5f * (P(12) + P(14)), 0.0f);
    // The hips average themselves with both upper legs and the spine.
    ExpectFloat4Near(vantor::HumanSegmentCenter(m_Human, *m_Pose, vantor::kHips),
                     0.33333334f * (P(1) + P(2) + P(7)), 0.0f);
    ExpectFloat4Near(vantor::HumanSegmentCenter(m_Human, *m_Pose, vantor::kNeck), 0.5f * (P(9) + P(10)),
                     0.0f);
    // A hand has no following joint, so its centre is its own position.
    ExpectFloat4Near(vantor::HumanSegmentCenter(m_Human, *m_Pose, vantor::kLeftHand), P(17), 0.0f);
    ExpectFloat4Near(vantor::HumanSegmentCenter(m_Human, *m_Pose, vantor::kSpine), 0.5f * (P(7) + P(8)),
                     0.0f);
    ExpectFloat4Near(vantor::HumanSegmentCenter(m_Human, *m_Pose, vantor::kChest),
                     0.25f * (P(8) + P(9) + P(11) + P(12)), 0.0f);

    // Without a neck the chest averages with the two upper arms, even though the shoulders are
    // still there.
    m_Human.m_HumanBoneIndex[vantor::kNeck] = -1;
    ExpectFloat4Near(vantor::HumanSegmentCenter(m_Human, *m_Pose, vantor::kChest),
                     0.33333334f * (P(8) + P(13) + P(14)), 0.0f);
    // The chest is now missing as well as the neck, so the spine reaches for the upper arms: 0.1
    // of itself and 0.45 of each arm, 1 in total.
    m_Human.m_HumanBoneIndex[vantor::kChest] = -1;
    ExpectFloat4Near(vantor::HumanSegmentCenter(m_Human, *m_Pose, vantor::kSpine),
                     0.1f * P(7) + 0.45f * (P(13) + P(14)), 0.0f);
}

TEST_F(VantorHumanBodyTest, TheCentreOfMassWeighsTheSegmentsTheAvatarHas)
{
    for (int32_t bone = 0; bone < 24; ++bone)
        m_Human.m_HumanBoneIndex[bone] = -1;
    m_Human.m_HumanBoneIndex[vantor::kHead] = vantor::kHead;
    m_Human.m_HumanBoneIndex[vantor::kLeftHand] = vantor::kLeftHand;
    m_Human.m_HumanBoneMass[vantor::kHead] = 3.0f;
    m_Human.m_HumanBoneMass[vantor::kLeftHand] = 1.0f;
    // The masses are divided by their sum, so they need not add up to 1: x is (3 * 10 + 17) / 4 =
    // 11.75.
    ExpectFloat4Near(vantor::HumanCenterOfMass(m_Human, *m_Pose), 0.25f * (3.0f * P(10) + P(17)), 1e-5f);

    m_Human.m_HumanBoneMass[vantor::kHead] = 0.0f;
    m_Human.m_HumanBoneMass[vantor::kLeftHand] = 0.0f;
    // A total mass of 0 must give the zero vector, not a division by zero.
    EXPECT_EQ(vantor::HumanCenterOfMass(m_Human, *m_Pose), float4{});
}

TEST_F(VantorHumanBodyTest, TheBodyRotationFollowsHipsAndArmsRelativeToTheRoot)
{
    // The left side lies at negative x and the arms above the legs, which is the stance that
    // measures as no rotation.
    const struct
    {
        int32_t bone;
        float4 position;
    } tPose[] = {{vantor::kLeftUpperLeg, {-0.1f, 1.0f, 0.0f, 0.0f}},
                 {vantor::kRightUpperLeg, {0.1f, 1.0f, 0.0f, 0.0f}},
                 {vantor::kLeftUpperArm, {-0.2f, 1.5f, 0.0f, 0.0f}},
                 {vantor::kRightUpperArm, {0.2f, 1.5f, 0.0f, 0.0f}}};
    for (const auto& joint : tPose)
        m_Pose->m_X[joint.bone].t = joint.position;
    ExpectSameRotation(vantor::HumanBodyRotation(m_Human, *m_Pose), vantor::kIdentityQuaternion, 1e-6f);

    const float4 turn = AxisRotation(0.2f, 1.0f, 0.3f, 1.2f);
    // Turning the four joints together must give back the same turn, as only their positions were
    // changed.
    for (const auto& joint : tPose)
        m_Pose->m_X[joint.bone].t = vantor::Rotate(turn, joint.position);
    ExpectSameRotation(vantor::HumanBodyRotation(m_Human, *m_Pose), turn, 1e-5f);
    // The root's rotation is taken off the measured one, so a body turned just like its root gives
    // the identity.
    m_Human.m_RootX.q = turn;
    ExpectSameRotation(vantor::HumanBodyRotation(m_Human, *m_Pose), vantor::kIdentityQuaternion, 1e-5f);

    // No up direction: the body measures as the identity.
    for (const auto& joint : tPose)
        m_Pose->m_X[joint.bone].t = {};
    // The measured identity still has the root taken off, which leaves the inverse of the turn.
    ExpectSameRotation(vantor::HumanBodyRotation(m_Human, *m_Pose), vantor::Conjugate(turn), 1e-6f);
}

TEST_F(VantorHumanBodyTest, RotationsTurnIntoAJointFrameAndBack)
{
    const float4 post = m_Human.m_Skeleton->m_AxesArray[0].m_PostQ;
    const float4 rotation = AxisRotation(-0.4f, 1.0f, 0.1f, 0.8f);
    float4 joint = vantor::HumanBoneToAxesSpace(m_Human, vantor::kLeftFoot, rotation);
    // The post rotation is multiplied on the right; the other order would give a different joint
    // frame.
    ExpectFloat4Near(joint, vantor::NormalizeQuaternion(vantor::QuaternionMultiply(rotation, post)), 1e-6f);
    ExpectSameRotation(vantor::HumanBoneFromAxesSpace(m_Human, vantor::kLeftFoot, joint), rotation, 1e-6f);
    // The head has no axes, so its rotation passes through unchanged.
    ExpectFloat4Near(vantor::HumanBoneToAxesSpace(m_Human, vantor::kHead, rotation), rotation, 1e-6f);
}

TEST_F(VantorHumanBodyTest, HintsGoToTheElbowAndBeforeTheKneeByTheHumansScale)
{
    // A scale other than 1 shows that the hand hints ignore it: they are the lower arms'
    // positions, nodes 15 and 16.
    m_Human.m_Scale = 3.0f;
    ExpectFloat4Near(vantor::HumanGoalHintPosition(m_Human, *m_Pose, vantor::kLeftHandGoal), P(15), 0.0f);
    ExpectFloat4Near(vantor::HumanGoalHintPosition(m_Human, *m_Pose, vantor::kRightHandGoal), P(16), 0.0f);

    // A turned foot makes its y axis differ from the world's, so an offset along the wrong frame
    // would be noticed.
    m_Pose->m_X[vantor::kLeftFoot].q = AxisRotation(0.5f, -1.0f, 0.2f, 0.7f);
    float4 footFrame =
        vantor::HumanBoneToAxesSpace(m_Human, vantor::kLeftFoot, m_Pose->m_X[vantor::kLeftFoot].q);
    float4 footY = vantor::Rotate(footFrame, {0, 1, 0, 0});
    for (float scale : {1.0f, 2.0f})
    {
        m_Human.m_Scale = scale;
        // The offset from the knee runs against the foot's y axis and grows with the scale: 0.25
        // at scale 1 and 0.5 at scale 2.
        ExpectFloat4Near(vantor::HumanGoalHintPosition(m_Human, *m_Pose, vantor::kLeftFootGoal),
                         P(vantor::kLeftLowerLeg) - (0.25f * scale) * footY, 1e-5f);
    }
}
} // namespace
