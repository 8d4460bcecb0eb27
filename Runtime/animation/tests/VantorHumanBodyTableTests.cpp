// The fixed body model: names, translation map, which muscle drives each joint axis, limb chains and goal
// offsets.
#include "Runtime/animation/vantor/human/Human.h"
#include "Runtime/animation/vantor/human/HumanBodyTables.h"

#include <gtest/gtest.h>

#include <bit>
#include <string>
#include <vector>

namespace
{
// Samples the first and last entries of the name lists, then the seams between them. An entry
// added to or lost from a list moves these indices.
TEST(VantorHumanBodyTables, NamesComeFromTheirOwnListsInOneArray)
{
    EXPECT_STREQ(vantor::GetFingerName(0), "Thumb");
    EXPECT_STREQ(vantor::GetFingerName(4), "Little");
    EXPECT_STREQ(vantor::GetPhalangeName(0), "Proximal");
    EXPECT_STREQ(vantor::GetPhalangeName(2), "Distal");
    EXPECT_STREQ(vantor::GetFingerMuscleName(0), "1 Stretched");
    EXPECT_STREQ(vantor::GetFingerMuscleName(1), "Spread");
    EXPECT_STREQ(vantor::GetFingerMuscleName(3), "3 Stretched");
    EXPECT_STREQ(vantor::GetBoneName(0), "Hips");
    EXPECT_STREQ(vantor::GetBoneName(23), "Jaw");
    EXPECT_STREQ(vantor::GetMuscleName(0), "Spine Front-Back");
    EXPECT_STREQ(vantor::GetMuscleName(51), "Right Hand In-Out");
    // One array: the entry after a list's last is the next list's first.
    EXPECT_EQ(vantor::GetFingerName(5), vantor::GetPhalangeName(0));
    // EXPECT_EQ on two char pointers compares addresses, not text, so an equal string stored
    // elsewhere would fail.
    EXPECT_EQ(vantor::GetBoneName(24), vantor::GetMuscleName(0));
}

// The position in the list is the translation's index and the value is its bone, so index 3 gives
// bone 1, the left upper leg. The order matters as much as the set.
TEST(VantorHumanBodyTables, TranslationsBelongToSpineChestNeckUpperLegsAndShoulders)
{
    const std::vector<int32_t> expected = {7, 8, 9, 1, 2, 11, 12};
    for (uint32_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(vantor::GetTDoFBoneIndex(i), expected[i]) << i;
    EXPECT_EQ(vantor::GetTDoFBoneIndex(7), -1);
    // The largest unsigned value is what -1 becomes as an index; it must give -1 like the first
    // index past the end.
    EXPECT_EQ(vantor::GetTDoFBoneIndex(0xFFFFFFFFu), -1);
}

TEST(VantorHumanBodyTables, EveryMuscleDrivesOneAxisAndEveryBoneButHipsHasAZMuscle)
{
    // Counts how many bone axes name each muscle; the loop over the muscles below needs every
    // count to be exactly 1.
    std::vector<int> uses(vantor::kHumanMuscleCount, 0);
    for (uint32_t bone = 0; bone < vantor::kHumanBoneCount; ++bone)
    {
        for (uint32_t axis = 0; axis < 3; ++axis)
        {
            int32_t muscle = vantor::GetBoneMuscleIndex(bone, axis);
            // -1 stands for an axis without a muscle. Both bounds are asserted because the value
            // then indexes uses.
            ASSERT_GE(muscle, -1);
            ASSERT_LT(muscle, 52);
            if (muscle >= 0)
                ++uses[muscle];
        }
        // The hips have no z muscle, while every other bone must have one.
        if (bone == vantor::kHips)
            EXPECT_EQ(vantor::GetBoneMuscleIndex(bone, 2), -1);
        else
            EXPECT_GE(vantor::GetBoneMuscleIndex(bone, 2), 0) << vantor::GetBoneName(bone);
    }
    // A count of 0 would be a muscle that moves nothing, and 2 a muscle shared by two axes.
    for (uint32_t muscle = 0; muscle < vantor::kHumanMuscleCount; ++muscle)
        EXPECT_EQ(uses[muscle], 1) << vantor::GetMuscleName(muscle);
    // The twist about the bone is x, the front-back swing z.
    EXPECT_STREQ(vantor::GetMuscleName(vantor::GetBoneMuscleIndex(vantor::kLeftUpperArm, 0)),
                 "Left Arm Twist In-Out");
    EXPECT_STREQ(vantor::GetMuscleName(vantor::GetBoneMuscleIndex(vantor::kRightFoot, 2)),
                 "Right Foot Up-Down");
}

// The arguments are the phalanx, counted from the proximal one, and the axis. Spread sits on y of
// phalanx 0 alone, stretch on z of all three, and the proximal x has no muscle.
TEST(VantorHumanBodyTables, TheProximalPhalanxSpreadsAndEveryPhalanxStretches)
{
    EXPECT_EQ(vantor::GetPhalanxMuscleIndex(0, 0), -1);
    EXPECT_EQ(vantor::GetPhalanxMuscleIndex(0, 1), vantor::kFingerSpread);
    EXPECT_EQ(vantor::GetPhalanxMuscleIndex(0, 2), vantor::kFingerStretch1);
    EXPECT_EQ(vantor::GetPhalanxMuscleIndex(1, 1), -1);
    EXPECT_EQ(vantor::GetPhalanxMuscleIndex(1, 2), vantor::kFingerStretch2);
    EXPECT_EQ(vantor::GetPhalanxMuscleIndex(2, 1), -1);
    EXPECT_EQ(vantor::GetPhalanxMuscleIndex(2, 2), vantor::kFingerStretch3);
}

// Checks the chains through bone names, so a chain pointing at the wrong side or joint shows up as
// readable text.
TEST(VantorHumanBodyTables, GoalChainsRunFromTheLimbsTopToItsEnd)
{
    struct Case
    {
        uint32_t goal;
        const char* top;
        const char* middle;
        const char* end;
    };
    const Case cases[] = {{0, "LeftUpperLeg", "LeftLowerLeg", "LeftFoot"},
                          {1, "RightUpperLeg", "RightLowerLeg", "RightFoot"},
                          {2, "LeftUpperArm", "LeftLowerArm", "LeftHand"},
                          {3, "RightUpperArm", "RightLowerArm", "RightHand"}};
    for (const Case& c : cases)
    {
        const vantor::HumanGoalChain& chain = vantor::GetGoalChain(c.goal);
        // The goal belongs to the last bone of the chain, the foot or the hand.
        EXPECT_EQ(chain.m_GoalBone, chain.m_EndBone);
        EXPECT_STREQ(vantor::GetBoneName(chain.m_TopBone), c.top);
        EXPECT_STREQ(vantor::GetBoneName(chain.m_MiddleBone), c.middle);
        EXPECT_STREQ(vantor::GetBoneName(chain.m_EndBone), c.end);
    }
}

// The feet share one offset, while the hands use the same constant in different components.
TEST(VantorHumanBodyTables, GoalOffsetsKeepTheirWrittenHalfSquareRootOfTwo)
{
    EXPECT_EQ(vantor::GetGoalOrientationOffset(0), vantor::float4(0.5f, -0.5f, 0.5f, 0.5f));
    EXPECT_EQ(vantor::GetGoalOrientationOffset(1), vantor::float4(0.5f, -0.5f, 0.5f, 0.5f));
    vantor::float4 leftHand = vantor::GetGoalOrientationOffset(2);
    vantor::float4 rightHand = vantor::GetGoalOrientationOffset(3);
    // The bits are compared because the constant lies four float steps above 0x3F3504F3, the float
    // nearest to the square root of one half. Replacing it with a computed root would change the
    // value and fail here.
    EXPECT_EQ(std::bit_cast<uint32_t>(leftHand.x), 0x3F3504F7u);
    // Both hands are built from the constant just checked: the left holds it in x and z, the right
    // in y and w.
    EXPECT_EQ(leftHand, vantor::float4(leftHand.x, 0.0f, leftHand.x, 0.0f));
    EXPECT_EQ(rightHand, vantor::float4(0.0f, leftHand.x, 0.0f, leftHand.x));
}
} // namespace
