/*
 * Plays clips through PlayAnimClip on real Animation components and checks when the tween starts
 * the clip and when it reports its end. The fixture adds the animation classes and library to the
 * tween fixture, and Animated builds a subject with one clip that nothing but the tween starts.
 * Frame drives both the tween and the clip, so the tests can compare the component's state with
 * the recorded end calls.
 */
#include "Runtime/animation/clips/AnimationClip.h"
#include "Runtime/animation/component/Animation.h"
#include "Runtime/animation/startup/AnimationStartup.h"
#include "Runtime/animation/states/AnimationState.h"
#include "sprite_ui/tweens/KitAnimationParams.h"
#include "sprite_ui/tweens/PlayAnimClip.h"
#include "support/TweenFixture.h"

#include <gmock/gmock.h>

namespace
{
using SpriteUI::PlayAnimClip;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Clips played on real legacy Animation components, advanced by the animation library in the player loop's
// frames.
class PlayAnimClipTest : public TweenTest
{
protected:
    void RegisterFurtherClasses() override
    {
        TweenTest::RegisterFurtherClasses();
        RegisterAnimationClipClass();
        RegisterAnimationClass();
    }
    void SetUp() override
    {
        // The base has to be up before the animation library starts.
        TweenTest::SetUp();
        StartAnimation();
    }
    void TearDown() override
    {
        // The base is torn down first here too, so the animation library is still running while
        // the base cleans up.
        TweenTest::TearDown();
        StopAnimation();
    }

    // A subject whose Animation component holds the clip "walk" of the length, played once or looping.
    OxlenEngine::GameObject* Animated(const char* name, float length = 0.25f,
                                      int32_t wrapMode = kWrapModeOnce)
    {
        OxlenEngine::GameObject* subject = Subject(name);
        auto* clip = Produce<AnimationClip>();
        clip->SetName("walk");
        clip->SetLegacy(true);
        clip->SetWrapMode(wrapMode);
        // The two keys at 0 and at the given length span the clip, so the curve is what gives it
        // its duration. The tests do not look at the animated value.
        FloatCurve curve;
        curve.attribute = "m_Value";
        curve.curve.AddKey(Keyframe(0.0f, 0.0f));
        curve.curve.AddKey(Keyframe(length, 1.0f));
        clip->GetFloatCurves().push_back(curve);
        // The curve was pushed straight into the clip's own list, so the clip has to be told that
        // its contents changed.
        clip->ClipWasModified();
        auto* animation = Produce<Animation>();
        // With automatic play on, the clip could run before the tween's delay is over, and the
        // checks on IsPlaying would prove nothing.
        animation->SetPlayAutomatically(false);
        animation->AddClip(clip);
        static_cast<GameObject*>(subject->GetCachedPtr())->AddComponentInternal(animation);
        return subject;
    }
    // The component is dereferenced without a check, so call this just for subjects that Animated
    // made and that still exist.
    static Animation& AnimationOf(OxlenEngine::GameObject* subject)
    {
        return *static_cast<Animation*>(
            static_cast<GameObject*>(subject->GetCachedPtr())->FindComponentExact(Animation::kClassID));
    }
    static AnimationState* WalkState(OxlenEngine::GameObject* subject)
    {
        return AnimationOf(subject).FindStateByName(EngineString("walk"));
    }
    static ScriptingString* Walk() { return ScriptingStringNew("walk"); }
};

TEST_F(PlayAnimClipTest, TheClipIsPlayedOrBlendedWhenTheDelayEndsAndTheTweenEndsWithIt)
{
    struct Case
    {
        float duration;
        float weight;
        bool fading;
    };
    // A duration of 0 plays the clip outright, and a duration of 0.3 s blends it in.
    for (Case c : {Case{0.0f, 0.0f, false}, Case{0.3f, 1.0f, true}})
    {
        SCOPED_TRACE(c.fading ? "blend" : "play");
        OxlenEngine::GameObject* subject = Animated("Walker", 1.0f);
        PlayAnimClip::Do(subject, Walk(), nullptr, OnEnd(), c.weight, c.duration, 0.5f);
        Frame(0.25f);
        EXPECT_FALSE(AnimationOf(subject).IsPlaying(EngineString("walk")));
        // After 0.25 s the delay of 0.5 s still holds the clip back. This frame brings the time to
        // 0.75 s, so the clip has started.
        Frame(0.5f);
        ASSERT_TRUE(AnimationOf(subject).IsPlaying(EngineString("walk")));
        AnimationState& state = *WalkState(subject);
        EXPECT_EQ(state.IsFading(), c.fading);
        // During a blend the current weight is still on its way, so the target is compared
        // instead. The plain case ends up at full weight although 0 was passed.
        EXPECT_EQ(c.fading ? state.GetTargetWeight() : state.GetWeight(), 1.0f);
        EXPECT_THAT(TakeCalls(), IsEmpty());

        // The clip of 1 s plays over the next frames; the tween ends in the step after it stopped.
        int32_t frames = 0;
        // The calls are read here without being taken, so the expectation after the loop still
        // finds them. The limit of 20 frames, or 2 s, turns a tween that never ends into a failed
        // test instead of a hang.
        while (TweenRecorder::Calls().empty() && frames < 20)
        {
            Frame(0.1f);
            ++frames;
        }
        // Seven frames are 0.7 s, so a tween that ended with the start of the clip or with its 0.3
        // s blend would fall short.
        EXPECT_GE(frames, 7);
        EXPECT_LT(frames, 20);
        EXPECT_FALSE(AnimationOf(subject).IsPlaying(EngineString("walk")));
        EXPECT_THAT(TakeCalls(), ElementsAre("end 0-"));
        EXPECT_EQ(KitAnimationPump::get_RunningCount(), 0);
    }
}

TEST_F(PlayAnimClipTest, ALoopingClipRunsUntilStoppedAndAGoneObjectEndsTheTweenOnce)
{
    OxlenEngine::GameObject* looper = Animated("Looper", 0.25f, kWrapModeLoop);
    PlayAnimClip* looping = PlayAnimClip::Do(looper, Walk(), nullptr, OnEnd(), 0.0f, 0.0f, 0.0f);
    // Ten frames of 0.5 s are 5 s, twenty times the length of the clip, and the tween still has
    // not ended by itself.
    for (int32_t frame = 0; frame < 10; ++frame)
        Frame(0.5f);
    EXPECT_TRUE(looping->running);
    EXPECT_TRUE(AnimationOf(looper).IsPlaying(EngineString("walk")));
    KitAnimationPump::StopAnimation(looping);
    EXPECT_THAT(TakeCalls(), ElementsAre("end 0-"));

    OxlenEngine::GameObject* doomed = Animated("Doomed");
    PlayAnimClip::Do(doomed, Walk(), nullptr, OnEnd(), 0.0f, 0.0f, 0.0f);
    // The clip lasts 0.25 s, so it is still playing after 0.1 s and the end that follows comes
    // from the destroyed object.
    Frame(0.1f);
    OxlenEngine::Object::DestroyImmediateNow(doomed);
    Frame(0.1f);
    // One more frame would show a second end call if the tween had stayed in the pump.
    Frame(0.1f);
    EXPECT_THAT(TakeCalls(), ElementsAre("end 0-"));
    EXPECT_EQ(KitAnimationPump::get_RunningCount(), 0);
}

TEST_F(PlayAnimClipTest, AStartFromARecordNeedsAnAnimationComponent)
{
    // The record is made without a transition, and Start reads the clip's name from strVal and the
    // weight from floatVal.
    SpriteUI::KitAnimationParams* record = SpriteUI::KitAnimationParams::Make(nullptr);
    record->strVal = Walk();
    record->floatVal = 0.5f;
    // Both a null subject and one without an Animation component are refused with false. The cast
    // gives the list a single element type, which a bare nullptr would not.
    for (OxlenEngine::GameObject* subject :
         {static_cast<OxlenEngine::GameObject*>(nullptr), Subject("Still")})
        EXPECT_FALSE(
            KitAnimationPump::GetAnimation(SpriteUI::AnimType::PlayAnimClip)->Start(subject, record));
    OxlenEngine::GameObject* walker = Animated("Walker");
    ASSERT_TRUE(KitAnimationPump::GetAnimation(SpriteUI::AnimType::PlayAnimClip)->Start(walker, record));
    Frame(0.1f);
    // Blended in at once to half weight.
    ASSERT_TRUE(AnimationOf(walker).IsPlaying(EngineString("walk")));
    EXPECT_EQ(WalkState(walker)->GetWeight(), 0.5f);
}
} // namespace
