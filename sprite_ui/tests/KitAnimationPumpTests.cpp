/*
 * Moves position tweens forward, either by calling Step directly or by running frames through
 * KitAnimationPump, and checks position, elapsed time, direction and callbacks. DoFrom sets a
 * tween up and hands it to the pump, which steps it until it ends or is stopped and then pools it.
 * The callbacks leave texts that TakeCalls returns; the number in them matches the tween's elapsed
 * time in thousandths of a second.
 */
#include "sprite_ui/tweens/TransformTweens.h"
#include "support/TweenFixture.h"

#include <gmock/gmock.h>

namespace
{
using SpriteUI::AnimatePosition;
using SpriteUI::AnimType;
using ::testing::ElementsAre;

using KitAnimationPumpTest = TweenTest;

TEST_F(KitAnimationPumpTest, ADelayIsWaitedOutThenTheOvershootMovesAndTheEndFinishes)
{
    // The subject starts away from the tween's path, so a move made during the delay would be seen
    // at once.
    OxlenEngine::GameObject* subject = Subject("Mover", Vector3f(5.0f, 5.0f, 5.0f));
    AnimatePosition* tween =
        AnimatePosition::DoFrom(subject, AnimMode::FromTo, {0.0f, 0.0f, 0.0f}, {10.0f, 0.0f, 0.0f}, Linear(),
                                1.0f, 0.5f, OnStart(), OnEnd());
    EXPECT_TRUE(tween->running);
    EXPECT_EQ(KitAnimationPump::get_RunningCount(), 1);
    EXPECT_TRUE(tween->Step(0.2f));
    EXPECT_TRUE(tween->Step(0.2f));
    ExpectVector(Position(subject), {5.0f, 5.0f, 5.0f});
    EXPECT_TRUE(TakeCalls().empty());
    // The steps add up to 0.6 against a delay of 0.5. The 0.1 left over is spent on the move,
    // which puts the subject at 10 * 0.1 = 1, while the start callback still reports an elapsed
    // time of 0.
    EXPECT_TRUE(tween->Step(0.2f));
    ExpectVector(Position(subject), {1.0f, 0.0f, 0.0f});
    EXPECT_THAT(TakeCalls(), ElementsAre("start 0+"));
    // The elapsed time runs to 0.1 + 1.0 = 1.1 and is reported unclamped as 1100, but the position
    // stops exactly at the target. False tells the caller that the tween is over.
    EXPECT_FALSE(tween->Step(1.0f));
    ExpectVector(Position(subject), {10.0f, 0.0f, 0.0f});
    EXPECT_THAT(TakeCalls(), ElementsAre("end 1100-"));
}

TEST_F(KitAnimationPumpTest, NoDelayFiresTheStartBeforeThePumpTakesTheTweenAndFromToPlacesTheStart)
{
    OxlenEngine::GameObject* subject = Subject("Mover", Vector3f(5.0f, 5.0f, 5.0f));
    AnimatePosition::DoFrom(subject, AnimMode::FromTo, {1.0f, 2.0f, 3.0f}, {10.0f, 0.0f, 0.0f}, Linear(),
                            1.0f, 0.0f, OnStart(), OnEnd());
    // No frame has run yet: with no delay, DoFrom itself fires the start and moves the subject
    // from (5, 5, 5) to the given start value.
    EXPECT_THAT(TakeCalls(), ElementsAre("start 0-"));
    ExpectVector(Position(subject), {1.0f, 2.0f, 3.0f});
}

TEST_F(KitAnimationPumpTest, LoopsReflectAtTheEndsOrRewaitTheirDelay)
{
    OxlenEngine::GameObject* subject = Subject("Mover");
    AnimatePosition* bouncing =
        AnimatePosition::DoFrom(subject, AnimMode::FromTo, {0.0f, 0.0f, 0.0f}, {10.0f, 0.0f, 0.0f}, Linear(),
                                -1.0f, 0.0f, nullptr, nullptr);
    // Attached only now, so that the start fired at creation is not recorded and the log holds
    // loop starts alone.
    bouncing->startDelegate = OnStart();
    bouncing->elapsed = 0.9f;
    // The duration of -1 means endless cycles of length 1. 0.9 + 0.3 = 1.2 passes the far end by
    // 0.2 and is reflected to 0.8, now running backwards. The far end fires no start.
    EXPECT_TRUE(bouncing->Step(0.3f));
    EXPECT_NEAR(bouncing->elapsed, 0.8f, 1e-5f);
    EXPECT_EQ(bouncing->direction, -1.0f);
    EXPECT_TRUE(TakeCalls().empty());
    bouncing->elapsed = 0.1f;
    // Backwards from 0.1 by 0.2 gives -0.1, which is reflected to 0.1. The start fires before the
    // reflection, hence the -100 in the log.
    EXPECT_TRUE(bouncing->Step(0.2f));
    EXPECT_NEAR(bouncing->elapsed, 0.1f, 1e-5f);
    EXPECT_EQ(bouncing->direction, 1.0f);
    EXPECT_THAT(TakeCalls(), ElementsAre("start -100+"));
    ExpectVector(Position(subject), {1.0f, 0.0f, 0.0f});

    // Without ping-pong and with the repeat delay every cycle waits the delay again, then starts.
    AnimatePosition* repeating =
        AnimatePosition::DoFrom(subject, AnimMode::FromTo, {0.0f, 0.0f, 0.0f}, {10.0f, 0.0f, 0.0f}, Linear(),
                                -1.0f, 0.5f, OnStart(), nullptr);
    repeating->pingPong = false;
    repeating->repeatDelay = true;
    // 0.6 outlasts the delay of 0.5 and leaves the tween 0.1 into its first cycle.
    EXPECT_TRUE(repeating->Step(0.6f));
    EXPECT_THAT(TakeCalls(), ElementsAre("start 0+"));
    // 0.1 + 1.0 ends the cycle 0.1 too late. The new wait is nevertheless the full 0.5, and no
    // start fires until it is over.
    EXPECT_TRUE(repeating->Step(1.0f));
    EXPECT_NEAR(repeating->waitLeft, 0.5f, 1e-5f);
    EXPECT_TRUE(TakeCalls().empty());
    EXPECT_TRUE(repeating->Step(0.4f));
    EXPECT_TRUE(TakeCalls().empty());
    // 0.4 + 0.2 exceeds the wait of 0.5. The reported 100 matches the 0.1 by which the previous
    // cycle overran.
    EXPECT_TRUE(repeating->Step(0.2f));
    EXPECT_THAT(TakeCalls(), ElementsAre("start 100+"));

    // Ping-pong with the repeat delay at the near end: the delay starts in full, the run past the start is
    // dropped.
    repeating->pingPong = true;
    repeating->direction = -1.0f;
    repeating->elapsed = 0.1f;
    // 0.1 - 0.3 = -0.2 would reflect to 0.2 in a plain ping-pong; here the elapsed time goes to 0
    // and the wait begins instead.
    EXPECT_TRUE(repeating->Step(0.3f));
    EXPECT_EQ(repeating->elapsed, 0.0f);
    EXPECT_NEAR(repeating->waitLeft, 0.5f, 1e-5f);
    EXPECT_EQ(repeating->direction, 1.0f);
}

TEST_F(KitAnimationPumpTest, ThePumpStepsOnRealTimeScaledNewestFirstAndSkipsAPause)
{
    OxlenEngine::GameObject* first = Subject("First");
    OxlenEngine::GameObject* second = Subject("Second");
    AnimatePosition::DoFrom(first, AnimMode::By, {0.0f, 0.0f, 0.0f}, {10.0f, 0.0f, 0.0f}, Linear(), 1.0f,
                            0.0f, nullptr, OnEnd());
    // The second one's completion is told apart by the recorder's other method.
    AnimatePosition::DoFrom(second, AnimMode::By, {0.0f, 0.0f, 0.0f}, {10.0f, 0.0f, 0.0f}, Linear(), 1.5f,
                            0.0f, nullptr, OnStart());
    EXPECT_EQ(KitAnimationPump::get_RunningCount(), 2);
    // The tween that started the pump was stepped at once (a step of no time); the second waits for a pass.
    EXPECT_EQ(Listener(first)->moved, 1);
    EXPECT_EQ(Listener(second)->moved, 0);
    // Half a second is half of the first duration and a third of the second, giving 5 and 10 / 3.
    Frame(0.5f);
    ExpectVector(Position(first), {5.0f, 0.0f, 0.0f});
    ExpectVector(Position(second), {10.0f / 3.0f, 0.0f, 0.0f});

    // A negative scale is held at 0, which freezes the tweens rather than running them backwards.
    KitAnimationPump::set_TimeScale(-2.0f);
    EXPECT_EQ(KitAnimationPump::get_TimeScale(), 0.0f);
    Frame(0.5f);
    ExpectVector(Position(first), {5.0f, 0.0f, 0.0f});
    KitAnimationPump::set_TimeScale(1.0f);

    // The ten seconds pass between pause and resume. The next frame must not count them, or both
    // tweens would jump to their ends.
    KitAnimationPump::get_Instance()->OnApplicationPause(true);
    Advance(10.0f);
    KitAnimationPump::get_Instance()->OnApplicationPause(false);
    RunFrame();
    ExpectVector(Position(first), {5.0f, 0.0f, 0.0f});

    // Both end in one pass: the newest first; the pump pools them.
    Frame(2.0f);
    // The second tween's completion is the recorder's start method, so "start" coming first shows
    // that the newer tween ended first. Both report 0.5 + 2.0 = 2.5 seconds.
    EXPECT_THAT(TakeCalls(), ElementsAre("start 2500-", "end 2500-"));
    EXPECT_EQ(KitAnimationPump::get_RunningCount(), 0);
    ExpectVector(Position(first), {10.0f, 0.0f, 0.0f});
}

TEST_F(KitAnimationPumpTest, StoppingFiresTheCompletionOnceAndPoolsLastInFirstOut)
{
    OxlenEngine::GameObject* subject = Subject("Mover");
    AnimatePosition* tween =
        AnimatePosition::DoFrom(subject, AnimMode::By, {0.0f, 0.0f, 0.0f}, {10.0f, 0.0f, 0.0f}, Linear(),
                                1.0f, 0.0f, nullptr, OnEnd());
    Frame(0.25f);
    // A plain stop leaves the subject where it is, a quarter of the way along, but still fires the
    // completion.
    KitAnimationPump::StopAnimation(tween);
    EXPECT_THAT(TakeCalls(), ElementsAre("end 250-"));
    ExpectVector(Position(subject), {2.5f, 0.0f, 0.0f});
    // The tween is already stopped, so this second stop neither moves the subject nor fires
    // anything, even when asked to go to the end.
    KitAnimationPump::StopAnimationAtEnd(tween, true);
    EXPECT_TRUE(TakeCalls().empty());
    EXPECT_EQ(KitAnimationPump::get_RunningCount(), 0);
    // A pooled tween has dropped its callback and gone back to its default ping-pong, and pausing
    // it has no effect, so nothing carries over to its next use.
    EXPECT_EQ(tween->completedDelegate, nullptr);
    EXPECT_TRUE(tween->pingPong);
    tween->set_Paused(true);
    EXPECT_FALSE(tween->get_Paused());
    EXPECT_EQ(KitAnimationPump::GetAnimation(AnimType::AnimatePosition), tween);
    KitAnimationPump::ReturnAnimation(tween);

    // By subject: only the same object's tweens of the kind, at their end with the flag.
    OxlenEngine::GameObject* other = Subject("Other");
    AnimatePosition::DoFrom(subject, AnimMode::By, {0.0f, 0.0f, 0.0f}, {4.0f, 0.0f, 0.0f}, Linear(), 1.0f,
                            0.0f, nullptr, OnEnd());
    AnimatePosition::DoFrom(other, AnimMode::By, {0.0f, 0.0f, 0.0f}, {4.0f, 0.0f, 0.0f}, Linear(), 1.0f, 0.0f,
                            nullptr, OnEnd());
    // The subject matches but the kind does not, so both tweens keep running.
    KitAnimationPump::StopSubjectOfType(subject, AnimType::AnimateScale, true);
    EXPECT_EQ(KitAnimationPump::get_RunningCount(), 2);
    // Jumps to the end value and fires the completion, although no frame has passed and the
    // elapsed time is still 0. The other object's tween is untouched.
    KitAnimationPump::EndAnimation(subject);
    EXPECT_THAT(TakeCalls(), ElementsAre("end 0-"));
    ExpectVector(Position(subject), {4.0f, 0.0f, 0.0f});
    // Unlike the stops above, clearing drops the tween without its completion.
    KitAnimationPump::ClearAnimations(other);
    EXPECT_TRUE(TakeCalls().empty());
    EXPECT_EQ(KitAnimationPump::get_RunningCount(), 0);
}

TEST_F(KitAnimationPumpTest, PausingHoldsRunningTweensAndCreationKnowsTheBuiltKinds)
{
    OxlenEngine::GameObject* subject = Subject("Mover");
    AnimatePosition* tween =
        AnimatePosition::DoFrom(subject, AnimMode::By, {0.0f, 0.0f, 0.0f}, {10.0f, 0.0f, 0.0f}, Linear(),
                                1.0f, 0.0f, nullptr, nullptr);
    KitAnimationPump::PauseAll();
    EXPECT_TRUE(tween->get_Paused());
    Frame(0.5f);
    ExpectVector(Position(subject), {0.0f, 0.0f, 0.0f});
    KitAnimationPump::UnpauseAll();
    // The frame spent paused is not made up for: only this half second counts, so the subject is
    // at 5 and not at 10.
    Frame(0.5f);
    ExpectVector(Position(subject), {5.0f, 0.0f, 0.0f});

    // Every kind is made; the clip, jitter, shake, oscillation and audio kinds without ping-pong.
    for (int32_t kind = 0; kind < 21; ++kind)
    {
        const auto type = static_cast<AnimType>(kind);
        KitAnimation* made = KitAnimationPump::CreateAnimation(type);
        // An assertion rather than an expectation, because the lines below read through the
        // pointer.
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->animType, type);
        EXPECT_EQ(made->pingPong, kind != 0 && kind != 6 && kind != 7 && kind != 8 && kind != 13 &&
                                      kind != 14 && kind != 15 && kind != 16)
            << kind;
        EXPECT_EQ(made->direction, 1.0f);
    }
    // The valid kinds run from 0 to 20, so the values just outside on both sides must give null.
    EXPECT_EQ(KitAnimationPump::CreateAnimation(static_cast<AnimType>(21)), nullptr);
    EXPECT_EQ(KitAnimationPump::CreateAnimation(static_cast<AnimType>(-1)), nullptr);
}
} // namespace
