/*
 * Checks how walkers stride, keep within their maximum speed, turn to their target, fail the field
 * at a loss handler and count in the progress entries. A stride hangs on state shared between the
 * sprite and the walker: MoveStep moves the walker when the sprite has gone from frame 1,
 * remembered in lastFrame, to frame 2. Some tests let the frame loop run the walker, while others
 * disable it and call MoveStep or AnimateStep by hand, so that a single step can be examined. The
 * last two tests set up global GameStateStore flags and further field objects before the walker
 * acts.
 */
#include "game/field/FieldHud.h"
#include "game/field/KindSets.h"
#include "game/field/MemberLossHandler.h"
#include "game/field/WalkerBody.h"
#include "game/flow/ProgressGoal.h"
#include "game/flow/ProgressTracker.h"
#include "game/state/GameStateStore.h"
#include "script_api/physics/PhysicsComponents.h"
#include "script_api/transforms/TransformHandle.h"
#include "support/ChaseRunnerFixture.h"
#include "support/ResultHudFixture.h"
#include "support/TestFont.h"

#include <cmath>
#include <vector>

namespace
{
using chase_runner_test::ChaseRunnerTest;
namespace api = OxlenEngine;

// Walkers among the field's runners: their walk animations have four frames at eight frames a second, so
// that the loop's frames of 1/8 second show one walk frame each and a walk cycle lasts four frames. The
// player stands at (150, 0).
class WalkerBodyTest : public ChaseRunnerTest
{
protected:
    void SetUp() override
    {
        ChaseRunnerTest::SetUp();
        runnerFrames = 4;
        runnerFrameRate = 8.0f;
    }

    // The maximum speed of 1000 lies far above the speeds used here, so the velocity cap does not
    // interfere with strides of 20. The test of the cap sets its own maximum.
    Morrowcart::WalkerBody* NewWalker(api::Vector3 at, float speed = 20.0f)
    {
        auto* walker = NewRunner<Morrowcart::WalkerBody>("WalkerBody", at, true, speed);
        walker->maxSpeed = 1000.0f;
        return walker;
    }
    // The walk animation running on frame 1 with the walker's last frame seen there too: the next walk
    // frame is the stride's.
    static void ReadyToStride(Morrowcart::WalkerBody* walker)
    {
        // The frame shown and lastFrame must agree on 1. If lastFrame differed, a following
        // SetCurFrame(2) would not be the change from 1 to 2 that sets off a stride.
        walker->runnerSprite->PlayAnimName(Morrowcart::NewString("Face2"));
        walker->runnerSprite->SetCurFrame(1);
        walker->lastFrame = 1;
    }
    static float X(Morrowcart::FieldBody* body) { return body->get_transform()->get_localPosition().x; }
};

TEST_F(WalkerBodyTest, AWalkerStridesByItsSpeedOncePerWalkCycleAtTheChangeFromFrameOneToTwo)
{
    Morrowcart::WalkerBody* walker = NewWalker({0.0f, 0.0f, 0.0f});
    walker->set_enabled(false);
    RunFrame();
    walker->set_enabled(true);
    std::vector<int> strideFrames;
    float last = X(walker);
    // Strides come four frames apart, so exactly three of them fit into indices 0 to 13 when the
    // first falls on index 2 to 5. With a first stride at 3, for instance, they fall on 3, 7 and
    // 11, and the next would be 15.
    for (int frame = 0; frame < 14; ++frame)
    {
        RunFrame();
        const float now = X(walker);
        if (now != last)
        {
            EXPECT_NEAR(now - last, 20.0f, 1e-3f) << "a whole stride toward the player at frame " << frame;
            strideFrames.push_back(frame);
        }
        last = now;
    }
    ASSERT_EQ(strideFrames.size(), 3u);
    EXPECT_EQ(strideFrames[1] - strideFrames[0], 4);
    EXPECT_EQ(strideFrames[2] - strideFrames[1], 4);
    // stepSq holds a squared length, so a stride of 20 leaves about 400 there.
    EXPECT_NEAR(std::sqrt(walker->stepSq), 20.0f, 0.5f);
}

TEST_F(WalkerBodyTest, AStrideIsTakenOnlyOnARunningWalkOutsideTheArrivalDistanceAndWhateverTheTargetsDistance)
{
    struct Case
    {
        float targetX;
        bool paused;
        float movedTo;
        bool steps;
    };
    // Each walker stands at x 0 (a row of its own) with speed 20: 3 units off (square 9) it is there; 4 units
    // off it still strides a whole 20; a paused walk never strides, and it keeps the frame it last saw.
    float y = -120.0f;
    // The last case keeps x at 0 and yet expects stepSq above zero: the value tells that the
    // walker has somewhere to go, not that it moved. In the first case the target is within the
    // arrival distance, so stepSq stays at zero and lastFrame stays at 1.
    for (const Case& c : {Case{3.0f, false, 0.0f, false}, Case{4.0f, false, 20.0f, true},
                          Case{-100.0f, false, -20.0f, true}, Case{100.0f, true, 0.0f, true}})
    {
        Morrowcart::WalkerBody* walker = NewWalker({0.0f, y, 0.0f});
        // Disabled, the walker takes no step of its own in the frame loop, so the movement
        // measured below comes from the two MoveStep calls.
        walker->set_enabled(false);
        RunFrame();
        ReadyToStride(walker);
        if (c.paused)
            walker->runnerSprite->PauseAnim();
        walker->runnerSprite->SetCurFrame(2);
        walker->target = api::Vector3{c.targetX, y, 0.0f};
        walker->MoveStep();
        EXPECT_NEAR(X(walker), c.movedTo, 1e-3f) << c.targetX;
        EXPECT_EQ(walker->stepSq > 0.0f, c.steps) << c.targetX;
        EXPECT_EQ(walker->lastFrame, c.steps && !c.paused ? 2 : 1) << c.targetX;
        // The next walk frame is not a stride's.
        walker->runnerSprite->SetCurFrame(3);
        walker->MoveStep();
        EXPECT_NEAR(X(walker), c.movedTo, 1e-3f) << c.targetX;
        y += 80.0f;
    }
}

TEST_F(WalkerBodyTest, AWalkersVelocityIsKeptWithinItsMaximumSpeed)
{
    Morrowcart::WalkerBody* walker = NewWalker({0.0f, 0.0f, 0.0f});
    walker->set_enabled(false);
    RunFrame();
    for (const float maxSpeed : {10.0f, 100.0f})
    {
        walker->maxSpeed = maxSpeed;
        // The velocity is set again for each maximum because the previous round has already cut it
        // down. Its length is 50 (a 3-4-5 triangle): a maximum of 10 shortens it to 10, and one of
        // 100 leaves it at 50.
        walker->body->set_velocity({30.0f, 40.0f, 0.0f});
        walker->MoveStep();
        EXPECT_NEAR(api::Vector3::Magnitude(walker->body->get_velocity()), std::min(maxSpeed, 50.0f), 1e-3f);
    }
}

TEST_F(WalkerBodyTest, AWalkerFacesItsTargetAndResumesAPausedWalk)
{
    Morrowcart::WalkerBody* walker = NewWalker({0.0f, 0.0f, 0.0f});
    walker->set_enabled(false);
    RunFrame();
    walker->runnerSprite->PlayAnimName(Morrowcart::NewString("Face0"));
    walker->runnerSprite->PauseAnim();
    // The target to the left: the side facing, mirrored.
    walker->target = api::Vector3{-100.0f, 0.0f, 0.0f};
    walker->AnimateStep();
    // Facings count round from 0 at the top, so 6 is left. It borrows the animation of its mirror
    // image, 8 - 6 = 2, and the half turn about y does the mirroring.
    EXPECT_EQ(walker->facing, 6);
    EXPECT_EQ(PlayingOn(walker), "Face2");
    EXPECT_NEAR(walker->get_transform()->get_eulerAngles().y, 180.0f, 1e-3f);
    EXPECT_TRUE(walker->runnerSprite->get_IsAnimating());
}

TEST_F(WalkerBodyTest, AWalkerThatReachesTheLossHandlerFailsTheFieldAndAnotherRunnerDoesNot)
{
    // In practice a failure shows the practice panel; a success would not.
    Morrowcart::GameStateStore::ScriptedRun = true;
    field->hud = result_hud_test::NewResultHud(NewTestFontAsset("Font"));
    field->kind9Set = GameBehaviour<Morrowcart::RefPairSet>(NewGameObject("Kind 9 Set"), "RefPairSet");
    // The box is made inactive and becomes a trigger before it is activated, so the handler never
    // meets a runner as a solid collider. Each handler is placed right on a runner that stands
    // still at speed 0, and the two frames run afterwards let the contact be reported.
    const auto newHandler = [&](api::Vector3 at)
    {
        GameObject* handlerObject = NewBox("Loss", at, 4.0f, 0, false);
        static_cast<BoxCollider*>(handlerObject->FindComponentExact(ClassID::BoxCollider))
            ->SetIsTrigger(true);
        GameBehaviour<Morrowcart::MemberLossHandler>(handlerObject, "MemberLossHandler");
        handlerObject->Activate();
    };
    Morrowcart::ChaseRunner* runner = NewRunner("ChaseRunner", {-100.0f, 0.0f, 0.0f}, true, 0.0f);
    RunFrame();
    newHandler({-100.0f, 0.0f, 0.0f});
    RunFrame();
    RunFrame();
    EXPECT_FALSE(field->hud->practicePanel->get_activeSelf());
    EXPECT_TRUE(Morrowcart::GameStateStore::ScriptedRun);
    // The plain runner must still exist here; otherwise the hidden panel could merely mean that
    // there was nothing left to touch the handler.
    ASSERT_TRUE(Alive(runner));

    NewWalker({100.0f, 0.0f, 0.0f}, 0.0f);
    RunFrame();
    newHandler({100.0f, 0.0f, 0.0f});
    RunFrame();
    RunFrame();
    EXPECT_TRUE(field->hud->practicePanel->get_activeSelf());
    EXPECT_FALSE(field->kind9Set->get_gameObject()->get_activeSelf());
    EXPECT_FALSE(Morrowcart::GameStateStore::ScriptedRun);
}

TEST_F(WalkerBodyTest, AWalkersDefeatCountsForTheWalkersProgressEntryBesideTheRunnersOne)
{
    Morrowcart::GameStateStore::RunMode = true;
    GameObject* trackerObject = NewGameObject("Tracker", false);
    auto* tracker = GameBehaviour<Morrowcart::ProgressTracker>(trackerObject, "ProgressTracker");
    trackerObject->Activate();
    tracker->goals = Morrowcart::NewArray<Morrowcart::ProgressGoal*>(0);
    for (int32_t slot = 0; slot < 2; ++slot)
    {
        auto* goal = script_runtime::New<Morrowcart::ProgressGoal>();
        goal->id = slot + 1;
        // A target of 100 is far above the two defeats below, so neither entry reaches its goal
        // and the counts can be read as plain tallies.
        goal->target = 100.0f;
        (*tracker->entries)[slot]->goal = goal;
        (*tracker->entries)[slot]->id = slot + 1;
    }
    const auto counts = [&] {
        return std::vector<int32_t>{(*tracker->entries)[0]->count, (*tracker->entries)[1]->count};
    };
    ReportCapture reports;
    reports.Ignore("Coroutine couldn't be started",
                   "the progress saves hand on through the inactive app object");
    reports.Ignore(" advanced to ", "each defeat advances the achievements as a runner's does");
    NewRunner("ChaseRunner", {-100.0f, 0.0f, 0.0f})->Defeat();
    EXPECT_EQ(counts(), (std::vector<int32_t>{1, 0}));
    NewWalker({100.0f, 0.0f, 0.0f})->Defeat();
    // The walker adds one to both entries: the first goes from 1 to 2 and the second from 0 to 1.
    // The plain runner before it raised the first alone.
    EXPECT_EQ(counts(), (std::vector<int32_t>{2, 1}));
}
} // namespace
