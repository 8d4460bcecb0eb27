/*
 * Steps three kinds of target through their life a frame at a time: one that rises and can be
 * pushed down, one that changes stage with each shot, and one that charges in from the side.
 * Frames of 1/8 s drive movement, while pushes and pauses are timed by the shared scene clock,
 * which the tests advance by hand. Contacts with shots and actors come from overlapping colliders,
 * so objects that must not affect each other are placed well apart. Height, state, sound and
 * animation rate then show what each step did.
 */
#include "game/field/PointerActor.h"
#include "game/field/RisingTarget.h"
#include "game/field/SideCharger.h"
#include "game/field/ThreeStageTarget.h"
#include "game/screens/SlideReveal.h"
#include "game/state/GameStateStore.h"
#include "script_api/physics/PhysicsComponents.h"
#include "support/SmallObjectFixture.h"

#include <string>

namespace
{
using small_object_test::SmallObjectTest;
namespace api = OxlenEngine;
using Morrowcart::SceneController;
using State = Morrowcart::SideChargerState;

// A rising target on a trigger box at the place: rising at 80 and sinking at 40 units a second, a push
// lasting half a second.
class RisingTargetTest : public SmallObjectTest
{
protected:
    // The speeds and the push time are set while the object is still inactive, so its first frame
    // already uses them. The y given here becomes the start height that a sinking target is later
    // measured against.
    Morrowcart::RisingTarget* NewRisingTarget(api::Vector3 at)
    {
        GameObject* targetObject = NewTriggerBody("Rising", at);
        auto* target = GameBehaviour<Morrowcart::RisingTarget>(targetObject, "RisingTarget");
        target->riseSpeed = 80.0f;
        target->sinkSpeed = 40.0f;
        target->pushTime = 0.5f;
        targetObject->Activate();
        return target;
    }
};

// Up to 400 units from the player the speed is half of 80, from 600 on it is the full 80, and
// between them it grows linearly: at 500 it is halfway, 40 + 20 = 60. The cases at 100 and 900
// check that it does not run past either end.
TEST_F(RisingTargetTest, TheRiseRunsFromHalfSpeedAtTheNearDistanceToFullSpeedAtTheFarOne)
{
    struct Case
    {
        float distance;
        float speed;
    };
    auto* target = NewRisingTarget({0.0f, 400.0f, 0.0f});
    target->set_enabled(false);
    for (const Case& c : {Case{100.0f, 40.0f}, Case{400.0f, 40.0f}, Case{500.0f, 60.0f}, Case{600.0f, 80.0f},
                          Case{900.0f, 80.0f}})
    {
        // The player is at x 150 here, so a distance of 500 puts the target at -350. No frame runs
        // in this test; the speed is computed straight from the position just set.
        target->get_transform()->set_position({150.0f - c.distance, 0.0f, 0.0f});
        EXPECT_FLOAT_EQ(target->RiseSpeed(), c.speed) << c.distance;
    }
}

// The height goes 0, 5, then down 5 a frame to 0, -5 and -10, and back up to -5. Push and rise
// both move 5 units a frame here, since half of the rise speed 80 equals the sink speed 40.
TEST_F(RisingTargetTest, APushedTargetSinksForThePushTimeThenRisesAgainAtHalfSpeedNearThePlayer)
{
    ReportCapture reports;
    auto* target = NewRisingTarget({-150.0f, 0.0f, 0.0f});
    RunFrame();
    // 40 units a second near the player: 5 units a frame of 1/8 s.
    EXPECT_FLOAT_EQ(LocalPosition(target).y, 5.0f);
    target->Push();
    EXPECT_TRUE(target->pushed);
    RunFrame();
    RunFrame();
    EXPECT_FLOAT_EQ(LocalPosition(target).y, -5.0f);
    // Running frames does not move this clock, so the push would not end by itself. 0.6 is past
    // the push time of 0.5, yet the frame that notices it still sinks once more, from -5 to -10,
    // before the next one rises.
    SceneController::GameTime += 0.6f;
    RunFrame();
    EXPECT_FALSE(target->pushed);
    EXPECT_FLOAT_EQ(LocalPosition(target).y, -10.0f);
    EXPECT_TRUE(Alive(target)) << "a pushed target below its start is not sinking";
    RunFrame();
    EXPECT_FLOAT_EQ(LocalPosition(target).y, -5.0f);
    // Five frames ran but just two lines were logged: the speed is reported while rising, in the
    // first and the last frame, and not during the three frames of the push.
    EXPECT_TRUE(reports.ExpectTexts(testing::ElementsAre("40", "40")));
}

// Two rising frames reach 10, then the height falls to 5, 0 and -5. The target goes only when
// strictly below its start, so it survives the frame at 0.
TEST_F(RisingTargetTest, ASinkingTargetKeepsSinkingAfterAPushAndIsGoneOnceBelowItsStart)
{
    auto* target = NewRisingTarget({-150.0f, 0.0f, 0.0f});
    ReportCapture reports;
    reports.IgnoreMode(kReportScriptLog, "the rising target logs its speed each frame");
    RunFrame();
    RunFrame();
    EXPECT_FLOAT_EQ(LocalPosition(target).y, 10.0f);
    target->StartSinking();
    target->Push();
    // Lets the push expire in the very next frame. If its end also cancelled the sinking, the
    // target would climb back to 10 in the frame after.
    SceneController::GameTime += 1.0f;
    RunFrame();
    EXPECT_FALSE(target->pushed);
    EXPECT_FLOAT_EQ(LocalPosition(target).y, 5.0f);
    RunFrame();
    EXPECT_TRUE(Alive(target)) << "level with its start it still stands";
    RunFrame();
    EXPECT_FALSE(Alive(target));
}

TEST_F(RisingTargetTest, AShotPushesARisingTargetAndAnArmouredActorPushesOneThatBeatsAnyOtherActor)
{
    ReportCapture reports;
    reports.IgnoreMode(kReportScriptLog, "the rising targets log their speed each frame");
    auto* shotAt = NewRisingTarget({-100.0f, 200.0f, 0.0f});
    // Disabling stops the target's own movement, so it stays on the spot and a push is not timed
    // out, but contacts still reach it.
    shotAt->set_enabled(false);
    Morrowcart::FieldShot* shot = SpawnShot({-100.0f, 200.0f, 0.0f}, {0.0f, 0.0f, 0.0f});
    RunFrame();
    RunFrame();
    EXPECT_TRUE(shotAt->pushed);
    EXPECT_FALSE(shot->get_gameObject()->get_activeSelf());
    EXPECT_NEAR(Heard(), kHitLevel, 1e-3f);

    SmallObjectAimer* armoured = NewStillAimer({0.0f, 200.0f, 0.0f});
    armoured->armoured = true;
    // Four units from the actor, so the two overlap at once, while the shot's target and the last
    // pair are about 100 units away and take no part.
    auto* pushedBy = NewRisingTarget({4.0f, 200.0f, 0.0f});
    pushedBy->set_enabled(false);
    RunFrame();
    EXPECT_TRUE(pushedBy->pushed);
    EXPECT_EQ(armoured->defeats, 0);

    SmallObjectAimer* plain = NewStillAimer({100.0f, 200.0f, 0.0f});
    auto* beating = NewRisingTarget({104.0f, 200.0f, 0.0f});
    beating->set_enabled(false);
    RunFrame();
    // The two outcomes exclude each other: the armoured actor pushed the target and took no
    // defeat, while the plain one takes the defeat and leaves the target unpushed.
    EXPECT_FALSE(beating->pushed);
    EXPECT_EQ(plain->defeats, 1);
}

// The shots meet the boxes of the stage objects, as the target itself is given no collider. A hit
// on a child therefore has to reach the target on the parent.
TEST_F(SmallObjectTest, AThreeStageTargetShowsItsNextStageAtEachOfTwoShotsAndTheThirdTakesItOff)
{
    GameObject* targetObject = NewGameObject("Staged", false);
    targetObject->GetTransformComponent()->SetLocalPosition(Vector3f(-100.0f, 0.0f, 0.0f));
    SpriteUI::StateSprite* sprite = NewSprite(targetObject, 3, 1);
    auto* reveal = GameBehaviour<Morrowcart::SlideReveal>(targetObject, "SlideReveal");
    auto* target = GameBehaviour<Morrowcart::ThreeStageTarget>(targetObject, "ThreeStageTarget");
    target->stages = Morrowcart::NewArray<api::GameObject*>(3);
    for (uint64_t index = 0; index < 3; ++index)
    {
        GameObject* stageObject =
            NewBox(("Stage " + std::to_string(index)).c_str(), {0.0f, 0.0f, 0.0f}, 10.0f);
        api::GameObject* stage = Handle<api::GameObject>(stageObject);
        // Keeping the local position puts each box at the target's own place, x -100, where the
        // shots are spawned.
        stage->get_transform()->SetParent(target->get_transform(), false);
        stage->SetActive(index == 2);
        (*target->stages)[index] = stage;
    }
    // Starts from the last stage on purpose, so that the checks below show Begin going back to
    // stage 0 instead of finding it there already. The object is also still inactive, and Begin is
    // what switches it on.
    target->stageIndex = 2;
    target->Begin();
    RunFrame();
    EXPECT_TRUE(target->get_gameObject()->get_activeSelf());
    EXPECT_EQ(target->stageIndex, 0);
    EXPECT_EQ(Morrowcart::Utf8(sprite->GetCurAnim()->name), "A0");
    EXPECT_TRUE(reveal->revealing);
    EXPECT_FLOAT_EQ(reveal->duration, 1.0f);
    const auto shown = [&]
    {
        // One digit for each stage in order, so "010" means that the second stage alone is
        // showing.
        std::string flags;
        for (uint64_t index = 0; index < 3; ++index)
            flags += (*target->stages)[index]->get_activeSelf() ? '1' : '0';
        return flags;
    };
    EXPECT_EQ(shown(), "100");

    struct Step
    {
        const char* shown;
        const char* animation;
        bool standing;
    };
    // The third shot has no further stage to show: the last one is hidden, the animation stays at
    // "A2" and the whole object is switched off.
    for (const Step& step : {Step{"010", "A1", true}, Step{"001", "A2", true}, Step{"000", "A2", false}})
    {
        Morrowcart::FieldShot* shot = SpawnShot({-100.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f});
        RunFrame();
        RunFrame();
        EXPECT_FALSE(shot->get_gameObject()->get_activeSelf()) << step.shown;
        EXPECT_NEAR(Heard(), kHitLevel, 1e-3f) << step.shown;
        EXPECT_EQ(shown(), step.shown);
        EXPECT_EQ(Morrowcart::Utf8(sprite->GetCurAnim()->name), step.animation);
        EXPECT_EQ(target->get_gameObject()->get_activeSelf(), step.standing) << step.shown;
    }
    EXPECT_EQ(HitStreak(), kStartingStreak);
}

// A side charger at the local x: damage 20, speed 120, pauses of half a second, an approach of 50 units, a
// sprite 40 wide at a local y scale of 1.5 (so 60 wide to the charger) and a trigger box; three clips.
class SideChargerTest : public SmallObjectTest
{
protected:
    // The launch and charge clips have different levels, so the level heard tells which of them
    // played.
    static constexpr float kLaunchClipLevel = 0.3f;
    static constexpr float kChargeClipLevel = 0.5f;

    Morrowcart::SideCharger* NewCharger(float x)
    {
        GameObject* chargerObject = NewTriggerBody("Charger", {x, 0.0f, 0.0f});
        chargerObject->GetTransformComponent()->SetLocalScale(Vector3f(1.0f, 1.5f, 1.0f));
        NewSprite(chargerObject, 1, 4)->width = 40.0f;
        auto* charger = GameBehaviour<Morrowcart::SideCharger>(chargerObject, "SideCharger");
        charger->damage = 20;
        charger->speed = 120.0f;
        charger->pause1 = 0.5f;
        charger->pause2 = 0.5f;
        charger->approach = 50.0f;
        charger->launchClip = NewClip("Launch", kClipSeconds, kLaunchClipLevel);
        charger->chargeClip = NewClip("Charge", kClipSeconds, kChargeClipLevel);
        charger->hitClip = NewClip("Hit", kClipSeconds, kHitLevel);
        chargerObject->Activate();
        return charger;
    }
    static float FrameRate(Morrowcart::SideCharger* charger)
    {
        // The sprite stores seconds per frame, so the rate is the inverse: an interval of 0.25
        // gives 4 frames a second.
        return 1.0f / charger->GetComponent<SpriteUI::StateSprite>()->frameInterval;
    }
    static bool ColliderOn(Morrowcart::SideCharger* charger)
    {
        return charger->GetComponent<api::Collider>()->get_enabled();
    }
    // Frames, the scene clock running with them, until the charger's state changes (at most 200).
    void RunUntilStateChanges(Morrowcart::SideCharger* charger)
    {
        // Gives up silently after 200 frames, which is 25 seconds, so callers have to check the
        // state they expect afterwards.
        const State before = charger->state;
        for (int32_t frame = 0; frame < 200 && charger->state == before; ++frame)
        {
            // The pauses are timed by this clock and would never end without it. It is advanced
            // before the frame, so a stamp taken during that frame still equals the clock when the
            // caller compares them.
            SceneController::GameTime += static_cast<float>(PlayerLoopFrames::kFrameTime);
            RunFrame();
        }
    }
};

TEST_F(SideChargerTest, AChargerWaitsOutOfViewThenCreepsPausesChargesHomePausesAndWalksBackFromEitherSide)
{
    struct Case
    {
        float home;
        float off;
        float near;
    };
    for (const Case& c : {Case{-100.0f, -240.0f, -190.0f}, Case{100.0f, 240.0f, 190.0f}})
    {
        // The charger is created at its home; its first frame remembers that place and moves it
        // out of view. The near point lies the approach of 50 inward from there: -240 + 50 = -190,
        // or 240 - 50 = 190 on the right.
        Morrowcart::SideCharger* charger = NewCharger(c.home);
        RunFrame();
        // Multiplying an x by this makes it grow toward home from either side, so the same
        // comparisons serve both cases.
        const float side = c.home < 0.0f ? 1.0f : -1.0f;
        EXPECT_EQ(charger->fromLeft, c.home < 0.0f);
        EXPECT_FLOAT_EQ(charger->homeX, c.home);
        EXPECT_FLOAT_EQ(charger->offX, c.off);
        EXPECT_FLOAT_EQ(charger->nearX, c.near);
        EXPECT_FLOAT_EQ(LocalPosition(charger).x, c.off);
        EXPECT_EQ(charger->state, State::Idle);
        RunFrame();
        EXPECT_FLOAT_EQ(LocalPosition(charger).x, c.off) << "idle, it waits";
        Heard();

        // Switched off first, so that finding it on again shows that the launch did it.
        charger->GetComponent<api::Collider>()->set_enabled(false);
        charger->Launch();
        EXPECT_EQ(charger->state, State::Approach);
        EXPECT_TRUE(ColliderOn(charger));
        EXPECT_FLOAT_EQ(FrameRate(charger), 3.0f);
        RunFrame();
        EXPECT_NEAR(Heard(), kLaunchClipLevel, 1e-3f);
        // A quarter of the speed: 3.75 units a frame.
        EXPECT_FLOAT_EQ(LocalPosition(charger).x, c.off + side * 3.75f);

        RunUntilStateChanges(charger);
        EXPECT_EQ(charger->state, State::FirstPause);
        // The pause begins in the first frame strictly past the near point, hence at most one step
        // of 3.75 beyond it. From -240 that takes 14 steps, ending at -187.5.
        EXPECT_GT(side * LocalPosition(charger).x, side * c.near);
        EXPECT_LE(side * LocalPosition(charger).x, side * c.near + 3.75f);
        EXPECT_FLOAT_EQ(charger->stamp, SceneController::GameTime);
        const float paused = LocalPosition(charger).x;

        RunUntilStateChanges(charger);
        EXPECT_EQ(charger->state, State::Charge);
        EXPECT_FLOAT_EQ(LocalPosition(charger).x, paused);
        EXPECT_FLOAT_EQ(FrameRate(charger), 12.0f);
        RunFrame();
        EXPECT_NEAR(Heard(), kChargeClipLevel, 1e-3f);

        RunUntilStateChanges(charger);
        EXPECT_EQ(charger->state, State::SecondPause);
        EXPECT_GT(side * LocalPosition(charger).x, side * c.home);
        EXPECT_FLOAT_EQ(FrameRate(charger), 3.0f);

        RunUntilStateChanges(charger);
        EXPECT_EQ(charger->state, State::Retreat);
        EXPECT_FLOAT_EQ(FrameRate(charger), 4.0f);

        RunUntilStateChanges(charger);
        EXPECT_EQ(charger->state, State::Idle);
        // The retreat also ends strictly past its goal, so the charger comes to rest slightly
        // further out than where it first waited.
        EXPECT_LT(side * LocalPosition(charger).x, side * c.off);
        EXPECT_FLOAT_EQ(FrameRate(charger), 3.0f);
        api::Object::DestroyNow(charger->get_gameObject());
    }
}

// The actor stands at -130, between the near point -190 and the home -100, so the charge meets it
// before getting home. Condition 50 less the damage of 20 leaves 30.
TEST_F(SideChargerTest, AChargerThatHitsThePointerActorRetreatsAtOnceAndCannotHitAgainUntilLaunched)
{
    Morrowcart::GameStateStore::set_Condition(50);
    Morrowcart::SideCharger* charger = NewCharger(-100.0f);
    NewStillActor<Morrowcart::PointerActor>("PointerActor", {-130.0f, 0.0f, 0.0f});
    RunFrame();
    charger->Launch();
    // The first call ends the approach and the second ends the first pause. The assertion after
    // them stops the test if the charge has not begun, as the later checks would then describe
    // another step.
    RunUntilStateChanges(charger);
    RunUntilStateChanges(charger);
    ASSERT_EQ(charger->state, State::Charge);
    Heard();
    RunUntilStateChanges(charger);
    EXPECT_EQ(charger->state, State::Retreat) << "the hit cuts the charge short";
    EXPECT_LT(LocalPosition(charger).x, -100.0f);
    EXPECT_EQ(Morrowcart::GameStateStore::get_Condition(), 30);
    // With the collider off, the charger can walk back over the actor without hurting it again;
    // the next launch switches it on.
    EXPECT_FALSE(ColliderOn(charger));
    EXPECT_FLOAT_EQ(FrameRate(charger), 4.0f);
    EXPECT_NEAR(Heard(), kHitLevel, 1e-3f);

    // Back out past the actor without a second hit.
    RunUntilStateChanges(charger);
    EXPECT_EQ(charger->state, State::Idle);
    EXPECT_EQ(Morrowcart::GameStateStore::get_Condition(), 30);
    charger->Launch();
    EXPECT_TRUE(ColliderOn(charger));
}
} // namespace
