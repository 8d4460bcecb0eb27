/*
 * Spawns thrown objects from the shot pool and checks how they fly, what they do to the things
 * they touch and when they go back to the pool. What a contact did is read from three places: the
 * loudness of the clips heard, the entries in the pool's free list and the state of the thing hit.
 * Targets and obstacles are still boxes with their behaviours switched off, and each case has a
 * place of its own, so that things left by earlier cases do not interfere.
 */
#include "game/field/AimingActor.h"
#include "game/field/FieldMarkers.h"
#include "game/field/FieldPools.h"
#include "game/field/PointerActor.h"
#include "game/field/ThrownObject.h"
#include "game/flow/SceneController.h"
#include "game/state/GameStateStore.h"
#include "script_api/physics/PhysicsComponents.h"
#include "script_api/time/Time.h"
#include "script_api/transforms/TransformHandle.h"
#include "support/ChaseRunnerFixture.h"

namespace
{
using chase_runner_test::ChaseRunnerTest;
namespace api = OxlenEngine;

// Player one's actor that counts its defeats instead of ending the field.
struct DefeatCountingAimer : Morrowcart::AimingActor
{
    int32_t defeats;

    void Defeat() override { defeats += 1; }
};

void RegisterThrownObjectTestImage(script_runtime::ImageBuilder& image)
{
    // The fixture passes this function to ChaseRunnerTest, so the chase-runner classes have to be
    // registered from here or the image would lack them.
    chase_runner_test::RegisterChaseRunnerTestImage(image);
    image.Class<DefeatCountingAimer, Morrowcart::AimingActor>("Tests", "DefeatCountingAimer")
        .Field<&DefeatCountingAimer::defeats>("defeats")
        .VirtualMethod<&DefeatCountingAimer::Defeat>("Defeat");
}

// Thrown objects of the shot pool's kind 1 on a 400 × 300 screen, their hit clip louder than their miss clip
// so that the mix tells which sounded and how often.
class ThrownObjectTest : public ChaseRunnerTest
{
protected:
    // In the mix two misses read 0.2 and a hit with a miss 0.4, so the sums the tests expect stay
    // apart.
    static constexpr float kThrownHit = 0.3f;
    static constexpr float kThrownMiss = 0.1f;

    ThrownObjectTest() : ChaseRunnerTest(&RegisterThrownObjectTestImage) {}

    void SetUp() override
    {
        ChaseRunnerTest::SetUp();
        Morrowcart::SceneController::ScreenExtent = api::Vector2{400.0f, 300.0f};
        // Kind 1 has to be pooled before SpawnThrown asks the pool for one.
        PoolThrownObjects(NewClip("Thrown Hit", kClipSeconds, kThrownHit),
                          NewClip("Thrown Miss", kClipSeconds, kThrownMiss));
        RunFrame();
        // The reading is dropped so that a test's first one does not include sounds from the
        // set-up.
        Heard();
    }

    Morrowcart::ThrownObject* SpawnThrown(api::Vector3 at)
    {
        api::GameObject* thrownObject = Morrowcart::ShotPool::Spawn(1, at, api::Quaternion::get_identity());
        return thrownObject->GetComponent<Morrowcart::ThrownObject>();
    }
    ScriptingList<api::GameObject*>* FreeThrown() { return (*shotPool->pools)[1]; }
    // Counts entries instead of asking whether the object is in the list: an object given back
    // twice would show as 2, and the pool could then hand it out to two users.
    int32_t TimesPooled(Morrowcart::ThrownObject* thrown)
    {
        int32_t times = 0;
        for (int32_t i = 0; i < FreeThrown()->GetCount(); ++i)
            times += (*FreeThrown())[i] == thrown->get_gameObject() ? 1 : 0;
        return times;
    }
    // A still box at the place carrying the behaviour, switched off so that only the contact runs.
    template <typename T> T* NewStillThing(const char* className, api::Vector3 at)
    {
        GameObject* thingObject = NewBox(className, at, 10.0f, 0, false);
        auto* thing = GameBehaviour<T>(thingObject, className);
        // Switched off before Activate, so that the behaviour gets no frame of its own before the
        // contact.
        thing->set_enabled(false);
        thingObject->Activate();
        return thing;
    }
    DefeatCountingAimer* NewStillAimer(api::Vector3 at)
    {
        GameObject* aimerObject = NewBox("Aimer", at, 10.0f, 0, false);
        auto* aimer = TestBehaviour<DefeatCountingAimer>(aimerObject, "DefeatCountingAimer");
        aimer->set_enabled(false);
        aimerObject->Activate();
        return aimer;
    }
};

TEST_F(ThrownObjectTest, AThrownObjectFliesByItsVelocityAndReturnsToThePoolOnlyBeyond32UnitsOffScreen)
{
    Morrowcart::ThrownObject* flier = SpawnThrown({0.0f, 0.0f, 0.0f});
    flier->velocity = {100.0f, -50.0f, 0.0f};
    flier->speedFactor = 2.0f;
    RunFrame();
    flier->Update();
    // The frame and the direct call move the object by the same delta. In x, the velocity 100
    // times the factor 2 is the 200 below, and the last 2 stands for the two updates.
    const float dt = api::Time::get_deltaTime();
    const api::Vector3 flown = flier->get_transform()->get_position();
    EXPECT_NEAR(flown.x, 200.0f * dt * 2.0f, 1e-3f) << "one frame of its own and one called";
    EXPECT_NEAR(flown.y, -100.0f * dt * 2.0f, 1e-3f);

    struct Case
    {
        api::Vector3 at;
        bool pooled;
    };
    // Half the screen is 200 by 150, and 32 more gives the limits 232 and 182. Exactly on a limit
    // the object still flies; one unit further it is pooled.
    for (const Case& c : {Case{{232.0f, 0.0f, 0.0f}, false}, Case{{233.0f, 0.0f, 0.0f}, true},
                          Case{{-232.0f, 0.0f, 0.0f}, false}, Case{{-233.0f, 0.0f, 0.0f}, true},
                          Case{{0.0f, 182.0f, 0.0f}, false}, Case{{0.0f, 183.0f, 0.0f}, true},
                          Case{{0.0f, -182.0f, 0.0f}, false}, Case{{0.0f, -183.0f, 0.0f}, true}})
    {
        Morrowcart::ThrownObject* thrown = SpawnThrown(c.at);
        thrown->velocity = {0.0f, 0.0f, 0.0f};
        // The velocity is zero and no frame runs in this loop, so the one Update judges just the
        // place of the spawn.
        thrown->Update();
        EXPECT_EQ(TimesPooled(thrown), c.pooled ? 1 : 0) << c.at.x << ", " << c.at.y;
        // An object that stayed out is given back by hand, so that none is left flying when the
        // next case spawns.
        if (!c.pooled)
            Morrowcart::ShotPool::Despawn(1, thrown->get_gameObject());
    }
}

TEST_F(ThrownObjectTest, AtItsTargetItDefeatsAnAimingOneWithTheHitClipAndMissesAnIdleOneTwiceBothPooledOnce)
{
    struct Case
    {
        bool aiming;
        int32_t defeats;
        float heard;
    };
    float x = -150.0f;
    // The cases stand at x = -150 and 0, because the first target stays in the scene and must not
    // touch the second thrown object.
    for (const Case& c : {Case{false, 0, 2.0f * kThrownMiss}, Case{true, 1, kThrownHit + kThrownMiss}})
    {
        auto* target = NewStillAimer({x, 0.0f, 0.0f});
        target->aimShown = c.aiming;
        // At 4 from the target's centre the object already overlaps its box, so the contact comes
        // in the next frame.
        Morrowcart::ThrownObject* thrown = SpawnThrown({x + 4.0f, 0.0f, 0.0f});
        thrown->target = target;
        RunFrame();
        EXPECT_EQ(target->defeats, c.defeats) << c.aiming;
        // Two clips sound in both cases: 0.1 + 0.1 at the idle target and 0.3 + 0.1 at the aiming
        // one. The object must still be in the free list just once.
        EXPECT_NEAR(Heard(), c.heard, 1e-3f) << c.aiming;
        EXPECT_EQ(TimesPooled(thrown), 1) << c.aiming;
        x += 150.0f;
    }
}

TEST_F(ThrownObjectTest, ThePointerActorIsHurtTheEscapeMarkerIsPassedWhileTheTargetAimsAndShotsArePassed)
{
    // The target stands far from the throws and is not touched; its aimShown is what plays a part,
    // since the thrown objects hold it as their target.
    auto* target = NewStillAimer({-400.0f, -400.0f, 0.0f});
    Morrowcart::GameStateStore::set_Condition(50);
    struct Case
    {
        const char* meets;
        bool aiming;
        float heard;
        int32_t pooled;
    };
    float x = -180.0f;
    // The five cases run from x = -180 to 180 in steps of 90. With the 4 added, the furthest spawn
    // is at 184, inside the limit of 232, so none is pooled for being off screen.
    for (const Case& c :
         {Case{"PointerActor", false, kThrownHit + kThrownMiss, 1},
          Case{"FieldMarkerB", false, 2.0f * kThrownMiss, 1}, Case{"FieldMarkerB", true, 0.0f, 0},
          Case{"FieldShot", false, 0.0f, 0}, Case{"Plain", false, kThrownMiss, 1}})
    {
        const std::string meets = c.meets;
        const api::Vector3 at{x, 100.0f, 0.0f};
        if (meets == "PointerActor")
            NewStillThing<Morrowcart::PointerActor>("PointerActor", at);
        else if (meets == "FieldMarkerB")
            NewStillThing<Morrowcart::FieldMarkerB>("FieldMarkerB", at);
        else if (meets == "FieldShot")
            SpawnShot(at, {0.0f, 0.0f, 0.0f});
        else
            NewBox("Plain", at, 10.0f);
        target->aimShown = c.aiming;
        Morrowcart::ThrownObject* thrown = SpawnThrown({x + 4.0f, 100.0f, 0.0f});
        thrown->target = target;
        RunFrame();
        // The escape marker shows the rule best: with the target idle the object sounds two misses
        // and is pooled, with the target aiming it flies on in silence and stays out of the pool.
        EXPECT_NEAR(Heard(), c.heard, 1e-3f) << c.meets << " " << c.aiming;
        EXPECT_EQ(TimesPooled(thrown), c.pooled) << c.meets << " " << c.aiming;
        x += 90.0f;
    }
    // Of the five cases the first is the one that costs condition: 50 - 15 = 35. A second hurt
    // from the same throw would leave 20.
    EXPECT_EQ(Morrowcart::GameStateStore::get_Condition(), 35) << "the pointer actor took 15";
    EXPECT_EQ(target->defeats, 0);
}
} // namespace
