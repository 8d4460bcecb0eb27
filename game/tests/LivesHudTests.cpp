/*
 * Tests the field's lives display and, at the end, the achievement for first events. Waking the
 * display counts the party, and the lives decide its icons, its figures and the interval between
 * shots; touching runners are then shot or put on a waiting list that the frames work through. The
 * tests move the static clock GameTime by hand, because a shot depends on the time since
 * lastShotTime. A waiting runner shot in its turn stays listed until a later pass, so its defeat
 * and the waiting count change in different frames.
 */
#include "game/field/ChaseRunner.h"
#include "game/field/LivesHud.h"
#include "game/flow/ProgressTexts.h"
#include "game/flow/SceneController.h"
#include "game/state/GameStateStore.h"
#include "sprite_ui/text/SpriteText.h"
#include "support/ChaseRunnerFixture.h"
#include "support/LivesHudFixture.h"

#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace
{
using chase_runner_test::ChaseRunnerTest;
using lives_hud_test::ShownAnimation;
namespace api = OxlenEngine;

// The lives display over the field's runners: the store at stage 2, the display woken over the members'
// statuses, its shot clip of its own; the scene clock (at 100) is the test's to move.
class LivesHudTest : public ChaseRunnerTest
{
protected:
    void SetUp() override
    {
        ChaseRunnerTest::SetUp();
        Morrowcart::GameStateStore::StageIndex = 2;
        Morrowcart::SceneController::FieldFlag = false;
        reports.emplace();
        reports->Ignore(" advanced to ", "a runner's defeat advances its achievements");
        reports->Ignore(std::string(Morrowcart::ProgressTexts::kNoTracker),
                        "a runner's defeat counts for the progress entry without a tracker");
    }
    Morrowcart::LivesHud* WakeHud(const std::vector<int32_t>& statuses)
    {
        // The statuses and the clip are in place before the object is made active, because waking
        // reads the statuses; the frame then lets the display run once.
        lives_hud_test::SetMembers(statuses);
        hud = lives_hud_test::NewLivesHud();
        hud->shotClip = NewClip("Guard Shot", kClipSeconds, 0.3f);
        hud->get_gameObject()->SetActive(true);
        RunFrame();
        return hud;
    }
    api::Collider* Touch(Morrowcart::ChaseRunner* runner)
    {
        auto* collider = runner->GetComponent<api::SphereCollider>();
        hud->OnTriggerEnter(collider);
        return collider;
    }
    int32_t Waiting() const { return hud->waitingRunners->GetCount(); }
    Morrowcart::ChaseRunner* StillRunner(float x)
    {
        return NewRunner("ChaseRunner", {x, 100.0f, 0.0f}, true, 0.0f);
    }

    std::optional<ReportCapture> reports;
    Morrowcart::LivesHud* hud = nullptr;
};

TEST_F(LivesHudTest, TheDisplayCountsThePartyShowsItsLivesAndFiguresAndSpacesItsShotsByTheLives)
{
    struct Case
    {
        std::vector<int32_t> statuses;
        int32_t lives;
        float interval;
        const char* shownName;
    };
    // Statuses 0 and 1 count as a life, 2 and 3 do not, and the name is that of the last member
    // counted. The interval is 4 seconds over the lives less one: {0, 1, 0, 2, 2} counts members
    // 0, 1 and 2, so three lives, 4 / 2 = 2 seconds and Member 2. One life leaves a divisor of
    // zero, hence the infinite interval.
    const Case cases[] = {{{0, 0, 0, 0, 0}, 5, 1.0f, "Member 4"},
                          {{0, 0, 0, 1, 3}, 4, 4.0f / 3.0f, "Member 3"},
                          {{0, 1, 0, 2, 2}, 3, 2.0f, "Member 2"},
                          {{0, 2, 2, 2, 1}, 2, 4.0f, "Member 4"},
                          {{1, 2, 3, 2, 3}, 1, INFINITY, "Member 0"}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.lives << " lives");
        Morrowcart::SceneController::LifeLossCount = 3;
        WakeHud(c.statuses);
        EXPECT_EQ(hud->lives, c.lives);
        EXPECT_FLOAT_EQ(hud->shotInterval, c.interval);
        EXPECT_EQ(Morrowcart::Utf8(hud->nameText->get_Text()), c.shownName);
        // Waking clears the loss count when at least two lives remain and keeps it at one.
        EXPECT_EQ(Morrowcart::SceneController::LifeLossCount, c.lives >= 2 ? 0 : 3);
        for (int32_t index = 0; index < 5; ++index)
            EXPECT_EQ(ShownAnimation((*hud->lifeIcons)[static_cast<uint64_t>(index)]),
                      index < c.lives ? 0 : 1)
                << "icon " << index;
        // Figures stand for the lives after the first: three lives show figures 0 and 1, with the
        // store's stage 2 as the animation.
        for (int32_t index = 0; index < 4; ++index)
            EXPECT_EQ(ShownAnimation((*hud->memberFigures)[static_cast<uint64_t>(index)]),
                      c.lives >= index + 2 ? 2 : -2)
                << "figure " << index;
        EXPECT_EQ(ShownAnimation(hud->stageSprite), 2);
        EXPECT_EQ(ShownAnimation((*hud->carriedIcons)[0]), -2);
        EXPECT_EQ(ShownAnimation((*hud->carriedIcons)[1]), -2);
        EXPECT_EQ(ShownAnimation((*hud->shotSprites)[3]), 0);
        EXPECT_FALSE(hud->flagObject->get_activeSelf());
    }

    // The two operations for calls by name: the count again (the life-loss count kept) and the interval.
    Morrowcart::SceneController::LifeLossCount = 2;
    lives_hud_test::SetMembers({0, 0, 0, 2, 2});
    // Unlike waking, a recount leaves the loss count alone even with three lives.
    hud->Recount();
    EXPECT_EQ(hud->lives, 3);
    EXPECT_EQ(Morrowcart::Utf8(hud->nameText->get_Text()), "Member 2");
    EXPECT_EQ(Morrowcart::SceneController::LifeLossCount, 2);
    hud->RecomputeInterval();
    EXPECT_FLOAT_EQ(hud->shotInterval, 2.0f);

    Morrowcart::SceneController::FieldFlag = true;
    WakeHud({0, 0, 0, 0, 0});
    EXPECT_TRUE(hud->flagObject->get_activeSelf());
}

TEST_F(LivesHudTest, WithOneLifeThereIsNoGuardAndRunnersOnlyWait)
{
    WakeHud({0, 2, 2, 3, 3});
    Morrowcart::ChaseRunner* runner = StillRunner(0.0f);
    Touch(runner);
    EXPECT_FALSE(runner->defeated);
    EXPECT_EQ(Waiting(), 1);
    // However large, a finite wait does not pass an infinite interval, so the runner stays listed
    // and lastShotTime stays 0.
    Morrowcart::SceneController::GameTime = 1.0e6f;
    RunFrame();
    EXPECT_FALSE(runner->defeated);
    EXPECT_EQ(Waiting(), 1);
    EXPECT_FLOAT_EQ(hud->lastShotTime, 0.0f);
}

TEST_F(LivesHudTest, AReadyGuardShootsATouchingRunnerAtOnceAndTheFiguresTakeTurnsOneShotPerInterval)
{
    WakeHud({0, 0, 0, 2, 2});
    Morrowcart::ChaseRunner* first = StillRunner(0.0f);
    Touch(first);
    EXPECT_TRUE(first->defeated);
    EXPECT_EQ(Waiting(), 0) << "a runner shot at once never waits";
    EXPECT_FLOAT_EQ(hud->lastShotTime, 100.0f);
    // Three lives give two guard figures, so the index goes 0, 1, 0; the effect plays on the
    // sprite at the new index.
    EXPECT_EQ(hud->shotIndex, 1);
    EXPECT_EQ(ShownAnimation((*hud->shotSprites)[1]), 3) << "the effect plays the stage after the store's";

    // Within the interval (2 s at three lives) the next runner waits; a frame past it shoots it, and the
    // entry leaves the list on the pass after.
    Morrowcart::ChaseRunner* second = StillRunner(40.0f);
    Touch(second);
    EXPECT_EQ(Waiting(), 1);
    Morrowcart::SceneController::GameTime = 102.0f;
    RunFrame();
    EXPECT_FALSE(second->defeated) << "the interval must be passed, not reached";
    Morrowcart::SceneController::GameTime = 102.5f;
    RunFrame();
    EXPECT_TRUE(second->defeated);
    EXPECT_EQ(hud->shotIndex, 0);
    EXPECT_EQ(Waiting(), 1);
    Morrowcart::SceneController::GameTime = 105.0f;
    RunFrame();
    EXPECT_EQ(Waiting(), 0);
    // The pass at 105 had a shot ready, 2.5 seconds on, but removing the entry already defeated
    // does not spend it.
    EXPECT_FLOAT_EQ(hud->lastShotTime, 102.5f);

    // A defeated runner that touches is passed over.
    Touch(first);
    EXPECT_EQ(Waiting(), 0);
}

TEST_F(LivesHudTest, AfterALostLifeEveryWaitingRunnerFallsInTheNextFrameAndAGoneOneIsDroppedWithoutAShot)
{
    WakeHud({0, 0, 0, 0, 0});
    // Counts as a shot just fired, so with a 1 second interval none of the four touches is
    // answered at once.
    hud->lastShotTime = 100.0f;
    std::vector<Morrowcart::ChaseRunner*> runners;
    for (float x : {0.0f, 40.0f, 80.0f, 120.0f})
    {
        runners.push_back(StillRunner(x));
        Touch(runners.back());
    }
    EXPECT_EQ(Waiting(), 4);

    // A waiting runner destroyed elsewhere: the next pass drops it and shoots the one behind it.
    api::Object::DestroyImmediateNow(runners[0]->get_gameObject());
    Morrowcart::SceneController::GameTime = 101.5f;
    RunFrame();
    EXPECT_TRUE(runners[1]->defeated);
    EXPECT_FALSE(runners[2]->defeated);
    // The destroyed runner is out; the one just shot is still listed with the two behind it.
    EXPECT_EQ(Waiting(), 3);
    EXPECT_FLOAT_EQ(hud->lastShotTime, 101.5f);

    // No shot is ready, yet with a life lost the rest fall at once.
    hud->lifeLost = true;
    // The clock has not moved since the last shot. This pass also empties the list, without
    // leaving defeated entries for a later one.
    RunFrame();
    EXPECT_TRUE(runners[2]->defeated);
    EXPECT_TRUE(runners[3]->defeated);
    EXPECT_EQ(Waiting(), 0);
}

TEST_F(LivesHudTest, TheDisplaysBodyIsHeldStill)
{
    WakeHud({0, 0, 0, 0, 0});
    auto* body = hud->GetComponent<api::Rigidbody>();
    body->set_velocity({30.0f, -20.0f, 0.0f});
    // Update is called by itself so that nothing else in a frame comes between setting the
    // velocity and reading it.
    hud->Update();
    const api::Vector3 velocity = body->get_velocity();
    EXPECT_FLOAT_EQ(velocity.x, 0.0f);
    EXPECT_FLOAT_EQ(velocity.y, 0.0f);
}
} // namespace

namespace
{
using FieldFirstsTest = field_shot_test::FieldShotTest;

TEST_F(FieldFirstsTest, FourFirstEventsSeenAdvanceTheirAchievement)
{
    bool* seen[] = {
        &Morrowcart::GameStateStore::FieldEventSeen0, &Morrowcart::GameStateStore::FieldEventSeen1,
        &Morrowcart::GameStateStore::FieldEventSeen2, &Morrowcart::GameStateStore::FieldEventSeen3,
        &Morrowcart::GameStateStore::FieldEventSeen4, &Morrowcart::GameStateStore::FieldEventSeen5};
    for (bool* flag : seen)
        *flag = false;
    ReportCapture reports;
    reports.Ignore(" advanced to ", "the achievement's advance is logged");
    // Flags are set from the last one back: numbers 5, 4 and 3 leave the count at 0 and number 2,
    // the fourth seen, raises it to 1, so numbers 0 and 1 are not required.
    for (int32_t count = 1; count <= 4; ++count)
    {
        *seen[6 - count] = true;
        Morrowcart::FieldController::CheckFirstsAchievement();
        EXPECT_EQ((*lifecycle->achievements->counts)[9], count == 4 ? 1 : 0) << count << " seen";
    }
}
} // namespace
