// Trigger and collision messages after the fixed step: who hears them, stays, collision reports.
#include "Platform/PhysX/PxSimulationEventCallback.h"
#include "Runtime/objects/messages/EngineMessages.h"
#include "Runtime/objects/messages/MessageDispatch.h"
#include "Runtime/objects/registry/ObjectRegistry.h"
#include "Runtime/physics/tests/ColliderFixture.h"
#include "Runtime/player/loop/ModuleHooks.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{
// Stands in for a script: wants the message bits it is given and notes every physics message its game
// object receives, as "game object: message".
class PhysicsMessageRecorder : public Component
{
    OXLEN_CLASS_WITH_ID(PhysicsMessageRecorder, Component, 316, false)

public:
    using Component::Component;

    // Changing mask on a component that is already attached is not enough; the game object has to
    // be told through UpdateSupportedMessages.
    int32_t GetSupportedMessages() override { return mask; }

    // One log shared by all recorders, so a test can check the order of messages across game
    // objects. It outlives a single test, which is why SetUp clears it.
    static std::vector<std::string>& Log()
    {
        static std::vector<std::string> log;
        return log;
    }
    // Copies of the collision reports, in the order received. TakeLog leaves this list alone, so
    // it grows until the next SetUp.
    static std::vector<CollisionReport>& Reports()
    {
        static std::vector<CollisionReport> reports;
        return reports;
    }

    // Callback for all registered physics messages. The parameter kind decides how the data is
    // read: a collision report and a velocity arrive as pointers to different types, and messages
    // of other kinds leave both untouched.
    static void Note(Component* component, int32_t messageIndex, MessageData& data)
    {
        auto& recorder = *static_cast<PhysicsMessageRecorder*>(component);
        const std::string message = GetMessageName(messageIndex);
        Log().push_back(std::string(recorder.GetGameObject()->GetName()) + ": " + message);
        if (data.parameterKind == kMessageParameterCollision)
            Reports().push_back(*data.GetData<CollisionReport*>());
        if (data.parameterKind == kMessageParameterVelocityChange)
            recorder.velocity = *data.GetData<const Vector3f*>();
        // Sampled inside the handler, because the ban holds only while messages go out and is gone
        // once the step returns.
        recorder.destroyImmediateForbidden = IsDestroyImmediateForbidden();
        // Runs last, so a message is already logged when the test's handler disables a collider or
        // deactivates the object that received it.
        if (recorder.onMessage)
            recorder.onMessage(message);
    }
    // Registers the same callback for each message, with that message's own parameter kind, on
    // which the casts in Note depend.
    static void RegisterMessages()
    {
        for (const EngineMessage* message :
             {&Messages::OnTriggerEnter, &Messages::OnTriggerExit, &Messages::OnTriggerStay,
              &Messages::OnCollisionEnter, &Messages::OnCollisionExit, &Messages::OnCollisionStay,
              &Messages::OnDidVelocityChange})
            RegisterMessageCallback(kClassID, *message, &Note, message->parameterKind);
    }

    int32_t mask = 0;
    std::function<void(const std::string&)> onMessage;
    Vector3f velocity{0.0f, 0.0f, 0.0f};
    bool destroyImmediateForbidden = false;
};

class ContactMessageTest : public ColliderTest
{
protected:
    // The static lists are emptied before the base fixture starts, so nothing left by an earlier
    // test can show up in this one's expectations.
    void SetUp() override
    {
        PhysicsMessageRecorder::Log().clear();
        PhysicsMessageRecorder::Reports().clear();
        ColliderTest::SetUp();
        StartTime();
    }
    void RegisterClasses() override
    {
        ColliderTest::RegisterClasses();
        RegisterClassOf<PhysicsMessageRecorder>(&PhysicsMessageRecorder::RegisterMessages);
    }

    static GameObject& Named(const char* name, const Vector3f& position, GameObject* parent = nullptr)
    {
        GameObject& gameObject = NewObject(position, Vector3f(1.0f, 1.0f, 1.0f), parent);
        gameObject.SetName(name);
        return gameObject;
    }
    static PhysicsMessageRecorder& Listen(GameObject& gameObject, int32_t mask = 0)
    {
        auto* recorder = Produce<PhysicsMessageRecorder>();
        // Set before the component is attached, so the game object sees the wanted bits at once
        // and no UpdateSupportedMessages call is needed.
        recorder->mask = mask;
        gameObject.AddComponentInternal(recorder);
        return *recorder;
    }
    // Goes through the module hook instead of calling the manager, so a test sees the messages
    // that one fixed step produces, after simulation and write-back.
    static void Step(int steps = 1)
    {
        for (int i = 0; i < steps; ++i)
            GetModuleHooks().Call(kHookPhysicsFixedStep);
    }
    // Swapping empties the shared log, so each call returns only what arrived since the previous
    // one. An empty result after a Step therefore means that this step sent nothing.
    static std::vector<std::string> TakeLog()
    {
        std::vector<std::string> log;
        log.swap(PhysicsMessageRecorder::Log());
        return log;
    }
};

using Log = std::vector<std::string>;

// The body's only collider sits on a child object. The message goes to the object holding the
// Rigidbody, so "child" listens but must not appear in the log.
TEST_F(ContactMessageTest, TriggerMessagesReachTheTriggerAndTheBodyNotTheChildCollider)
{
    GameObject& zone = Named("zone", Vector3f(0.0f, 0.0f, 0.0f));
    Listen(zone);
    AddCollider<BoxCollider>(zone, [](BoxCollider& c) { c.SetIsTrigger(true); });
    GameObject& body = Named("body", Vector3f(0.0f, 0.2f, 0.0f));
    Listen(body);
    AddBody(body, [](Rigidbody& b) { b.SetUseGravity(false); });
    GameObject& child = Named("child", Vector3f(0.0f, 0.0f, 0.0f), &body);
    Listen(child);
    auto& childBox = AddCollider<BoxCollider>(child);
    PhysicsMessageRecorder& zoneScript =
        *static_cast<PhysicsMessageRecorder*>(zone.FindComponentExact(PhysicsMessageRecorder::kClassID));
    Step();
    EXPECT_EQ(TakeLog(), (Log{"zone: OnTriggerEnter", "body: OnTriggerEnter"}));
    // Objects cannot be destroyed at once while the messages go out.
    EXPECT_TRUE(zoneScript.destroyImmediateForbidden);
    EXPECT_FALSE(IsDestroyImmediateForbidden());
    // The overlap goes on, but enter is sent once and no recorder here asks for stays, so a second
    // step is silent.
    Step();
    EXPECT_EQ(TakeLog(), Log{});
    // Disabling a touching collider forgets the pair without an OnTriggerExit; the manager's pair
    // list must be empty afterwards.
    childBox.SetEnabled(false);
    Step();
    EXPECT_EQ(TakeLog(), Log{});
    EXPECT_TRUE(manager->GetOtherPairs().empty());
}

// Both colliders are triggers, and "second" belongs to a body on its parent. The trigger objects
// hear the touch themselves and the parent hears it through its body, which makes three messages
// from one pair.
TEST_F(ContactMessageTest, TwoTriggersAndABodyOnAParentAllHearTheTouch)
{
    GameObject& first = Named("first", Vector3f(0.0f, 0.0f, 0.0f));
    Listen(first);
    AddCollider<SphereCollider>(first, [](SphereCollider& c) { c.SetIsTrigger(true); });
    GameObject& parent = Named("parent", Vector3f(0.3f, 0.0f, 0.0f));
    Listen(parent);
    AddBody(parent, [](Rigidbody& b) { b.SetUseGravity(false); });
    GameObject& second = Named("second", Vector3f(0.0f, 0.0f, 0.0f), &parent);
    Listen(second);
    AddCollider<SphereCollider>(second, [](SphereCollider& c) { c.SetIsTrigger(true); });
    Step();
    Log log = TakeLog();
    // The order of the three messages is not part of what is checked, so they are sorted by name
    // first.
    std::sort(log.begin(), log.end());
    EXPECT_EQ(log, (Log{"first: OnTriggerEnter", "parent: OnTriggerEnter", "second: OnTriggerEnter"}));
}

TEST_F(ContactMessageTest, StaysGoOnlyToPairsThatWantThemFromTheStepTheyDo)
{
    GameObject& zone = Named("zone", Vector3f(0.0f, 0.0f, 0.0f));
    PhysicsMessageRecorder& zoneScript = Listen(zone);
    AddCollider<BoxCollider>(zone, [](BoxCollider& c) { c.SetIsTrigger(true); });
    GameObject& body = Named("body", Vector3f(0.0f, 0.2f, 0.0f));
    AddBody(body, [](Rigidbody& b) { b.SetUseGravity(false); });
    // This object has no recorder, so the log shows the zone's side alone.
    AddCollider<BoxCollider>(body);
    Step();
    EXPECT_EQ(TakeLog(), Log{"zone: OnTriggerEnter"});
    Step();
    EXPECT_EQ(TakeLog(), Log{});
    // A handler of stays appears: the pair is promoted and stays from the next step.
    zoneScript.mask = 0x200;
    // Makes the object read the changed mask. The existing pair moves to the stay pairs right
    // here, before another step runs, and the next step sends the stay without a second enter.
    zone.UpdateSupportedMessages();
    EXPECT_EQ(manager->GetStayPairs().size(), 1u);
    Step();
    EXPECT_EQ(TakeLog(), Log{"zone: OnTriggerStay"});

    // A pair that wants stays hears one in the step it enters.
    GameObject& other = Named("other", Vector3f(10.0f, 0.0f, 0.0f));
    Listen(other, 0x200);
    AddCollider<BoxCollider>(other, [](BoxCollider& c) { c.SetIsTrigger(true); });
    GameObject& visitor = Named("visitor", Vector3f(10.0f, 0.2f, 0.0f));
    AddBody(visitor, [](Rigidbody& b) { b.SetUseGravity(false); });
    AddCollider<BoxCollider>(visitor);
    Step();
    Log log = TakeLog();
    // Counted instead of comparing the whole log, because the first zone still overlaps its body
    // and gets a stay in the same step.
    EXPECT_EQ(std::count(log.begin(), log.end(), "other: OnTriggerEnter"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "other: OnTriggerStay"), 1);
}

// The sensor is a trigger on a child of the body, and only the sensor has a recorder. Whether a
// pair wants stays must thus take the trigger's own object into account, not just the object that
// holds the body.
TEST_F(ContactMessageTest, ATriggerBelowABodyThatHandlesStaysHearsThemThoughTheBodyDoesNot)
{
    GameObject& floor = Named("floor", Vector3f(0.0f, 0.0f, 0.0f));
    AddCollider<BoxCollider>(floor);
    GameObject& body = Named("body", Vector3f(0.0f, 0.2f, 0.0f));
    AddBody(body, [](Rigidbody& b) { b.SetUseGravity(false); });
    GameObject& sensor = Named("sensor", Vector3f(0.0f, 0.0f, 0.0f), &body);
    Listen(sensor, 0x200);
    AddCollider<BoxCollider>(sensor, [](BoxCollider& c) { c.SetIsTrigger(true); });
    Step();
    Log log = TakeLog();
    EXPECT_EQ(std::count(log.begin(), log.end(), "sensor: OnTriggerStay"), 1);
    // The enter belongs to the first step alone; from the second on, the stay is the only message.
    Step();
    EXPECT_EQ(TakeLog(), Log{"sensor: OnTriggerStay"});
}

// A pair that wants stays would normally get one in the step it enters. Here the enter handler
// disables the trigger while messages are still going out, so the pair has to leave the stay list
// before its stay is sent, and the log holds the enter alone.
TEST_F(ContactMessageTest, DisablingATriggerInsideItsEnterStopsItsStays)
{
    GameObject& zone = Named("zone", Vector3f(0.0f, 0.0f, 0.0f));
    PhysicsMessageRecorder& script = Listen(zone, 0x200);
    auto& trigger = AddCollider<BoxCollider>(zone, [](BoxCollider& c) { c.SetIsTrigger(true); });
    script.onMessage = [&trigger](const std::string& message)
    {
        if (message == "OnTriggerEnter")
            trigger.SetEnabled(false);
    };
    GameObject& body = Named("body", Vector3f(0.0f, 0.2f, 0.0f));
    AddBody(body, [](Rigidbody& b) { b.SetUseGravity(false); });
    AddCollider<BoxCollider>(body);
    Step();
    EXPECT_EQ(TakeLog(), Log{"zone: OnTriggerEnter"});
    Step();
    EXPECT_EQ(TakeLog(), Log{});
    EXPECT_TRUE(manager->GetStayPairs().empty());
}

TEST_F(ContactMessageTest, CollisionWithAStaticColliderTellsBothSidesWithTheBodysVelocity)
{
    GameObject& floor = Named("floor", Vector3f(0.0f, -0.5f, 0.0f));
    Listen(floor);
    // Centred at y = -0.5 with height 1, the floor has its top face at y = 0, and the crate falls
    // onto it from above.
    AddCollider<BoxCollider>(floor, [](BoxCollider& c) { c.SetSize(Vector3f(10.0f, 1.0f, 10.0f)); });
    GameObject& crate = Named("crate", Vector3f(0.0f, 0.6f, 0.0f));
    Listen(crate, 2);
    Rigidbody& body = AddBody(crate);
    AddCollider<BoxCollider>(crate);
    Vector3f velocityBefore;
    // Steps until the first contact is reported. The limit of 60 keeps the loop finite if the
    // crate never lands, in which case the size check below fails.
    for (int step = 0; step < 60 && PhysicsMessageRecorder::Reports().empty(); ++step)
    {
        velocityBefore = body.GetVelocity();
        Step();
    }
    // One contact gives two reports, one for each side; the second is marked as flipped.
    ASSERT_EQ(PhysicsMessageRecorder::Reports().size(), 2u);
    const Log log = TakeLog();
    ASSERT_EQ(log.size(), 2u);
    const CollisionReport& first = PhysicsMessageRecorder::Reports()[0];
    const CollisionReport& second = PhysicsMessageRecorder::Reports()[1];
    EXPECT_EQ(first.flipped, 0);
    EXPECT_EQ(second.flipped, 1);
    // Which collider comes first in the pair is not fixed, so the expected order is worked out
    // from the report: the side of body0 hears first.
    const bool bodyFirst = first.body0 == &body;
    EXPECT_EQ(log[0], bodyFirst ? "crate: OnCollisionEnter" : "floor: OnCollisionEnter");
    EXPECT_EQ(log[1], bodyFirst ? "floor: OnCollisionEnter" : "crate: OnCollisionEnter");
    EXPECT_GT(first.contacts.size(), 0u);
    EXPECT_LE(first.contacts.size(), 16u);
    // Against a static actor the relative velocity is the body's own, up to the side.
    EXPECT_LT(std::fabs(std::fabs(first.relativeVelocity.y) - std::fabs(body.GetVelocity().y)), 1.0f);
    EXPECT_NE(first.relativeVelocity.y, 0.0f);
    (void)velocityBefore;
}

// Two bodies fall, but only the ball has a recorder. Its message must carry the velocity after the
// step, already negative in y through gravity, and the other body's transform must match its
// simulated position although nobody listens there.
TEST_F(ContactMessageTest, AnAwakeBodyWhoseObjectAsksForItHearsItsVelocityAfterTheWriteBack)
{
    GameObject& ball = Named("ball", Vector3f(0.0f, 5.0f, 0.0f));
    PhysicsMessageRecorder& script = Listen(ball, 0x20);
    Rigidbody& body = AddBody(ball);
    AddCollider<SphereCollider>(ball);
    GameObject& next = Named("next", Vector3f(3.0f, 5.0f, 0.0f));
    Rigidbody& nextBody = AddBody(next);
    AddCollider<SphereCollider>(next);
    Step();
    EXPECT_EQ(TakeLog(), Log{"ball: OnDidVelocityChange"});
    EXPECT_EQ(script.velocity, body.GetVelocity());
    EXPECT_LT(script.velocity.y, 0.0f);
    EXPECT_EQ(next.GetTransformComponent()->GetPosition(), nextBody.GetPosition());

    // A handler that deactivates the body after it in the write-back, and its own, ends the walk safely.
    script.onMessage = [&](const std::string&)
    {
        next.SetActive(false);
        ball.SetActive(false);
    };
    Step();
    // Still one entry, because the recorder logs the message before it runs the handler.
    EXPECT_EQ(TakeLog(), Log{"ball: OnDidVelocityChange"});
    EXPECT_FALSE(body.IsInScene());
    EXPECT_FALSE(nextBody.IsInScene());
    // With both objects inactive there is no body left to report, so the step is silent.
    Step();
    EXPECT_EQ(TakeLog(), Log{});
}

// Feeds the manager a hand-built contact pair, as two static boxes 5 units apart would not produce
// one. The 20 points exceed the limit of 16 for a report.
TEST_F(ContactMessageTest, AReportKeepsAtMostSixteenContactsAndSumsTheirImpulses)
{
    GameObject& a = Named("a", Vector3f(0.0f, 0.0f, 0.0f));
    Listen(a);
    auto& first = AddCollider<BoxCollider>(a);
    GameObject& b = Named("b", Vector3f(5.0f, 0.0f, 0.0f));
    Listen(b);
    auto& second = AddCollider<BoxCollider>(b);
    physx::PxContactPairPoint points[20];
    for (physx::PxContactPairPoint& point : points)
    {
        point.normal = physx::PxVec3(0.0f, 1.0f, 0.0f);
        point.impulse = physx::PxVec3(0.0f, 0.5f, 0.0f);
    }
    physx::PxContactPairHeader header;
    // Actors and shapes come from real colliders, so the manager can trace the pair back to
    // objects "a" and "b".
    header.actors[0] = first.GetShape()->getActor();
    header.actors[1] = second.GetShape()->getActor();
    physx::PxContactPair pair;
    pair.shapes[0] = first.GetShape();
    pair.shapes[1] = second.GetShape();
    pair.contactPoints = points;
    pair.contactCount = 20;
    pair.flags = physx::PxContactPairFlags(static_cast<physx::PxU16>(0x20));
    // Two event bits on a single pair: it is treated as both begun and ended, and both sides hear
    // the enter before either hears the exit.
    pair.events = physx::PxPairFlags(static_cast<physx::PxU16>(4 | 16));
    manager->onContact(header, &pair, 1);
    // No Step runs here, so the messages have to be sent by hand after the pair has been passed
    // in.
    manager->DispatchSimulationEvents();
    EXPECT_EQ(TakeLog(), (Log{"a: OnCollisionEnter", "b: OnCollisionEnter", "a: OnCollisionExit",
                              "b: OnCollisionExit"}));
    // Two sides times enter and exit make four reports.
    ASSERT_EQ(PhysicsMessageRecorder::Reports().size(), 4u);
    EXPECT_EQ(PhysicsMessageRecorder::Reports()[0].contacts.size(), 16u);
    // Only the kept contacts are summed: 16 times 0.5 is 8, where all 20 would give 10.
    EXPECT_FLOAT_EQ(PhysicsMessageRecorder::Reports()[0].impulse.y, 8.0f);
    // Neither object has a Rigidbody, so there is no velocity to report.
    EXPECT_EQ(PhysicsMessageRecorder::Reports()[0].relativeVelocity, Vector3f(0.0f, 0.0f, 0.0f));
}
} // namespace
