/*
 * Checks the chase runner and its freezing and watched variants: what they walk toward, what a
 * touch does to them or to the other body, and what a defeat reports. Runners are made by the
 * fixture, given a frame to start, then met by markers, shots or obstacles placed to touch the hit
 * box, or sent the trigger message by hand. Each outcome is read from the runner's own flags and
 * from the player and field objects the fixture shares. Reports are captured from the point where
 * the capture is declared, so its place among the steps matters.
 */
#include "game/field/AimingActor.h"
#include "game/field/ChaseRunner.h"
#include "game/field/DirectionalActor.h"
#include "game/field/DropSpawner.h"
#include "game/field/FieldMarkers.h"
#include "game/field/RunnerTexts.h"
#include "game/field/RunnerVariants.h"
#include "game/flow/ProgressTexts.h"
#include "script_api/physics/Collision.h"
#include "script_api/time/Time.h"
#include "support/ChaseRunnerFixture.h"
#include "support/FieldShotFixture.h"

#include <string>
#include <vector>
namespace
{
using chase_runner_test::ChaseRunnerTest;
namespace api = OxlenEngine;

TEST_F(ChaseRunnerTest, ARunnerChasesTheTargetAndADefeatReportsItThenItLeavesOnlyOnceSeenAndOffScreen)
{
    Morrowcart::ChaseRunner* runner = NewRunner("ChaseRunner", {0.0f, 0.0f, 0.0f});
    for (int i = 0; i < 20; ++i)
        RunFrame();
    EXPECT_GT(runner->get_transform()->get_localPosition().x, 1.0f) << "it walks toward the player";
    EXPECT_FLOAT_EQ(runner->target.x, 150.0f);
    EXPECT_FALSE(runner->seen);

    // One defeat brings the count to 1, which stays short of a goal of 5, so the reports below are
    // those of a plain defeat.
    player->collectGoal = 5;
    ReportCapture reports;
    runner->Defeat();
    // The achievements 1 and then 13 (the hit streak, at 5 before), and the progress entry (no tracker
    // here).
    EXPECT_TRUE(reports.ExpectTexts(
        testing::ElementsAre(testing::EndsWith(" advanced to 1"), testing::EndsWith(" advanced to 6"),
                             std::string(Morrowcart::ProgressTexts::kNoTracker))));
    EXPECT_EQ((*lifecycle->achievements->counts)[1], 1);
    EXPECT_EQ(HitStreak(), kStartingStreak + 1);
    EXPECT_EQ(player->collectCount, 1);
    EXPECT_EQ(field->activeCount, 0);
    EXPECT_FALSE(Listed(field->fieldObjects, runner));
    EXPECT_EQ(PlayingOn(runner), Morrowcart::RunnerTexts::kDefeatAnim);
    auto* box = runner->GetComponentInChildren<api::BoxCollider>();
    EXPECT_FALSE(box->get_enabled());
    EXPECT_FALSE(box->get_isTrigger());

    // Defeated before it was ever on screen: it stays where it fell.
    const api::Vector3 fell = runner->get_transform()->get_localPosition();
    runner->get_transform()->set_localPosition({fell.x + 30.0f, fell.y, fell.z});
    RunFrame();
    RunFrame();
    ASSERT_TRUE(Alive(runner));
    EXPECT_FLOAT_EQ(runner->get_transform()->get_localPosition().x, fell.x);
    // Seen once and off-screen again: removed.
    SetVisible(runner, true);
    // No frame runs while the runner is visible, so the flag is set by hand. Without it the
    // defeated runner would stay where it fell, as it just did.
    runner->seen = true;
    SetVisible(runner, false);
    RunFrame();
    RunFrame();
    EXPECT_FALSE(Alive(runner));
}

TEST_F(ChaseRunnerTest, InTheClimbRaceARunnerFollowsItsLeaderAndItsDefeatReportsNothing)
{
    field->areaKind = 20;
    GameObject* leaderObject = NewGameObject("Leader");
    leaderObject->GetTransformComponent()->SetLocalPosition(Vector3f(-80.0f, 40.0f, 0.0f));
    Morrowcart::ChaseRunner* runner = NewRunner("ChaseRunner", {0.0f, 0.0f, 0.0f});
    runner->leader = Handle<api::GameObject>(leaderObject)->get_transform();
    RunFrame();
    RunFrame();
    EXPECT_FLOAT_EQ(runner->target.x, -80.0f);
    EXPECT_FLOAT_EQ(runner->target.y, 40.0f);
    runner->Defeat();
    EXPECT_TRUE(runner->defeated);
    // In this area kind a defeat sets the flag and leaves the player's count, the field's active
    // count and the list as they were. The climb race relies on the same flag to pin its pursuer.
    EXPECT_EQ(player->collectCount, 0);
    EXPECT_EQ(field->activeCount, 1);
    EXPECT_TRUE(Listed(field->fieldObjects, runner));
}

TEST_F(ChaseRunnerTest, TriggersKnockBackDefeatTheLinkedActorGiveOneDropSpawnerOrSteerRoundAnObstacle)
{
    // Each object is met by a standing runner's hit box, beside its sphere.
    const auto besideOf = [](api::Vector3 at) { return api::Vector3{at.x + 6.0f, at.y, 0.0f}; };
    // A knock-back marker met on the rise: stunned, still, lifted by 20 × its scale, its box off; then it
    // stands with the stun animation.
    Morrowcart::ChaseRunner* riser = NewRunner("ChaseRunner", {0.0f, -100.0f, 0.0f}, true, 0.0f);
    // The lift follows the runner's y scale: 20 × 0.5 = 10, which is the rise checked below.
    riser->get_transform()->set_localScale({1.0f, 0.5f, 1.0f});
    RunFrame();
    // The sign of the last step's y decides between the two stuns: above zero counts as rising,
    // below zero as falling.
    riser->lastStep = api::Vector3{0.0f, 1.0f, 0.0f};
    const float before = riser->get_transform()->get_localPosition().y;
    // The hit box reaches 7 from the runner's middle and its sphere 5. A box 1 wide at an offset
    // of 6 covers 5.5 to 6.5, so it meets the hit box without touching the sphere. It is activated
    // after its behaviour is added, so the first contact already finds the marker.
    GameObject* markerA = NewBox("Marker A", besideOf({0.0f, -100.0f, 0.0f}), 1.0f, 0, false);
    GameBehaviour<Morrowcart::FieldMarkerA>(markerA, "FieldMarkerA");
    markerA->Activate();
    RunFrame();
    EXPECT_TRUE(riser->stunned);
    EXPECT_NEAR(riser->get_transform()->get_localPosition().y, before + 10.0f, 1e-3f);
    EXPECT_FALSE(riser->GetComponentInChildren<api::BoxCollider>()->get_enabled());
    EXPECT_EQ(PlayingOn(riser), Morrowcart::RunnerTexts::kStunAnim);
    const api::Vector3 velocity = riser->body->get_velocity();
    EXPECT_EQ(velocity.x, 0.0f);
    EXPECT_EQ(velocity.y, 0.0f);
    // A runner whose last step fell is not lifted and shows the low stun.
    Morrowcart::ChaseRunner* faller = NewRunner("ChaseRunner", {100.0f, -100.0f, 0.0f});
    RunFrame();
    faller->lastStep = api::Vector3{0.0f, -1.0f, 0.0f};
    const float fallerBefore = faller->get_transform()->get_localPosition().y;
    faller->KnockBack();
    // Update is called directly to bring on the stun animation without a physics step that could
    // move the runner and blur the height check.
    faller->Update();
    EXPECT_FLOAT_EQ(faller->get_transform()->get_localPosition().y, fallerBefore);
    EXPECT_EQ(PlayingOn(faller), Morrowcart::RunnerTexts::kStunLowAnim);

    // An escape marker defeats the linked actor.
    NewRunner("ChaseRunner", {-100.0f, 100.0f, 0.0f}, true, 0.0f);
    RunFrame();
    GameObject* markerB = NewBox("Marker B", besideOf({-100.0f, 100.0f, 0.0f}), 1.0f, 0, false);
    GameBehaviour<Morrowcart::FieldMarkerB>(markerB, "FieldMarkerB");
    markerB->Activate();
    RunFrame();
    EXPECT_EQ(player->defeats, 1);

    // A hazard area's child gives the runner one drop spawner aimed at it, however often it touches.
    GameObject* dropperPrefab = NewPrefabObject("Dropper");
    GameBehaviour<Morrowcart::DropSpawner>(dropperPrefab, "DropSpawner");
    dropperPrefab->Activate();
    Morrowcart::ChaseRunner* carrier = NewRunner("ChaseRunner", {100.0f, 100.0f, 0.0f}, true, 0.0f);
    carrier->dropperPrefab = Handle<api::GameObject>(dropperPrefab);
    RunFrame();
    GameObject* area = NewGameObject("Hazard Area", false);
    GameBehaviour<Morrowcart::HazardArea>(area, "HazardArea");
    area->Activate();
    GameObject* part = NewBox("Hazard Part", besideOf({100.0f, 100.0f, 0.0f}), 1.0f, 0, false);
    part->GetTransformComponent()->SetParent(area->GetTransformComponent(), false);
    part->Activate();
    RunFrame();
    // Repeats by hand the contact that the frame above has already delivered through the physics.
    carrier->OnTriggerEnter(Handle<api::Collider>(part->FindComponentExact(ClassID::BoxCollider)));
    api::Transform* own = carrier->get_transform();
    // The two children are the hit box at index 0 and one spawner at index 1; a second spawner
    // from the repeated contact would make three.
    ASSERT_EQ(own->get_childCount(), 2);
    auto* dropper = own->GetChild(1)->GetComponent<Morrowcart::DropSpawner>();
    ASSERT_TRUE(Alive(dropper));
    EXPECT_EQ(dropper->source, carrier);
    EXPECT_EQ(dropper->get_transform()->get_localPosition().x, 0.0f);

    // The obstacle layer's sphere is steered round; a defeated runner reacts to nothing.
    Morrowcart::ChaseRunner* walker = NewRunner("ChaseRunner", {-100.0f, -60.0f, 0.0f}, true, 0.0f);
    RunFrame();
    // A rock the hit box reaches, within 1.5 of its radius of the runner (else the step forgets it).
    GameObject* rock = NewBall("Rock", {-100.0f + 18.5f, -60.0f, 0.0f}, 12.5f, 14);
    RunFrame();
    EXPECT_EQ(walker->obstacle,
              Handle<api::SphereCollider>(rock->FindComponentExact(ClassID::SphereCollider)));
    walker->Defeat();
    // Both markers worked on live runners above, so sending them to the defeated one shows that
    // the flag alone blocks them. The player's defeats stay at the 1 counted earlier.
    walker->OnTriggerEnter(Handle<api::Collider>(markerA->FindComponentExact(ClassID::BoxCollider)));
    EXPECT_FALSE(walker->stunned);
    walker->OnTriggerEnter(Handle<api::Collider>(markerB->FindComponentExact(ClassID::BoxCollider)));
    EXPECT_EQ(player->defeats, 1);
}

TEST_F(ChaseRunnerTest, AShotDefeatsALiveRunnerThroughItsHitBoxAndPassesADefeatedOne)
{
    Morrowcart::ChaseRunner* runner = NewRunner("ChaseRunner", {60.0f, 0.0f, 0.0f}, true, 0.0f);
    RunFrame();
    api::GameObject* hitBox = runner->get_transform()->GetChild(0)->get_gameObject();
    EXPECT_TRUE(Morrowcart::FieldShot::IsAimTarget(hitBox));
    // The aim goes by the hit box child, not by the runner's own object, even while the runner is
    // alive.
    EXPECT_FALSE(Morrowcart::FieldShot::IsAimTarget(runner->get_gameObject()));
    // Flying in from the right, the shot meets the hit box (to x = 67) before the sphere (to x = 65).
    Morrowcart::FieldShot* shot = SpawnShot({72.0f, 0.0f, 0.0f}, {-1.0f, 0.0f, 0.0f});
    for (int i = 0; i < 4; ++i)
        RunFrame();
    EXPECT_TRUE(runner->defeated);
    EXPECT_FALSE(shot->get_gameObject()->get_activeSelf());
    EXPECT_NEAR(Heard(), kHitLevel, 1e-3f);
    EXPECT_FALSE(Morrowcart::FieldShot::IsAimTarget(hitBox));
}

TEST_F(ChaseRunnerTest, ALiveRunnerThatCollidesFreezesTheAimingActorOrIsDefeatedByAnArmouredOne)
{
    // Builds an actor inactive, with its sphere and sprite in place before the behaviour is added,
    // and activates it last. The armoured flag is written after that, so it counts from the first
    // collision message on.
    const auto newActor = [&](const char* name, api::Vector3 at, bool armoured)
    {
        GameObject* actorObject = NewGameObject(name, false);
        actorObject->GetTransformComponent()->SetLocalPosition(Vector3f(at.x, at.y, at.z));
        auto* sphere = Produce<SphereCollider>();
        sphere->Reset();
        sphere->SetRadius(5.0f);
        actorObject->AddComponentInternal(sphere);
        NamedSprite(actorObject);
        auto* actor = GameBehaviour<Morrowcart::AimingActor>(actorObject, "AimingActor");
        actorObject->Activate();
        actor->armoured = armoured;
        return actor;
    };
    // The collision record the physics hands the actor: the runner's sphere, no rigid body.
    const auto collisionWith = [](Morrowcart::ChaseRunner* runner)
    {
        auto* collision = script_runtime::New<api::Collision>();
        collision->m_Collider = runner->GetComponent<api::Collider>();
        return collision;
    };
    Morrowcart::AimingActor* plain = newActor("Plain", {-60.0f, 0.0f, 0.0f}, false);
    Morrowcart::ChaseRunner* freezer = NewRunner("ChaseRunner", {-52.0f, 0.0f, 0.0f});
    plain->OnCollisionEnter(collisionWith(freezer));
    EXPECT_TRUE(plain->frozen);
    EXPECT_FALSE(freezer->defeated);

    Morrowcart::AimingActor* armoured = newActor("Armoured", {60.0f, 60.0f, 0.0f}, true);
    Morrowcart::ChaseRunner* victim = NewRunner("ChaseRunner", {60.0f, 60.0f, 0.0f});
    armoured->OnCollisionEnter(collisionWith(victim));
    EXPECT_TRUE(victim->defeated);
    EXPECT_FALSE(armoured->frozen);
    // A defeated runner freezes nobody.
    armoured->armoured = false;
    // With the armour off, the actor would freeze on contact with a live runner, as the plain one
    // did. The victim's defeat is what prevents it here.
    armoured->OnCollisionEnter(collisionWith(victim));
    EXPECT_FALSE(armoured->frozen);
}

TEST_F(ChaseRunnerTest, AFreezingRunnerFreezesTheActorItTouchesAndRecoversItsSpeedByAFactorAFrame)
{
    auto* runner = NewRunner<Morrowcart::FreezingRunner>("FreezingRunner", {0.0f, 0.0f, 0.0f});
    runner->slowFactor = 0.5f;
    runner->recoveryRate = 1.0f;
    RunFrame();
    // The first frame has to run before the slowing, because it is by then that the runner's own
    // speed of 40 is held as the base speed. The relay then gives 40 × 0.5 = 20.
    EXPECT_FLOAT_EQ(runner->baseSpeed, 40.0f);
    // The relay's event slows it down; each frame the speed grows by (rate × frame time + 1).
    runner->ReceiveRelayed(nullptr);
    EXPECT_FLOAT_EQ(runner->speed, 20.0f);
    RunFrame();
    EXPECT_FLOAT_EQ(runner->speed, 20.0f * (api::Time::get_deltaTime() + 1.0f));
    // With frames of 1/8 s the factor is 1.125, so the speed goes from 20 to 22.5 and on to about
    // 36.04 after five frames and 40.55 after six. It stops growing there and is not cut back to
    // 40, hence the check for at least 40.
    for (int i = 0; i < 200 && runner->speed < 40.0f; ++i)
        RunFrame();
    const float recovered = runner->speed;
    EXPECT_GE(recovered, 40.0f);
    RunFrame();
    EXPECT_EQ(runner->speed, recovered) << "no growth at or above the base speed";
    // At speed 0 it never recovers.
    runner->speed = 0.0f;
    RunFrame();
    RunFrame();
    EXPECT_EQ(runner->speed, 0.0f);

    // An aiming actor it touches is frozen; a knock-back marker does nothing to it.
    ReportCapture reports;
    GameObject* actorObject = NewGameObject("Actor", false);
    actorObject->GetTransformComponent()->SetLocalPosition(Vector3f(0.0f, 0.0f, 0.0f));
    NamedSprite(actorObject);
    auto* actor = GameBehaviour<Morrowcart::AimingActor>(actorObject, "AimingActor");
    actorObject->Activate();
    auto* box = Produce<BoxCollider>();
    box->Reset();
    box->SetSize(Vector3f(4.0f, 4.0f, 4.0f));
    box->SetIsTrigger(true);
    actorObject->AddComponentInternal(box);
    // The trigger message is sent by hand with the actor's box, so the freeze does not depend on
    // where the two bodies stand.
    runner->OnTriggerEnter(Handle<api::Collider>(box));
    EXPECT_TRUE(actor->frozen);
    GameObject* markerA = NewBox("Marker A", {0.0f, 0.0f, 0.0f}, 4.0f);
    GameBehaviour<Morrowcart::FieldMarkerA>(markerA, "FieldMarkerA");
    runner->OnTriggerEnter(Handle<api::Collider>(markerA->FindComponentExact(ClassID::BoxCollider)));
    EXPECT_FALSE(runner->stunned);
    // The contact is logged with the other object's name before its kind matters: the marker is
    // listed too, though it has no effect on this runner.
    EXPECT_TRUE(reports.ExpectTexts(
        testing::ElementsAre(std::string(Morrowcart::RunnerTexts::kFreezeContactLog) + "Actor",
                             std::string(Morrowcart::RunnerTexts::kFreezeContactLog) + "Marker A")));
}

TEST_F(ChaseRunnerTest, AWatchedRunnerHoldsStillWhileVisibleAndFacedAndLeavesAtOnceOffScreen)
{
    auto* runner = NewRunner<Morrowcart::WatchedRunner>("WatchedRunner", {0.0f, 0.0f, 0.0f});
    RunFrame();
    runner->facing = 6;
    struct Case
    {
        int32_t other;
        bool notFaced;
    };
    // Facings run from 0 to 7 round the circle. The one opposite 6 is 6 + 4 = 10, less 8 = 2, and
    // its neighbours 1 and 3 count as facing the runner too; 0 and 7 do not.
    for (const Case& c : {Case{2, false}, Case{1, false}, Case{3, false}, Case{0, true}, Case{7, true}})
        EXPECT_EQ(runner->IsNotFacedBy(c.other), c.notFaced) << c.other;
    {
        // An index past 7 logs an error and is answered as not faced. The capture has its own
        // block so that it ends before the frames below.
        ReportCapture reports;
        EXPECT_TRUE(runner->IsNotFacedBy(8));
        EXPECT_TRUE(reports.ExpectTexts(
            testing::ElementsAre(std::string(Morrowcart::RunnerTexts::kFacingIndexError))));
    }

    // Faced and visible: it holds still. Not visible, or not faced: it walks, facing by the way to the
    // target (right: side facing 2, unmirrored).
    player->facing = 2;
    // The runner still faces 6 and the player 2, its opposite, so being visible is the last
    // condition needed to hold it still.
    SetVisible(runner, true);
    runner->target = api::Vector3{150.0f, 0.0f, 0.0f};
    RunFrame();
    RunFrame();
    EXPECT_FLOAT_EQ(runner->get_transform()->get_localPosition().x, 0.0f);
    SetVisible(runner, false);
    for (int i = 0; i < 10; ++i)
        RunFrame();
    const float moved = runner->get_transform()->get_localPosition().x;
    EXPECT_GT(moved, 0.5f);
    EXPECT_EQ(runner->facing, 2);
    EXPECT_EQ(PlayingOn(runner), "CarrySide") << "walking unwatched plays the alternate set";
    // Visible again, but walking right has turned the runner to facing 2, the same as the
    // player's. Two equal facings do not face each other, so it walks on.
    SetVisible(runner, true);
    for (int i = 0; i < 5; ++i)
        RunFrame();
    EXPECT_GT(runner->get_transform()->get_localPosition().x, moved) << "facing right, it is not faced by 2";

    // Defeated and off-screen, never seen: removed at once.
    runner->Defeat();
    // The plain runner waits where it fell until it has been seen once; this variant goes as soon
    // as it is defeated and off-screen.
    SetVisible(runner, false);
    RunFrame();
    RunFrame();
    EXPECT_FALSE(Alive(runner));
}
} // namespace
