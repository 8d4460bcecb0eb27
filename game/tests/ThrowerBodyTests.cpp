/*
 * Drives one thrower through throwing, arriving, following, being cleared away and turning, and
 * checks the shots and the state it leaves behind. The fixture hangs the thrower below a parent of
 * its own, and the shots land below that same parent, where the tests count them. Time comes from
 * SceneController::GameTime, which a test sets before it runs a frame or calls a throw.
 * GameStateStore::ScriptedStep decides whether an arrived thrower throws by itself. Both are
 * static, so a value set once holds for the following frames.
 */
#include "game/field/ChaseRunner.h"
#include "game/field/FieldShot.h"
#include "game/field/ObstacleClearer.h"
#include "game/field/ThrowerBody.h"
#include "game/flow/SceneController.h"
#include "game/state/GameStateStore.h"
#include "support/FieldBodyFixture.h"

#include <cmath>
#include <string>
#include <vector>

namespace
{
namespace api = OxlenEngine;

// The thrower's animations: the field body's five walking facings and the nine standing ones.
const std::vector<std::string>& ThrowerAnimations()
{
    static const std::vector<std::string> names = {"Face0",    "Face1",        "Face2",      "Face3", "Face4",
                                                   "Up",       "UpHigh",       "UpDiagonal", "UpLow", "Side",
                                                   "DownHigh", "DownDiagonal", "DownLow",    "Down"};
    return names;
}

// A thrower under a parent of its own, throwing the shot pool's shot, on the scene clock the test sets.
class ThrowerBodyTest : public field_body_test::FieldBodyTest
{
protected:
    void SetUp() override
    {
        FieldBodyTest::SetUp();
        parent = NewGameObject("Thrower Parent");
        thrower = NewBody<Morrowcart::ThrowerBody>("ThrowerBody", {0.0f, 0.0f, 0.0f}, ThrowerAnimations());
        // The parent has to be in place before the first throw: Thrown() looks for the shots among
        // this parent's children, not among the thrower's.
        thrower->get_transform()->set_parent(Handle<api::GameObject>(parent)->get_transform());
        thrower->shotPrefab = shotPrefab;
        // Step 7 lets an arrived thrower throw by itself; the interval test changes to 6 to see
        // that stop.
        Morrowcart::GameStateStore::ScriptedStep = 7;
    }
    void TearDown() override
    {
        // The step is static and would still be 7 for the next test in the process.
        Morrowcart::GameStateStore::ScriptedStep = 0;
        FieldBodyTest::TearDown();
    }
    // The shots thrown so far: the field shots below the thrower's parent, in order.
    std::vector<Morrowcart::FieldShot*> Thrown()
    {
        std::vector<Morrowcart::FieldShot*> shots;
        api::Transform* holder = Handle<api::GameObject>(parent)->get_transform();
        // The thrower is a child of this parent too, so children without a FieldShot are passed
        // over. op_Implicit is the engine's test for a live object, which also turns down one
        // already destroyed.
        for (int32_t i = 0; i < holder->get_childCount(); ++i)
            if (auto* shot = holder->GetChild(i)->GetComponent<Morrowcart::FieldShot>();
                api::Object::op_Implicit(shot))
                shots.push_back(shot);
        return shots;
    }
    // The clock is set before the frame runs, so the thrower's interval check in that frame sees
    // exactly this value.
    void FrameAt(float clock)
    {
        Morrowcart::SceneController::GameTime = clock;
        RunFrame();
    }

    GameObject* parent = nullptr;
    Morrowcart::ThrowerBody* thrower = nullptr;
};

// ThrowAtRunner first moves currentRunner on to the other live runner and then throws, so the
// pointer read after a call is the runner just aimed at: starting from a, the order is b, a, b.
TEST_F(ThrowerBodyTest, ThrowsAlternateBetweenTwoLiveRunnersStayOnTheLastOneAndWaitWithoutOne)
{
    Morrowcart::ChaseRunner* a = NewRunner("ChaseRunner", {-100.0f, 100.0f, 0.0f}, true, 0.0f);
    Morrowcart::ChaseRunner* b = NewRunner("ChaseRunner", {100.0f, -60.0f, 0.0f}, true, 0.0f);
    thrower->currentRunner = a;
    std::vector<Morrowcart::ChaseRunner*> aimedAt;
    for (int32_t throwIndex = 0; throwIndex < 3; ++throwIndex)
    {
        // The clock reads 100, 101 and 102, a new time for each call, so a stamp left from the
        // previous throw would not pass.
        Morrowcart::SceneController::GameTime = 100.0f + static_cast<float>(throwIndex);
        thrower->ThrowAtRunner();
        aimedAt.push_back(thrower->currentRunner);
        EXPECT_FLOAT_EQ(thrower->lastThrow, Morrowcart::SceneController::GameTime);
    }
    EXPECT_EQ(aimedAt, (std::vector<Morrowcart::ChaseRunner*>{b, a, b}));

    // Each shot starts 2 nearer the viewer below the thrower's parent, flying at the point 30 below its
    // runner: the last one at b, (100, -90) from the thrower at the origin.
    std::vector<Morrowcart::FieldShot*> shots = Thrown();
    ASSERT_EQ(shots.size(), 3u);
    const api::Vector3 start = shots[2]->get_transform()->get_position();
    EXPECT_NEAR(start.z, -2.0f, 1e-4f);
    // b stands at (100, -60); 30 lower gives (100, -90), whose length is about 134.54, so the unit
    // direction is about (0.743, -0.669).
    const float length = std::sqrt(100.0f * 100.0f + 90.0f * 90.0f);
    EXPECT_NEAR(thrower->throwDirection.x, 100.0f / length, 1e-5f);
    EXPECT_NEAR(thrower->throwDirection.y, -90.0f / length, 1e-5f);
    EXPECT_NEAR(shots[2]->direction.x, 100.0f / length, 1e-5f) << "launched along the throw";

    // Only the current runner alive: it stays the one thrown at. None alive: nothing thrown, the interval
    // starts again.
    a->defeated = true;
    // With a out, there is no other live runner to change to, so b is kept and the count goes from
    // 3 to 4.
    thrower->ThrowAtRunner();
    EXPECT_EQ(thrower->currentRunner, b);
    EXPECT_EQ(Thrown().size(), 4u);
    b->defeated = true;
    // The clock jumps from 102 to 110 so that the stamp of a call that throws nothing can be told
    // from the one before.
    Morrowcart::SceneController::GameTime = 110.0f;
    thrower->ThrowAtRunner();
    EXPECT_EQ(Thrown().size(), 4u);
    EXPECT_FLOAT_EQ(thrower->lastThrow, 110.0f);
}

TEST_F(ThrowerBodyTest,
       AnArrivedThrowerThrowsEachIntervalOnlyAtThePracticesThrowingStepAndThrowAtAlwaysThrows)
{
    NewRunner("ChaseRunner", {-100.0f, 100.0f, 0.0f}, true, 0.0f);
    thrower->standStill = true;
    FrameAt(100.0f);
    EXPECT_TRUE(thrower->moving);
    EXPECT_FLOAT_EQ(thrower->get_transform()->get_eulerAngles().y, 180.0f) << "turned about at its start";
    // The target at a depth of its own (an actor's, which follows the actor's height) takes no part.
    thrower->SetTarget(api::Vector3{10.0f, 0.0f, -40.0f});
    EXPECT_FALSE(thrower->arrived);
    FrameAt(100.125f);
    // The target is 10 away in x and y. With its depth of -40 counted in, the distance would be
    // about 41.2 and the thrower would not have arrived.
    EXPECT_TRUE(thrower->arrived) << "within 15 of its target in the field's plane";
    // Arriving stamps the clock without a throw, so the first throw waits a whole interval from
    // here.
    EXPECT_FLOAT_EQ(thrower->lastThrow, 100.125f);
    // 101.125 is exactly 1 after the stamp and does not throw; 101.25 is 1.125 after it and does.
    // Eighths are exact in a float, so rounding cannot blur the edge.
    FrameAt(101.125f);
    EXPECT_EQ(Thrown().size(), 0u) << "not more than the interval since";
    FrameAt(101.25f);
    EXPECT_EQ(Thrown().size(), 1u);
    EXPECT_FLOAT_EQ(thrower->lastThrow, 101.25f);

    Morrowcart::GameStateStore::ScriptedStep = 6;
    // This is 3.75 after the last throw, well past the interval, so it is the step that holds the
    // throw back.
    FrameAt(105.0f);
    EXPECT_EQ(Thrown().size(), 1u) << "no throw by itself outside the throwing step";
    GameObject* mark = NewGameObject("Mark");
    // 130 less the 30 aimed below leaves (0, 100) from the thrower at the origin, which is
    // straight up.
    mark->GetTransformComponent()->SetLocalPosition(Vector3f(0.0f, 130.0f, 0.0f));
    thrower->ThrowAt(Handle<api::GameObject>(mark));
    EXPECT_EQ(Thrown().size(), 2u);
    EXPECT_FLOAT_EQ(thrower->throwDirection.y, 1.0f) << "at the point 30 below the object";
    EXPECT_FLOAT_EQ(thrower->lastThrow, 101.25f) << "no stamp";
}

TEST_F(ThrowerBodyTest, AFollowedObjectKeepsItWalkingAFieldsLengthBeyondItAndItNeverArrives)
{
    GameObject* followed = NewGameObject("Followed");
    const float length = Morrowcart::FieldController::FieldLength();
    // The target is the object's x plus the field length: (5 - length) + length = 5. That lies
    // inside the arrival distance of 15, so a plain target there would count as reached.
    followed->GetTransformComponent()->SetLocalPosition(Vector3f(5.0f - length, 0.0f, 0.0f));
    thrower->FollowObject(Handle<api::GameObject>(followed)->get_transform());
    EXPECT_FLOAT_EQ(thrower->target.x, 5.0f);
    FrameAt(100.0f);
    EXPECT_FALSE(thrower->arrived) << "5 from its target, but following";
    followed->GetTransformComponent()->SetLocalPosition(Vector3f(200.0f - length, 0.0f, 0.0f));
    for (int32_t frame = 0; frame < 8; ++frame)
        FrameAt(100.125f + 0.125f * static_cast<float>(frame));
    EXPECT_FALSE(thrower->arrived);
    EXPECT_FLOAT_EQ(thrower->target.x, 200.0f) << "the target moves with the object";
    EXPECT_GT(thrower->get_transform()->get_localPosition().x, 30.0f) << "it walks after it";

    // Following at an object: 220 right of it and 80 above.
    thrower->FollowAt(Handle<api::GameObject>(followed)->get_transform());
    // The object's 200 - length plus 220 gives 420 - length: unlike FollowObject, FollowAt adds no
    // field length.
    EXPECT_FLOAT_EQ(thrower->target.x, 420.0f - length);
    EXPECT_FLOAT_EQ(thrower->target.y, 80.0f);
}

TEST_F(ThrowerBodyTest, AThrowerTouchedByAnObstacleClearerRemovesItselfFromTheField)
{
    RunFrame();
    // At speed 0 the thrower stays put, so the place read below still holds when the clearer's
    // contact is worked out.
    thrower->speed = 0.0f;
    GameObject* crate = NewBox("Crate", {0.0f, 30.0f, 0.0f}, 10.0f, 0, false);
    // The collider becomes a trigger before Activate, so the crate does not meet the thrower as a
    // solid body first.
    static_cast<BoxCollider*>(crate->FindComponentExact(ClassID::BoxCollider))->SetIsTrigger(true);
    crate->Activate();
    RunFrame();
    EXPECT_TRUE(Alive(thrower)) << "a plain trigger leaves it";

    const api::Vector3 at = thrower->get_transform()->get_position();
    GameObject* clearer = NewBox("Clearer", {at.x, at.y, 0.0f}, 10.0f, 0, false);
    static_cast<BoxCollider*>(clearer->FindComponentExact(ClassID::BoxCollider))->SetIsTrigger(true);
    NewSprite(clearer, 0, 1);
    // Apart from a sprite, this behaviour is what sets the box apart from the crate, which has the
    // same size and is a trigger as well.
    GameBehaviour<Morrowcart::ObstacleClearer>(clearer, "ObstacleClearer");
    clearer->Activate();
    RunFrame();
    EXPECT_FALSE(Alive(thrower));
    // Destroying the thrower is not enough: an entry left in the field's list would point to a
    // dead object.
    EXPECT_FALSE(Listed(field->fieldObjects, thrower));
}

TEST_F(ThrowerBodyTest, StandingItFacesBySixteenSectorsWalkingByTheBodysFiveAndShotsAndObstaclesPassIt)
{
    RunFrame();
    // A target at the thrower's own place means standing. FaceByAngle chooses its set of facings
    // by that, so the same heading of 120 gives UpHigh here and Face1 once the target is 300 away.
    thrower->target = thrower->get_transform()->get_localPosition();
    // Heading 120 is a = 30: between up and up-diagonal, facing right.
    thrower->FaceByAngle(120.0f);
    EXPECT_EQ(PlayingOn(thrower), "UpHigh");
    EXPECT_EQ(thrower->facing, 0);
    EXPECT_FLOAT_EQ(thrower->get_transform()->get_eulerAngles().y, 0.0f);
    thrower->target = api::Vector3{300.0f, 0.0f, 0.0f};
    thrower->FaceByAngle(120.0f);
    EXPECT_EQ(PlayingOn(thrower), "Face1") << "walking: the field body's facing";
    EXPECT_EQ(thrower->facing, 1);

    GameObject* obstacle = NewBall("Obstacle", {300.0f, 300.0f, 0.0f}, 4.0f, 14);
    auto* sphere = Handle<api::SphereCollider>(obstacle->FindComponentExact(ClassID::SphereCollider));
    // The ball lies far from the thrower, so the contact is called by hand instead of being left
    // to the physics.
    thrower->OnTriggerEnter(sphere);
    EXPECT_EQ(thrower->obstacle, sphere);

    // A shot flying through the thrower passes it: no miss, still flying.
    thrower->speed = 0.0f;
    // The target is still 300 to the right; without the speed of 0 the thrower would walk off
    // while the shot is on its way.
    const api::Vector3 at = thrower->get_transform()->get_position();
    Morrowcart::FieldShot* shot = SpawnShot({at.x - 14.0f, at.y, 0.0f}, {1.0f, 0.0f, 0.0f});
    for (int32_t frame = 0; frame < 12; ++frame)
        RunFrame();
    EXPECT_TRUE(shot->get_gameObject()->get_activeSelf());
    EXPECT_EQ(HitStreak(), kStartingStreak);
}
} // namespace
