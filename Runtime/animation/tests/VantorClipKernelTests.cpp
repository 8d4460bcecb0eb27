// The clip kernels: clip time mapping, transform reads, human poses from values, the previous-time
// transforms, the root conversion and the root motion across loop wraps.
#include "VantorClipTestSupport.h"

#include "Runtime/animation/vantor/clips/ClipKernels.h"
#include "Runtime/animation/vantor/clips/ClipRootMotion.h"
#include "Runtime/animation/vantor/math/Quaternion.h"
#include "Runtime/animation/vantor/memory/ChainedAllocator.h"
#include "Runtime/animation/vantor/memory/VantorAllocator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
using namespace vantor;

// Compares component by component within an absolute tolerance, so for quaternions the sign
// counts: q and -q are the same rotation but do not match here. Expected rotations must therefore
// be written with the sign the kernel returns.
void ExpectKernelNear(const float4& actual, const float4& expected, float tolerance = 1e-4f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
    EXPECT_NEAR(actual.w, expected.w, tolerance);
}

// Translation and scale must match exactly, including w (0 for the translation, 1 for the scale);
// only the rotation has a tolerance.
void ExpectIdentityX(const xform& x)
{
    EXPECT_EQ(x.t, float4());
    ExpectKernelNear(x.q, kIdentityQuaternion, 1e-6f);
    EXPECT_EQ(x.s, float4(1.0f, 1.0f, 1.0f, 1.0f));
}

// Builds the quaternion from the half angle, so a quarter turn of 1.5708 gives about (0, 0.7071,
// 0, 0.7071).
float4 TurnAboutY(float radians)
{
    return {0.0f, std::sin(radians * 0.5f), 0.0f, std::cos(radians * 0.5f)};
}

TEST(VantorClipKernels, ClipTimesMapByLoopOffsetSignAndDirection)
{
    // The time t is in clip lengths, not seconds: with the 2 s clip below, a looping t of 1.25
    // leaves the fraction 0.25, which is 0.5 s.
    struct Case
    {
        bool loop;
        float t;
        float offset;
        float direction;
        float fraction;
    };
    // The last row differs from the first looping rows only in its direction of -0.0f. As -0.0f <
    // 0.0f is false, an ordinary comparison would play it forward and give 0.25 instead of 1 -
    // 0.25 = 0.75.
    const Case cases[] = {
        {false, 1.3f, 0.0f, 1.0f, 1.0f},   // clamped to the stop
        {false, -0.2f, 0.5f, 1.0f, 0.0f},  // clamped to the start, the offset not applied
        {true, 1.25f, 0.0f, 1.0f, 0.25f},  // the fraction of a later cycle
        {true, 1.25f, 0.5f, 1.0f, 0.75f},  // with the cycle offset
        {true, -0.25f, 0.0f, 1.0f, 0.75f}, // a negative time counts from the end
        {true, 0.25f, 0.0f, -1.0f, 0.75f}, // reversed
        {true, 0.25f, 0.0f, -0.0f, 0.75f}, // reversed by the sign bit alone
    };
    for (const Case& c : cases)
    {
        const MappedClipTime mapped = MapClipTime(c.loop, c.t < 0.0f, c.t, 0.0f, 2.0f, c.offset, c.direction);
        EXPECT_FLOAT_EQ(mapped.m_Fraction, c.fraction) << c.t << " " << c.offset;
        // The clip starts at 0 s, so the mapped time is simply the length times the fraction.
        EXPECT_FLOAT_EQ(mapped.m_Time, 2.0f * c.fraction);
        EXPECT_EQ(mapped.m_Length, 2.0f);
    }
    // 2.5 plus the offset of 0.25 is 2.75, so two whole cycles have passed and the offset does not
    // reach a third.
    EXPECT_EQ(MapClipTime(true, false, 2.5f, 0.0f, 2.0f, 0.25f, 1.0f).m_Cycle, 2.0f);
}

class VantorClipKernelTest : public ::testing::Test
{
protected:
    // A looping clip of 2 s whose motion moves along x at 3 per second (curve 0, values 0 to 6); no rotation
    // curves.
    ClipMuscleConstant& Walk()
    {
        TestClipCurves curves;
        curves.streamedCount = 1;
        // The first key's cubic is 3x, which reaches 6 at the stop time of 2 s. The second key at
        // 100 s only closes the stream; it lies far past the stop, so sampling inside the clip
        // never applies its zero segment.
        curves.keys = {{0.0f, {{0, 0.0f, 0.0f, 3.0f, 0.0f}}}, {100.0f, {{0, 0.0f, 0.0f, 0.0f, 0.0f}}}};
        // The delta (0, 6) repeats the curve's values at 0 s and 2 s. The stop transform is read
        // from it and not from the curve, so the two have to change together. The constant lives
        // in the chain, and each call builds a new one, so a test can alter its flags or channels
        // without touching an earlier one.
        ClipMuscleConstant& constant =
            *MakeClipConstant(curves, {{0.0f, 6.0f}}, {{kMotionChannel, 0}}, chain);
        constant.m_StartTime = 0.0f;
        constant.m_StopTime = 2.0f;
        constant.m_LoopTime = true;
        return constant;
    }

    // Both times are fractions of the clip length, as in the input record, not seconds.
    MotionOutput RootMotion(const ClipMuscleConstant& constant, float previous, float current,
                            float speed = 1.0f)
    {
        // Each call gets a fresh cache, so no result depends on the times sampled by an earlier
        // call.
        ClipCurveCache* cache = CreateClipCurveCache(*constant.m_Clip, GetClipCurveCount(constant), heap);
        ClipEvaluationInput input;
        input.m_PreviousTime = previous;
        input.m_Time = current;
        input.m_Speed = speed;
        MotionOutput motion;
        // The reset comes before the computation, so that a field the computation does not write
        // reads as its reset value; the checks for no motion compare such fields with zero.
        MotionOutputReset(motion);
        ComputeClipRootMotion(constant, input, motion, *cache);
        DestroyClipCurveCache(cache, heap);
        return motion;
    }

    // The chain holds the clip blobs, which the tests do not free one by one, while the caches
    // come from the heap and are destroyed explicitly.
    memory::ChainedAllocator chain{4096};
    memory::VantorAllocator heap{kMemAnimation};
};

TEST_F(VantorClipKernelTest, RootMotionCrossesLoopWrapsWholeLoopByWholeLoop)
{
    ClipMuscleConstant& walk = Walk();
    EXPECT_TRUE(HasMotionCurves(walk));
    EXPECT_FALSE(HasRootCurves(walk));
    struct Case
    {
        float previous;
        float current;
        float distance;
    };
    const Case cases[] = {
        {0.25f, 0.5f, 1.5f}, // within one cycle
        {0.9f, 1.1f, 1.2f},  // 0.6 to the end, then 0.6 from the start
        {0.9f, 2.1f, 7.2f},  // and one whole loop of 6 between
    };
    for (const Case& c : cases)
    {
        const MotionOutput motion = RootMotion(walk, c.previous, c.current);
        // The times are fractions of a 2 s clip, so the expected step in seconds is twice their
        // difference: 0.9 to 1.1 is 0.4 s.
        const float step = 2.0f * (c.current - c.previous);
        EXPECT_FLOAT_EQ(motion.m_DeltaTime, step);
        EXPECT_NEAR(MotionDeltaPosition(motion).x, c.distance, 1e-4f) << c.previous << " " << c.current;
        EXPECT_EQ(MotionDeltaRotation(motion), kIdentityQuaternion);
    }
    const MotionOutput wrapped = RootMotion(walk, 0.9f, 1.1f);
    // The motion transform is the pose at the current time within its own cycle and is not
    // accumulated: 1.1 wraps to 0.2 s, and 3 * 0.2 is 0.6. The whole path of 1.2 is found only in
    // the delta position.
    EXPECT_NEAR(wrapped.m_MotionX.t.x, 0.6f, 1e-4f);
    EXPECT_EQ(wrapped.m_MotionStopX.t.x, 6.0f);
    // Without motion and root curves nothing moves.
    ClipMuscleConstant& still = Walk();
    // An index of -1 marks a channel without a curve. This was the clip's only channel, so no
    // motion source is left, and the time step also stays 0 although the two times differ.
    still.m_IndexArray[kMotionChannel] = -1;
    const MotionOutput none = RootMotion(still, 0.25f, 0.5f);
    EXPECT_EQ(none.m_Velocity, float4());
    EXPECT_EQ(none.m_DeltaTime, 0.0f);
}

TEST_F(VantorClipKernelTest, EqualTimesOfAClipThatDoesNotLoopGiveNoMotion)
{
    ClipMuscleConstant& walk = Walk();
    walk.m_LoopTime = false;
    const MotionOutput motion = RootMotion(walk, 0.5f, 0.5f);
    EXPECT_EQ(motion.m_DeltaTime, 0.0f);
    EXPECT_EQ(motion.m_Velocity, float4());
    EXPECT_EQ(motion.m_AngularVelocity, float4());
    // The current transform is still sampled when there is no step: half of 2 s at 3 per second is
    // 3.
    EXPECT_NEAR(motion.m_MotionX.t.x, 3.0f, 1e-5f);
    // A speed of 0 gives no time step either.
    EXPECT_EQ(RootMotion(walk, 0.25f, 0.5f, 0.0f).m_DeltaTime, 0.0f);
}

TEST_F(VantorClipKernelTest, ARootTurnAboutATiltedAxisKeepsOnlyItsVerticalPart)
{
    // Root rotation as four dense curves over two frames a second apart: the identity, then 0.8 radians about
    // the tilted axis (1, 1, 0) / sqrt 2.
    const float half = 0.4f;
    // Normalising the axis (1, 1, 0) shares the sine equally between x and y, so s is about 0.2754
    // beside a w of about 0.9211.
    const float s = std::sin(half) / std::sqrt(2.0f);
    TestClipCurves curves;
    curves.denseCount = 4;
    curves.frameCount = 2;
    curves.sampleRate = 1.0f;
    // Samples are stored frame by frame: the first four values are x, y, z and w of frame 0, the
    // next four those of frame 1.
    curves.samples = {0.0f, 0.0f, 0.0f, 1.0f, s, s, 0.0f, std::cos(half)};
    std::vector<std::pair<uint32_t, int32_t>> channels;
    // A transform's rotation follows its three translation channels, so offsets 3 to 6 are x, y, z
    // and w, read from curves 0 to 3.
    for (int32_t axis = 0; axis < 4; ++axis)
        channels.push_back({kRootChannel + 3 + static_cast<uint32_t>(axis), axis});
    // The deltas repeat the first and last frames, one (start, stop) pair per curve in curve
    // order.
    ClipMuscleConstant& turn = *MakeClipConstant(
        curves, {{0.0f, s}, {0.0f, s}, {0.0f, 0.0f}, {1.0f, std::cos(half)}}, channels, chain);
    turn.m_StopTime = 1.0f;
    ASSERT_EQ(FindClipMuscleConstantFault(turn), nullptr);
    const MotionOutput motion = RootMotion(turn, 0.0f, 1.0f);
    EXPECT_EQ(motion.m_DeltaTime, 1.0f);
    EXPECT_EQ(motion.m_AngularVelocity.x, 0.0f);
    EXPECT_EQ(motion.m_AngularVelocity.z, 0.0f);
    // The vertical part keeps only y and w, and its angle is 2 atan2(y, w), about 0.581 radians
    // rather than the full 0.8. The step is one second, so the angle is also the angular velocity.
    EXPECT_NEAR(motion.m_AngularVelocity.y, 2.0f * std::atan2(s, std::cos(half)), 5e-3f);
    EXPECT_EQ(motion.m_MotionX.q.x, 0.0f);
    // The keep rotation flag drops the turn altogether.
    turn.m_KeepOriginalOrientation = true;
    EXPECT_EQ(RootMotion(turn, 0.0f, 1.0f).m_AngularVelocity, float4());
}

TEST_F(VantorClipKernelTest, TransformsReadMissingChannelsAsZeroAndAMissingRotationAsIdentity)
{
    ClipMuscleConstant& walk = Walk();
    ClipCurveCache* cache = CreateClipCurveCache(*walk.m_Clip, 1, heap);
    const xform motion = SampleMotionX(walk, *cache, 0.5f);
    // The time given to SampleMotionX is in seconds, unlike the fractions in the evaluation input:
    // 3 * 0.5 is 1.5.
    EXPECT_EQ(motion.t, float4(1.5f, 0.0f, 0.0f, 0.0f));
    ExpectKernelNear(motion.q, kIdentityQuaternion, 1e-6f);
    EXPECT_EQ(motion.s, float4(1.0f, 1.0f, 1.0f, 1.0f));
    EXPECT_EQ(MotionStopX(walk).t.x, 6.0f);
    ExpectKernelNear(MotionStartX(walk).q, kIdentityQuaternion, 1e-6f);
    ExpectIdentityX(RootStartX(walk));
    ExpectIdentityX(SampleGoalX(walk, *cache, kRightHandGoal, 0.5f));

    // The previous transforms of a human clip come from the previous time (0.25 of 2 s).
    ClipEvaluationInput input;
    // The current time would give 1 s and an x of 3, so the 1.5 expected below can only come from
    // the previous time, 0.25 * 2 s = 0.5 s.
    input.m_Time = 0.5f;
    input.m_PreviousTime = 0.25f;
    MotionOutput out;
    SampleHumanPreviousX(walk, input, out, *cache);
    EXPECT_FLOAT_EQ(out.m_PrevMotionX.t.x, 1.5f);
    ExpectIdentityX(out.m_PrevRootX);
    ExpectIdentityX(out.m_PrevLeftFootX);
    DestroyClipCurveCache(cache, heap);
}

TEST_F(VantorClipKernelTest, HumanPosesTakeEachChannelFromItsCurve)
{
    TestClipCurves curves;
    // Each constant equals the start of the delta with the same index, and the stops are all 0.
    // Both passes can then share one set of expectations, and reading a stop by mistake would show
    // up as 0.
    curves.constants = {2.0f, 0.5f, 0.25f, 0.75f, -1.0f, 4.0f, 3.0f};
    // Skips goal 0's channels, then three translation and three rotation channels, to land on the
    // w of goal 1's rotation.
    const uint32_t goalOneQW = kFirstGoalChannel + kChannelsPerTransform + 6;
    ClipMuscleConstant& constant = *MakeClipConstant(
        curves,
        {{2.0f, 0.0f}, {0.5f, 0.0f}, {0.25f, 0.0f}, {0.75f, 0.0f}, {-1.0f, 0.0f}, {4.0f, 0.0f}, {3.0f, 0.0f}},
        {{kRootChannel + 1, 0},
         {kFirstMuscleChannel + 5, 1},
         {kFirstLeftFingerChannel + 3, 2},
         {kFirstRightFingerChannel, 3},
         {goalOneQW, 4},
         {kFirstTDoFChannel + 3 * 2 + 2, 5},
         {kFirstGoalChannel, 6}},
        chain);
    HumanPose pose;
    // These values are set beforehand to tell apart what the conversion overwrites and what it
    // leaves: the scale and weight must survive, while the 9 in a muscle channel without a curve
    // must become 0.
    pose.m_GoalArray[0].m_X.s = {2.0f, 2.0f, 2.0f, 1.0f};
    pose.m_GoalArray[0].m_WeightT = 0.5f;
    pose.m_DoFArray[0] = 9.0f;
    const float values[] = {2.0f, 0.5f, 0.25f, 0.75f, -1.0f, 4.0f, 3.0f};
    for (int pass = 0; pass < 2; ++pass)
    {
        if (pass == 0)
            ClipValuesToHumanPose(constant, values, pose);
        else
            ClipStartValuesToHumanPose(constant, constant.m_ValueArrayDelta.Get(), pose);
        EXPECT_EQ(pose.m_RootX.t, float4(0.0f, 2.0f, 0.0f, 0.0f));
        ExpectKernelNear(pose.m_RootX.q, kIdentityQuaternion, 1e-6f);
        EXPECT_EQ(pose.m_DoFArray[5], 0.5f);
        EXPECT_EQ(pose.m_DoFArray[0], 0.0f);
        EXPECT_EQ(pose.m_LeftHandPose.m_DoFArray[3], 0.25f);
        EXPECT_EQ(pose.m_RightHandPose.m_DoFArray[0], 0.75f);
        // Goal 1's rotation w of -1 normalises to (0, 0, 0, -1).
        ExpectKernelNear(pose.m_GoalArray[1].m_X.q, {0.0f, 0.0f, 0.0f, -1.0f}, 1e-6f);
        // Each entry takes three channels, so 3 * 2 + 2 is the z of entry 2.
        EXPECT_EQ(pose.m_TDoFArray[2], float4(0.0f, 0.0f, 4.0f, 0.0f));
        EXPECT_EQ(pose.m_GoalArray[0].m_X.t, float4(3.0f, 0.0f, 0.0f, 0.0f));
        // A goal's scale and weights stay as they were.
        EXPECT_EQ(pose.m_GoalArray[0].m_X.s, float4(2.0f, 2.0f, 2.0f, 1.0f));
        EXPECT_EQ(pose.m_GoalArray[0].m_WeightT, 0.5f);
    }
}

TEST_F(VantorClipKernelTest, RootTransformsBecomeMotionByOffsetLevelAndTheStart)
{
    ClipMuscleConstant& constant = Walk();
    constant.m_OrientationOffsetY = 90.0f;
    constant.m_Level = 0.5f;
    // The start is turned by 30 degrees and the root not at all, so each from-start flag leaves a
    // visible difference.
    const xform start{{1.0f, 1.0f, 1.0f, 0.0f}, TurnAboutY(0.5235988f), {1.0f, 1.0f, 1.0f, 1.0f}};
    const xform root{{3.0f, 2.0f, 1.0f, 0.0f}, kIdentityQuaternion, {1.0f, 1.0f, 1.0f, 1.0f}};

    xform plain = ConvertRootToMotionX(constant, root, start);
    // Without the from-start flags the level is added to the height, 2 + 0.5 = 2.5, and the offset
    // turns only the orientation, leaving x and z alone.
    ExpectKernelNear(plain.t, {3.0f, 2.5f, 1.0f, 0.0f});
    ExpectKernelNear(plain.q, TurnAboutY(1.5707964f), 1e-3f);
    // 270 degrees wraps to -90.
    constant.m_OrientationOffsetY = 270.0f;
    // The half angle of 270 degrees would give the same rotation with all signs reversed, so this
    // also fixes the sign of the result.
    ExpectKernelNear(ConvertRootToMotionX(constant, root, start).q, TurnAboutY(-1.5707964f), 1e-3f);

    constant.m_OrientationOffsetY = 90.0f;
    constant.m_OrientationFromStart = true;
    constant.m_HeightFromStart = true;
    constant.m_PositionXZFromStart = true;
    const xform fromStart = ConvertRootToMotionX(constant, root, start);
    // The start's position is taken off before the level is added: x is 3 - 1, y is 2 - 1 + 0.5
    // and z is 1 - 1. The rotation is the offset less the start's turn, 90 - 30 = 60 degrees.
    ExpectKernelNear(fromStart.t, {2.0f, 1.5f, 0.0f, 0.0f});
    ExpectKernelNear(fromStart.q, TurnAboutY(1.0471976f), 1e-3f);

    // The keep flags take the converted start's rotation and height.
    constant.m_KeepOriginalOrientation = true;
    constant.m_KeepOriginalPositionY = true;
    // The start converted by the same flags turns by 30 - 30 + 90 = 90 degrees and has the height
    // 1 - 1 + 0.5 = 0.5. No keep flag is set for x and z, so x still follows the root.
    const xform kept = ConvertRootToMotionX(constant, root, start);
    ExpectKernelNear(kept.q, TurnAboutY(1.5707964f), 1e-3f);
    EXPECT_NEAR(kept.t.y, 0.5f, 1e-5f);
    EXPECT_NEAR(kept.t.x, 2.0f, 1e-5f);
}
} // namespace
