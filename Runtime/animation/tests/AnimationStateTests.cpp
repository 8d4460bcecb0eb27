// Legacy state time: wrap modes, clip ranges, fades, the automatic stop and the curve slots.
#include "AnimationTestFixture.h"

#include "Runtime/objects/gameobject/DestroyObject.h"
#include "Runtime/testsupport/ReportCapture.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>

namespace
{
// A time, the wrap mode applied to it, and the time expected back within a range of 0 to 1.
struct WrapCase
{
    int32_t mode;
    float time;
    float wrapped;
};

TEST(WrapTimeTest, MapsTimesIntoTheUnitRangeByMode)
{
    const ClipTimeRange unit{0.0f, 1.0f};
    // Ping-pong runs back on odd passes: 1.25 becomes 2 - 1.25 = 0.75, and 2.25 is going forward
    // again at 0.25. Looping lifts negative times into the range, -0.25 to 0.75, and treats the
    // end as the start, so 1.0 becomes 0. Once and clamp-forever hold the nearer end. The default
    // mode and the unknown mode 3 return the time unchanged.
    const WrapCase cases[] = {
        {kWrapModePingPong, 1.25f, 0.75f},    {kWrapModePingPong, 2.25f, 0.25f},
        {kWrapModePingPong, 0.5f, 0.5f},      {kWrapModeLoop, 2.5f, 0.5f},
        {kWrapModeLoop, -0.25f, 0.75f},       {kWrapModeLoop, 1.0f, 0.0f},
        {kWrapModeOnce, 3.0f, 1.0f},          {kWrapModeOnce, -2.0f, 0.0f},
        {kWrapModeClampForever, -1.0f, 0.0f}, {kWrapModeClampForever, 7.0f, 1.0f},
        {kWrapModeDefault, 3.0f, 3.0f},       {3, 3.0f, 3.0f},
    };
    for (const WrapCase& c : cases)
        EXPECT_FLOAT_EQ(WrapTime(unit, c.mode, c.time), c.wrapped) << "mode " << c.mode << " at " << c.time;
    // A range without length holds its start instead of dividing by zero.
    EXPECT_EQ(WrapTime(ClipTimeRange{2.0f, 2.0f}, kWrapModeLoop, 5.0f), 2.0f);
    EXPECT_EQ(WrapTime(ClipTimeRange{2.0f, 2.0f}, kWrapModePingPong, 5.0f), 2.0f);
}

using ClipRangeTest = LegacyAnimationTest;

TEST_F(ClipRangeTest, SpansCurvesObjectKeysAndEventsAndIsUnitWithoutThem)
{
    auto* empty = Produce<AnimationClip>();
    EXPECT_EQ(empty->GetRange().start, 0.0f);
    // A clip with no content gets the length 1, so times can still be wrapped in it.
    EXPECT_EQ(empty->GetRange().end, 1.0f);

    auto* clip = Produce<AnimationClip>();
    // At 10 samples a second one sample lasts 0.1 s, so the object key at 2.0 ends at 2.1, beyond
    // the last position key at 1.5.
    clip->SetSampleRate(10.0f);
    Vector3Curve position;
    position.curve.AddKey(KeyframeTpl<Vector3f>(0.5f, Vector3f(0.0f, 0.0f, 0.0f)));
    position.curve.AddKey(KeyframeTpl<Vector3f>(1.5f, Vector3f(1.0f, 0.0f, 0.0f)));
    clip->GetPositionCurves().push_back(position);
    PPtrCurve references;
    references.curve.push_back(PPtrKeyframe{2.0f, PPtr<Object>()});
    clip->GetPPtrCurves().push_back(references);
    // An event ahead of the first key moves the start, even below zero. The length is then 2.1 -
    // (-0.25) = 2.35.
    clip->SetEvents({MakeEvent(-0.25f, "Early")});
    EXPECT_FLOAT_EQ(clip->GetRange().start, -0.25f);
    // The object key lasts one sample.
    EXPECT_FLOAT_EQ(clip->GetRange().end, 2.1f);
    EXPECT_FLOAT_EQ(clip->GetLength(), 2.35f);
}

class StateTimeTest : public LegacyAnimationTest
{
protected:
    // A state over a clip of the length, started at engine time 0.
    AnimationState& MakeState(float length, int32_t mode)
    {
        // Each call initialises the one m_State again, so a reference from an earlier call sees
        // the new state. The last argument is the engine time the state starts at.
        m_State.InitState("state", MakeLegacyClip("clip", length), mode, false, 0.0);
        return m_State;
    }
    AnimationState m_State;
};

TEST_F(StateTimeTest, InitStateTakesTheClipsRangeAndStartsRewound)
{
    AnimationState& state = MakeState(2.0f, kWrapModeOnce);
    EXPECT_EQ(state.GetRange().start, 0.0f);
    EXPECT_EQ(state.GetRange().end, 2.0f);
    // Played once and forwards from time 0, the state stops at the end of its 2 s range.
    EXPECT_EQ(state.GetStopTime(), 2.0);
    EXPECT_EQ(state.GetEventCursor(), AnimationState::kCursorNeedsSeek);
    EXPECT_EQ(state.GetPendingChanges(), AnimationState::kRebindNeeded | AnimationState::kResortNeeded);
    EXPECT_EQ(state.GetEventIndex(), -1);
    // A looping state has no stop time, and infinity expresses that; its sign follows the
    // direction of play, so the time can be compared the same way forwards and backwards. Played
    // once in reverse, the state stops at the start of its range, at 0.
    state.SetWrapMode(kWrapModeLoop);
    EXPECT_EQ(state.GetStopTime(), std::numeric_limits<double>::infinity());
    state.SetSpeed(-1.0f);
    EXPECT_EQ(state.GetStopTime(), -std::numeric_limits<double>::infinity());
    state.SetWrapMode(kWrapModeOnce);
    EXPECT_EQ(state.GetStopTime(), 0.0);
}

TEST_F(StateTimeTest, AStatePlayedOnceWithoutFadeOutWeighsNothingAndStopsTheUpdateItPassesItsEnd)
{
    AnimationState& state = MakeState(1.0f, kWrapModeOnce);
    state.SetFlag(AnimationState::kEnabled, true);
    state.SetWeight(false, 1.0f);
    // UpdateState takes the engine time, not a step, and returns true in the update in which the
    // state stops.
    EXPECT_FALSE(state.UpdateState(0.75, nullptr));
    EXPECT_FLOAT_EQ(state.GetWrappedTime(), 0.75f);
    EXPECT_EQ(state.GetWeight(), 1.0f);
    EXPECT_TRUE(state.UpdateState(1.25, nullptr));
    EXPECT_EQ(state.GetWeight(), 0.0f);
    EXPECT_FALSE(state.IsEnabled());
    // Rewound, with the time it stopped at kept for its last sample.
    EXPECT_EQ(state.GetTime(), 0.0);
    // The saved time is the end of the range, not the 1.25 the update reached, so the last sample
    // shows the clip's final pose.
    EXPECT_FLOAT_EQ(state.GetSavedTime(), 1.0f);
}

TEST_F(StateTimeTest, AFadeOutLengthFadesTheWeightBeforeTheEnd)
{
    AnimationState& state = MakeState(1.0f, kWrapModeOnce);
    state.SetFlag(AnimationState::kEnabled, true);
    state.SetWeight(false, 1.0f);
    // The fade-out starts at 1.0 - 0.5 = 0.5, so the update at 0.25 still has full weight. The
    // state then stops at 0.75, before its clip ends, because its weight has reached 0.
    state.SetFadeOutLength(0.5f);
    EXPECT_FALSE(state.UpdateState(0.25, nullptr));
    EXPECT_EQ(state.GetWeight(), 1.0f);
    // 0.25 s into the fade-out, then the fade's own step of 0.5 s: the weight is gone and the state stops.
    EXPECT_TRUE(state.UpdateState(0.75, nullptr));
    EXPECT_EQ(state.GetWeight(), 0.0f);
}

// The speed is the signed change of weight per second that a fade from weight to target should
// get.
struct FadeCase
{
    float weight;
    float target;
    float length;
    float speed;
};

TEST_F(StateTimeTest, FadeSpeedsFollowTheLengthWithShortFadesInstant)
{
    // An ordinary fade has the speed (target - weight) / length: (1 - 0) / 2 = 0.5 and (0 - 1) /
    // 0.5 = -2. For an instant fade the difference is multiplied by 100000 instead, so 0.5 down to
    // 0 gives -50000.
    const FadeCase cases[] = {
        {0.0f, 1.0f, 2.0f, 0.5f},
        {1.0f, 0.0f, 0.5f, -2.0f},
        // 0.001 s is no fade.
        {0.0f, 1.0f, 0.001f, 100000.0f},
        {0.5f, 0.0f, 0.0f, -50000.0f},
        // A fade to the weight it has would never move: it is instant.
        {0.25f, 0.25f, 1.0f, 100000.0f},
    };
    for (const FadeCase& c : cases)
    {
        AnimationState& state = MakeState(1.0f, kWrapModeLoop);
        state.SetWeight(false, c.weight);
        // The first argument asks the state to stop when the fade is done, which sets
        // kStopWhenFaded.
        state.SetWeightTarget(true, c.target, c.length);
        EXPECT_FLOAT_EQ(state.GetFadeSpeed(), c.speed)
            << c.weight << " to " << c.target << " over " << c.length;
        // This holds for the fade to the present weight too, so a later update can still finish it
        // and stop the state.
        EXPECT_TRUE(state.IsFading());
        EXPECT_TRUE(state.HasFlag(AnimationState::kStopWhenFaded));
    }
}

TEST_F(StateTimeTest, AFasterFadeToTheSameTargetIsKept)
{
    AnimationState& state = MakeState(1.0f, kWrapModeLoop);
    state.SetWeight(false, 0.0f);
    state.SetWeightTarget(false, 1.0f, 0.25f);
    // The target differs from 1 by so little that it counts as the same. This fade alone would
    // have a speed of about 1, so the 1 / 0.25 = 4 from before is kept.
    state.SetWeightTarget(false, 1.00005f, 1.0f);
    EXPECT_FLOAT_EQ(state.GetFadeSpeed(), 4.0f);
    // Another target takes the new speed.
    state.SetWeightTarget(false, 0.5f, 1.0f);
    // No update has run, so the weight is still 0 and the new speed is (0.5 - 0) / 1 = 0.5.
    EXPECT_FLOAT_EQ(state.GetFadeSpeed(), 0.5f);
}

TEST_F(StateTimeTest, AFadeEndsAtItsTargetAndStopsOnlyWhenAskedTo)
{
    AnimationState& state = MakeState(10.0f, kWrapModeLoop);
    state.SetFlag(AnimationState::kEnabled, true);
    state.SetWeightTarget(false, 1.0f, 1.0f);
    EXPECT_FALSE(state.UpdateState(0.5, nullptr));
    EXPECT_FLOAT_EQ(state.GetWeight(), 0.5f);
    // One more second at speed 1 would carry the weight to 1.5; it stops at the target instead.
    // The state plays on, since this fade did not ask for a stop.
    EXPECT_FALSE(state.UpdateState(1.5, nullptr));
    EXPECT_EQ(state.GetWeight(), 1.0f);
    EXPECT_FALSE(state.IsFading());
    EXPECT_TRUE(state.IsEnabled());
    // With true the end of the fade stops the state: the weight falls at 2 per second and is gone
    // after half of the following 1 s step.
    state.SetWeightTarget(true, 0.0f, 0.5f);
    EXPECT_TRUE(state.UpdateState(2.5, nullptr));
    EXPECT_FALSE(state.IsEnabled());
}

TEST_F(StateTimeTest, AnUnknownWrapModeIsReportedAndAdvancesUnwrapped)
{
    AnimationState& state = MakeState(1.0f, 3);
    state.SetFlag(AnimationState::kEnabled, true);
    state.SetWeight(false, 1.0f);
    // The capture has to exist before the update that makes the report.
    ReportCapture reports;
    EXPECT_FALSE(state.UpdateState(2.5, nullptr));
    reports.ExpectReports({"Unknown wrapMode"});
    // The time runs past the clip's length of 1 without being wrapped, and the state does not
    // stop.
    EXPECT_FLOAT_EQ(state.GetWrappedTime(), 2.5f);
    EXPECT_DOUBLE_EQ(state.GetTime(), 2.5);
}

TEST_F(StateTimeTest, StoppingAnEnabledStateMarksItForRemovalOnlyWhenItsCreatorAsks)
{
    AnimationState& state = MakeState(1.0f, kWrapModeLoop);
    state.SetFlag(AnimationState::kEnabled, true);
    state.SetTime(0.5);
    state.Stop();
    EXPECT_FALSE(state.HasFlag(AnimationState::kMarkedForRemoval));
    EXPECT_EQ(state.GetTime(), 0.0);
    state.SetFlag(AnimationState::kRemoveWhenStopped, true);
    // The first Stop has already disabled the state, so this one finds nothing to stop and sets no
    // mark. Marking takes both the request and a state that is enabled when Stop is called.
    state.Stop();
    EXPECT_FALSE(state.HasFlag(AnimationState::kMarkedForRemoval));
    state.SetFlag(AnimationState::kEnabled, true);
    state.Stop();
    EXPECT_TRUE(state.HasFlag(AnimationState::kMarkedForRemoval));
}

TEST_F(StateTimeTest, TheStoppedSampleSwapsInTheSavedTimeAtAWeightJustAboveNothing)
{
    AnimationState& state = MakeState(1.0f, kWrapModeOnce);
    state.SetFlag(AnimationState::kEnabled, true);
    state.SetWeight(false, 1.0f);
    ASSERT_TRUE(state.UpdateState(2.0, nullptr));
    // Enables the stopped state for one last sample at the saved time, with a small weight in
    // place of 0. EndStoppedSample must follow to bring back the weight 0, the rewound time and
    // the disabled state.
    state.BeginStoppedSample();
    // The weight is compared bit for bit because the literal 0.0001001f rounds to another float,
    // as the next check shows. Writing the constant that way would change the weight.
    EXPECT_EQ(std::bit_cast<uint32_t>(state.GetWeight()), 0x38D1ECC8u);
    EXPECT_NE(state.GetWeight(), 0.0001001f);
    EXPECT_FLOAT_EQ(state.GetWrappedTime(), 1.0f);
    EXPECT_TRUE(state.IsEnabled());
    state.EndStoppedSample();
    EXPECT_EQ(state.GetWeight(), 0.0f);
    EXPECT_EQ(state.GetWrappedTime(), 0.0f);
    EXPECT_FALSE(state.IsEnabled());
}

TEST_F(StateTimeTest, CurveSlotsAreOwnedByTheirMakerAndSharedByCopies)
{
    AnimationState& owner = MakeState(1.0f, kWrapModeLoop);
    owner.AllocateCurves(3);
    ASSERT_NE(owner.GetCurves(), nullptr);
    EXPECT_EQ(owner.GetCurves()[2], nullptr);
    EXPECT_TRUE(owner.HasFlag(AnimationState::kOwnsCurves));
    {
        // The inner scope makes the copy's destructor run while the owner is still in use. Without
        // kOwnsCurves it must leave the slots alone; the owner frees them.
        AnimationState copy;
        copy.ShareCurves(owner);
        EXPECT_EQ(copy.GetCurves(), owner.GetCurves());
        EXPECT_FALSE(copy.HasFlag(AnimationState::kOwnsCurves));
    }
    // The copy went without freeing the shared slots.
    EXPECT_EQ(owner.GetCurves()[0], nullptr);
    owner.FreeCurves();
    EXPECT_EQ(owner.GetCurves(), nullptr);
}

TEST_F(StateTimeTest, MixingTransformsLimitTheStateToNamedTransformsAndTheirChildrenWhenRecursive)
{
    GameObject& root = MakeGameObject("Root");
    GameObject& arm = MakeGameObject("Arm", &root);
    GameObject& hand = MakeGameObject("Hand", &arm);
    AnimationState& state = MakeState(1.0f, kWrapModeLoop);
    // With no mixing transforms named, the state applies to every transform.
    EXPECT_TRUE(state.ShouldMixTransform(*hand.GetTransformComponent()));
    state.AddMixingTransform(*arm.GetTransformComponent(), false);
    EXPECT_TRUE(state.ShouldMixTransform(*arm.GetTransformComponent()));
    // The arm was added without its children, so the hand below it is left out until the root is
    // added recursively; that reaches the hand two levels down.
    EXPECT_FALSE(state.ShouldMixTransform(*hand.GetTransformComponent()));
    state.AddMixingTransform(*root.GetTransformComponent(), true);
    EXPECT_TRUE(state.ShouldMixTransform(*hand.GetTransformComponent()));
}

TEST_F(StateTimeTest, AClipReadAgainOrDestroyedReachesItsStates)
{
    AnimationState& state = MakeState(1.0f, kWrapModeOnce);
    AnimationClip* clip = state.GetClip();
    // Takes the marks that InitState left, so the check below sees just what the clip's change
    // adds: a rebind and no resort.
    state.TakePendingChanges();
    clip->GetFloatCurves()[0].curve.AddKey(Keyframe(3.0f, 0.0f));
    clip->SetEvents({MakeEvent(0.5f, "Step")});
    EXPECT_EQ(state.GetRange().end, 3.0f);
    EXPECT_TRUE(state.HasFlag(AnimationState::kClipHasEvents));
    EXPECT_EQ(state.GetPendingChanges(), AnimationState::kRebindNeeded);
    // The state must not keep a pointer to the destroyed clip: its clip becomes null and the flag
    // for the clip's events is cleared with it.
    DestroyObjectImmediate(clip, false);
    EXPECT_EQ(state.GetClip(), nullptr);
    EXPECT_FALSE(state.HasFlag(AnimationState::kClipHasEvents));
}
} // namespace
