/*
 * Plays the climb race of area kind 20 from the first tap to the won field. Taps raise the climber
 * step by step, its height sinks the set, and its lead over the pursuer decides when that one is
 * released and how fast it runs. Past the top the thrower is sent up, and its arrival starts a
 * timed closing that ends in the field's result screen. The tests write heights and flags by hand
 * and then run a frame, in which the race reads them, so each change needs its frame before the
 * check.
 */
#include "game/field/ClimbRace.h"
#include "game/field/ClimbRaceTexts.h"
#include "game/field/ThrowerBody.h"
#include "game/flow/ShakeEffect.h"
#include "game/state/GameStateStore.h"
#include "sprite_ui/sprites/UVAnimation.h"
#include "support/CreatureFixture.h"
#include "support/ResultHudFixture.h"

namespace
{
namespace api = OxlenEngine;
using creature_test::CreatureTest;

// A climb race in area kind 20 at the origin: the climber (a sprite of two looks of four frames) at the given
// height, its shake, a stage picture, a pursuer (a chase runner whose crouch has two frames) and a thrower
// (whose shot is the pool's), four loss markers and two reveal objects, the runner music of the field. The
// set's own messages run in the frames; the pursuer and the thrower stand still (their messages off) unless a
// test moves them.
class ClimbRaceTest : public CreatureTest
{
protected:
    void SetUp() override
    {
        CreatureTest::SetUp();
        field->areaKind = 20;
        field->runnerClip = NewClip("Runner Music");
        // The look at list index 1 is expected later; a value of 1 tells it apart from the first
        // look, which index 0 would give.
        Morrowcart::GameStateStore::StoreIntA = 1;
        Morrowcart::GameStateStore::StageIndex = 0;
    }

    // Builds the set inactive and activates it last, so the race's first messages find every
    // object linked. Children that are activated earlier stay dormant until then. The pursuer's
    // height is local to the set, like the climber's, so their lead does not change when the set
    // sinks.
    Morrowcart::ClimbRace* NewClimbRace(float climberHeight, float pursuerHeight)
    {
        GameObject* setObject = NewGameObject("Kind 20 Set", false);
        auto* race = GameBehaviour<Morrowcart::ClimbRace>(setObject, "ClimbRace");
        GameObject* climberObject = NewGameObject("Climber", false);
        climberObject->GetTransformComponent()->SetLocalPosition(Vector3f(0.0f, climberHeight, 0.0f));
        race->climberSprite = NewSprite(climberObject, 2, 4);
        AttachTo(climberObject, setObject);
        race->climber = Handle<api::GameObject>(climberObject);
        GameObject* shakeObject = NewGameObject("Shake", false);
        race->shake = GameBehaviour<Morrowcart::ShakeEffect>(shakeObject, "ShakeEffect");
        shakeObject->Activate();
        GameObject* stageObject = NewGameObject("Stage", false);
        race->stageSprite = NewSprite(stageObject, 3, 1);
        AttachTo(stageObject, setObject);

        race->pursuer = NewCreature<Morrowcart::ChaseRunner>(
            "ChaseRunner", {0.0f, pursuerHeight, 0.0f},
            {"Face0", std::string(Morrowcart::ClimbRaceTexts::kPursuerHoldAnim)}, 2);
        race->thrower =
            NewCreature<Morrowcart::ThrowerBody>("ThrowerBody", {60.0f, 0.0f, 0.0f},
                                                 {std::string(Morrowcart::ClimbRaceTexts::kThrowerPoseAnim),
                                                  std::string(Morrowcart::ClimbRaceTexts::kThrowerRestAnim)});
        race->thrower->shotPrefab = shotPrefab;
        for (api::Component* member :
             {static_cast<api::Component*>(race->pursuer), static_cast<api::Component*>(race->thrower)})
            member->get_transform()->SetParent(race->get_transform(), false);

        race->lossMarkers = Morrowcart::NewArray<api::GameObject*>(4);
        // The markers are made active, so the race's start has to hide those beyond the number of
        // lives lost, not just show the others.
        for (uint64_t index = 0; index < 4; ++index)
            (*race->lossMarkers)[index] = Handle<api::GameObject>(NewGameObject("Loss Marker"));
        race->revealObjects = script_runtime::New<ScriptingList<api::GameObject*>>();
        for (int32_t index = 0; index < 2; ++index)
            race->revealObjects->Add(Handle<api::GameObject>(NewGameObject("Reveal", false)));
        race->finaleObject = Handle<api::GameObject>(NewGameObject("Finale", false));
        race->climbStep = 20.0f;
        setObject->Activate();
        return race;
    }
    static void AttachTo(GameObject* child, GameObject* parent)
    {
        child->GetTransformComponent()->SetParent(parent->GetTransformComponent(), false);
        child->Activate();
    }
    static float LocalHeight(api::Component* component)
    {
        return component->get_transform()->get_localPosition().y;
    }
    static void SetLocalHeight(api::Component* component, float height)
    {
        // The position is a copy, so the changed height has to be written back.
        api::Vector3 position = component->get_transform()->get_localPosition();
        position.y = height;
        component->get_transform()->set_localPosition(position);
    }
    void RunSeconds(float seconds)
    {
        // A time that is no multiple of the frame is rounded up: 0.2 s runs two frames of 1/8 s,
        // 0.25 s in all. The small margin keeps a rounding error from adding a frame.
        for (float run = 0.0f; run < seconds - 1.0e-4f;
             run += static_cast<float>(PlayerLoopFrames::kFrameTime))
            RunFrame();
    }
    static int32_t ClimberFrame(Morrowcart::ClimbRace* race)
    {
        return race->climberSprite->GetCurAnim()->get_CurrentFrame();
    }
};

TEST_F(ClimbRaceTest, EveryThirdTapChangesThePoseAndEveryNinthClimbsOneStepRevealingTheRaceTheFirstTime)
{
    Morrowcart::ClimbRace* race = NewClimbRace(0.0f, -50.0f);
    RunFrame();
    ASSERT_EQ(race->climberSprite->GetCurAnim()->listIndex, 1) << "the store's look";
    api::Transform* climber = race->climber->get_transform();
    struct TapRow
    {
        int32_t tap;
        int32_t state;
        int32_t frame;
        float height;
    };
    // Taps 1 and 2 only shake; 3 starts the cycle; 6 and 9 show frames 2 and 3; 9 and 18 climb.
    const TapRow rows[] = {{1, -1, 0, 0.0f}, {2, -1, 0, 0.0f},  {3, 1, 0, 0.0f},  {6, 2, 2, 0.0f},
                           {9, 3, 3, 20.0f}, {12, 1, 1, 20.0f}, {18, 3, 3, 40.0f}};
    int32_t taps = 0;
    for (const TapRow& row : rows)
    {
        while (taps < row.tap)
        {
            // Cleared before the tap, so that a shake left over from the tap before cannot pass
            // for a new one.
            race->shake->shaking = false;
            race->OnTap();
            taps += 1;
            EXPECT_TRUE(race->shake->shaking) << "every tap shakes, tap " << taps;
        }
        EXPECT_EQ(race->climbState, row.state) << "tap " << row.tap;
        // The state runs 1, 2, 3 and starts again at tap 12. State 1 shows frame 0 at the first
        // tap of the cycle's start but frame 1 on its return, so the frame cannot be read from the
        // state alone.
        EXPECT_EQ(ClimberFrame(race), row.frame) << "tap " << row.tap;
        EXPECT_FLOAT_EQ(climber->get_localPosition().y, row.height) << "tap " << row.tap;
        EXPECT_EQ((*race->revealObjects)[0]->get_activeSelf(), row.tap >= 9) << "tap " << row.tap;
        EXPECT_EQ(sounds->musicSource->get_clip() == field->runnerClip, row.tap >= 9) << "tap " << row.tap;
    }
    EXPECT_TRUE(race->tapped);
    EXPECT_TRUE((*race->revealObjects)[1]->get_activeSelf());

    // At the top the taps only shake; once the closing runs they do nothing at all.
    race->reachedTop = true;
    // Nine taps would be a whole cycle and one more step of 20, so an unchanged state and height
    // show that climbing has ended.
    for (int32_t tap = 0; tap < 9; ++tap)
        race->OnTap();
    EXPECT_EQ(race->climbState, 3);
    EXPECT_FLOAT_EQ(climber->get_localPosition().y, 40.0f);
    race->closingStarted = true;
    race->shake->shaking = false;
    const int32_t counted = race->tapCount;
    race->OnTap();
    EXPECT_FALSE(race->shake->shaking);
    EXPECT_EQ(race->tapCount, counted);
}

TEST_F(ClimbRaceTest, ItsStartHoldsTheThrowerWhereItStandsLogsTheLivesLostAndShowsAMarkerForEach)
{
    // Six lost is more than the four markers and shows all of them; two shows markers 0 and 1;
    // none hides all four.
    for (const int32_t lost : {6, 2, 0})
    {
        Morrowcart::SceneController::LifeLossCount = lost;
        ReportCapture reports;
        Morrowcart::ClimbRace* race = NewClimbRace(0.0f, -50.0f);
        // Target and arrival are set to values the start must replace, so the checks below cannot
        // pass by chance.
        race->thrower->target = {0.0f, 0.0f, 0.0f};
        race->thrower->arrived = true;
        RunFrame();
        EXPECT_TRUE(reports.ExpectReports(
            {std::string(Morrowcart::ClimbRaceTexts::kLivesLostLog) + std::to_string(lost)}));
        EXPECT_TRUE(race->thrower->keepWalking);
        EXPECT_FALSE(race->thrower->arrived);
        EXPECT_FLOAT_EQ(race->thrower->target.x, 60.0f) << "its target is where it stands";
        for (int32_t marker = 0; marker < 4; ++marker)
            EXPECT_EQ((*race->lossMarkers)[marker]->get_activeSelf(), lost > marker)
                << lost << " lost, marker " << marker;
        // Destroyed at once, so the old race is gone before the next one's frame runs and its
        // reports are captured.
        api::Object::DestroyNow(race->get_gameObject());
    }
    Morrowcart::SceneController::LifeLossCount = 0;
}

TEST_F(ClimbRaceTest, TheSetSinksOnlyAboveHeight54AndByTheSinkRateTimesTheClimbersHeight)
{
    Morrowcart::ClimbRace* race = NewClimbRace(54.0f, -50.0f);
    race->sinkRate = 0.5f;
    RunSeconds(1.0f);
    EXPECT_FLOAT_EQ(LocalHeight(race), 0.0f) << "a climber at 54 leaves the set where it is";

    // One frame is run, because the sinking lowers the climber's world height as well: from 80 to
    // 75 after this step, so a second step would be smaller.
    SetLocalHeight(race->climber->get_transform(), 80.0f);
    RunFrame();
    // The climber's world height is 80 in the frame: the set goes down by 0.5 × 80 × 1/8.
    EXPECT_NEAR(LocalHeight(race), -5.0f, 1e-4f);
}

TEST_F(ClimbRaceTest, ThePursuerIsHeldUntilTheClimberIs100AboveThenFollowsAtASpeedByTheLead)
{
    Morrowcart::ClimbRace* race = NewClimbRace(0.0f, -50.0f);
    Morrowcart::ChaseRunner* pursuer = race->pursuer;
    pursuer->speed = 10.0f;
    RunFrame();
    // The lead is 50 here. The pursuer is pinned through its defeated flag, which holds it in
    // place without ending its part in the race.
    EXPECT_TRUE(pursuer->defeated) << "pinned while the climber is less than 100 ahead";
    EXPECT_EQ(pursuer->facing, 7);
    EXPECT_EQ(pursuer->leader, race->climber->get_transform());
    EXPECT_EQ(PlayingOnCreature(pursuer), Morrowcart::ClimbRaceTexts::kPursuerHoldAnim);
    EXPECT_EQ(pursuer->runnerSprite->GetCurAnim()->get_CurrentFrame(), 1);
    EXPECT_FALSE(pursuer->runnerSprite->get_IsAnimating());
    EXPECT_FLOAT_EQ(pursuer->speed, 10.0f) << "its speed is its own until the climber was 300 ahead";
    const float scaleX = pursuer->get_transform()->get_localScale().x;

    SetLocalHeight(race->climber->get_transform(), 100.0f);
    RunFrame();
    EXPECT_FALSE(pursuer->defeated);
    EXPECT_FLOAT_EQ(pursuer->get_transform()->get_localScale().x, -scaleX) << "it turns";
    // The lead is now 100 + 50 = 150: enough to release the pursuer, but short of the 300 from
    // which the lead sets its speed.
    EXPECT_FLOAT_EQ(pursuer->speed, 10.0f);

    struct LeadRow
    {
        float lead;
        float speed;
    };
    // 80 × clamp(lead / 500, 0.5, 1), once the climber has been 300 ahead.
    for (const LeadRow row : {LeadRow{400.0f, 64.0f}, {100.0f, 40.0f}, {700.0f, 80.0f}, {250.0f, 40.0f}})
    {
        // The row with 400 has to come first, as it passes 300 and sets farAhead for good. After
        // that 400 / 500 = 0.8 gives 64, 100 / 500 = 0.2 is raised to 0.5 and gives 40, and 700 /
        // 500 = 1.4 is cut to 1 and gives 80.
        SetLocalHeight(race->climber->get_transform(), LocalHeight(pursuer) + row.lead);
        RunFrame();
        EXPECT_NEAR(pursuer->speed, row.speed, 1e-4f) << "lead " << row.lead;
    }
    EXPECT_TRUE(race->farAhead);
    EXPECT_FALSE(pursuer->defeated) << "released once";
}

TEST_F(ClimbRaceTest, WithoutAPlayerTheFieldsPlayerPositionIsTheClimbersLocalPosition)
{
    Morrowcart::ClimbRace* race = NewClimbRace(70.0f, -50.0f);
    // The field takes the position from the race linked here once it has no player. No frame is
    // run, so the climber is still at its starting height.
    field->kind20Runner = race;
    field->player = nullptr;
    const api::Vector3 at = field->GetPlayerPosition();
    EXPECT_FLOAT_EQ(at.x, 0.0f);
    EXPECT_FLOAT_EQ(at.y, 70.0f);
}

TEST_F(ClimbRaceTest, PastTheTopTheThrowerIsSentUpThrowsOnArrivalAndTheClosingWinsTheField7p7SecondsLater)
{
    Morrowcart::GameStateStore::ScriptedRun = true;
    field->hud = result_hud_test::NewResultHud(NewTestFontAsset("Font"));
    Morrowcart::ClimbRace* race = NewClimbRace(0.0f, -400.0f);
    RunFrame();
    // A lead of 400 sets farAhead while 1400 is still below the top, so the two thresholds are
    // crossed in separate frames.
    SetLocalHeight(race->climber->get_transform(), 1400.0f);
    SetLocalHeight(race->pursuer, 1000.0f);
    RunFrame();
    ASSERT_TRUE(race->farAhead);
    ASSERT_FALSE(race->reachedTop);

    SetLocalHeight(race->climber->get_transform(), 1501.0f);
    RunFrame();
    EXPECT_TRUE(race->reachedTop);
    EXPECT_FLOAT_EQ(race->thrower->target.y, 1600.0f);
    EXPECT_FLOAT_EQ(race->thrower->target.x, 60.0f);
    EXPECT_FALSE(race->thrower->arrived);
    // The lead of 501 is clamped to a factor of 1, so the speed is 80 × 0.75 = 60.
    EXPECT_NEAR(race->pursuer->speed, 80.0f * 0.75f, 1e-4f) << "slowed in the frame it reached the top";
    EXPECT_FALSE(race->closingStarted);

    // The thrower's own messages are off, so its arrival is written by hand; the closing waits for
    // it.
    race->thrower->arrived = true;
    RunFrame();
    ASSERT_TRUE(race->closingStarted);
    // From the thrower at (60, 0) to the pursuer at (0, 1000) the offset is (-60, 1000), about
    // (-0.06, 0.998) as a direction: nearly straight up and slightly left.
    EXPECT_GT(race->thrower->throwDirection.y, 0.99f) << "thrown up at the pursuer";
    EXPECT_LT(race->thrower->throwDirection.x, 0.0f);
    const float pursuerSpeed = race->pursuer->speed;
    RunFrame();
    EXPECT_FLOAT_EQ(race->pursuer->speed, pursuerSpeed) << "the lead no longer sets it";

    // From the frame it started (one frame ago): 1 s, 1 s, 0.5 s, 3 s, 0.2 s (a frame of 1/8 s: 0.25) and 2
    // s, the end in the frame at 7.75 s.
    RunSeconds(1.0f);
    EXPECT_EQ(ClimberFrame(race), 0);
    EXPECT_FALSE(race->throwerPosed);
    RunSeconds(1.0f);
    EXPECT_TRUE(race->throwerPosed);
    EXPECT_TRUE(race->thrower->standStill);
    EXPECT_EQ(PlayingOnCreature(race->thrower), Morrowcart::ClimbRaceTexts::kThrowerPoseAnim);
    RunSeconds(0.5f);
    EXPECT_TRUE(race->finaleObject->get_activeSelf());
    RunSeconds(3.0f);
    EXPECT_FALSE(race->finaleObject->get_activeSelf());
    RunSeconds(0.25f);
    EXPECT_FALSE(race->throwerPosed);
    EXPECT_EQ(PlayingOnCreature(race->thrower), Morrowcart::ClimbRaceTexts::kThrowerRestAnim);
    // The frames since the closing began now add up to 0.125 + 1 + 1 + 0.5 + 3 + 0.25 + 1.75 =
    // 7.625 s, one frame before the end, so the result must still be hidden.
    RunSeconds(1.75f);
    EXPECT_FALSE(field->hud->get_gameObject()->get_activeSelf());
    RunFrame();
    EXPECT_TRUE(field->hud->get_gameObject()->get_activeSelf()) << "the field is won";
    Morrowcart::GameStateStore::ScriptedRun = false;
}
} // namespace
