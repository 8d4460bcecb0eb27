/*
 * Puts small field objects such as pickups, zones, clearers and decors where runners, actors or
 * shots overlap them, runs frames, and checks what the contact changed. A behaviour is added and
 * given its fields while its object is inactive, then Activate starts it and RunFrame lets the
 * contacts and updates happen. The results are read from the static game state store, the field's
 * object list, the sounds heard and the objects themselves. As the store is static, a test sets
 * the values it depends on before it activates the objects that read them.
 */
#include "game/field/FieldBehaviours.h"
#include "game/field/FieldZones.h"
#include "game/field/ObstacleClearer.h"
#include "game/field/RotorCrank.h"
#include "game/field/RunnerEventRelay.h"
#include "game/field/RunnerVariants.h"
#include "game/field/StageDecor.h"
#include "game/field/SupplyPickup.h"
#include "game/state/GameStateStore.h"
#include "script_api/physics/PhysicsComponents.h"
#include "sprite_ui/text/SpriteText.h"
#include "support/SmallObjectFixture.h"
#include "support/TestFont.h"

namespace
{
using small_object_test::SmallObjectTest;
namespace api = OxlenEngine;
using Store = Morrowcart::GameStateStore;

TEST_F(SmallObjectTest, APickupTouchedByTheActorRaisesTheAmmunitionAndGoesWithItsClipAndOtherTouchesLeaveIt)
{
    field->supplyText = NewTestLabel("Supply", NewTestFontAsset("Font"));
    Store::Supply8 = 3;
    auto* pickup = NewContactObject<Morrowcart::SupplyPickup>("SupplyPickup", {-100.0f, 0.0f, 0.0f});
    pickup->amount = 8;
    pickup->clip = NewClip("Pickup", kClipSeconds, kHitLevel);
    // The pickup is entered in the field's list so that the test can see it leave that list as
    // well as the scene.
    field->fieldObjects->Add(pickup);
    RunFrame();
    Heard();

    // A runner and a plain box reach it first: it stays.
    auto* runner = NewRunner("ChaseRunner", {-104.0f, 0.0f, 0.0f}, true, 0.0f);
    GameObject* crate = NewBox("Crate", {-96.0f, 4.0f, 0.0f}, 10.0f);
    RunFrame();
    EXPECT_TRUE(Alive(pickup));
    EXPECT_EQ(Store::Supply8, 3);
    EXPECT_EQ(Heard(), 0.0f);
    // Both bystanders are removed, and a frame is run, before the aimer comes, so that what
    // follows can be put down to the aimer's touch.
    api::Object::DestroyNow(runner->get_gameObject());
    api::Object::DestroyNow(Handle<api::GameObject>(crate));
    RunFrame();

    NewStillAimer({-100.0f, -4.0f, 0.0f});
    RunFrame();
    EXPECT_FALSE(Alive(pickup));
    EXPECT_FALSE(Listed(field->fieldObjects, pickup));
    // The amount is added to the store and does not replace it: 3 + 8 = 11. The label is searched
    // for the number alone, whatever text surrounds it.
    EXPECT_EQ(Store::Supply8, 11);
    EXPECT_NE(Morrowcart::Utf8(field->supplyText->get_Text()).find("11"), std::string::npos);
    // The clip is heard although its pickup is already gone, so the sound must not depend on the
    // pickup's object staying alive.
    EXPECT_NEAR(Heard(), kHitLevel, 1e-3f);
}

TEST_F(SmallObjectTest, AStartleZoneStartlesTheBodiesThatEnterAndADefeatZoneBeatsOnlyPlayerOnesActor)
{
    GameObject* startleObject = NewTriggerBody("Startle", {-100.0f, 0.0f, 0.0f});
    GameBehaviour<Morrowcart::StartleZone>(startleObject, "StartleZone");
    startleObject->Activate();
    auto* runner = NewRunner("ChaseRunner", {-104.0f, 0.0f, 0.0f}, true, 0.0f);
    RunFrame();
    const float clock = Morrowcart::SceneController::GameTime;
    // Being startled stamps the scene clock on the start of one of two phases. Either one counts,
    // so the test does not depend on which phase the runner went into.
    EXPECT_TRUE(runner->companionPhaseStart == clock || runner->holdPhaseStart == clock);

    GameObject* defeatObject = NewTriggerBody("Defeat", {100.0f, 0.0f, 0.0f});
    GameBehaviour<Morrowcart::DefeatZone>(defeatObject, "DefeatZone");
    defeatObject->Activate();
    // An actor and a runner both stand inside the defeat zone for a frame, and neither may be
    // defeated by it. The aimer that enters below is the one it must beat.
    NewStillActor<DefeatCountingActor>("DefeatCountingActor", {104.0f, 0.0f, 0.0f}, true);
    auto* stranger = NewRunner("ChaseRunner", {96.0f, 0.0f, 0.0f}, false, 0.0f);
    RunFrame();
    EXPECT_FALSE(stranger->defeated);
    EXPECT_EQ(player->defeats, 0);
    // The runner is cleared away first, so that it cannot be the cause of the aimer's defeat.
    api::Object::DestroyNow(stranger->get_gameObject());
    RunFrame();
    SmallObjectAimer* aimer = NewStillAimer({100.0f, 4.0f, 0.0f});
    RunFrame();
    EXPECT_EQ(aimer->defeats, 1);
}

TEST_F(SmallObjectTest, AnObstacleClearerFreesTheObstaclesItTouchesWhichStayInViewWithoutTheirCollider)
{
    // The stage index picks the clearer's animation by number: stage 2 plays "A2", the last of the
    // three the sprite is given.
    Store::StageIndex = 2;
    GameObject* obstacleObject = NewBox("Obstacle", {0.0f, 0.0f, 0.0f}, 10.0f, 0, false);
    auto* obstacle = GameBehaviour<Morrowcart::FieldObstacle>(obstacleObject, "FieldObstacle");
    obstacleObject->Activate();
    field->fieldObjects->Add(obstacle);
    NewBox("Crate", {60.0f, 0.0f, 0.0f}, 10.0f);
    RunFrame();

    GameObject* clearerObject = NewTriggerBody("Clearer", {4.0f, 0.0f, 0.0f});
    SpriteUI::StateSprite* sprite = NewSprite(clearerObject, 3, 1);
    GameBehaviour<Morrowcart::ObstacleClearer>(clearerObject, "ObstacleClearer");
    clearerObject->Activate();
    RunFrame();
    EXPECT_EQ(Morrowcart::Utf8(sprite->GetCurAnim()->name), "A2");
    // Clearing takes the obstacle out of the field's list and removes its box, but leaves the
    // object alive and active. Code that holds the obstacle can still use it, but must not expect
    // a collider on it.
    EXPECT_FALSE(Listed(field->fieldObjects, obstacle));
    EXPECT_TRUE(Alive(obstacle));
    EXPECT_TRUE(obstacle->get_gameObject()->get_activeSelf());
    EXPECT_EQ(obstacleObject->FindComponentExact(ClassID::BoxCollider), nullptr);

    // A clearer whose sprite has no animations plays none; a plain box it meets keeps its collider.
    GameObject* plainObject = NewTriggerBody("Plain Clearer", {64.0f, 0.0f, 0.0f});
    SpriteUI::StateSprite* still = NewSprite(plainObject, 0, 1);
    GameBehaviour<Morrowcart::ObstacleClearer>(plainObject, "ObstacleClearer");
    plainObject->Activate();
    // The capture starts just before the frame in which the clearer first runs, so a complaint
    // about the absent animation would be caught.
    ReportCapture reports;
    RunFrame();
    EXPECT_EQ(still->GetCurAnim(), nullptr);
    EXPECT_TRUE(reports.ExpectNoReports());
}

TEST_F(SmallObjectTest, AStageDecorShowsTheStageAndMovesItsLinkedObjectOnceOnlyAtStagesTwoToFour)
{
    struct Case
    {
        int32_t stage;
        bool moved;
    };
    float x = -150.0f;
    // The cases stand on both sides of the range: 1 and 5 lie just outside it, 2 and 4 are its
    // ends.
    for (const Case& c : {Case{1, false}, Case{2, true}, Case{4, true}, Case{5, false}})
    {
        Store::StageIndex = c.stage;
        GameObject* linked = NewGameObject("Linked");
        linked->GetTransformComponent()->SetLocalPosition(Vector3f(x, 50.0f, 1.0f));
        GameObject* decorObject = NewBox("Decor", {x, 0.0f, 0.0f}, 10.0f, 0, false);
        SpriteUI::StateSprite* sprite = NewSprite(decorObject, 6, 1);
        auto* decor = GameBehaviour<Morrowcart::StageDecor>(decorObject, "StageDecor");
        decor->linkedObject = Handle<api::GameObject>(linked);
        decorObject->Activate();
        RunFrame();
        // The second frame shows that the move happens once. A move made in every frame would
        // shift the linked object by 68 instead of 34.
        RunFrame();
        EXPECT_EQ(Morrowcart::Utf8(sprite->GetCurAnim()->name), "A" + std::to_string(c.stage));
        const api::Vector3 at = decor->linkedObject->get_transform()->get_localPosition();
        // Stage 2 is the second case, at x = -50: its linked object goes from (-50, 50) to (-84,
        // 46), and z keeps its value.
        EXPECT_FLOAT_EQ(at.x, c.moved ? x - 34.0f : x) << c.stage;
        EXPECT_FLOAT_EQ(at.y, c.moved ? 46.0f : 50.0f) << c.stage;
        EXPECT_FLOAT_EQ(at.z, 1.0f) << c.stage;
        // The cases share one scene, so each gets its own place, 100 further on: -150, -50, 50 and
        // 150.
        x += 100.0f;
    }
}

TEST_F(SmallObjectTest, ARunnerThatReachesAStageDecorDefeatsItsActorAndShotsFlyPastTheDecor)
{
    Store::StageIndex = 0;
    GameObject* decorObject = NewBox("Decor", {-100.0f, 0.0f, 0.0f}, 10.0f, 0, false);
    NewSprite(decorObject, 1, 1);
    auto* decor = GameBehaviour<Morrowcart::StageDecor>(decorObject, "StageDecor");
    decor->linkedObject = Handle<api::GameObject>(NewGameObject("Linked"));
    decorObject->Activate();
    RunFrame();

    // The shot is set right on the decor without speed, so it overlaps the box for both frames. It
    // must stay active, make no sound and leave the hit streak alone.
    Morrowcart::FieldShot* shot = SpawnShot({-100.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f});
    RunFrame();
    RunFrame();
    EXPECT_TRUE(shot->get_gameObject()->get_activeSelf());
    EXPECT_EQ(Heard(), 0.0f);
    EXPECT_EQ(HitStreak(), kStartingStreak);
    // The shot is handed back to the pool before the runner arrives, so that it plays no part in
    // the second half.
    Morrowcart::ShotPool::Despawn(0, shot->get_gameObject());

    EXPECT_EQ(player->defeats, 0);
    NewRunner("ChaseRunner", {-104.0f, 0.0f, 0.0f}, true, 0.0f);
    RunFrame();
    // At least one defeat is asked for rather than exactly one, so the test also holds if the
    // contact defeats the actor again.
    EXPECT_GE(player->defeats, 1);
}

TEST_F(SmallObjectTest, ARelayHandsWhatItIsSentToTheRunnerOfItsParentWhoseOwnClassAnswers)
{
    auto* runner =
        NewRunner<Morrowcart::FreezingRunner>("FreezingRunner", {-100.0f, 0.0f, 0.0f}, true, 40.0f);
    runner->slowFactor = 0.25f;
    GameObject* relayObject = NewGameObject("Relay", false);
    // The relay gets its parent before it is activated, because it looks up its runner there when
    // it starts.
    Handle<api::GameObject>(relayObject)->get_transform()->set_parent(runner->get_transform());
    auto* relay = GameBehaviour<Morrowcart::RunnerEventRelay>(relayObject, "RunnerEventRelay");
    relayObject->Activate();
    RunFrame();
    // The lookup is asserted first, since Relay would have no runner to hand its argument to if it
    // had failed.
    ASSERT_EQ(relay->runner, runner);
    relay->Relay(nullptr);
    // The freezing runner answers by multiplying its speed by its slow factor: 40 * 0.25 = 10. It
    // needs no argument for that, so null will do.
    EXPECT_FLOAT_EQ(runner->speed, 10.0f);

    // A relay below a plain chase runner passes the argument to the field body's slot, which does nothing.
    auto* plain = NewRunner("ChaseRunner", {100.0f, 0.0f, 0.0f}, true, 40.0f);
    GameObject* plainRelayObject = NewGameObject("Plain Relay", false);
    Handle<api::GameObject>(plainRelayObject)->get_transform()->set_parent(plain->get_transform());
    auto* plainRelay = GameBehaviour<Morrowcart::RunnerEventRelay>(plainRelayObject, "RunnerEventRelay");
    plainRelayObject->Activate();
    RunFrame();
    plainRelay->Relay(plain);
    EXPECT_FLOAT_EQ(plain->speed, 40.0f);
}
// The crank turns its object forward by the control's rise while the control's box is on, round past a whole
// turn; a sinking control slips back without turning it, so that strokes add up; a control whose box is off
// turns nothing and is gripped anew where it stands.
TEST_F(SmallObjectTest, ARotorCrankTurnsForwardByItsControlsRiseOnlyStrokeAfterStrokeRoundPastAWholeTurn)
{
    GameObject* controlObject = NewBox("Control", {0.0f, 100.0f, 0.0f}, 10.0f);
    auto* box = Handle<api::GameObject>(controlObject)->GetComponent<api::BoxCollider>();
    GameObject* rotorObject = NewGameObject("Rotor", false);
    auto* crank = GameBehaviour<Morrowcart::RotorCrank>(rotorObject, "RotorCrank");
    // The crank is given the collider and not the object, because the collider's enabled state is
    // the grip and its transform gives the height.
    crank->control = box;
    crank->degreesPerUnit = 0.5f;
    rotorObject->Activate();
    const struct
    {
        bool on;
        float height;
        // The angle expected after the row's frame. The rows build on one another, so they cannot
        // be reordered or dropped singly.
        float angle;
    } steps[] = {
        {false, 140.0f, 0.0f},   {true, 100.0f, 0.0f},   {true, 160.0f, 30.0f},  {true, 120.0f, 30.0f},
        {true, 0.0f, 30.0f},     {true, 40.0f, 50.0f},   {false, 400.0f, 50.0f}, {true, 1000.0f, 50.0f},
        {true, 1600.0f, 350.0f}, {true, 1640.0f, 10.0f},
    };
    for (const auto& step : steps)
    {
        // The box's state and height are both set before the frame, so the crank sees them change
        // together.
        box->set_enabled(step.on);
        box->get_transform()->set_position({0.0f, step.height, 0.0f});
        RunFrame();
        EXPECT_NEAR(crank->get_transform()->get_localEulerAngles().y, step.angle, 0.01f)
            << step.on << " " << step.height;
    }
}
} // namespace
