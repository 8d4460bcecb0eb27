/*
 * Checks three creatures of the field: one that takes three hits and runs a two-part effect, one
 * that bolts when touched or scared, and one that lines up beside an actor and charges. The tests
 * mostly drive them by hand, setting fields, moving SceneController::GameTime and calling Update
 * or a single step, so a time limit can be met exactly and then passed by 0.01. Sounds are told
 * apart by loudness through Heard, which is also called on its own to drop what played before. The
 * order of calls matters, since time and the game's condition carry over from step to step.
 */
#include "game/field/AimingActor.h"
#include "game/field/ChargingBody.h"
#include "game/field/CreatureTexts.h"
#include "game/field/SkittishBody.h"
#include "game/field/ToughBody.h"
#include "game/flow/ProgressTexts.h"
#include "game/state/GameStateStore.h"
#include "script_api/physics/PhysicsComponents.h"
#include "script_api/transforms/TransformHandle.h"
#include "sprite_ui/sprites/UVAnimation.h"
#include "support/CreatureFixture.h"

#include <cmath>

namespace
{
using creature_test::CreatureTest;
namespace api = OxlenEngine;
using Morrowcart::SceneController;

const std::vector<std::string>& ToughAnimations()
{
    static const std::vector<std::string> names = {"Face0", "Face1", "Face2", "Face3", "Face4", "Defeat"};
    return names;
}

// A tough body with its two-part effect: an effect sprite of two animations on a child object of its own,
// and a second part's object, both hidden; clips of their own loudness for the two parts and the defeat.
class ToughBodyTest : public CreatureTest
{
protected:
    // The levels lie 0.1 apart and are compared within 0.001, so one reading of Heard tells which
    // clip was played.
    static constexpr float kEffectLevel = 0.15f;
    static constexpr float kSecondLevel = 0.25f;
    static constexpr float kDefeatLevel = 0.35f;

    Morrowcart::ToughBody* NewTough(api::Vector3 at)
    {
        auto* tough = NewCreature<Morrowcart::ToughBody>("ToughBody", at, ToughAnimations());
        tough->speed = 40.0f;
        tough->turnRate = 1.0e6f;
        // Start varies this wait by up to a tenth, so it has to be set before Start, and later
        // times must be taken from the field and not from 1.
        tough->effectWait = 1.0f;
        tough->effectTime = 0.5f;
        GameObject* effectObject = NewGameObject("Puff", false);
        tough->effectSprite = NewSprite(effectObject, 2, 3);
        effectObject->GetTransformComponent()->SetParent(
            static_cast<GameObject*>(tough->get_gameObject()->GetCachedPtr())->GetTransformComponent(),
            false);
        GameObject* cloud = NewGameObject("Cloud", false);
        tough->effectObject = Handle<api::GameObject>(cloud);
        tough->effectClip = NewClip("Puff", kClipSeconds, kEffectLevel);
        tough->secondClip = NewClip("Cloud", kClipSeconds, kSecondLevel);
        tough->defeatClip = NewClip("Down", kClipSeconds, kDefeatLevel);
        return tough;
    }
};

TEST_F(ToughBodyTest, ItStartsTowardTheChaseTargetOneSpeedAheadAndBouncesOnlyOnceItHasBeenStrictlyInside)
{
    // Off the screen's right edge (half width 200), left of the player at 150 nowhere: it heads left.
    Morrowcart::ToughBody* tough = NewTough({260.0f, 0.0f, 0.0f});
    tough->Start();
    EXPECT_NEAR(tough->direction.x, -1.0f, 1e-5f);
    EXPECT_NEAR(tough->target.x, 260.0f - 40.0f, 1e-3f) << "one speed ahead";
    EXPECT_EQ(PlayingOnCreature(tough), "Face0");
    EXPECT_GE(tough->effectWait, 0.9f);
    EXPECT_LE(tough->effectWait, 1.1f);
    // The cycle's base lands somewhere from now to one wait later, measured with the wait as Start
    // left it. Tests that need a known moment overwrite it.
    EXPECT_GE(tough->nextEffectBase, SceneController::GameTime);
    EXPECT_LE(tough->nextEffectBase, SceneController::GameTime + tough->effectWait);

    // Still outside, heading out: no bounce yet, since it was never inside.
    tough->direction = {1.0f, 0.0f, 0.0f};
    tough->Update();
    // Each axis has its own flag. An x beyond the half width of 200 leaves insideX false and the
    // outward heading is kept, while insideY is set in the same Update.
    EXPECT_FALSE(tough->insideX);
    EXPECT_FLOAT_EQ(tough->direction.x, 1.0f);
    EXPECT_TRUE(tough->insideY) << "y 0 is strictly inside";

    // Inside once, then on the edge: it turns back toward the chase target.
    tough->get_transform()->set_position({100.0f, 0.0f, 0.0f});
    tough->Update();
    EXPECT_TRUE(tough->insideX);
    // Exactly on the edge counts as outside, since inside is strict. The flag from the Update
    // before allows the bounce, and this Update clears it, so another bounce needs a new stay
    // inside.
    tough->get_transform()->set_position({200.0f, 0.0f, 0.0f});
    tough->direction = {1.0f, 0.0f, 0.0f};
    tough->Update();
    EXPECT_FALSE(tough->insideX);
    EXPECT_NEAR(tough->direction.x, -1.0f, 1e-5f) << "re-aimed at the player at 150";
    EXPECT_NEAR(tough->target.x, 200.0f - 40.0f, 1e-3f);
}

TEST_F(ToughBodyTest, HitsWithinTheCooldownCountOnceAndTheThirdDefeatsItPinnedWithItsEffectStopped)
{
    Morrowcart::ToughBody* tough = NewTough({0.0f, 50.0f, 0.0f});
    player->collectGoal = 5;
    tough->Start();
    Heard();

    // The effect's first part is due once the wait has passed.
    tough->nextEffectBase = SceneController::GameTime;
    SceneController::GameTime += 1.5f;
    tough->RunEffect();
    EXPECT_TRUE(tough->effectShowing);
    EXPECT_TRUE(tough->effectSprite->get_gameObject()->get_activeSelf());
    EXPECT_NEAR(Heard(), kEffectLevel, 1e-3f);

    // The direction is the shot brought to length one: (0, 3, 0) becomes (0, 1, 0).
    tough->TakeHit({0.0f, 3.0f, 0.0f});
    EXPECT_EQ(tough->hits, 2);
    EXPECT_NEAR(tough->direction.y, 1.0f, 1e-5f) << "pushed on along the shot";
    // This is 0.25 after the counted hit, the cooldown itself, and a hit must come later than that
    // to count. The refused hit does not turn the body either.
    SceneController::GameTime += 0.25f;
    tough->TakeHit({1.0f, 0.0f, 0.0f});
    EXPECT_EQ(tough->hits, 2) << "a second hit at the cooldown's end is not counted";
    EXPECT_NEAR(tough->direction.y, 1.0f, 1e-5f);
    // Now 0.26 after the first counted hit but 0.01 after the refused one: this hit counts, so a
    // refused hit does not start the cooldown again.
    SceneController::GameTime += 0.01f;
    tough->TakeHit({1.0f, 0.0f, 0.0f});
    EXPECT_EQ(tough->hits, 1);
    EXPECT_FALSE(tough->defeated);
    SceneController::GameTime += 0.3f;
    tough->TakeHit({1.0f, 0.0f, 0.0f});
    EXPECT_TRUE(tough->defeated);
    EXPECT_FALSE(tough->effectShowing);
    EXPECT_FALSE(tough->effectSprite->get_gameObject()->get_activeSelf());
    EXPECT_FALSE(tough->effectObject->get_activeSelf());
    EXPECT_NEAR(Heard(), kDefeatLevel, 1e-3f);
    EXPECT_EQ(PlayingOnCreature(tough), "Defeat");
    EXPECT_FALSE(tough->GetComponentInChildren<api::BoxCollider>()->get_enabled());
    EXPECT_EQ(player->collectCount, 1);
    EXPECT_FALSE(Listed(field->fieldObjects, tough));

    // Defeated: pinned where it fell, and the effect's cycle no longer runs.
    const api::Vector3 fell = tough->get_transform()->get_localPosition();
    tough->get_transform()->set_localPosition({fell.x + 20.0f, fell.y, fell.z});
    // Longer than the wait and the effect time together (at most 1.1 + 0.5), so a cycle still
    // running would have shown its first part by now.
    SceneController::GameTime += 10.0f;
    tough->Update();
    EXPECT_FLOAT_EQ(tough->get_transform()->get_localPosition().x, fell.x);
    EXPECT_FALSE(tough->effectShowing);
    EXPECT_FALSE(tough->effectSprite->get_gameObject()->get_activeSelf());
    EXPECT_NEAR(Heard(), 0.0f, 1e-3f);
}

TEST_F(ToughBodyTest, TheEffectRunsItsFirstPartUntilTheAnimationEndsThenTheSecondForItsTime)
{
    Morrowcart::ToughBody* tough = NewTough({0.0f, 0.0f, 0.0f});
    tough->Start();
    // Replaces the base Start chose, so that the first part is due exactly one wait from now.
    tough->nextEffectBase = SceneController::GameTime;
    tough->RunEffect();
    EXPECT_FALSE(tough->effectShowing) << "not before the wait";
    SceneController::GameTime += tough->effectWait + 0.01f;
    tough->RunEffect();
    ASSERT_TRUE(tough->effectShowing);
    // The first part has no time limit of its own here: it holds until the sprite's animation is
    // over, which StopAnim brings about below.
    tough->RunEffect();
    EXPECT_FALSE(tough->effectSecondPart) << "the first part's animation still runs";
    tough->effectSprite->StopAnim();
    Heard();
    tough->RunEffect();
    EXPECT_TRUE(tough->effectSecondPart);
    EXPECT_TRUE(tough->effectObject->get_activeSelf());
    EXPECT_NEAR(Heard(), kSecondLevel, 1e-3f);
    // Equal to effectTime, and the part ends only once more than that has passed.
    SceneController::GameTime += 0.5f;
    tough->RunEffect();
    EXPECT_TRUE(tough->effectSecondPart) << "the second part lasts its time";
    SceneController::GameTime += 0.01f;
    tough->RunEffect();
    EXPECT_FALSE(tough->effectSecondPart);
    EXPECT_FALSE(tough->effectObject->get_activeSelf());
    EXPECT_FALSE(tough->effectSprite->get_gameObject()->get_activeSelf());
    // The next wait counts from the end of this cycle, so the first part returns no sooner than
    // effectWait from here.
    EXPECT_FLOAT_EQ(tough->nextEffectBase, SceneController::GameTime);
}

class SkittishBodyTest : public CreatureTest
{
protected:
    static constexpr float kContactLevel = 0.45f;

    Morrowcart::SkittishBody* NewSkittish(api::Vector3 at)
    {
        auto* skittish =
            NewCreature<Morrowcart::SkittishBody>("SkittishBody", at,
                                                  {std::string(Morrowcart::CreatureTexts::kLookAnim),
                                                   std::string(Morrowcart::CreatureTexts::kAltLookAnim)});
        skittish->speed = 60.0f;
        skittish->contactClip = NewClip("Yelp", kClipSeconds, kContactLevel);
        return skittish;
    }
};

TEST_F(SkittishBodyTest, ItCrossesLeftwardsInTheLookChosenAtItsStartMirroredOnlyForTheLeftHalf)
{
    Morrowcart::SkittishBody* skittish = NewSkittish({100.0f, 20.0f, 0.0f});
    skittish->Start();
    // The target lies 2000 to the left at the same height: 100 - 2000 = -1900.
    EXPECT_FLOAT_EQ(skittish->target.x, 100.0f - 2000.0f);
    EXPECT_FLOAT_EQ(skittish->target.y, 20.0f);
    EXPECT_EQ(skittish->damage, 15);
    for (const bool alt : {false, true})
    {
        skittish->altLook = alt;
        // Angle 180 means rightward here and needs no mirroring; angle 0 means leftward and turns
        // the sprite by 180 about y.
        skittish->FaceByAngle(180.0f);
        EXPECT_EQ(PlayingOnCreature(skittish),
                  alt ? Morrowcart::CreatureTexts::kAltLookAnim : Morrowcart::CreatureTexts::kLookAnim);
        EXPECT_NEAR(skittish->get_transform()->get_eulerAngles().y, 0.0f, 1e-3f) << "rightward";
        skittish->FaceByAngle(0.0f);
        EXPECT_NEAR(skittish->get_transform()->get_eulerAngles().y, 180.0f, 1e-3f) << "leftward";
    }
}

TEST_F(SkittishBodyTest, TheActorsContactHurtsItAndBothContactAndScareBoltAwayFromTheMiddleAtHalfSpeed)
{
    Morrowcart::GameStateStore::set_Condition(50);
    Morrowcart::PointerActor* pointer = NewStillPointer({-300.0f, -300.0f, 0.0f});
    GameObject* stranger = NewBox("Stranger", {-300.0f, 300.0f, 0.0f}, 4.0f);
    // One row is a start height, the way the creature is startled and what must follow. The
    // condition adds up over the rows, so their order matters: 50 - 15 = 35, then 35 - 15 = 20,
    // and the two scares leave it at 20.
    struct Case
    {
        float y;
        bool contact;
        // The height it bolts to: 800 further up from above the middle, 800 further down
        // otherwise. 10 gives 810, -10 gives -810, and 0 is treated like a height below and gives
        // -800.
        float boltY;
        int32_t condition;
        float heard;
    };
    float x = -150.0f;
    for (const Case& c :
         {Case{10.0f, true, 810.0f, 35, kContactLevel}, Case{0.0f, true, -800.0f, 20, kContactLevel},
          Case{-10.0f, false, -810.0f, 20, 0.0f}, Case{0.0f, false, -800.0f, 20, 0.0f}})
    {
        Morrowcart::SkittishBody* skittish = NewSkittish({x, c.y, 0.0f});
        skittish->Start();
        skittish->OnTriggerEnter(Handle<api::GameObject>(stranger)->GetComponent<api::Collider>());
        EXPECT_TRUE(ColliderOf(skittish)->get_enabled()) << "another collider is ignored";
        Heard();
        if (c.contact)
            skittish->OnTriggerEnter(ColliderOf(pointer));
        else
            skittish->Scare();
        // With the collider off, a creature that has bolted cannot be touched a second time.
        EXPECT_FALSE(ColliderOf(skittish)->get_enabled()) << c.y;
        EXPECT_FLOAT_EQ(skittish->target.x, x - 300.0f) << c.y;
        EXPECT_FLOAT_EQ(skittish->target.y, c.boltY) << c.y << (c.contact ? " contact" : " scare");
        EXPECT_FLOAT_EQ(skittish->speed, 30.0f);
        EXPECT_EQ(Morrowcart::GameStateStore::get_Condition(), c.condition);
        EXPECT_NEAR(Heard(), c.heard, 1e-3f);
        x += 60.0f;
    }
}

const std::vector<std::string>& ChargerAnimations()
{
    static const std::vector<std::string> names = {"Walk", "Charge", "Defeat"};
    return names;
}

// A charging body linked to the player at (150, 0), its clips of their own loudness; the sprite's animations
// have five frames, so that a charge's cycle runs from frame 0 to frame 4.
class ChargingBodyTest : public CreatureTest
{
protected:
    static constexpr float kChargeLevel = 0.15f;
    static constexpr float kGoLevel = 0.25f;

    Morrowcart::ChargingBody* NewCharger(api::Vector3 at)
    {
        auto* charger = NewCreature<Morrowcart::ChargingBody>("ChargingBody", at, ChargerAnimations(), 5);
        charger->speed = 40.0f;
        charger->turnRate = 1.0e6f;
        charger->linkedActor = player;
        charger->chargeClip = NewClip("Snort", kClipSeconds, kChargeLevel);
        charger->goClip = NewClip("Go", kClipSeconds, kGoLevel);
        return charger;
    }
    static float Dt() { return static_cast<float>(PlayerLoopFrames::kFrameTime); }
};

TEST_F(ChargingBodyTest, ItWalksToTheActorsSideWindsUpStandingThenChargesAtDoubleSpeedWithOneGoClip)
{
    Morrowcart::ChargingBody* charger = NewCharger({0.0f, 0.0f, 0.0f});
    RunFrame();
    charger->Update();
    EXPECT_FLOAT_EQ(charger->target.x, 150.0f - 120.0f) << "left of the actor, which stands to its right";
    EXPECT_NEAR(charger->get_transform()->get_localPosition().x, 40.0f * Dt(), 1e-3f)
        << "no force, moved at once";
    EXPECT_FALSE(charger->charging);
    EXPECT_EQ(PlayingOnCreature(charger), "Walk");

    // Right of the actor it makes for the other side.
    charger->get_transform()->set_localPosition({300.0f, 0.0f, 0.0f});
    charger->Update();
    // The side point lies 120 from the actor on the creature's own side: 150 - 120 = 30 from the
    // left, 150 + 120 = 270 from the right.
    EXPECT_FLOAT_EQ(charger->target.x, 150.0f + 120.0f);

    // Within 10 of the side point: the charge begins, and the wind-up stands still with the look paused.
    charger->get_transform()->set_localPosition({275.0f, 0.0f, 0.0f});
    Heard();
    // 275 is 5 away from the side point at 270, so this Update begins the charge.
    charger->Update();
    ASSERT_TRUE(charger->charging);
    EXPECT_FLOAT_EQ(charger->chargeStart, SceneController::GameTime);
    EXPECT_NEAR(Heard(), kChargeLevel, 1e-3f);
    charger->Update();
    EXPECT_FLOAT_EQ(charger->target.x, 150.0f) << "charging, at the chase target";
    EXPECT_NEAR(charger->get_transform()->get_localPosition().x, 275.0f, 1e-4f);
    EXPECT_EQ(PlayingOnCreature(charger), "Charge");
    EXPECT_FALSE(SpriteRuns(charger));
    EXPECT_NEAR(charger->get_transform()->get_eulerAngles().y, 180.0f, 1e-3f)
        << "heading left: angle 0 is mirrored";

    // The wind-up lasts until more than 1.5 has passed since chargeStart: at 1.5 the body still
    // stands, at 1.51 it moves.
    SceneController::GameTime += 1.5f;
    charger->Update();
    EXPECT_NEAR(charger->get_transform()->get_localPosition().x, 275.0f, 1e-4f)
        << "not before the delay is past";
    SceneController::GameTime += 0.01f;
    charger->Update();
    EXPECT_NEAR(charger->get_transform()->get_localPosition().x, 275.0f - 80.0f * Dt(), 1e-3f);
    EXPECT_TRUE(charger->goPlayed);
    EXPECT_TRUE(SpriteRuns(charger));
    EXPECT_NEAR(Heard(), kGoLevel, 1e-3f);
    charger->Update();
    EXPECT_NEAR(Heard(), 0.0f, 1e-3f) << "the go clip once";

    // The charge animation's cycle from frame 4 back to 0 ends the charge.
    charger->lastFrame = 4;
    // MoveStep compares the sprite's frame with lastFrame and takes a jump back, here from 4 to 0,
    // as the end of the cycle. It is called directly, so the two values set here are the ones it
    // sees.
    charger->GetComponent<SpriteUI::StateSprite>()->GetCurAnim()->SetCursor(0);
    charger->MoveStep();
    EXPECT_FALSE(charger->charging);
    // Cleared with the charge, so that the next one can play its go clip again.
    EXPECT_FALSE(charger->goPlayed);
}

TEST_F(ChargingBodyTest, WithinTenOfItsTargetItStandsButStillFacesWhileCharging)
{
    Morrowcart::ChargingBody* charger = NewCharger({145.0f, 0.0f, 0.0f});
    charger->charging = true;
    // The wind-up of 1.5 is long over, so standing still comes from the distance: 145 is 5 away
    // from the actor at 150.
    charger->chargeStart = SceneController::GameTime - 5.0f;
    charger->Update();
    EXPECT_NEAR(charger->get_transform()->get_localPosition().x, 145.0f, 1e-4f);
    EXPECT_FLOAT_EQ(charger->stepSq, 0.0f);
    EXPECT_EQ(PlayingOnCreature(charger), "Charge");
    EXPECT_NEAR(charger->get_transform()->get_eulerAngles().y, 0.0f, 1e-3f)
        << "the actor stands to its right";
    charger->charging = false;
    // Left of the actor the side point is 30, and 35 is 5 away from it.
    charger->get_transform()->set_localPosition({35.0f, 0.0f, 0.0f});
    charger->Update();
    EXPECT_TRUE(charger->charging) << "within 10 of its side point the charge begins at once";
    charger->charging = false;
    // This is 1 away from the body at 35, so MoveStep takes no step. Update is not used here
    // because it would pick the target anew and begin a charge.
    charger->target = {36.0f, 0.0f, 0.0f};
    charger->MoveStep();
    charger->AnimateStep();
    EXPECT_FALSE(SpriteRuns(charger)) << "standing and not charging: paused";
}

TEST_F(ChargingBodyTest, EachOfItsThreeHitsAdvancesTheAchievementsAndTheThirdDefeatsItWithoutLeavingTheCount)
{
    Morrowcart::ChargingBody* charger = NewCharger({0.0f, 0.0f, 0.0f});
    player->collectGoal = 5;
    field->activeCount = 3;
    ReportCapture reports;
    for (int32_t hit = 1; hit <= 3; ++hit)
    {
        // One call is one hit, not the end of the creature: hits goes from 3 down to 0 over the
        // three rounds, and defeated is set by the last.
        charger->Defeat();
        charger->Defeat();
        EXPECT_EQ(charger->hits, 3 - hit) << "a second hit at once is not counted";
        EXPECT_EQ((*lifecycle->achievements->counts)[1], hit);
        EXPECT_EQ(HitStreak(), kStartingStreak + hit);
        SceneController::GameTime += 0.3f;
    }
    // Each lets through these texts and no others; it does not require that all of them occur. The
    // endings 1 to 3 match the counts checked in the loop.
    EXPECT_TRUE(reports.ExpectTexts(
        testing::Each(testing::AnyOf(testing::EndsWith("advanced to 1"), testing::EndsWith("advanced to 2"),
                                     testing::EndsWith("advanced to 3"), testing::EndsWith("advanced to 6"),
                                     testing::EndsWith("advanced to 7"), testing::EndsWith("advanced to 8"),
                                     testing::Eq(std::string(Morrowcart::ProgressTexts::kNoTracker))))));
    EXPECT_TRUE(charger->defeated);
    EXPECT_EQ(PlayingOnCreature(charger), "Defeat");
    // Unlike the tough body, whose collider is switched off on defeat, this one's collider stops
    // being a trigger.
    EXPECT_FALSE(charger->GetComponentInChildren<api::BoxCollider>()->get_isTrigger());
    EXPECT_EQ(player->collectCount, 1);
    EXPECT_FALSE(Listed(field->fieldObjects, charger));
    EXPECT_EQ(field->activeCount, 3);
    const api::Vector3 fell = charger->get_transform()->get_localPosition();
    charger->get_transform()->set_localPosition({fell.x + 30.0f, fell.y, fell.z});
    charger->Update();
    EXPECT_FLOAT_EQ(charger->get_transform()->get_localPosition().x, fell.x);
}

TEST_F(ChargingBodyTest, ItsContactFreezesPlayerOnesActorIsLoggedAndNothingActsOnceDefeated)
{
    GameObject* aimerObject = NewBox("Aimer", {-300.0f, 0.0f, 0.0f}, 10.0f, 0, false);
    (*NewSprite(aimerObject, 1, 1)->states)[0]->name = Morrowcart::NewString("Face0");
    auto* aimer = GameBehaviour<Morrowcart::AimingActor>(aimerObject, "AimingActor");
    // Disabled before its object is activated, so that the aimer's own Update does not run in this
    // test.
    aimer->set_enabled(false);
    aimerObject->Activate();
    Morrowcart::ChargingBody* charger = NewCharger({0.0f, 0.0f, 0.0f});
    ReportCapture reports;
    charger->defeated = true;
    // The report comes before the check for defeated: this touch freezes nothing but is still
    // logged, which is why Aimer is expected twice below.
    charger->OnTriggerEnter(ColliderOf(aimer));
    EXPECT_FALSE(aimer->frozen);
    charger->defeated = false;
    charger->OnTriggerEnter(ColliderOf(aimer));
    EXPECT_TRUE(aimer->frozen);
    GameObject* rock = NewBall("Rock", {-300.0f, 200.0f, 0.0f}, 6.0f, 14);
    charger->OnTriggerEnter(Handle<api::GameObject>(rock)->GetComponent<api::Collider>());
    EXPECT_EQ(charger->obstacle, Handle<api::GameObject>(rock)->GetComponent<api::SphereCollider>());
    EXPECT_TRUE(reports.ExpectReports(
        {"Charging body touched Aimer", "Charging body touched Aimer", "Charging body touched Rock"}));
}
} // namespace
