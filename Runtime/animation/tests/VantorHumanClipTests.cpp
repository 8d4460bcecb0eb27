// The evaluation of human clips: time mapping, target matching, loop blending, the root-motion delta across
// loop wraps, mirroring and the feet's speeds; and the motion of clips without motion curves derived from
// their root transforms.
#include "VantorClipTestSupport.h"
#include "VantorHumanTestSupport.h"

#include "Runtime/animation/vantor/clips/ClipKernels.h"
#include "Runtime/animation/vantor/clips/HumanClipEvaluation.h"
#include "Runtime/animation/vantor/math/XformMath.h"
#include "Runtime/animation/vantor/memory/ChainedAllocator.h"
#include "Runtime/animation/vantor/memory/VantorAllocator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <tuple>
#include <utility>
#include <vector>

namespace
{
using namespace vantor;

constexpr float kOneDegree = 0.017453292f;

float4 YawRotation(float radians)
{
    return AxisRotation(0, 1, 0, radians);
}

// A channel's curve running linearly from its start value to its stop value over the clip, with the start
// and stop values the clip's deltas report (stopDelta, when given, in place of the stop value).
struct LinearChannel
{
    uint32_t channel;
    float start;
    float stop;
    float stopDelta = std::nanf("");
};

class VantorHumanClipTest : public ::testing::Test
{
protected:
    // A clip of 2 s whose channels are dense curves over two frames.
    ClipMuscleConstant& Clip(const std::vector<LinearChannel>& channels, bool loop)
    {
        TestClipCurves curves;
        curves.denseCount = static_cast<uint32_t>(channels.size());
        curves.frameCount = 2;
        curves.sampleRate = 0.5f;
        std::vector<ValueDelta> deltas;
        std::vector<std::pair<uint32_t, int32_t>> indices;
        for (const LinearChannel& c : channels)
            curves.samples.push_back(c.start);
        for (const LinearChannel& c : channels)
        {
            curves.samples.push_back(c.stop);
            deltas.push_back({c.start, std::isnan(c.stopDelta) ? c.stop : c.stopDelta});
            indices.push_back({c.channel, static_cast<int32_t>(indices.size())});
        }
        ClipMuscleConstant& constant = *MakeClipConstant(curves, deltas, indices, chain);
        constant.m_StopTime = 2.0f;
        constant.m_LoopTime = loop;
        return constant;
    }

    // The motion moving along x from 0 to 2, goal 0 at x 0.3 and goal 1 at x 0.7.
    ClipMuscleConstant& Walk(bool loop, float stopDelta = std::nanf(""))
    {
        return Clip({{kMotionChannel, 0.0f, 2.0f, stopDelta},
                     {kFirstGoalChannel, 0.3f, 0.3f},
                     {kFirstGoalChannel + kChannelsPerTransform, 0.7f, 0.7f}},
                    loop);
    }

    // As the clip playable runs it: the previous transforms, every curve sampled at the current time, then
    // the evaluation.
    void Evaluate(const ClipMuscleConstant& constant, const ClipEvaluationInput& input)
    {
        ClipCurveCache* cache = CreateClipCurveCache(*constant.m_Clip, GetClipCurveCount(constant), heap);
        ClipCurveOutput* values = CreateClipCurveOutput(*constant.m_Clip, heap);
        SampleHumanPreviousX(constant, input, motion, *cache);
        if (presetFeet)
        {
            motion.m_PrevLeftFootX = leftFoot;
            motion.m_PrevRightFootX = rightFoot;
        }
        SampleAllCurves(*constant.m_Clip, *cache, MapCurrentClipTime(constant, input).m_Time, *values);
        previousMotion = motion.m_PrevMotionX;
        EvaluateHumanClip(constant, input, values->m_Values, motion, pose, *cache);
        DestroyClipCurveOutput(values, heap);
        DestroyClipCurveCache(cache, heap);
    }

    static ClipEvaluationInput Input(float previous, float current, float speed = 1.0f)
    {
        ClipEvaluationInput input;
        input.m_PreviousTime = previous;
        input.m_Time = current;
        input.m_Speed = speed;
        input.m_TargetTime = 1.0f;
        return input;
    }

    memory::ChainedAllocator chain{4096};
    memory::VantorAllocator heap{kMemAnimation};
    MotionOutput motion;
    HumanPose pose;
    xform previousMotion;
    bool presetFeet = false;
    xform leftFoot;
    xform rightFoot;
};

TEST_F(VantorHumanClipTest, TimesMapToTheClipAndTheStepKeepsTheUnmappedTimes)
{
    // A clip that does not loop, past its end: both times at the stop, the step still 0.2 of the clip.
    const ClipMuscleConstant& walk = Walk(false);
    for (float speed : {1.0f, -2.0f})
    {
        Evaluate(walk, Input(1.2f, 1.4f, speed));
        EXPECT_NEAR(motion.m_MotionX.t.x, speed < 0.0f ? 0.0f : 2.0f, 1e-6f);
        EXPECT_NEAR(motion.m_DeltaTime, 0.2f * 2.0f / std::fabs(speed), 1e-6f);
        // dX = inverse(Mp) M1: both at the same end, no motion.
        EXPECT_EQ(motion.m_Velocity, float4());
    }
    // Played backwards, 0.25 samples 75 % of the clip.
    Evaluate(walk, Input(0.0f, 0.25f, -1.0f));
    EXPECT_NEAR(motion.m_MotionX.t.x, 1.5f, 1e-5f);
    EXPECT_NEAR(motion.m_DeltaTime, 0.5f, 1e-6f);
    // From 1.0 back to 1.5: moved -0.5 over 0.5 s.
    EXPECT_NEAR(motion.m_Velocity.x, -1.0f, 1e-5f);
}

TEST_F(VantorHumanClipTest, TheTargetAtTheStopUsesTheStopTransformsAndJustBeforeItTheCurves)
{
    // The motion's stop value reads 5 in the deltas but 2 in its curve.
    const ClipMuscleConstant& walk = Walk(false, 5.0f);
    ClipEvaluationInput input = Input(0.25f, 0.5f);
    Evaluate(walk, input);
    EXPECT_NEAR(motion.m_TargetX.t.x, 5.0f - 1.0f, 1e-5f);
    input.m_TargetTime = 0.999f;
    Evaluate(walk, input);
    EXPECT_NEAR(motion.m_TargetX.t.x, 2.0f * 0.999f - 1.0f, 1e-4f);
    EXPECT_EQ(motion.m_TargetX.s, float4(1, 1, 1, 1));

    // Index 1 adds the root relative to the target motion (no root curves: the root at the stop is the
    // reference transform less the delta pose's root).
    ClipMuscleConstant& offsetRoot = Walk(false);
    offsetRoot.m_FirstReferenceX.t = float4(0, 1, 0, 0);
    offsetRoot.m_DeltaPose.m_RootX.t = float4(0, 0, -0.5f, 0);
    input.m_TargetTime = 1.0f;
    input.m_TargetIndex = 1;
    Evaluate(offsetRoot, input);
    ExpectFloat4Near(motion.m_TargetX.t, {2.0f - 1.0f - 2.0f, 1.0f, 0.5f, 0.0f}, 1e-5f);
}

TEST_F(VantorHumanClipTest, AGoalTargetSamplesTheGoalAndMirroredTheOtherSide)
{
    const ClipMuscleConstant& walk = Clip({{kMotionChannel, 0.0f, 0.0f},
                                           {kFirstGoalChannel, 0.3f, 0.3f},
                                           {kFirstGoalChannel + kChannelsPerTransform, 0.7f, 0.7f}},
                                          false);
    ClipEvaluationInput input = Input(0.25f, 0.5f);
    input.m_TargetIndex = 3;
    for (float targetTime : {0.5f, 1.0f})
    {
        input.m_TargetTime = targetTime;
        input.m_Mirror = false;
        Evaluate(walk, input);
        ExpectFloat4Near(motion.m_TargetX.t, {0.7f, 0, 0, 0}, 1e-5f);
        ExpectSameRotation(motion.m_TargetX.q, kIdentityQuaternion, 1e-5f);
        // Mirrored, index 3 samples goal 0 (the left foot), reflected and turned with (0, 1, 0, 0).
        input.m_Mirror = true;
        Evaluate(walk, input);
        ExpectFloat4Near(motion.m_TargetX.t, {-0.3f, 0, 0, 0}, 1e-5f);
        ExpectSameRotation(motion.m_TargetX.q, {0, 1, 0, 0}, 1e-5f);
    }
    // A hand goal mirrored turns with (0, 0, 1, 0).
    input.m_TargetIndex = 4;
    Evaluate(walk, input);
    ExpectSameRotation(motion.m_TargetX.q, {0, 0, 1, 0}, 1e-5f);
}

TEST_F(VantorHumanClipTest, LoopBlendingComposesTheWholeLoopsUpToTheTarget)
{
    ClipMuscleConstant& walk = Walk(true);
    walk.m_LoopBlend = true;
    struct Case
    {
        bool loopBlend;
        float targetTime;
        float targetX;
    };
    // At 0.9 the motion stands at 1.8; at 0.3 at 0.6, and each whole loop moves 2.
    const Case cases[] = {
        {true, 3.3f, 0.6f + 3 * 2.0f - 1.8f},
        {true, 0.3f, 0.6f - 1.8f},
        {false, 3.3f, 0.6f - 1.8f},
    };
    for (const Case& c : cases)
    {
        walk.m_LoopBlend = c.loopBlend;
        ClipEvaluationInput input = Input(0.8f, 0.9f);
        input.m_TargetTime = c.targetTime;
        Evaluate(walk, input);
        EXPECT_NEAR(motion.m_TargetX.t.x, c.targetX, 1e-4f) << c.loopBlend << " " << c.targetTime;
    }

    // The delta pose is added weakened by the time, and the root corrected so the end meets the start.
    walk.m_LoopBlend = true;
    walk.m_DeltaPose.m_DoFArray[7] = 0.5f;
    walk.m_DeltaPose.m_RootX.t = float4(0, 0, 1, 0);
    Evaluate(walk, Input(0.4f, 0.5f));
    EXPECT_NEAR(pose.m_DoFArray[7], 0.25f, 1e-6f);
    // The stop root is the reference less the delta's root, (0, 0, -1), so the correction is (2, 0, 1): the
    // root, moved by half the delta to (0, 0, 0.5), is -1 along x from the motion at 1.0, then corrected by
    // half the correction.
    ExpectFloat4Near(pose.m_RootX.t, {-1.0f + 1.0f, 0.0f, 0.5f + 0.5f, 0.0f}, 1e-4f);

    // The target root is corrected by the previous time's share of the correction (0.25 of it, not the
    // target time's 0.75): relative to the motion at 1.5 it lies at (-1.5, 0, 0) + (0.5, 0, 0.25), seen from
    // the current motion at 1.0. A goal target adds goal 0 (x 0.3) after that root.
    ClipEvaluationInput input = Input(0.25f, 0.5f);
    input.m_TargetTime = 0.75f;
    for (const auto& [index, x] : {std::pair{1, 0.5f - 1.0f}, std::pair{2, 0.5f - 1.0f + 0.3f}})
    {
        input.m_TargetIndex = index;
        Evaluate(walk, input);
        ExpectFloat4Near(motion.m_TargetX.t, {x, 0.0f, 0.25f, 0.0f}, 1e-4f);
    }
}

TEST_F(VantorHumanClipTest, TheDeltaCrossesLoopWrapsByTheTruncatedCycles)
{
    const ClipMuscleConstant& walk = Walk(true);
    // 0.95 to 1.05: one wrap, 0.1 to the stop and 0.1 from the start.
    Evaluate(walk, Input(0.95f, 1.05f));
    EXPECT_NEAR(motion.m_DeltaTime, 0.2f, 1e-5f);
    EXPECT_NEAR(motion.m_Velocity.x * motion.m_DeltaTime, 0.2f, 1e-4f);
    // 0.05 to -0.05: both integer parts are 0, so the delta is inverse(Mp) M1 with both times past a
    // negative current time's +1.
    Evaluate(walk, Input(0.05f, -0.05f));
    EXPECT_NEAR(motion.m_MotionX.t.x, 1.9f, 1e-4f);
    EXPECT_NEAR(motion.m_Velocity.x * motion.m_DeltaTime, 1.9f - previousMotion.t.x, 1e-4f);
    EXPECT_NEAR(motion.m_DeltaTime, -0.2f, 1e-5f);
}

TEST_F(VantorHumanClipTest, MirroringExchangesTheFeetAndTheSpeedsFollowTheGoals)
{
    // Goal 0 moves with the motion, so it travels at the motion's speed; goal 1 stands in the world.
    const ClipMuscleConstant& walk = Clip({{kMotionChannel, 0.0f, 2.0f},
                                           {kFirstGoalChannel, 0.0f, 2.0f},
                                           {kFirstGoalChannel + kChannelsPerTransform, 0.7f, 0.7f}},
                                          false);
    Evaluate(walk, Input(0.25f, 0.5f));
    EXPECT_NEAR(motion.m_LeftFootSpeedT, 1.0f, 1e-4f);
    EXPECT_NEAR(motion.m_RightFootSpeedT, 0.0f, 1e-5f);
    EXPECT_NEAR(motion.m_LeftFootSpeedQ, 0.0f, 1e-5f);
    // The previous feet relative to the previous motion (at 0.5).
    EXPECT_NEAR(motion.m_PrevLeftFootX.t.x, 0.0f, 1e-5f);
    EXPECT_NEAR(motion.m_PrevRightFootX.t.x, 0.2f, 1e-5f);

    // Goal 0 turning about y from none to a quarter turn over the clip turns by the difference of its angles
    // at the two times, over the 0.5 s step.
    const float s = std::sin(0.25f * 3.1415927f);
    const ClipMuscleConstant& turning = Clip(
        {{kMotionChannel, 0.0f, 0.0f}, {kFirstGoalChannel + 4, 0.0f, s}, {kFirstGoalChannel + 6, 1.0f, s}},
        false);
    auto angle = [s](float t) { return 2.0f * std::atan(s * t / (1.0f - t + s * t)); };
    Evaluate(turning, Input(0.25f, 0.5f));
    EXPECT_NEAR(motion.m_LeftFootSpeedQ, (angle(0.5f) - angle(0.25f)) / 0.5f, 1e-4f);
    EXPECT_NEAR(motion.m_LeftFootSpeedT, 0.0f, 1e-5f);
    EXPECT_NEAR(motion.m_RightFootSpeedQ, 0.0f, 1e-5f);

    // Mirrored: the left foot becomes the reflected right one, turned with (0, 1, 0, 0).
    presetFeet = true;
    leftFoot = xform{{0.1f, 0, 0, 0}, YawRotation(0.5f), {1, 1, 1, 1}};
    rightFoot = xform{{0.4f, 0.2f, 0, 0}, AxisRotation(1, 0, 0, 0.3f), {2, 2, 2, 1}};
    const ClipMuscleConstant& still = Clip({{kMotionChannel, 0.0f, 0.0f}}, false);
    ClipEvaluationInput input = Input(0.25f, 0.5f);
    input.m_Mirror = true;
    Evaluate(still, input);
    ExpectFloat4Near(motion.m_PrevLeftFootX.t, {-0.4f, 0.2f, 0, 0}, 1e-5f);
    const float4 reflected{rightFoot.q.x, -rightFoot.q.y, -rightFoot.q.z, rightFoot.q.w};
    ExpectSameRotation(motion.m_PrevLeftFootX.q,
                       NormalizeQuaternion(QuaternionMultiply(reflected, {0, 1, 0, 0})), 1e-5f);
    EXPECT_EQ(motion.m_PrevLeftFootX.s, float4(2, 2, 2, 1));
    ExpectFloat4Near(motion.m_PrevRightFootX.t, {-0.1f, 0, 0, 0}, 1e-5f);

    // A time step of 0, by equal times or a speed of 0, zeroes every foot speed.
    presetFeet = false;
    for (const ClipEvaluationInput& still : {Input(0.5f, 0.5f), Input(0.25f, 0.5f, 0.0f)})
    {
        motion.m_LeftFootSpeedT = motion.m_LeftFootSpeedQ = 1.0f;
        motion.m_RightFootSpeedT = motion.m_RightFootSpeedQ = 1.0f;
        Evaluate(walk, still);
        EXPECT_EQ(motion.m_DeltaTime, 0.0f);
        EXPECT_EQ(motion.m_Velocity, float4());
        EXPECT_EQ(motion.m_LeftFootSpeedT + motion.m_LeftFootSpeedQ, 0.0f);
        EXPECT_EQ(motion.m_RightFootSpeedT + motion.m_RightFootSpeedQ, 0.0f);
    }
}

class VantorRootDerivedMotionTest : public VantorHumanClipTest
{
protected:
    RootDerivedMotion Derive(const ClipMuscleConstant& constant, bool targetAtStop = false)
    {
        const xform stop =
            ComposeXform(constant.m_FirstReferenceX, InverseXform(constant.m_DeltaPose.m_RootX));
        return DeriveMotionFromRoots(constant, stop, motion, pose, targetRoot, targetLeft, targetRight,
                                     targetAtStop);
    }

    static std::vector<xform> All(const RootDerivedMotion& m)
    {
        return {m.m_Start, m.m_Stop, m.m_Previous, m.m_Current, m.m_Target};
    }

    ClipMuscleConstant constant;
    xform targetRoot;
    xform targetLeft;
    xform targetRight;
};

TEST_F(VantorRootDerivedMotionTest, OnlyTheTurnAboutTheVerticalAxisAndTheOffsetRemain)
{
    const float4 turn = YawRotation(30 * kOneDegree);
    const float4 tilt = AxisRotation(1, 0, 0, 40 * kOneDegree);
    for (const float4& q : {QuaternionMultiply(turn, tilt), QuaternionMultiply(tilt, turn)})
    {
        pose.m_RootX = xform{{1, 2, 3, 0}, q, {1, 1, 1, 1}};
        const RootDerivedMotion derived = Derive(constant);
        ExpectSameRotation(derived.m_Current.q, turn, 1e-5f);
        EXPECT_EQ(derived.m_Current.t, float4(1, 2, 3, 0));
    }
    // An offset of 30 turns every motion by 30 degrees; 390 the same.
    pose.m_RootX = xform();
    motion.m_PrevRootX.q = YawRotation(10 * kOneDegree);
    for (float offset : {30.0f, 390.0f})
    {
        constant.m_OrientationOffsetY = offset;
        const RootDerivedMotion derived = Derive(constant);
        ExpectSameRotation(derived.m_Current.q, turn, 1e-3f);
        ExpectSameRotation(derived.m_Start.q, turn, 1e-3f);
        ExpectSameRotation(derived.m_Previous.q, YawRotation(40 * kOneDegree), 1e-3f);
    }
}

TEST_F(VantorRootDerivedMotionTest, HeightAndGroundPositionComeFromTheStartWhenAsked)
{
    constant.m_FirstReferenceX.t = float4(0.5f, 1.0f, -0.25f, 0);
    pose.m_RootX.t = float4(2, 1.5f, 1, 0);
    motion.m_PrevRootX.t = float4(1, 0.75f, 0, 0);
    constant.m_HeightFromStart = true;
    constant.m_Level = 0.25f;
    RootDerivedMotion derived = Derive(constant);
    EXPECT_EQ(derived.m_Start.t.y, 0.25f);
    EXPECT_FLOAT_EQ(derived.m_Current.t.y, 1.5f - 1.0f + 0.25f);
    EXPECT_FLOAT_EQ(derived.m_Previous.t.y, 0.75f - 1.0f + 0.25f);

    constant.m_HeightFromStart = false;
    constant.m_PositionXZFromStart = true;
    derived = Derive(constant);
    EXPECT_EQ(derived.m_Start.t.x, 0.0f);
    EXPECT_EQ(derived.m_Start.t.z, 0.0f);
    EXPECT_FLOAT_EQ(derived.m_Current.t.x, 1.5f);
    EXPECT_FLOAT_EQ(derived.m_Current.t.z, 1.25f);
}

TEST_F(VantorRootDerivedMotionTest, TheLowestPointTakesTheFeetAndTheTargetItsHigherFoot)
{
    constant.m_HeightFromFeet = true;
    constant.m_FirstReferenceX.t = float4(0, 1, 0, 0);
    constant.m_SecondReferenceX.t = float4(0.1f, -0.9f, 0, 0);
    constant.m_ThirdReferenceX.t = float4(-0.1f, -0.5f, 0, 0);
    pose.m_RootX.t = float4(0, 1, 0, 0);
    pose.m_GoalArray[1].m_X.t = float4(0, -0.25f, 0, 0);
    targetRoot.t = float4(0, 1, 0, 0);
    targetLeft.t = float4(0, -0.9f, 0, 0);
    targetRight.t = float4(0, -0.5f, 0, 0);
    const RootDerivedMotion derived = Derive(constant);
    EXPECT_NEAR(derived.m_Start.t.y, 1.0f - 0.9f, 1e-6f);
    EXPECT_NEAR(derived.m_Current.t.y, 1.0f - 0.25f, 1e-6f);
    EXPECT_NEAR(derived.m_Target.t.y, 1.0f - 0.5f, 1e-6f);
    // At the stop both target feet are the stop's left foot (the second reference less goal 0's delta).
    constant.m_DeltaPose.m_GoalArray[0].m_X.t = float4(0, 0.2f, 0, 0);
    constant.m_DeltaPose.m_GoalArray[1].m_X.t = float4(0, -5.0f, 0, 0);
    const RootDerivedMotion atStop = Derive(constant, true);
    EXPECT_NEAR(atStop.m_Target.t.y, 1.0f - 1.1f, 1e-6f);
    EXPECT_NEAR(atStop.m_Stop.t.y, 1.0f - 1.1f, 1e-6f);
}

TEST_F(VantorRootDerivedMotionTest, KeepFlagsHoldTheStartAndTheDeltaAndSetThePivotFactor)
{
    // A clip without motion curves whose root turns a quarter about y and moves along x over the clip.
    const float s = std::sin(0.25f * 3.1415927f);
    ClipMuscleConstant& turn = Clip({{kRootChannel, 0.0f, 2.0f},
                                     {kRootChannel + 1, 1.0f, 1.0f},
                                     {kRootChannel + 4, 0.0f, s},
                                     {kRootChannel + 6, 1.0f, s}},
                                    false);
    turn.m_FirstReferenceX.t = float4(0, 1, 0, 0);
    Evaluate(turn, Input(0.0f, 1.0f));
    EXPECT_EQ(motion.m_PivotWeight, 1.0f);
    EXPECT_GT(motion.m_AngularVelocity.y, 0.5f);
    EXPECT_NEAR(motion.m_Velocity.x, 1.0f, 1e-4f);

    turn.m_KeepOriginalOrientation = true;
    turn.m_KeepOriginalPositionXZ = true;
    Evaluate(turn, Input(0.0f, 1.0f));
    EXPECT_EQ(motion.m_PivotWeight, 0.0f);
    EXPECT_EQ(motion.m_AngularVelocity, float4());
    EXPECT_EQ(motion.m_Velocity, float4());
    ExpectSameRotation(motion.m_MotionX.q, kIdentityQuaternion, 1e-6f);
    pose.m_RootX = xform{{1, 1, 1, 0}, YawRotation(1.0f), {1, 1, 1, 1}};
    motion.m_PrevRootX.q = YawRotation(-0.5f);
    for (const xform& x : All(Derive(turn)))
        ExpectSameRotation(x.q, kIdentityQuaternion, 1e-6f);
}
} // namespace
