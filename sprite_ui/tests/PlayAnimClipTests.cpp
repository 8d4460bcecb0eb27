#include "Runtime/foundation/utility/ServiceSlot.h"
#include "sprite_ui/tweens/KitAnimationParams.h"
#include "sprite_ui/tweens/PlayAnimClip.h"
#include "support/TweenFixture.h"

#include <gmock/gmock.h>

namespace
{
using SpriteUI::PlayAnimClip;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Clips on objects carrying the tests' Animation component, the recording clips installed.
class PlayAnimClipTest : public TweenTest
{
protected:
    OxlenEngine::GameObject* Animated(const char* name)
    {
        OxlenEngine::GameObject* subject = Subject(name);
        AddBehaviour<TestAnimation>(static_cast<GameObject*>(subject->GetCachedPtr()), "TestAnimation");
        return subject;
    }
    static ScriptingString* Walk() { return ScriptingStringNew("walk"); }

    RecordingKitClips clips;
    ScopedService<SpriteUI::KitClips> clipService{&clips};
};

TEST_F(PlayAnimClipTest, TheClipIsPlayedOrBlendedWhenTheDelayEndsAndTheTweenEndsWithIt)
{
    struct Case
    {
        float duration;
        float weight;
        const char* request;
    };
    for (Case c : {Case{0.0f, 0.0f, "Play walk 0"}, Case{0.3f, 1.0f, "Blend walk 1 0.3"}})
    {
        SCOPED_TRACE(c.request);
        clips.calls.clear();
        clips.clipFrames = 2;
        PlayAnimClip::Do(Animated("Walker"), Walk(), nullptr, OnEnd(), c.weight, c.duration, 0.5f);
        Frame(0.25f);
        EXPECT_THAT(clips.calls, IsEmpty());
        Frame(0.5f);
        EXPECT_THAT(clips.calls, ElementsAre(c.request));
        Frame(0.1f);
        Frame(0.1f);
        EXPECT_THAT(TakeCalls(), IsEmpty());
        Frame(0.1f);
        EXPECT_THAT(TakeCalls(), ElementsAre("end 0-"));
        EXPECT_EQ(KitAnimationPump::get_RunningCount(), 0);
    }
}

TEST_F(PlayAnimClipTest, ALoopingClipRunsUntilStoppedAndAGoneObjectEndsTheTweenOnce)
{
    clips.clipFrames = -1;
    PlayAnimClip* looping = PlayAnimClip::Do(Animated("Looper"), Walk(), nullptr, OnEnd(), 0.0f, 0.0f, 0.0f);
    for (int32_t frame = 0; frame < 10; ++frame)
        Frame(0.5f);
    EXPECT_TRUE(looping->running);
    KitAnimationPump::StopAnimation(looping);
    EXPECT_THAT(TakeCalls(), ElementsAre("end 0-"));

    OxlenEngine::GameObject* doomed = Animated("Doomed");
    PlayAnimClip::Do(doomed, Walk(), nullptr, OnEnd(), 0.0f, 0.0f, 0.0f);
    Frame(0.1f);
    OxlenEngine::Object::DestroyImmediateNow(doomed);
    Frame(0.1f);
    Frame(0.1f);
    EXPECT_THAT(TakeCalls(), ElementsAre("end 0-"));
    EXPECT_EQ(KitAnimationPump::get_RunningCount(), 0);
}

TEST_F(PlayAnimClipTest, AStartFromARecordNeedsAnAnimationComponent)
{
    SpriteUI::KitAnimationParams* record = SpriteUI::KitAnimationParams::Make(nullptr);
    record->strVal = Walk();
    record->floatVal = 0.5f;
    for (OxlenEngine::GameObject* subject :
         {static_cast<OxlenEngine::GameObject*>(nullptr), Subject("Still")})
        EXPECT_FALSE(
            KitAnimationPump::GetAnimation(SpriteUI::AnimType::PlayAnimClip)->Start(subject, record));
    ASSERT_TRUE(
        KitAnimationPump::GetAnimation(SpriteUI::AnimType::PlayAnimClip)->Start(Animated("Walker"), record));
    Frame(0.1f);
    EXPECT_THAT(clips.calls, ElementsAre("Blend walk 0.5 0"));
}
} // namespace
