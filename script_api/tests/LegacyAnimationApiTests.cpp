// The script side of the legacy animation: Play and Blend with their short forms, the state enumerator, the
// state handles and their range check, the null-reference unwrap and AnimationCurve's keys.
#include "Runtime/Mono/ScriptingWrappers.h"
#include "Runtime/animation/clips/AnimationClip.h"
#include "Runtime/animation/component/Animation.h"
#include "Runtime/animation/startup/AnimationStartup.h"
#include "Runtime/objects/gameobject/DestroyObject.h"
#include "Runtime/player/time/TimeManager.h"
#include "Runtime/rendering/renderer/Renderer.h"
#include "Runtime/testsupport/ReportCapture.h"
#include "artifacts/generated/common/runtime/AnimationNatives.h"
#include "script_api/animation/LegacyAnimation.h"
#include "support/EngineObjectFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
namespace api = OxlenEngine;

// Sets up what a legacy Animation needs to run from script: the animation system, a time manager
// in its slot and the engine classes involved. The static helpers build clips and components, so a
// test only names the clips it wants.
class LegacyAnimationApiTest : public EngineObjectTest
{
protected:
    void SetUp() override
    {
        EngineObjectTest::SetUp();
        MakeAwakeManager();
        StartAnimation();
        // Reset gives the time manager its starting values before the slot makes it reachable by
        // others.
        auto* time = Produce<TimeManager>();
        time->Reset();
        SetManagerInSlot(kTimeManagerSlot, time);
    }
    void TearDown() override
    {
        // The slot is emptied before the base tear-down, so it does not go on pointing at the time
        // manager while the fixture's objects are taken down.
        SetManagerInSlot(kTimeManagerSlot, nullptr);
        EngineObjectTest::TearDown();
        // Comes after the base tear-down, so the animation system is still running while that
        // happens. This is not the mirror image of SetUp.
        StopAnimation();
    }
    void RegisterFurtherClasses() override
    {
        RegisterTimeManagerClass();
        RegisterRendererClass();
        RegisterAnimationClipClass();
        RegisterAnimationClass();
    }

    // Makes a one-second legacy clip that moves x from 0 to 1. The motion matters little to these
    // tests; they tell clips apart by name, which is also the name of the state built from the
    // clip.
    static AnimationClip* NewClip(const char* name)
    {
        auto* clip = Produce<AnimationClip>();
        clip->SetName(name);
        clip->SetLegacy(true);
        Vector3Curve curve;
        curve.curve.AddKey(KeyframeTpl<Vector3f>(0.0f, Vector3f(0, 0, 0)));
        curve.curve.AddKey(KeyframeTpl<Vector3f>(1.0f, Vector3f(1, 0, 0)));
        clip->GetPositionCurves().push_back(curve);
        // The curve was appended straight to the clip's own list, so the clip has to be told
        // afterwards that its contents changed.
        clip->ClipWasModified();
        return clip;
    }
    // A script Animation over the clips on a new active game object.
    static api::Animation* NewAnimation(std::vector<AnimationClip*> clips, Animation** native = nullptr)
    {
        auto* gameObject = Produce<GameObject>();
        gameObject->Reset();
        auto* transform = Produce<Transform>();
        transform->Reset();
        gameObject->AddComponentInternal(transform);
        auto* animation = Produce<Animation>();
        // Switched off before the object is activated, so that activation does not start a clip
        // and the tests decide what plays.
        animation->SetPlayAutomatically(false);
        for (AnimationClip* clip : clips)
            animation->AddClip(clip);
        gameObject->AddComponentInternal(animation);
        gameObject->Activate();
        // The native component is handed out only on request, for tests that compare engine state
        // with what the script side shows.
        if (native != nullptr)
            *native = animation;
        return static_cast<api::Animation*>(GetOrCreateScriptingWrapper(animation));
    }
    static ScriptingString* Text(const char* text) { return ScriptingStringNew(text); }
};

// Follows one component through play, replace, blend and queue, so the steps build on each other:
// the blends below start from a "walk" that playing "wave" has stopped.
TEST_F(LegacyAnimationApiTest, PlayAndBlendReachTheComponentWithTheirDefaults)
{
    Animation* native = nullptr;
    api::Animation* animation = NewAnimation({NewClip("walk"), NewClip("wave")}, &native);
    EXPECT_TRUE(animation->PlayStopSameLayer(Text("walk")));
    EXPECT_TRUE(animation->IsPlaying(Text("walk")));
    EXPECT_EQ(native->FindStateByName("walk")->GetWeight(), 1.0f);

    // Playing the other state in the same layer stops the first; StopAll plays it the same way here.
    EXPECT_TRUE(animation->Play(Text("wave"), api::PlayMode::StopAll));
    EXPECT_TRUE(animation->IsPlaying(Text("wave")));
    EXPECT_FALSE(animation->IsPlaying(Text("walk")));

    // Blend's short forms: target weight 1 over 0.3 s, and the weight given over 0.3 s.
    AnimationState& walk = *native->FindStateByName("walk");
    animation->BlendIn(Text("walk"));
    EXPECT_EQ(walk.GetTargetWeight(), 1.0f);
    // The speed is the weight still to cover divided by the time: from 0 to 1 in 0.3 s gives about
    // 3.33 per second. The tolerance allows for float rounding.
    EXPECT_NEAR(walk.GetFadeSpeed(), 1.0f / 0.3f, 1e-4f);
    animation->BlendToWeight(Text("walk"), 0.5f);
    EXPECT_EQ(walk.GetTargetWeight(), 0.5f);
    EXPECT_TRUE(walk.IsFading());

    // Mode 1 through the binding queues a clone instead of playing at once.
    using PlayNative = bool (*)(ScriptingObject*, BindingString, int32_t);
    // Assigning the native to a typed pointer also fixes its signature: changing the parameters of
    // Play stops this test from compiling.
    PlayNative play = &animation_natives::Play;
    EXPECT_TRUE(play(animation, BindingString{Text("walk")}, 1));
    // The queue holds just this one entry, so the earlier plays and blends left nothing in it.
    EXPECT_EQ(native->GetQueue().size(), 1u);

    // Capture begins only after the valid calls, so the expected list contains nothing but the two
    // messages for the unknown state.
    ReportCapture reports;
    // Playing an unknown state still returns true; the failure shows only in the report. Scripts
    // cannot use this result to find out whether a state exists.
    EXPECT_TRUE(animation->PlayStopSameLayer(Text("jump")));
    animation->BlendIn(Text("jump"));
    reports.ExpectReports({"The animation state jump could not be played because it couldn't be found!",
                           "The animation state jump could not be played"});
}

// States are made on demand: adding clips leaves the native list empty, and asking for the count
// fills it. Code that reads the native list first would see no states.
TEST_F(LegacyAnimationApiTest, StatesAreCountedBuiltAndHandedOutInRange)
{
    Animation* native = nullptr;
    api::Animation* animation = NewAnimation({NewClip("walk"), NewClip("run")}, &native);
    EXPECT_TRUE(native->GetStates().empty());
    EXPECT_EQ(animation->GetStateCount(), 2) << "the states are built from the clips first";
    api::AnimationState* first = animation->GetStateAtIndex(0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(animation->GetStateAtIndex(0), first) << "the state holds its handle";
    EXPECT_NE(animation->GetStateAtIndex(1), first);
    // With two states the valid indices are 0 and 1, so these are the nearest ones outside on
    // either side.
    for (int32_t index : {-1, 2})
        EXPECT_EQ(RaisedBy([&] { animation->GetStateAtIndex(index); }),
                  "OxlenEngine.OxlenException: Animation State out of bounds!")
            << index;
}

// An enumerator starts before the first state, so MoveNext has to succeed before get_Current is
// read, and Reset puts it back to that point.
TEST_F(LegacyAnimationApiTest, TheEnumeratorWalksTheStatesFromTheStartAgainAfterReset)
{
    api::Animation* empty = NewAnimation({});
    api::Animation::Enumerator* none = empty->GetEnumerator();
    EXPECT_FALSE(none->MoveNext());
    // Resetting over an empty component must not make a state appear.
    none->Reset();
    EXPECT_FALSE(none->MoveNext());

    api::Animation* animation = NewAnimation({NewClip("walk"), NewClip("run")});
    api::Animation::Enumerator* states = animation->GetEnumerator();
    std::vector<ScriptingObject*> seen;
    while (states->MoveNext())
        seen.push_back(states->get_Current());
    // The walk gives the same handle objects as indexing does, in index order, so a script may mix
    // the two and compare handles by identity.
    EXPECT_EQ(seen,
              (std::vector<ScriptingObject*>{animation->GetStateAtIndex(0), animation->GetStateAtIndex(1)}));
    states->Reset();
    ASSERT_TRUE(states->MoveNext());
    EXPECT_EQ(states->get_Current(), seen[0]);
}

TEST_F(LegacyAnimationApiTest, ANullOrDestroyedComponentRaisesNullReference)
{
    Animation* native = nullptr;
    api::Animation* animation = NewAnimation({NewClip("walk")}, &native);
    // Only the native component goes; the script object is still held here. The calls below must
    // notice that nothing is left behind it.
    DestroyObjectImmediate(native, false);
    EXPECT_EQ(RaisedBy([&] { animation->PlayStopSameLayer(Text("walk")); }),
              "System.NullReferenceException: ");
    EXPECT_EQ(RaisedBy([&] { animation->GetStateCount(); }), "System.NullReferenceException: ");
    // Passes null straight to the native, a case that cannot be made through a member call on the
    // script object.
    EXPECT_EQ(RaisedBy([&] { animation_natives::IsPlaying(nullptr, BindingString{Text("walk")}); }),
              "System.NullReferenceException: ");
}

// Follows a curve from construction to clean-up. The native curve hangs off m_Ptr, and that
// pointer being null is how a cleaned-up curve is recognised.
TEST_F(LegacyAnimationApiTest, ACurveTakesItsKeysSortedAndCleansUpOnce)
{
    ScriptingClass* keyClass = ApiClass("OxlenEngine", "Keyframe");
    // The element size given here must match the one used for the element addresses below, or the
    // keys would be written at the wrong places.
    ScriptingArray* keys = ScriptingArrayNew(keyClass, sizeof(api::Keyframe), 3);
    // Deliberately out of order. Each value is ten times its time, so the keys go in as (2, 20),
    // (0, 0), (1, 10).
    const float times[] = {2.0f, 0.0f, 1.0f};
    for (int32_t i = 0; i < 3; ++i)
        static_cast<api::Keyframe*>(ScriptingArrayElementAddress(keys, i, sizeof(api::Keyframe)))
            ->ConstructWithSlopes(times[i], times[i] * 10.0f, 0.0f, 0.0f);
    auto* curve =
        static_cast<api::AnimationCurve*>(ScriptingObjectNew(ApiClass("OxlenEngine", "AnimationCurve")));
    curve->ConstructWithKeys(static_cast<ScriptingArrayOf<api::Keyframe>*>(keys));
    auto* native = static_cast<::AnimationCurve*>(curve->m_Ptr);
    ASSERT_NE(native, nullptr);
    ASSERT_EQ(native->GetKeyCount(), 3);
    // After sorting, the key at index i has time i, which makes the index itself the expected
    // value.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(native->GetKey(i).time, float(i));
    // Time 1 falls exactly on a key, so the result is that key's 10 with no interpolation. It
    // shows that values moved along with their times during the sort.
    EXPECT_EQ(native->Evaluate(1.0f), 10.0f);

    auto* empty =
        static_cast<api::AnimationCurve*>(ScriptingObjectNew(ApiClass("OxlenEngine", "AnimationCurve")));
    // Construction without keys still makes a native curve, one that holds no keys, rather than
    // leaving m_Ptr null.
    empty->Construct();
    ASSERT_NE(empty->m_Ptr, nullptr);
    EXPECT_EQ(static_cast<::AnimationCurve*>(empty->m_Ptr)->GetKeyCount(), 0);

    // Finalize clears the pointer as well as cleaning up, and that is what makes the Cleanup below
    // harmless: without it the same native curve would be freed twice.
    curve->Finalize();
    EXPECT_EQ(curve->m_Ptr, nullptr);
    curve->Cleanup();
    EXPECT_EQ(curve->m_Ptr, nullptr) << "a second clean-up finds nothing to free";
    EXPECT_EQ(RaisedBy([] { animation_natives::CurveInit(nullptr, nullptr); }),
              "System.NullReferenceException: GetRef");
}
} // namespace
