/*
 * Exercises the creatures that walk, drift, throw or are caught, mostly by setting their fields,
 * moving SceneController::GameTime on by hand and calling Update, Defeat, TakeShot or a trigger
 * handler directly. The helpers that build creatures fill in the fields that Start or the first
 * Update relies on, and several of them call Start themselves. Results are read from the creature,
 * the field's object list, the actors' counters, the children of the field's root and the loudness
 * returned by Heard(). The last fixture instead fires pooled shots and lets real frames bring
 * about the contacts. Destroyed objects are checked after a further RunFrame, since destruction
 * takes effect with the frame.
 */
#include "game/field/AimingActor.h"
#include "game/field/CatchableCreature.h"
#include "game/field/CreatureTexts.h"
#include "game/field/CrossingWalker.h"
#include "game/field/DriftObstacle.h"
#include "game/field/SkittishBody.h"
#include "game/field/Thrower.h"
#include "game/field/ThrownObject.h"
#include "game/field/ToughBody.h"
#include "game/field/WanderingTarget.h"
#include "game/flow/ProgressTexts.h"
#include "game/state/GameStateStore.h"
#include "script_api/physics/PhysicsComponents.h"
#include "script_api/random/Random.h"
#include "script_api/time/Time.h"
#include "script_api/transforms/TransformHandle.h"
#include "support/CreatureFixture.h"

#include <cmath>

namespace
{
using creature_test::CreatureTest;
namespace api = OxlenEngine;
using Morrowcart::SceneController;

// The creatures that throw, over the creatures' scene: the shot pool also holds a thrown object as kind 1
// (a trigger sphere of radius 4 on a body without gravity), and the creatures stand below "Field Root", so
// that what they throw is found among its children; an aiming actor (its messages off) stands at (0, 0).
class ThrowingCreatureTest : public CreatureTest
{
protected:
    // Each clip has a level of its own, so that the loudness heard tells which clip played. Two
    // clips at once show up as the sum of their levels.
    static constexpr float kPassLevel = 0.12f;
    static constexpr float kThrowLevel = 0.22f;
    static constexpr float kCreatureHitLevel = 0.32f;

    void SetUp() override
    {
        CreatureTest::SetUp();
        PoolThrownObjects();
        root = Handle<api::GameObject>(NewGameObject("Field Root"))->get_transform();
        GameObject* aimerObject = NewBox("Aimer", {0.0f, 0.0f, 0.0f}, 10.0f, 0, false);
        (*NewSprite(aimerObject, 1, 1)->states)[0]->name = Morrowcart::NewString("Face0");
        aimer = GameBehaviour<Morrowcart::AimingActor>(aimerObject, "AimingActor");
        // Switched off before its object is activated, the aiming actor gets no frame updates. It
        // serves as a fixed point to pass and to aim at, and as the holder of collectCount.
        aimer->set_enabled(false);
        aimerObject->Activate();
        RunFrame();
        // The result is dropped on purpose: reading the loudness starts the next measurement
        // afresh, so sounds from the setup do not count in a test.
        Heard();
    }
    template <typename Creature> void PutUnderRoot(Creature* creature)
    {
        creature->get_transform()->SetParent(root, true);
    }
    // What was thrown: the thrown objects below the field's root.
    std::vector<Morrowcart::ThrownObject*> Thrown()
    {
        // The creatures are children of the root too, so the component check sorts them out. The
        // result follows child order and includes what earlier throws left behind, which is why
        // the tests compare growing totals and take the third throw as element 2.
        std::vector<Morrowcart::ThrownObject*> found;
        for (int32_t i = 0; i < root->get_childCount(); ++i)
            if (auto* thrown = root->GetChild(i)->GetComponent<Morrowcart::ThrownObject>();
                api::Object::op_Implicit(thrown))
                found.push_back(thrown);
        return found;
    }

    api::Transform* root = nullptr;
    Morrowcart::AimingActor* aimer = nullptr;
};

const std::vector<std::string>& WalkerAnimations()
{
    // Built once and kept for the whole run, so the reference handed out stays valid for each
    // creature made from it.
    static const std::vector<std::string> names = {
        "Face0",
        "Face1",
        "Face2",
        "Face3",
        "Face4",
        std::string(Morrowcart::CreatureTexts::kWalkerWalkAnim),
        std::string(Morrowcart::CreatureTexts::kWalkerHitAnim),
        std::string(Morrowcart::CreatureTexts::kWalkerRiseAnim),
        std::string(Morrowcart::CreatureTexts::kWalkerPassedAboveAnim),
        std::string(Morrowcart::CreatureTexts::kWalkerPassedBelowAnim)};
    return names;
}

class CrossingWalkerTest : public ThrowingCreatureTest
{
protected:
    Morrowcart::CrossingWalker* NewWalker(api::Vector3 at)
    {
        auto* walker = NewCreature<Morrowcart::CrossingWalker>("CrossingWalker", at, WalkerAnimations());
        PutUnderRoot(walker);
        walker->speed = 40.0f;
        walker->turnRate = 1.0e6f;
        walker->targetActor = aimer;
        walker->passClip = NewClip("Pass", kClipSeconds, kPassLevel);
        walker->throwClip = NewClip("Throw", kClipSeconds, kThrowLevel);
        walker->hitClip1 = NewClip("Ouch", kClipSeconds, kCreatureHitLevel);
        // The child is active when Start runs, so finding it inactive afterwards shows that Start
        // hides it until the walker rises.
        GameObject* childObject = NewGameObject("Rising Child", false);
        NewSprite(childObject, 1, 1);
        childObject->GetTransformComponent()->SetParent(
            static_cast<GameObject*>(walker->get_gameObject()->GetCachedPtr())->GetTransformComponent(),
            false);
        childObject->Activate();
        walker->child = Handle<api::GameObject>(childObject)->get_transform();
        // Start is called by hand and last, because it works from the position given here: it sets
        // the target 2000 to the left and remembers the starting x as home. Moving a walker after
        // this call leaves its home unchanged.
        walker->Start();
        return walker;
    }
};

TEST_F(CrossingWalkerTest, AWalkerHitBeforePassingNeverThrowsAndOneThatPassedThrowsEveryIntervalUntilHit)
{
    ReportCapture reports;
    reports.Ignore(std::string(Morrowcart::ProgressTexts::kNoTracker), "the scene has no progress tracker");
    Morrowcart::CrossingWalker* early = NewWalker({60.0f, 40.0f, 0.0f});
    EXPECT_FALSE(early->child->get_gameObject()->get_activeSelf());
    EXPECT_FLOAT_EQ(early->target.x, 60.0f - 2000.0f);
    early->TakeShot();
    // Eight steps of 0.5 make 4 seconds, twice the throwing interval, so a walker allowed to throw
    // would have done so. This one was hit at x 60, before it reached its actor at x 0, and so
    // never gets to the passed state.
    for (int32_t frame = 0; frame < 8; ++frame)
    {
        SceneController::GameTime += 0.5f;
        early->Update();
    }
    EXPECT_FALSE(early->passed);
    EXPECT_TRUE(Thrown().empty()) << "hit before it passed its actor";

    Morrowcart::CrossingWalker* walker = NewWalker({10.0f, 40.0f, 0.0f});
    walker->Update();
    EXPECT_EQ(PlayingOnCreature(walker), Morrowcart::CreatureTexts::kWalkerWalkAnim);
    Heard();
    // Walkers go left, so moving from x 10 to x -1 puts this one just beyond the actor at x 0, and
    // the next Update notices the passing.
    walker->get_transform()->set_position({-1.0f, 40.0f, 0.0f});
    walker->Update();
    ASSERT_TRUE(walker->passed);
    EXPECT_FLOAT_EQ(walker->target.x, walker->get_transform()->get_localPosition().x) << "it stops";
    EXPECT_NEAR(Heard(), kPassLevel, 1e-3f);
    EXPECT_EQ(PlayingOnCreature(walker), Morrowcart::CreatureTexts::kWalkerPassedAboveAnim);
    // The interval must be exceeded, not just reached: at exactly 2 seconds nothing is thrown, and
    // 0.01 later the first object appears.
    SceneController::GameTime += 2.0f;
    walker->Update();
    EXPECT_TRUE(Thrown().empty()) << "not before the interval is past";
    SceneController::GameTime += 0.01f;
    walker->Update();
    ASSERT_EQ(Thrown().size(), 1u);
    EXPECT_NEAR(Heard(), kThrowLevel, 1e-3f);
    Morrowcart::ThrownObject* first = Thrown()[0];
    EXPECT_FLOAT_EQ(first->velocity.y, -1.0f) << "thrown down from above the actor";
    EXPECT_EQ(first->target, aimer);
    // The thrown object starts 2 units lower in z than its thrower.
    EXPECT_NEAR(first->get_transform()->get_position().z, walker->get_transform()->get_position().z - 2.0f,
                1e-4f);
    SceneController::GameTime += 2.01f;
    walker->Update();
    EXPECT_EQ(Thrown().size(), 2u);
    walker->TakeShot();
    // The first step falls within the one-second delay before a hit walker rises, the second well
    // after it, at 2.51 seconds. The total of two throws must hold through both phases, although
    // the interval has run out again.
    SceneController::GameTime += 0.5f;
    walker->Update();
    SceneController::GameTime += 2.01f;
    walker->Update();
    EXPECT_EQ(Thrown().size(), 2u) << "no throw once hit";

    // Below its actor it throws upwards.
    Morrowcart::CrossingWalker* low = NewWalker({-5.0f, -40.0f, 0.0f});
    low->Update();
    EXPECT_EQ(PlayingOnCreature(low), Morrowcart::CreatureTexts::kWalkerPassedBelowAnim);
    SceneController::GameTime += 2.01f;
    low->Update();
    ASSERT_EQ(Thrown().size(), 3u);
    EXPECT_FLOAT_EQ(Thrown()[2]->velocity.y, 1.0f);
}

TEST_F(CrossingWalkerTest, AShotWalkerWalksHomeRisesAfterItsDelayAndCountsForItsActorNearHome)
{
    ReportCapture reports;
    Morrowcart::CrossingWalker* walker = NewWalker({100.0f, 40.0f, 0.0f});
    // The walker is moved away only after Start has recorded x 100 as its home, so the hit has a
    // way back to show: the target jumps to 100 while the walker is at 20.
    walker->get_transform()->set_localPosition({20.0f, 40.0f, 0.0f});
    Heard();
    walker->TakeShot();
    EXPECT_TRUE(reports.ExpectReports({std::string(Morrowcart::ProgressTexts::kNoTracker)}));
    EXPECT_TRUE(walker->hit);
    EXPECT_FALSE(ColliderOf(walker)->get_enabled());
    EXPECT_FALSE(Listed(field->fieldObjects, walker));
    EXPECT_FLOAT_EQ(walker->target.x, 100.0f);
    // A hit cuts the speed of 40 to a quarter, 10, and rising doubles that to 20.
    EXPECT_FLOAT_EQ(walker->speed, 10.0f);
    EXPECT_NEAR(Heard(), kCreatureHitLevel, 1e-3f);
    walker->Update();
    EXPECT_EQ(PlayingOnCreature(walker), Morrowcart::CreatureTexts::kWalkerHitAnim);
    SceneController::GameTime += 1.0f;
    walker->Update();
    EXPECT_FALSE(walker->rising) << "not before its delay is past";
    // As with the throwing interval, the delay of one second has to be exceeded before the walker
    // rises.
    SceneController::GameTime += 0.01f;
    walker->Update();
    ASSERT_TRUE(walker->rising);
    EXPECT_TRUE(walker->child->get_gameObject()->get_activeSelf());
    EXPECT_FLOAT_EQ(walker->speed, 20.0f);
    EXPECT_EQ(PlayingOnCreature(walker), Morrowcart::CreatureTexts::kWalkerRiseAnim);
    // Neither the hit nor the rising counts for the actor; the tally waits until the walker is
    // close to home.
    EXPECT_EQ(aimer->collectCount, 0);
    walker->get_transform()->set_localPosition({49.0f, 40.0f, 0.0f});
    walker->Update();
    EXPECT_EQ(aimer->collectCount, 0) << "51 from home is not yet there";
    // At x 51 the distance home is 49, and the walker counts and is removed. At x 49 it was 51, so
    // the limit lies between these two distances.
    walker->get_transform()->set_localPosition({51.0f, 40.0f, 0.0f});
    walker->Update();
    EXPECT_EQ(aimer->collectCount, 1);
    RunFrame();
    EXPECT_FALSE(Alive(walker));

    // The pointer-steered actor hits a walker as a shot does.
    Morrowcart::CrossingWalker* touched = NewWalker({100.0f, -40.0f, 0.0f});
    // The pointer actor stands far off and the handler is called directly, so the outcome does not
    // depend on a physics contact.
    touched->OnTriggerEnter(ColliderOf(NewStillPointer({300.0f, 300.0f, 0.0f})));
    EXPECT_TRUE(touched->hit);
    EXPECT_TRUE(reports.ExpectReports({std::string(Morrowcart::ProgressTexts::kNoTracker)}));
}

class DriftObstacleTest : public CreatureTest
{
protected:
    static constexpr float kPushLevel = 0.14f;
    static constexpr float kFriendlyLevel = 0.24f;

    void SetUp() override
    {
        CreatureTest::SetUp();
        // Half width 512: the inner half width is 512 - 318 = 194, a stride a third of it.
        SceneController::ScreenExtent = api::Vector2{1024.0f, 768.0f};
    }
    Morrowcart::DriftObstacle* NewObstacle(api::Vector3 at, bool friendly)
    {
        GameObject* obstacleObject = NewBox("Obstacle", at, 10.0f, 0, false);
        static_cast<BoxCollider*>(obstacleObject->FindComponentExact(ClassID::BoxCollider))
            ->SetIsTrigger(true);
        auto* obstacle = GameBehaviour<Morrowcart::DriftObstacle>(obstacleObject, "DriftObstacle");
        // Disabled, the obstacle drifts only when a test calls Update, so its position stays exact
        // between the steps.
        obstacle->set_enabled(false);
        obstacle->friendly = friendly;
        obstacle->damage = 10;
        obstacle->drift = 16.0f;
        obstacle->pushClip = NewClip("Push", kClipSeconds, kPushLevel);
        obstacle->friendlyClip = NewClip("Friendly", kClipSeconds, kFriendlyLevel);
        // Both looks hang below the obstacle, but just the whole one is activated. Swap later
        // turns this round, and the end of the broken look's animation is what lets the obstacle
        // go.
        for (const bool isBroken : {false, true})
        {
            GameObject* look = NewGameObject(isBroken ? "Broken" : "Whole", false);
            SpriteUI::StateSprite* sprite = NewSprite(look, 1, 2);
            (*sprite->states)[0]->loopCount = 0;
            look->GetTransformComponent()->SetParent(obstacleObject->GetTransformComponent(), false);
            if (!isBroken)
                look->Activate();
            (isBroken ? obstacle->broken : obstacle->whole) = sprite;
        }
        obstacleObject->Activate();
        // The obstacle is entered in the field's list by hand, so that a test can see it leave the
        // list when it goes.
        field->fieldObjects->Add(obstacle);
        obstacle->Start();
        return obstacle;
    }
};

TEST_F(DriftObstacleTest, AFriendlyOneDrawsThePointerActorBackNeverPastTheInnerEdgeAndAnotherHurtsAndPushesIt)
{
    Morrowcart::GameStateStore::set_Condition(50);
    Morrowcart::PointerActor* pointer = NewStillPointer({0.0f, 300.0f, 0.0f});
    Morrowcart::DriftObstacle* friendly = NewObstacle({-100.0f, 0.0f, 0.0f}, true);
    const float stride = 194.0f / 3.0f;
    EXPECT_NEAR(friendly->stride, stride, 1e-4f);
    struct Case
    {
        float from;
        float to;
    };
    // A friendly obstacle pulls the target left by half a stride, about 32.33, and stops at the
    // inner edge of -194. So 0 becomes -32.33 and -150 becomes -182.33, while -170 would reach
    // -202.33 and is held at -194. A target already on the edge stays there.
    for (const Case& c : {Case{0.0f, -stride * 0.5f}, Case{-150.0f, -150.0f - stride * 0.5f},
                          Case{-170.0f, -194.0f}, Case{-194.0f, -194.0f}})
    {
        pointer->target = {c.from, 10.0f, 0.0f};
        // Reset in each round, so that the true found afterwards was set by this contact and not
        // by an earlier one.
        pointer->altLook = false;
        friendly->OnTriggerEnter(ColliderOf(pointer));
        EXPECT_NEAR(pointer->target.x, c.to, 1e-3f) << c.from;
        EXPECT_FLOAT_EQ(pointer->target.y, 10.0f);
        EXPECT_TRUE(pointer->altLook);
        EXPECT_NEAR(Heard(), kFriendlyLevel, 1e-3f);
    }
    EXPECT_EQ(Morrowcart::GameStateStore::get_Condition(), 50);

    Morrowcart::DriftObstacle* pushing = NewObstacle({-100.0f, 100.0f, 0.0f}, false);
    pointer->target = {-170.0f, 10.0f, 0.0f};
    pointer->altLook = true;
    pushing->OnTriggerEnter(ColliderOf(pointer));
    // The other kind pushes right by a whole stride: -170 + 64.67 is about -105.33. It also takes
    // its damage of 10 from the condition, 50 to 40, which the friendly one left alone.
    EXPECT_NEAR(pointer->target.x, -170.0f + stride, 1e-3f);
    EXPECT_FALSE(pointer->altLook);
    EXPECT_EQ(Morrowcart::GameStateStore::get_Condition(), 40);
    EXPECT_NEAR(Heard(), kPushLevel, 1e-3f);
    pushing->OnTriggerEnter(
        ColliderOf(NewStillPointer({300.0f, -300.0f, 0.0f})->GetComponent<api::Collider>()));
    EXPECT_EQ(Morrowcart::GameStateStore::get_Condition(), 30);
    // A box without a pointer actor must change nothing. The condition stays at 30, and the
    // loudness read below covers this contact and the one before it, so a second push clip would
    // double it.
    GameObject* stranger = NewBox("Stranger", {300.0f, 0.0f, 0.0f}, 4.0f);
    pushing->OnTriggerEnter(Handle<api::GameObject>(stranger)->GetComponent<api::Collider>());
    EXPECT_EQ(Morrowcart::GameStateStore::get_Condition(), 30) << "other colliders are ignored";
    EXPECT_NEAR(Heard(), kPushLevel, 1e-3f) << "the second pointer's push only";
}

TEST_F(DriftObstacleTest, ItDriftsRightIsBrokenByASwapAndGoesOnceTheBrokenLookHasPlayedOrOffTheRight)
{
    Morrowcart::DriftObstacle* obstacle = NewObstacle({-100.0f, 0.0f, 0.0f}, false);
    const float x = obstacle->get_transform()->get_position().x;
    // A frame has to run first, so that the delta time used by Update, and by the expectation, is
    // that of a real frame.
    RunFrame();
    obstacle->Update();
    EXPECT_NEAR(obstacle->get_transform()->get_position().x, x + 16.0f * api::Time::get_deltaTime(), 1e-4f);
    Heard();
    // Swap exchanges the two looks, turns the collider off so that the wreck no longer touches
    // anything, and plays the push clip. The object itself stays until the broken look is done.
    obstacle->Swap();
    EXPECT_FALSE(obstacle->whole->get_gameObject()->get_activeSelf());
    EXPECT_TRUE(obstacle->broken->get_gameObject()->get_activeSelf());
    EXPECT_TRUE(obstacle->broken->get_IsAnimating());
    EXPECT_FALSE(ColliderOf(obstacle)->get_enabled());
    EXPECT_NEAR(Heard(), kPushLevel, 1e-3f);
    obstacle->Update();
    ASSERT_TRUE(Alive(obstacle)) << "while the broken look plays";
    // Stopping the animation by hand stands for its end. The next Update finds it no longer
    // running, takes the obstacle off the field's list and destroys it.
    obstacle->broken->StopAnim();
    obstacle->Update();
    RunFrame();
    EXPECT_FALSE(Alive(obstacle));
    EXPECT_FALSE(Listed(field->fieldObjects, obstacle));

    Morrowcart::DriftObstacle* left = NewObstacle({-10.0f, 0.0f, 0.0f}, false);
    left->OnBecameInvisible();
    EXPECT_TRUE(Alive(left)) << "off the left, where it comes from";
    // The same obstacle is used again on the other side: the sign of its x alone decides whether
    // becoming invisible removes it.
    left->get_transform()->set_position({10.0f, 0.0f, 0.0f});
    left->OnBecameInvisible();
    RunFrame();
    EXPECT_FALSE(Alive(left));
}

// Wandering targets on the field whose status text shows the score.
class WanderingTargetTest : public CreatureTest
{
protected:
    static constexpr float kDownLevel = 0.18f;

    void SetUp() override
    {
        CreatureTest::SetUp();
        field->statusText = NewTestLabel("Status", NewTestFontAsset("Font"));
    }

    // Start is left to the tests, because one of them examines what it draws and another hits a
    // target that never started.
    Morrowcart::WanderingTarget* NewWanderer(api::Vector3 at)
    {
        auto* wanderer = NewCreature<Morrowcart::WanderingTarget>(
            "WanderingTarget", at,
            {"Face0", "Face1", "Face2", "Face3", "Face4", std::string(Morrowcart::CreatureTexts::kDownAnim)});
        wanderer->targetSprite = wanderer->GetComponent<SpriteUI::StateSprite>();
        wanderer->hitClip = NewClip("Down", kClipSeconds, kDownLevel);
        return wanderer;
    }
};

TEST_F(WanderingTargetTest, ItFacesOneOfEightWaysMirroringTheLeftHalfAndWalksThatWayWhileItDrifts)
{
    struct Expected
    {
        float dx;
        float dy;
        const char* shown;
    };
    // The index is the facing, counted clockwise from up. Facings 5 to 7 show animation 8 - f, so
    // 5 shares Face3 with 3, and the negative x scale mirrors it. Diagonals have parts of 0.5,
    // which makes 40 units a second along each axis at the walking speed of 80.
    const Expected expected[] = {{0.0f, 1.0f, "Face0"},  {0.5f, 0.5f, "Face1"},  {1.0f, 0.0f, "Face2"},
                                 {0.5f, -0.5f, "Face3"}, {0.0f, -1.0f, "Face4"}, {-0.5f, -0.5f, "Face3"},
                                 {-1.0f, 0.0f, "Face2"}, {-0.5f, 0.5f, "Face1"}};
    bool seen[8] = {};
    RunFrame();
    const float dt = api::Time::get_deltaTime();
    // The facing is random, so the test draws until each should have come up. With eight equally
    // likely facings, the chance that a given one is missing after 64 draws is (7/8)^64, about
    // 0.0002.
    for (int32_t draw = 0; draw < 64; ++draw)
    {
        Morrowcart::WanderingTarget* wanderer = NewWanderer({0.0f, 30.0f, 0.0f});
        wanderer->Start();
        const int32_t f = wanderer->facing;
        ASSERT_GE(f, 0);
        ASSERT_LT(f, 8);
        seen[f] = true;
        EXPECT_EQ(PlayingOnCreature(wanderer), expected[f].shown) << f;
        EXPECT_FLOAT_EQ(wanderer->get_transform()->get_localScale().x, f > 4 ? -1.0f : 1.0f) << f;
        EXPECT_FLOAT_EQ(wanderer->currentDrift, 200.0f);
        // Depth follows height as (y + 30) / 150: at y 30 it is 60 / 150 = 0.4. Update has to keep
        // it in step, so it is checked again after the move.
        EXPECT_NEAR(wanderer->get_transform()->get_localPosition().z, 60.0f / 150.0f, 1e-5f);
        wanderer->Update();
        const api::Vector3 at = wanderer->get_transform()->get_localPosition();
        // The drift of 200 to the right outweighs the walk of 80. Facing right gives 280 units a
        // second, and facing left still gives 120 to the right.
        EXPECT_NEAR(at.x, (200.0f + 80.0f * expected[f].dx) * dt, 1e-3f) << f;
        EXPECT_NEAR(at.y, 30.0f + 80.0f * expected[f].dy * dt, 1e-3f) << f;
        EXPECT_NEAR(at.z, (at.y + 30.0f) / 150.0f, 1e-5f);
        // Destroyed at once instead of at the end of the frame, so the 64 targets do not pile up
        // at the same spot. No frame runs within the loop, which is why one delta time serves for
        // all draws.
        api::Object::DestroyNow(wanderer->get_gameObject());
    }
    for (int32_t f = 0; f < 8; ++f)
        EXPECT_TRUE(seen[f]) << "facing " << f << " was never drawn";

    // Fixed: no drift; collider off: no walk.
    Morrowcart::WanderingTarget* fixedOne = NewWanderer({0.0f, 0.0f, 0.0f});
    fixedOne->Start();
    fixedOne->fixed = true;
    ColliderOf(fixedOne)->set_enabled(false);
    fixedOne->Update();
    EXPECT_FLOAT_EQ(fixedOne->get_transform()->get_localPosition().x, 0.0f);
    EXPECT_FLOAT_EQ(fixedOne->get_transform()->get_localPosition().y, 0.0f);
}

TEST_F(WanderingTargetTest, AShotOrThePointerActorDownsItScoringUnlessFixedAndOffTheRightItIsDeactivated)
{
    Morrowcart::WanderingTarget* wanderer = NewWanderer({-50.0f, 0.0f, 0.0f});
    wanderer->Start();
    Heard();
    Morrowcart::PointerActor* pointer = NewStillPointer({300.0f, 300.0f, 0.0f});
    // Here the contact arrives at the pointer actor's handler, which has to find the target on the
    // collider and hit it. The collider is then turned off, so the same target cannot be hit again
    // by contact.
    pointer->OnTriggerEnter(ColliderOf(wanderer));
    EXPECT_TRUE(wanderer->hit);
    EXPECT_EQ(PlayingOnCreature(wanderer), Morrowcart::CreatureTexts::kDownAnim);
    EXPECT_FALSE(ColliderOf(wanderer)->get_enabled());
    EXPECT_NEAR(Heard(), kDownLevel, 1e-3f);
    EXPECT_EQ(field->score, 1);
    Morrowcart::WanderingTarget* fixedOne = NewWanderer({-80.0f, 0.0f, 0.0f});
    fixedOne->fixed = true;
    fixedOne->TakeShot();
    EXPECT_TRUE(fixedOne->hit);
    EXPECT_EQ(field->score, 1) << "a fixed target keeps no tally";
    GameObject* stranger = NewBox("Stranger", {300.0f, -300.0f, 0.0f}, 4.0f);
    // Nothing is expected of this call beyond returning: the pointer's handler has to cope with a
    // collider that belongs to no creature.
    pointer->OnTriggerEnter(Handle<api::GameObject>(stranger)->GetComponent<api::Collider>());

    wanderer->OnBecameInvisible();
    EXPECT_TRUE(wanderer->get_gameObject()->get_activeSelf());
    // Off the left the target stays, since it drifts in from there. On the right it is deactivated
    // rather than destroyed, so it can still be asked for its state without running a frame.
    wanderer->get_transform()->set_position({5.0f, 0.0f, 0.0f});
    wanderer->OnBecameInvisible();
    EXPECT_FALSE(wanderer->get_gameObject()->get_activeSelf());
}

class CatchableCreatureTest : public CreatureTest
{
protected:
    Morrowcart::CatchableCreature* NewCatchable(api::Vector3 at)
    {
        auto* creature = NewCreature<Morrowcart::CatchableCreature>(
            "CatchableCreature", at,
            {"Face0", "Face1", "Face2", "Face3", "Face4", std::string(Morrowcart::CreatureTexts::kDownAnim)});
        creature->linkedActor = player;
        creature->speed = 40.0f;
        creature->turnRate = 1.0e6f;
        creature->stunTime = 2.0f;
        return creature;
    }
};

TEST_F(CatchableCreatureTest, TheFirstHitOnlyStunsItAndTheSecondCatchesItCountingOnceThenItGoesOffScreen)
{
    Morrowcart::CatchableCreature* creature = NewCatchable({0.0f, 0.0f, 0.0f});
    // A goal of 5 stays out of reach of the single catch below, so collectCount can be followed
    // without the goal being met.
    player->collectGoal = 5;
    field->activeCount = 2;
    EXPECT_FLOAT_EQ(creature->waitUntil, -1.0f);
    RunFrame();
    // The first Defeat arms the creature and starts a wait of stunTime, 2 seconds from now. It
    // stays on the field's list and the player gets no count.
    creature->Defeat();
    EXPECT_TRUE(creature->armed);
    EXPECT_FALSE(creature->caught);
    EXPECT_NEAR(creature->waitUntil, api::Time::get_timeSinceLevelLoad() + 2.0f, 1e-4f);
    EXPECT_EQ(player->collectCount, 0);
    EXPECT_TRUE(Listed(field->fieldObjects, creature));
    // The target is set to the creature's own position, so it has arrived and needs a new one.
    // Update picks the player's x of 150 even during the stun, but the step stays at zero until
    // the wait is over.
    creature->target = {0.0f, 0.0f, 0.0f};
    creature->Update();
    EXPECT_FLOAT_EQ(creature->stepSq, 0.0f) << "stunned: no step";
    EXPECT_FLOAT_EQ(creature->target.x, 150.0f) << "its next target chosen";

    ReportCapture reports;
    // The second Defeat is the catch: the count goes to the linked actor, the active count drops
    // from 2 to 1, and the creature leaves the field's list. The three reports are expected in
    // this order.
    creature->Defeat();
    EXPECT_TRUE(reports.ExpectTexts(
        testing::ElementsAre(testing::EndsWith(" advanced to 1"), testing::EndsWith(" advanced to 6"),
                             std::string(Morrowcart::ProgressTexts::kNoTracker))));
    EXPECT_TRUE(creature->caught);
    EXPECT_EQ(PlayingOnCreature(creature), Morrowcart::CreatureTexts::kDownAnim);
    EXPECT_EQ(player->collectCount, 1);
    EXPECT_FALSE(Listed(field->fieldObjects, creature));
    EXPECT_EQ(field->activeCount, 1);
    auto* box = creature->GetComponentInChildren<api::BoxCollider>();
    EXPECT_FALSE(box->get_enabled());
    EXPECT_FALSE(box->get_isTrigger());
    // A further Defeat must be ignored; otherwise the same creature would be counted twice.
    creature->Defeat();
    EXPECT_EQ(player->collectCount, 1) << "a caught creature is caught once";

    const api::Vector3 pinned = creature->get_transform()->get_localPosition();
    SetVisible(reinterpret_cast<Morrowcart::ChaseRunner*>(creature), true);
    // Pushed 9 units aside, a caught creature is put back by Update to the place where it was
    // caught. While it is visible it is kept, and the first Update after it becomes invisible
    // removes it.
    creature->get_transform()->set_localPosition({pinned.x + 9.0f, pinned.y, pinned.z});
    creature->Update();
    EXPECT_FLOAT_EQ(creature->get_transform()->get_localPosition().x, pinned.x);
    ASSERT_TRUE(Alive(creature));
    SetVisible(reinterpret_cast<Morrowcart::ChaseRunner*>(creature), false);
    creature->Update();
    RunFrame();
    EXPECT_FALSE(Alive(creature));
}

const std::vector<std::string>& WalkerThrowerAnimations()
{
    // The first nine names run from straight up over the side to straight down and cover the right
    // half. Directions to the left reuse them with the thrower turned round.
    static const std::vector<std::string> names = {"Up",
                                                   "UpHigh",
                                                   "UpDiagonal",
                                                   "UpLow",
                                                   "Side",
                                                   "DownHigh",
                                                   "DownDiagonal",
                                                   "DownLow",
                                                   "Down",
                                                   std::string(Morrowcart::CreatureTexts::kThrowerIdleAnim),
                                                   std::string(Morrowcart::CreatureTexts::kThrowerHitAnim)};
    return names;
}

// Throwers below the field's root aimed at the aiming actor at (0, 0); the helper and the partner stay in.
class ThrowerTest : public ThrowingCreatureTest
{
protected:
    void SetUp() override
    {
        ThrowingCreatureTest::SetUp();
        field->helperObject = Handle<api::GameObject>(NewGameObject("Helper", false));
        GameObject* partnerObject = NewGameObject("Partner", false);
        // The partner starts inactive, so the throwers have one possible target, the aiming actor,
        // unless a test activates it.
        partner = TestBehaviour<DefeatCountingActor>(partnerObject, "DefeatCountingActor");
        field->partnerObject = Handle<api::GameObject>(partnerObject);
    }
    Morrowcart::Thrower* NewThrower(api::Vector3 at)
    {
        auto* thrower = NewCreature<Morrowcart::Thrower>("Thrower", at, WalkerThrowerAnimations(), 3);
        PutUnderRoot(thrower);
        thrower->targetActor = aimer;
        thrower->hitClip = NewClip("Thrower Hit", kClipSeconds, kCreatureHitLevel);
        // Start draws the random delay and works out the windup, so a test that needs exact times
        // overwrites both after this helper returns, and one that depends on the level sets it
        // before.
        thrower->Start();
        return thrower;
    }

    DefeatCountingActor* partner = nullptr;
};

TEST_F(ThrowerTest, TheWindupIsSixAndAHalfSecondsLessTheLevelNumberAtMostFour)
{
    Morrowcart::GameStateStore::RunMode = false;
    struct Case
    {
        int32_t level;
        float windup;
    };
    // The level is subtracted from 6.5 but counts for at most 4: level 3 gives 3.5, level 4 gives
    // 2.5, and level 7 gives the same 2.5.
    for (const Case& c : {Case{0, 6.5f}, Case{1, 5.5f}, Case{3, 3.5f}, Case{4, 2.5f}, Case{7, 2.5f}})
    {
        Morrowcart::GameStateStore::StartOption = c.level;
        Morrowcart::Thrower* thrower = NewThrower({0.0f, 100.0f, 0.0f});
        EXPECT_FLOAT_EQ(thrower->windup, c.windup) << c.level;
        EXPECT_FLOAT_EQ(thrower->removeDelay, 0.5f);
        // The delay is random, so only its range of 2 to 4 seconds can be checked.
        EXPECT_GE(thrower->delay, 2.0f);
        EXPECT_LE(thrower->delay, 4.0f);
    }
}

TEST_F(ThrowerTest, AnIdleThrowerWaitsItsDelayThenWindsUpFacingItsTargetStillAndThrowsAtIt)
{
    Morrowcart::Thrower* thrower = NewThrower({-100.0f, 100.0f, 0.0f});
    thrower->delay = 3.0f;
    thrower->windup = 2.5f;
    thrower->Update();
    EXPECT_EQ(PlayingOnCreature(thrower), Morrowcart::CreatureTexts::kThrowerIdleAnim);
    // Delay and windup both have to be exceeded: at exactly 3 and 2.5 seconds nothing happens, and
    // 0.01 later the next phase begins.
    SceneController::GameTime += 3.0f;
    thrower->Update();
    EXPECT_FALSE(thrower->windingUp) << "not before the delay is past";
    SceneController::GameTime += 0.01f;
    thrower->Update();
    ASSERT_TRUE(thrower->windingUp);
    EXPECT_FLOAT_EQ(thrower->windupStart, SceneController::GameTime);
    // From (-100, 100) to the actor at (0, 0) the way is (100, -100), which has a length of about
    // 141.4 and so gives the unit vector (0.707, -0.707). The thrown object later takes this same
    // aim as its velocity.
    EXPECT_NEAR(thrower->aim.x, 1.0f / std::sqrt(2.0f), 1e-5f);
    EXPECT_NEAR(thrower->aim.y, -1.0f / std::sqrt(2.0f), 1e-5f);
    thrower->Update();
    EXPECT_EQ(PlayingOnCreature(thrower), "DownDiagonal");
    EXPECT_TRUE(thrower->facingRight);
    EXPECT_FALSE(SpriteRuns(thrower)) << "a still frame of the facing";
    EXPECT_NEAR(thrower->get_transform()->get_eulerAngles().y, 0.0f, 1e-3f);
    SceneController::GameTime += 2.5f;
    thrower->Update();
    EXPECT_TRUE(Thrown().empty());
    SceneController::GameTime += 0.01f;
    thrower->Update();
    EXPECT_FALSE(thrower->windingUp);
    // The time of the throw is recorded as the start of the next idle delay.
    EXPECT_FLOAT_EQ(thrower->lastThrow, SceneController::GameTime);
    ASSERT_EQ(Thrown().size(), 1u);
    EXPECT_NEAR(Thrown()[0]->velocity.x, thrower->aim.x, 1e-6f);
    EXPECT_NEAR(Thrown()[0]->velocity.y, thrower->aim.y, 1e-6f);
    EXPECT_EQ(Thrown()[0]->target, aimer);

    // On the actor's right it faces left, mirrored.
    Morrowcart::Thrower* right = NewThrower({100.0f, 0.0f, 0.0f});
    right->FaceDirection({-1.0f, 0.0f});
    EXPECT_EQ(PlayingOnCreature(right), "Side");
    EXPECT_FALSE(right->facingRight);
    EXPECT_NEAR(right->get_transform()->get_eulerAngles().y, 180.0f, 1e-3f);
}

TEST_F(ThrowerTest, WithThePartnerOutSomeWindupsAimAtThePartner)
{
    field->partnerObject->SetActive(true);
    // The thrower stands at y 100 between the partner at y 300 and the aiming actor at y 0, so the
    // sign of aim.y tells whom it has chosen.
    field->partnerObject->get_transform()->set_position({0.0f, 300.0f, 0.0f});
    int32_t atPartner = 0;
    for (int32_t draw = 0; draw < 40; ++draw)
    {
        Morrowcart::Thrower* thrower = NewThrower({0.0f, 100.0f, 0.0f});
        // Ten seconds is more than the longest delay of 4, so the first Update starts the windup
        // whatever delay was drawn.
        thrower->lastThrow = SceneController::GameTime - 10.0f;
        thrower->Update();
        ASSERT_TRUE(thrower->windingUp);
        atPartner += thrower->aim.y > 0.0f ? 1 : 0;
    }
    // The choice is random, so it is only checked that both targets come up within 40 draws, not
    // how often.
    EXPECT_GT(atPartner, 0);
    EXPECT_LT(atPartner, 40);
}

// Shots at the creatures, each met by a shot from the pool fired at it from 3 units to its left.
class ShotAtCreatureTest : public ThrowerTest
{
protected:
    Morrowcart::FieldShot* ShootAt(api::Component* creature)
    {
        const api::Vector3 at = creature->get_transform()->get_position();
        // The shot starts 3 units to the left and flies right, straight at the creature, so the
        // contact comes about within the two frames that ShotFramesPass runs.
        return SpawnShot({at.x - 3.0f, at.y, at.z}, {1.0f, 0.0f, 0.0f});
    }
    void ShotFramesPass()
    {
        RunFrame();
        RunFrame();
    }
};

TEST_F(ShotAtCreatureTest, AShotAtAnIdleThrowerIsLostWithTheMissClipAndOneDuringItsWindupHitsIt)
{
    Morrowcart::Thrower* thrower = NewThrower({-100.0f, 100.0f, 0.0f});
    // An idle thrower does not take the hit, yet the shot is spent: it goes back to the free list
    // with the miss clip, and the hit streak stays as it was.
    Morrowcart::FieldShot* lost = ShootAt(thrower);
    ShotFramesPass();
    EXPECT_FALSE(thrower->hit);
    EXPECT_TRUE(Listed(FreeShots(), lost->get_gameObject()));
    EXPECT_NEAR(Heard(), kMissLevel, 1e-3f);
    EXPECT_EQ(HitStreak(), kStartingStreak) << "no miss of the streak";

    ReportCapture reports;
    // The state is set directly, which saves running through the delay. From here a shot counts as
    // a hit.
    thrower->windingUp = true;
    Morrowcart::FieldShot* used = ShootAt(thrower);
    ShotFramesPass();
    EXPECT_TRUE(reports.ExpectReports({std::string(Morrowcart::ProgressTexts::kNoTracker)}));
    EXPECT_TRUE(thrower->hit);
    EXPECT_TRUE(Listed(FreeShots(), used->get_gameObject()));
    // A thrower counts for its actor at the moment of the hit, unlike a crossing walker, which
    // counts when it is nearly home.
    EXPECT_EQ(aimer->collectCount, 1);
    EXPECT_FALSE(thrower->GetComponentInChildren<api::BoxCollider>()->get_enabled());
    EXPECT_EQ(PlayingOnCreature(thrower), Morrowcart::CreatureTexts::kThrowerHitAnim);
    // Two clips sound together, the shot's own hit clip and the thrower's, so the levels add up.
    EXPECT_NEAR(Heard(), kHitLevel + kCreatureHitLevel, 1e-3f);
    // The removal delay of 0.5 seconds must be exceeded as well: at exactly 0.5 the thrower is
    // still there, and 0.01 later it is destroyed.
    SceneController::GameTime += 0.5f;
    thrower->Update();
    ASSERT_TRUE(Alive(thrower));
    SceneController::GameTime += 0.01f;
    thrower->Update();
    RunFrame();
    EXPECT_FALSE(Alive(thrower));
}

TEST_F(ShotAtCreatureTest, ShotsActOnToughSkittishCrossingWanderingAndDriftingCreaturesAndAimAtThem)
{
    ReportCapture reports;
    reports.Ignore(std::string(Morrowcart::ProgressTexts::kNoTracker), "the scene has no progress tracker");
    // The five creatures stand in a row 60 units apart, so each shot, fired from 3 units away,
    // meets the one it is meant for.
    auto* tough = NewCreature<Morrowcart::ToughBody>("ToughBody", {-150.0f, 60.0f, 0.0f}, {"Face0"});
    auto* skittish = NewCreature<Morrowcart::SkittishBody>("SkittishBody", {-90.0f, 60.0f, 0.0f}, {"Look"});
    skittish->speed = 20.0f;
    auto* walker = NewCreature<Morrowcart::CrossingWalker>("CrossingWalker", {-30.0f, 60.0f, 0.0f}, {"Walk"});
    walker->speed = 20.0f;
    field->statusText = NewTestLabel("Status", NewTestFontAsset("Font"));
    auto* wanderer =
        NewCreature<Morrowcart::WanderingTarget>("WanderingTarget", {30.0f, 60.0f, 0.0f}, {"Down"});
    wanderer->targetSprite = wanderer->GetComponent<SpriteUI::StateSprite>();
    auto* drifting = NewCreature<Morrowcart::DriftObstacle>("DriftObstacle", {90.0f, 60.0f, 0.0f}, {});
    // Being hit makes the obstacle swap its looks, so both must exist. The broken one starts
    // inactive, which lets the check at the end show that the shot reached Swap.
    GameObject* brokenObject = NewGameObject("Broken", false);
    drifting->broken = NewSprite(brokenObject, 1, 1);
    GameObject* wholeObject = NewGameObject("Whole");
    drifting->whole = NewSprite(wholeObject, 1, 1);

    for (api::Component* creature :
         {static_cast<api::Component*>(tough), static_cast<api::Component*>(skittish),
          static_cast<api::Component*>(walker), static_cast<api::Component*>(wanderer),
          static_cast<api::Component*>(drifting)})
    {
        EXPECT_TRUE(Morrowcart::FieldShot::IsAimTarget(creature->get_gameObject()));
        Morrowcart::FieldShot* shot = ShootAt(creature);
        ShotFramesPass();
        EXPECT_TRUE(Listed(FreeShots(), shot->get_gameObject())) << creature->get_gameObject()->get_name();
        // No creature here was given a clip, so the shot's hit clip is heard alone. The loudness
        // is read once per creature, and a shot left over from the round before would disturb the
        // next reading.
        EXPECT_NEAR(Heard(), kHitLevel, 1e-3f) << "used up";
    }
    EXPECT_EQ(tough->hits, 2);
    EXPECT_FLOAT_EQ(skittish->speed, 10.0f);
    EXPECT_TRUE(walker->hit);
    EXPECT_TRUE(wanderer->hit);
    EXPECT_TRUE(drifting->broken->get_gameObject()->get_activeSelf());
    // Even a thrower that is still idle is something to aim at, although a shot would be lost on
    // it. A box without a creature is not.
    EXPECT_TRUE(Morrowcart::FieldShot::IsAimTarget(NewThrower({0.0f, -60.0f, 0.0f})->get_gameObject()));
    EXPECT_FALSE(
        Morrowcart::FieldShot::IsAimTarget(Handle<api::GameObject>(NewBox("Plain", {60.0f, -60.0f, 0.0f}))));
}

TEST_F(ShotAtCreatureTest, ThrownObjectsPassCrossingWalkersAndThrowers)
{
    Morrowcart::Thrower* thrower = NewThrower({-100.0f, -60.0f, 0.0f});
    auto* walker =
        NewCreature<Morrowcart::CrossingWalker>("CrossingWalker", {100.0f, -60.0f, 0.0f}, {"Walk"});
    for (api::Component* creature :
         {static_cast<api::Component*>(thrower), static_cast<api::Component*>(walker)})
    {
        const api::Vector3 at = creature->get_transform()->get_position();
        // The thrown object's sphere has a radius of 4 and is placed 3 units from the creature's
        // centre, so the two overlap from the beginning and a contact is certain to be offered.
        api::GameObject* thrownObject =
            Morrowcart::ShotPool::Spawn(1, {at.x - 3.0f, at.y, at.z}, api::Quaternion::get_identity());
        ShotFramesPass();
        // Not being on the free list means that the contact did not use the object up, as it would
        // have used up a shot.
        EXPECT_FALSE(Listed((*shotPool->pools)[1], thrownObject)) << creature->get_gameObject()->get_name();
        // The object is handed back by hand, since nothing else returns it, and the next creature
        // is then tested without a leftover from this round.
        Morrowcart::ShotPool::Despawn(1, thrownObject);
    }
}
} // namespace
