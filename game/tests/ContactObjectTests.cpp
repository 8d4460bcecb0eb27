/*
 * Checks what happens when delivery points and cargo touch an actor: counts change, clips sound,
 * and cargo is taken, hidden or left lying. Contact object and actor are placed 4 units apart so
 * that their boxes overlap, and RunFrame then produces the contact. Results are read from the
 * actor's fields, the field's object list and the sound level that Heard returns. The height
 * limits need no contact and are checked by calling Update directly.
 */
#include "game/field/AimingActor.h"
#include "game/field/CargoItem.h"
#include "game/field/DeliveryPoint.h"
#include "game/field/EightWayActor.h"
#include "script_api/physics/PhysicsComponents.h"
#include "script_api/transforms/TransformHandle.h"
#include "support/ChaseRunnerFixture.h"
#include "support/LivesHudFixture.h"

namespace
{
using chase_runner_test::ChaseRunnerTest;
namespace api = OxlenEngine;

// Delivery points and cargo meeting the field's actors through the physics scene: each contact object is a
// trigger box on a body without gravity, each actor a plain box whose behaviour is switched off, so that only
// the contact runs.
class ContactObjectTest : public ChaseRunnerTest
{
protected:
    void SetUp() override
    {
        ChaseRunnerTest::SetUp();
        // The carried icons and goal text the carry display refreshes.
        field->livesHud = lives_hud_test::NewLivesHud();
    }

    // Attaches every component before Activate and then lists the object in fieldObjects, where
    // the cargo test looks for its removal. Clips are not set here, so a caller assigns them
    // before running a frame.
    template <typename Contact> Contact* NewContactObject(const char* className, api::Vector3 at)
    {
        GameObject* contactObject = NewBox(className, at, 10.0f, 0, false);
        static_cast<BoxCollider*>(contactObject->FindComponentExact(ClassID::BoxCollider))
            ->SetIsTrigger(true);
        auto* rigidbody = Produce<Rigidbody>();
        rigidbody->Reset();
        rigidbody->SetUseGravity(false);
        contactObject->AddComponentInternal(rigidbody);
        auto* contact = GameBehaviour<Contact>(contactObject, className);
        contactObject->Activate();
        field->fieldObjects->Add(contact);
        return contact;
    }
    template <typename Actor> Actor* NewStillActor(const char* className, api::Vector3 at)
    {
        GameObject* actorObject = NewBox(className, at, 10.0f, 0, false);
        auto* actor = GameBehaviour<Actor>(actorObject, className);
        // Switched off before activation; the other way round the behaviour would be enabled for a
        // moment on an active object.
        actor->set_enabled(false);
        actorObject->Activate();
        return actor;
    }
};

TEST_F(ContactObjectTest, ADeliveryBooksWhatTheActorCarriesWithItsClipAndAnEmptyActorIsIgnored)
{
    struct Case
    {
        int32_t carried;
        int32_t remainingAfter;
        float heard;
    };
    // Objects of earlier cases are not removed here, so each case gets its own place 200 units
    // further on.
    float x = -200.0f;
    // Delivering 2 with 3 targets remaining leaves 1 and empties the actor. With nothing carried
    // the count stays 3 and no clip sounds.
    for (const Case& c : {Case{0, 3, 0.0f}, Case{2, 1, kHitLevel}})
    {
        auto* point = NewContactObject<Morrowcart::DeliveryPoint>("DeliveryPoint", {x, 0.0f, 0.0f});
        point->deliverClip = NewClip("Deliver", kClipSeconds, kHitLevel);
        // One frame runs without this case's actor and its sound is discarded, so the level
        // compared below is read after the contact frame.
        RunFrame();
        Heard();
        auto* actor = NewStillActor<Morrowcart::AimingActor>("AimingActor", {x + 4.0f, 0.0f, 0.0f});
        actor->carriedCount = c.carried;
        actor->remainingTargets = 3;
        RunFrame();
        EXPECT_EQ(actor->remainingTargets, c.remainingAfter) << c.carried;
        EXPECT_EQ(actor->carriedCount, 0) << c.carried;
        EXPECT_NEAR(Heard(), c.heard, 1e-3f) << c.carried;
        x += 200.0f;
    }
}

TEST_F(ContactObjectTest, ADeliveryPointLosesThePushItsBodyWasGiven)
{
    auto* point = NewContactObject<Morrowcart::DeliveryPoint>("DeliveryPoint", {0.0f, 0.0f, 0.0f});
    auto* body = point->GetComponent<api::Rigidbody>();
    body->set_velocity({30.0f, -20.0f, 0.0f});
    RunFrame();
    const api::Vector3 velocity = body->get_velocity();
    EXPECT_EQ(velocity.x, 0.0f);
    EXPECT_EQ(velocity.y, 0.0f);
}

TEST_F(ContactObjectTest, AnActorTakesCargoUpToTwoAndAFullOneLeavesItLying)
{
    struct Case
    {
        int32_t carried;
        bool taken;
    };
    float x = -200.0f;
    // A load of 2 is the limit: the cargo stays alive, listed and silent. From 1 the count goes to
    // 2, and the cargo is destroyed and leaves the list.
    for (const Case& c : {Case{2, false}, Case{1, true}, Case{0, true}})
    {
        auto* cargo = NewContactObject<Morrowcart::CargoItem>("CargoItem", {x, 0.0f, 0.0f});
        cargo->pickupClip = NewClip("Pickup", kClipSeconds, kMissLevel);
        RunFrame();
        Heard();
        auto* actor = NewStillActor<Morrowcart::AimingActor>("AimingActor", {x + 4.0f, 0.0f, 0.0f});
        actor->carriedCount = c.carried;
        RunFrame();
        EXPECT_EQ(actor->carriedCount, c.taken ? c.carried + 1 : c.carried) << c.carried;
        EXPECT_EQ(Alive(cargo), !c.taken) << c.carried;
        EXPECT_NEAR(Heard(), c.taken ? kMissLevel : 0.0f, 1e-3f) << c.carried;
        EXPECT_EQ(Listed(field->fieldObjects, cargo), !c.taken) << c.carried;
        x += 200.0f;
    }
}

TEST_F(ContactObjectTest, AFreeCarrierHoldsTheCargoHiddenAndABusyOneLeavesItWhereItIs)
{
    auto* busy = NewStillActor<Morrowcart::EightWayActor>("EightWayActor", {-100.0f, 0.0f, 0.0f});
    api::GameObject* held = Handle<api::GameObject>(NewGameObject("Held"));
    // Filling the carrier's place first is what makes it busy; without this the cargo below would
    // be taken.
    ASSERT_TRUE(busy->TakeCargoItem(held));
    auto* left = NewContactObject<Morrowcart::CargoItem>("CargoItem", {-104.0f, 0.0f, 0.0f});
    left->pickupClip = NewClip("Pickup", kClipSeconds, kMissLevel);
    RunFrame();
    EXPECT_EQ(busy->cargoItem, held);
    EXPECT_TRUE(left->get_gameObject()->get_activeSelf());
    EXPECT_EQ(left->get_transform()->get_parent(), nullptr);
    EXPECT_EQ(Heard(), 0.0f);

    auto* carrier = NewStillActor<Morrowcart::EightWayActor>("EightWayActor", {100.0f, 0.0f, 0.0f});
    auto* taken = NewContactObject<Morrowcart::CargoItem>("CargoItem", {104.0f, 0.0f, 0.0f});
    taken->pickupClip = NewClip("Pickup", kClipSeconds, kMissLevel);
    RunFrame();
    EXPECT_EQ(carrier->cargoItem, taken->get_gameObject());
    // This carrier keeps the cargo instead of counting it: the object survives, goes inactive and
    // becomes the carrier's child.
    EXPECT_FALSE(taken->get_gameObject()->get_activeSelf());
    EXPECT_EQ(taken->get_transform()->get_parent(), carrier->get_transform());
    EXPECT_NEAR(Heard(), kMissLevel, 1e-3f);
}

TEST_F(ContactObjectTest, CargoIsKeptWithinTheFieldsBandOfHeights)
{
    struct Case
    {
        float y;
        float keptY;
    };
    // The band runs from -300 to 275: 400 comes down to 275, -500 rises to -300, and 100 lies
    // inside and is kept. The x and z must come through unchanged.
    for (const Case& c : {Case{400.0f, 275.0f}, Case{-500.0f, -300.0f}, Case{100.0f, 100.0f}})
    {
        auto* cargo = NewContactObject<Morrowcart::CargoItem>("CargoItem", {500.0f, c.y, 3.0f});
        cargo->Update();
        const api::Vector3 kept = cargo->get_transform()->get_position();
        EXPECT_FLOAT_EQ(kept.y, c.keptY) << c.y;
        EXPECT_FLOAT_EQ(kept.x, 500.0f);
        EXPECT_FLOAT_EQ(kept.z, 3.0f);
        api::Object::DestroyNow(cargo->get_gameObject());
    }
}
} // namespace
