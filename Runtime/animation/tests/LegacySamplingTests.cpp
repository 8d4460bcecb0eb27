// Sampling and blending of the legacy states into the bound targets: layer weights, rotations, wrap modes,
// additive states, rebinding and the per-binding path beyond 32 states.
#include "LegacyCurveTestFixture.h"

#include "Runtime/animation/sampling/LegacyAnimationSampler.h"
#include "Runtime/objects/gameobject/DestroyObject.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// A legacy clip whose position curve at the path runs straight from `from` at 0 to `to` at 1.
AnimationClip* MakePositionClip(const std::string& name, const Vector3f& from, const Vector3f& to,
                                const char* path = "")
{
    // The made clip comes with a float curve of its own, cleared here so that the position curve
    // is the only thing the clip animates.
    AnimationClip* clip = MakeLegacyClip(name.c_str(), 1.0f);
    clip->GetFloatCurves().clear();
    Vector3Curve curve;
    curve.path = path;
    // The keys lie one second apart, so the difference is also the slope per second; given as both
    // tangents it makes the curve a straight line. From 0 to 2, time 0.5 gives exactly 1, which
    // the expected values below rely on.
    const Vector3f slope = to - from;
    curve.curve.AddKey(KeyframeTpl<Vector3f>(0.0f, from, slope, slope));
    curve.curve.AddKey(KeyframeTpl<Vector3f>(1.0f, to, slope, slope));
    clip->GetPositionCurves().push_back(curve);
    // Called after the curves are changed through their references, since editing those lists does
    // not by itself tell the clip.
    clip->ClipWasModified();
    return clip;
}

// A legacy clip that holds one rotation on the root: both keys are equal, so the time of the
// sample does not matter.
AnimationClip* MakeRotationClip(const char* name, const Quaternionf& rotation)
{
    AnimationClip* clip = MakeLegacyClip(name, 1.0f);
    clip->GetFloatCurves().clear();
    QuaternionCurve curve;
    curve.curve.AddKey(KeyframeTpl<Quaternionf>(0.0f, rotation));
    curve.curve.AddKey(KeyframeTpl<Quaternionf>(1.0f, rotation));
    clip->GetRotationCurves().push_back(curve);
    clip->ClipWasModified();
    return clip;
}

// A legacy clip with one float curve, aimed at a field of the given class on the root. It reuses
// the curve that MakeLegacyClip puts in the clip, so that curve has to exist. Halfway between the
// keys the value is their mean: 0 to 4 gives 2 at time 0.5.
AnimationClip* MakeFloatClip(const char* name, int32_t classID, const char* attribute, float from, float to)
{
    AnimationClip* clip = MakeLegacyClip(name, 1.0f);
    FloatCurve& curve = clip->GetFloatCurves().front();
    curve.classID = classID;
    curve.attribute = attribute;
    curve.curve = AnimationCurve();
    curve.curve.AddKey(Keyframe(0.0f, from));
    curve.curve.AddKey(Keyframe(1.0f, to));
    clip->ClipWasModified();
    return clip;
}

// Common steps of the tests. The states have to be built with EnsureStatesBuilt before Weigh can
// find them by name; Sample then writes the blend into the transforms and fields, where the tests
// read it back.
class LegacySamplingTest : public LegacyCurveTest
{
protected:
    // Enables the state at the weight, layer and time, without a fade.
    static AnimationState& Weigh(Animation& animation, const std::string& name, float weight,
                                 int32_t layer = 0, double atTime = 0.0)
    {
        AnimationState* state = animation.FindStateByName(name.c_str());
        EXPECT_NE(state, nullptr) << name;
        state->SetEnabled(true);
        state->SetWeight(false, weight);
        state->SetLayer(layer);
        state->SetTime(atTime);
        return *state;
    }
    // One update of the component at the current engine time (no time passes for the states).
    static void Sample(Animation& animation)
    {
        // The clock moves only through AdvanceClock, so a state set to 0.5 by Weigh is sampled at
        // exactly 0.5.
        animation.UpdateLegacyAnimation(GetTimeManager().GetCurTime());
    }
    // Returns a reference to the live position, so read it after Sample, not before.
    static const Vector3f& PositionOf(Animation& animation)
    {
        return animation.GetGameObject()->GetTransformComponent()->GetLocalPosition();
    }
};

// A higher layer takes its weight first and the lower one gets what is left: 0.4 of x = 10 over a
// full layer at 0 gives 4, and with the layers swapped 0.6 * 10 = 6. Within a layer the weights
// are normalised, so 0.25 and 0.25 give 5 and not 2.5. A total of zero, or one as tiny as 0.00005,
// writes nothing.
TEST_F(LegacySamplingTest, LayersShareTheWeightFromTheTopAndALayerIsAveraged)
{
    struct Case
    {
        int32_t layerA;
        float weightA;
        int32_t layerB;
        float weightB;
        float expectedX;
    };
    // State "a" holds x = 10, state "b" x = 0.
    const Case cases[] = {
        {2, 0.4f, 1, 1.0f, 4.0f},     {1, 1.0f, 1, 1.0f, 5.0f},   {2, 1.0f, 1, 1.0f, 10.0f},
        {1, 1.0f, 2, 0.4f, 6.0f},     {0, 0.25f, 0, 0.25f, 5.0f}, {0, 0.0f, 0, 0.0f, 7.0f},
        {0, 0.00005f, 0, 0.0f, 7.0f},
    };
    for (const Case& test : cases)
    {
        Animation& animation = MakeAnimation(
            {MakePositionClip("a", {10, 0, 0}, {10, 0, 0}), MakePositionClip("b", {0, 0, 0}, {0, 0, 0})});
        animation.EnsureStatesBuilt();
        // 7 is a value none of the blends produces, so finding it afterwards proves that the
        // position was left alone.
        animation.GetGameObject()->GetTransformComponent()->SetLocalPosition({7, 7, 7});
        Weigh(animation, "a", test.weightA, test.layerA);
        Weigh(animation, "b", test.weightB, test.layerB);
        Sample(animation);
        EXPECT_NEAR(PositionOf(animation).x, test.expectedX, 1e-5f)
            << test.layerA << "/" << test.weightA << " over " << test.layerB << "/" << test.weightB;
    }
}

// The layer outranks the name: "a" would come last by name but leads from layer 2. The other three
// share a layer and run in descending order, with "ab" after "b" because the first byte decides.
TEST_F(LegacySamplingTest, StatesSortByHigherLayerThenByTheByteWiseGreaterName)
{
    // The byte 0xC3 is 195 unsigned but negative as a signed char. It has to sort before "b" (98),
    // which only an unsigned comparison gives.
    Animation& animation = MakeAnimation({MakePositionClip("a", {}, {}), MakePositionClip("ab", {}, {}),
                                          MakePositionClip("b", {}, {}), MakePositionClip("\xC3", {}, {})});
    animation.EnsureStatesBuilt();
    animation.FindStateByName("a")->SetLayer(2);
    // A copy of the list, so the sort does not reorder the component's own states.
    std::vector<AnimationState*> states = animation.GetStates();
    LegacyAnimationSampler::SortStatesByLayer(states);
    std::vector<std::string> names;
    for (const AnimationState* state : states)
        names.push_back(state->GetName().c_str());
    EXPECT_EQ(names, (std::vector<std::string>{"a", "\xC3", "b", "ab"}));
}

// q and -q are the same rotation, yet their plain weighted sum is zero. The blend has to flip one
// of them to the other's side before adding.
TEST_F(LegacySamplingTest, OppositeQuaternionsOfOneRotationBlendToThatRotation)
{
    const Quaternionf q = Normalize(Quaternionf(0.0f, 0.38268343f, 0.0f, 0.9238795f));
    Animation& animation = MakeAnimation(
        {MakeRotationClip("plus", q), MakeRotationClip("minus", Quaternionf(-q.x, -q.y, -q.z, -q.w))});
    animation.EnsureStatesBuilt();
    Weigh(animation, "plus", 1.0f);
    Weigh(animation, "minus", 1.0f);
    Sample(animation);
    const Quaternionf& result = animation.GetGameObject()->GetTransformComponent()->GetLocalRotation();
    // Compares components, not rotations, so the result must also have the sign of "plus"; -q
    // would fail here.
    EXPECT_NEAR(result.y, q.y, 1e-5f);
    EXPECT_NEAR(result.w, q.w, 1e-5f);
}

// The clip moves x from 0 to 1 in one second, so x reads out the clip time directly. At 1.25 a
// loop has wrapped to 0.25, while ping-pong is on its way back at 2 - 1.25 = 0.75; clamping holds
// the end at 1.
TEST_F(LegacySamplingTest, WrapModesPlaceTheSampleInTheClip)
{
    struct Case
    {
        int32_t wrapMode;
        double time;
        float expectedX;
    };
    const Case cases[] = {
        {kWrapModeLoop, 1.25, 0.25f},
        {kWrapModePingPong, 1.25, 0.75f},
        {kWrapModeClampForever, 3.0, 1.0f},
        {kWrapModeLoop, 0.5, 0.5f},
    };
    for (const Case& test : cases)
    {
        Animation& animation = MakeAnimation({MakePositionClip("move", {0, 0, 0}, {1, 0, 0})});
        animation.EnsureStatesBuilt();
        AnimationState& state = Weigh(animation, "move", 1.0f);
        state.SetWrapMode(test.wrapMode);
        state.SetTime(test.time);
        Sample(animation);
        EXPECT_NEAR(PositionOf(animation).x, test.expectedX, 1e-5f) << test.wrapMode << " at " << test.time;
    }
}

TEST_F(LegacySamplingTest, AStatePlayedOnceIsSampledAtItsEndThenNoLonger)
{
    Animation& animation = MakeAnimation({MakePositionClip("once", {0, 0, 0}, {1, 0, 0})});
    animation.EnsureStatesBuilt();
    animation.FindStateByName("once")->SetWrapMode(kWrapModeOnce);
    ASSERT_TRUE(animation.Play("once", Animation::kPlayStopSameLayer));
    AdvanceClock(0.5);
    Sample(animation);
    EXPECT_NEAR(PositionOf(animation).x, 0.5f, 1e-5f);
    // Takes the state to 1.5, past the clip's end at 1. This update must still write the end pose,
    // or the object would stop wherever the previous frame left it, here at 0.5.
    AdvanceClock(1.0);
    Sample(animation);
    EXPECT_NEAR(PositionOf(animation).x, 1.0f, 1e-5f) << "the last time, once";
    EXPECT_FALSE(animation.IsPlaying("once"));
    // Moved by hand so that any further write by the finished state would show.
    animation.GetGameObject()->GetTransformComponent()->SetLocalPosition({42, 0, 0});
    AdvanceClock(0.1);
    Sample(animation);
    EXPECT_EQ(PositionOf(animation).x, 42.0f);
}

// Additive states do not share the weight of the layer: averaged in as a normal state, "still"
// would pull the pose to (3, 3.5, 4).
TEST_F(LegacySamplingTest, AnAdditiveStateHoldingItsFirstKeyLeavesThePose)
{
    Animation& animation = MakeAnimation({MakePositionClip("base", {1, 2, 3}, {1, 2, 3}),
                                          MakePositionClip("still", {5, 5, 5}, {5, 5, 5}),
                                          MakePositionClip("lift", {0, 0, 0}, {0, 4, 0})});
    animation.EnsureStatesBuilt();
    Weigh(animation, "base", 1.0f);
    Weigh(animation, "still", 1.0f).SetBlendMode(1);
    Sample(animation);
    EXPECT_EQ(PositionOf(animation), Vector3f(1, 2, 3));
    // A moving additive state adds its difference from its first key, its weight clamped to 1.
    Weigh(animation, "lift", 3.0f, 0, 0.5).SetBlendMode(1);
    // Halfway, "lift" is 2 above its first key, so y is 2 + 2 = 4. With the weight of 3 unclamped
    // it would be 2 + 6 = 8.
    Sample(animation);
    EXPECT_NEAR(PositionOf(animation).y, 4.0f, 1e-5f);
}

// Runs the same blend on both sides of the limit, since 32 states fit a mask with one bit each and
// 33 do not. Both paths have to agree on the result.
TEST_F(LegacySamplingTest, BeyondThirtyTwoStatesEveryBindingIsBlendedOnItsOwn)
{
    for (int count : {32, 33})
    {
        std::vector<AnimationClip*> clips;
        for (int i = 0; i < count; ++i)
            clips.push_back(MakePositionClip("s" + std::to_string(i), {float(i), 0, 0}, {float(i), 0, 0}));
        Animation& animation = MakeAnimation({});
        for (AnimationClip* clip : clips)
            animation.AddClip(clip);
        animation.EnsureStatesBuilt();
        for (int i = 0; i < count; ++i)
            Weigh(animation, "s" + std::to_string(i), 1.0f);
        Sample(animation);
        // Equal weights on one layer give the mean of 0 to count - 1: 15.5 for 32 states and 16
        // for 33. A state dropped at the end would shift it.
        EXPECT_NEAR(PositionOf(animation).x, (count - 1) / 2.0f, 1e-4f) << count;
        if (count == 32)
        {
            EXPECT_EQ(animation.GetBindingData().activeStateCount, 32) << "the mask path";
        }
    }
}

TEST_F(LegacySamplingTest, ADestroyedAnimatedChildMakesTheNextSampleBindAgain)
{
    GameObject& root = MakeGameObject("Root");
    GameObject& child = MakeGameObject("Child", &root);
    AnimationClip* clip = MakePositionClip("both", {0, 0, 0}, {2, 0, 0});
    // Copied, not referenced: the new path must not change the root's curve, and push_back may
    // move the list's elements.
    Vector3Curve childCurve = clip->GetPositionCurves().front();
    childCurve.path = "Child";
    clip->GetPositionCurves().push_back(childCurve);
    clip->ClipWasModified();
    Animation& animation = MakeAnimation({clip}, &root);
    animation.EnsureStatesBuilt();
    Weigh(animation, "both", 1.0f, 0, 0.5);
    Sample(animation);
    EXPECT_NEAR(child.GetTransformComponent()->GetLocalPosition().x, 1.0f, 1e-5f);
    ASSERT_EQ(animation.GetBindingData().targets.size(), 2u);

    // While every target lives nothing binds again: slots emptied by hand stay empty.
    AnimationState& both = *animation.FindStateByName("both");
    // One slot per bound target, holding this state's curve for it. A null slot means the state
    // does not animate that target.
    void** slots = both.GetCurves();
    void* const kept[2] = {slots[0], slots[1]};
    slots[0] = slots[1] = nullptr;
    // With the slots empty the 9 survives the sample; a new binding would refill them and write x
    // = 1.
    root.GetTransformComponent()->SetLocalPosition({9, 0, 0});
    Sample(animation);
    EXPECT_EQ(PositionOf(animation).x, 9.0f);
    // Put back so that the rest of the test starts from the state's real curves.
    slots[0] = kept[0];
    slots[1] = kept[1];

    DestroyObjectImmediate(&child, false);
    // A new time gives x = 0.5, which differs from both the 9 set by hand and the earlier 1, so
    // the check below shows that the root is still animated after binding again.
    both.SetTime(0.25);
    Sample(animation);
    const std::vector<LegacyCurveTarget>& targets = animation.GetBindingData().targets;
    ASSERT_EQ(targets.size(), 2u);
    // The sum holds when one target is a position and the other has kind 0, whichever comes first.
    EXPECT_EQ(targets[0].kind + targets[1].kind, kLegacyCurvePosition) << "the child's key is unbound now";
    EXPECT_NEAR(PositionOf(animation).x, 0.5f, 1e-5f);
}

// Three copies of one curve aim at three fields of the probe. At 0.5 each yields 2, which the bool
// field takes as true.
TEST_F(LegacySamplingTest, FloatCurvesReachFieldsAndTheComponentIsNotifiedOnce)
{
    GameObject& gameObject = MakeGameObject("Probed");
    CurveTargetProbe& probe = AddProbe(gameObject);
    AnimationClip* clip = MakeFloatClip("fields", CurveTargetProbe::kClassID, "m_Speed", 0.0f, 4.0f);
    FloatCurve other = clip->GetFloatCurves().front();
    other.attribute = "m_Other";
    clip->GetFloatCurves().push_back(other);
    FloatCurve flag = clip->GetFloatCurves().front();
    flag.attribute = "m_Flag";
    clip->GetFloatCurves().push_back(flag);
    clip->ClipWasModified();
    Animation& animation = MakeAnimation({clip}, &gameObject);
    animation.EnsureStatesBuilt();
    Weigh(animation, "fields", 1.0f, 0, 0.5);
    // Taken just before the sample, because setting up the object may have notified the probe
    // already.
    const int32_t awakeBefore = probe.awakeCount;
    Sample(animation);
    EXPECT_EQ(probe.speed, 2.0f);
    EXPECT_EQ(probe.other, 2.0f);
    EXPECT_TRUE(probe.flag);
    EXPECT_EQ(probe.awakeCount - awakeBefore, 1) << "one notification for the run of records on the probe";
}
TEST_F(LegacySamplingTest, EachValueBlendsOnlyTheStatesThatAnimateItWhateverItsNeighbours)
{
    // "b" animates the root, a child and a field; "a" the root and another field of the same component. Bound
    // in that order, two positions animated by different states follow each other, and so do two fields.
    GameObject& root = MakeGameObject("Root");
    GameObject& child = MakeGameObject("Child", &root);
    CurveTargetProbe& probe = AddProbe(root);
    AnimationClip* a = MakeFloatClip("a", CurveTargetProbe::kClassID, "m_Speed", 0.0f, 4.0f);
    // Moves the position curves over from a helper clip, whose empty path means the root.
    // ClipWasModified has to follow, as MakeFloatClip called it before these curves were there.
    a->GetPositionCurves() = MakePositionClip("aPosition", {0, 0, 0}, {2, 0, 0})->GetPositionCurves();
    a->ClipWasModified();
    AnimationClip* b = MakeFloatClip("b", CurveTargetProbe::kClassID, "m_Other", 8.0f, 8.0f);
    b->GetPositionCurves() = MakePositionClip("bPosition", {4, 0, 0}, {4, 0, 0})->GetPositionCurves();
    b->GetPositionCurves().push_back(
        MakePositionClip("bChild", {1, 1, 1}, {1, 1, 1}, "Child")->GetPositionCurves()[0]);
    b->ClipWasModified();
    Animation& animation = MakeAnimation({b, a}, &root);
    animation.EnsureStatesBuilt();
    Weigh(animation, "a", 1.0f, 0, 0.5);
    Weigh(animation, "b", 1.0f, 0, 0.5);
    const int32_t awakeBefore = probe.awakeCount;
    Sample(animation);
    // "a" is at 1 and "b" at 4, so the root gets 2.5.
    EXPECT_NEAR(PositionOf(animation).x, 2.5f, 1e-5f) << "both states share the root";
    // Only "a" has a curve for this field, so its weight is normalised alone. Counting "b" as well
    // would halve the value to 1.
    EXPECT_EQ(probe.speed, 2.0f) << "a alone animates m_Speed, at its full weight";
    EXPECT_EQ(child.GetTransformComponent()->GetLocalPosition(), Vector3f(1, 1, 1)) << "b alone";
    EXPECT_EQ(probe.other, 8.0f);
    EXPECT_EQ(probe.awakeCount - awakeBefore, 1) << "the component's records, apart in the list, notify once";
}
} // namespace
