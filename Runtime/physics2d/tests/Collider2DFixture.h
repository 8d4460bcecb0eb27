/*
 * Gives the 2D collider and contact tests their bodiless helpers: a modifier that counts its
 * calls, a component that records the 2D messages it is sent, and a test base that adds both kinds
 * of component and colliders to game objects. Engine messages reach a static callback, which
 * appends to one static log and then runs one static action. Tests step the world and either read
 * the log or drain it as texts. Since log and action are static they outlive a test, so the set-up
 * clears both and the tear-down drops the action.
 */
#pragma once
#include "Physics2DFixture.h"
#include "Runtime/objects/messages/EngineMessages.h"
#include "Runtime/objects/messages/MessageData.h"
#include "Runtime/objects/messages/MessageDispatch.h"
#include "Runtime/physics2d/colliders/Collider2D.h"
#include "Runtime/physics2d/contacts/CollisionListener2D.h"
#include "TestBoxCollider2D.h"

#include <box2d/b2_contact.h>
#include <functional>
#include <string>
#include <vector>

// A modifier that ignores one collider, counts its calls and tracks every contact.
class TestModifier2D : public CollisionModifier2D
{
    OXLEN_CLASS_WITH_ID(TestModifier2D, CollisionModifier2D, 59, false)

public:
    TestModifier2D(MemoryLabel label, ObjectCreationMode mode) : CollisionModifier2D(label, mode) {}
    void AddToManager() override {}
    void RemoveFromManager() override {}

    // Compares addresses, so a null ignored refuses nobody.
    bool IsIgnored(const Collider2D& other) const override { return &other == ignored; }
    bool ShouldTrackContact(const ModifierContact2D&) override { return true; }
    void OnContactBegin(const ModifierContact2D&) override { ++begins; }
    void OnPreSolve(const ModifierContact2D&, Collider2D&, Collider2D&, b2Contact&) override { ++preSolves; }

    const Collider2D* ignored = nullptr;
    int32_t begins = 0;
    int32_t preSolves = 0;
};

// One 2D message a probe received: its game object, the message, and the other collider (triggers) or the
// record's flipped byte (collisions).
struct ReceivedMessage2D
{
    // A copy of the name, so an entry stays readable after its game object is destroyed.
    std::string receiver;
    std::string message;
    // Not owned, and left null for collision messages.
    const Collider2D* other = nullptr;
    // Stays -1 for trigger messages; a collision overwrites it with the record's 0 or 1.
    int32_t flipped = -1;
};

// A native receiver of the six 2D messages on its game object; an optional action runs after each.
class ContactProbe2D : public Component
{
    OXLEN_CLASS_WITH_ID(ContactProbe2D, Component, 62, false)

public:
    ContactProbe2D(MemoryLabel label, ObjectCreationMode mode) : Component(label, mode) {}

    // One log shared by all probes, so its order is the delivery order across game objects.
    static std::vector<ReceivedMessage2D>& Log()
    {
        static std::vector<ReceivedMessage2D> log;
        return log;
    }
    static std::function<void(const ReceivedMessage2D&)>& Action()
    {
        static std::function<void(const ReceivedMessage2D&)> action;
        return action;
    }

    // The parameter kind decides how the data is read: anything but a collision record is taken as
    // a Collider2D pointer. That holds because InitializeClass registers Receive with just these
    // two kinds.
    static void Receive(Component* component, int32_t messageIndex, MessageData& data)
    {
        ReceivedMessage2D received;
        received.receiver = component->GetGameObject()->GetName();
        received.message = GetMessageName(messageIndex);
        if (data.parameterKind == kMessageParameterCollision2D)
            received.flipped = data.GetData<ContactRecord2D*>()->flipped;
        else
            received.other = data.GetData<Collider2D*>();
        // Logged before the action runs, so an action sees its own message counted: during the
        // first one the log's size is 1. The action gets the local copy, which stays valid even if
        // it clears the log.
        Log().push_back(received);
        if (Action())
            Action()(received);
    }

    static void InitializeClass()
    {
        for (const EngineMessage* message :
             {&Messages::OnCollisionEnter2D, &Messages::OnCollisionStay2D, &Messages::OnCollisionExit2D})
            RegisterMessageCallback(kClassID, *message, &Receive, kMessageParameterCollision2D);
        // The parameter kind here is the collider's class ID, which sends Receive down its second
        // branch.
        for (const EngineMessage* message :
             {&Messages::OnTriggerEnter2D, &Messages::OnTriggerStay2D, &Messages::OnTriggerExit2D})
            RegisterMessageCallback(kClassID, *message, &Receive, Collider2D::kClassID);
    }
};

// The 2D fixture with colliders, modifiers and probes, gravity off.
class Collider2DTest : public Physics2DTest
{
protected:
    void SetUp() override
    {
        ContactProbe2D::Log().clear();
        ContactProbe2D::Action() = nullptr;
        Physics2DTest::SetUp();
        // The setter only stores the field; AwakeFromLoad is what hands the gravity to the world.
        settings->SetGravity(Vector2f(0.0f, 0.0f));
        settings->AwakeFromLoad(kAwakePlain);
    }
    void TearDown() override
    {
        // Dropped before the base tears the world down, because a test's action may hold
        // references to locals that ended with the test body.
        ContactProbe2D::Action() = nullptr;
        Physics2DTest::TearDown();
    }
    void RegisterFixtureClasses() override
    {
        // The base classes are registered ahead of the test classes that derive from them.
        RegisterCollider2DClass();
        RegisterCollisionModifier2DClass();
        RegisterClassOf<TestBoxCollider2D>();
        RegisterClassOf<TestModifier2D>();
        RegisterClassOf<ContactProbe2D>(&ContactProbe2D::InitializeClass);
    }

    TestBoxCollider2D* AddCollider(GameObject& gameObject, bool isTrigger = false,
                                   std::vector<TestBoxCollider2D::Box> boxes = {TestBoxCollider2D::Box{}})
    {
        auto* collider = Produce<TestBoxCollider2D>();
        collider->Reset();
        // Boxes and trigger flag are set before the component is added, since adding it already
        // builds the fixtures once.
        collider->boxes = std::move(boxes);
        collider->isTrigger = isTrigger;
        gameObject.AddComponentInternal(collider);
        return collider;
    }
    ContactProbe2D* AddProbe(GameObject& gameObject)
    {
        auto* probe = Produce<ContactProbe2D>();
        probe->Reset();
        gameObject.AddComponentInternal(probe);
        return probe;
    }
    // The messages received so far, as "receiver message" texts, and forgotten.
    std::vector<std::string> TakeMessages()
    {
        std::vector<std::string> texts;
        for (const ReceivedMessage2D& received : ContactProbe2D::Log())
            texts.push_back(received.receiver + " " + received.message);
        // Forgetting the log makes each call answer just the messages since the previous one.
        ContactProbe2D::Log().clear();
        return texts;
    }
    CollisionListener2D& Listener() { return GetPhysics2DWorld()->GetListener(); }
};
