// The world's sensor rules after each step: sensor contacts evaluated against the poses after the step, and
// the sensors of kinematic and static bodies meeting other kinematic and static bodies through the
// engine's own pair pass, with their enter, stay and exit once each.
#include "Collider2DFixture.h"

#include <gmock/gmock.h>

namespace
{
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

// How a side of a pair is held: by a 2D body of a type, or on the ground body (no 2D body).
enum class Holder2D
{
    Dynamic,
    Kinematic,
    StaticBody,
    Ground,
};

// Sides are unit boxes on the x axis, so two of them overlap exactly when their centres are less
// than 1 apart. The object's name prefixes its messages, which is how the tests tell the two sides
// of a pair apart.
class SensorRule2DTest : public Collider2DTest
{
protected:
    // A game object at (x, 0) with a unit box collider, held as asked, and a probe.
    GameObject* NewSide(const char* name, float x, Holder2D holder, bool trigger)
    {
        GameObject* gameObject = NewGameObject(name, Vector3f(x, 0.0f, 0.0f));
        // Ground takes none of the branches: the object gets no PhysicsBody2D, so BodyOf gives
        // null for it.
        if (holder == Holder2D::Dynamic)
            AddBody(*gameObject, b2_dynamicBody, false);
        else if (holder == Holder2D::Kinematic)
            AddBody(*gameObject, b2_kinematicBody, false);
        else if (holder == Holder2D::StaticBody)
            AddBody(*gameObject, b2_staticBody, false);
        // The body is added before the collider, whose Create asks the base which body to build
        // its fixtures on.
        AddCollider(*gameObject, trigger);
        AddProbe(*gameObject);
        return gameObject;
    }
    static b2Body* BodyOf(GameObject& gameObject)
    {
        auto* body = static_cast<PhysicsBody2D*>(gameObject.FindComponentExact(PhysicsBody2D::kClassID));
        return body != nullptr ? body->GetBody() : nullptr;
    }
    static TestBoxCollider2D& ColliderOf(GameObject& gameObject)
    {
        return *static_cast<TestBoxCollider2D*>(gameObject.FindComponentExact(TestBoxCollider2D::kClassID));
    }
    // Needs a side with a 2D body, since BodyOf's null for a Ground side would be dereferenced.
    static void Drive(GameObject& gameObject, float velocityX)
    {
        BodyOf(gameObject)->SetLinearVelocity(b2Vec2(velocityX, 0.0f));
    }
    StaticSensorPairs2D& Pairs() { return GetPhysics2DWorld()->GetStaticSensorPairs(); }
};

TEST_F(SensorRule2DTest, ABodyMovedIntoOrOutOfASensorInAStepReportsItInThatStep)
{
    // 0.1 apart; a step of 0.02 s at 10 units a second moves 0.2.
    GameObject* mover = NewSide("mover", -1.1f, Holder2D::Dynamic, false);
    NewSide("trigger", 0.0f, Holder2D::Ground, true);
    // The mover's right face goes from -0.6 to -0.4, past the trigger's left face at -0.5. Box2D
    // updates contacts before it moves bodies, so without a second look at the new poses the enter
    // would come one step late.
    Drive(*mover, 10.0f);
    Step();
    EXPECT_THAT(TakeMessages(), UnorderedElementsAre("mover OnTriggerEnter2D", "trigger OnTriggerEnter2D"));
    // The way back starts overlapping and ends at -1.1, apart again. The step must give the exit
    // alone, with no stay for the overlap it began with.
    Drive(*mover, -10.0f);
    Step();
    EXPECT_THAT(TakeMessages(), UnorderedElementsAre("mover OnTriggerExit2D", "trigger OnTriggerExit2D"));
}

TEST_F(SensorRule2DTest, KinematicAndStaticBodiesMeetOnlyThroughASensorAndNeverTwoStaticOnes)
{
    struct Case
    {
        const char* name;
        Holder2D moving;
        bool movingIsTrigger;
        Holder2D resting;
        bool restingIsTrigger;
        bool meet;
    };
    // Each meeting row has a kinematic side and at least one sensor. The last three rows lack one
    // of these: the first has no sensor, the other two have no kinematic side.
    const Case cases[] = {
        {"kinematic into a static sensor", Holder2D::Kinematic, false, Holder2D::Ground, true, true},
        {"kinematic into a static body's sensor", Holder2D::Kinematic, false, Holder2D::StaticBody, true,
         true},
        {"kinematic sensor onto a static box", Holder2D::Kinematic, true, Holder2D::StaticBody, false, true},
        {"kinematic sensor onto a kinematic box", Holder2D::Kinematic, true, Holder2D::Kinematic, false,
         true},
        {"two kinematic sensors", Holder2D::Kinematic, true, Holder2D::Kinematic, true, true},
        {"solid kinematic onto a static box", Holder2D::Kinematic, false, Holder2D::Ground, false, false},
        {"static body over a static sensor", Holder2D::StaticBody, false, Holder2D::Ground, true, false},
        {"two static sensors", Holder2D::StaticBody, true, Holder2D::Ground, true, false},
    };
    float x = 0.0f;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Cases lie 20 apart, far beyond the reach of any move here, so a pair cannot touch the
        // boxes of another case.
        x += 20.0f;
        const bool moves = c.moving == Holder2D::Kinematic;
        // A kinematic side starts 0.1 short of touching. A static one cannot be driven, so it
        // starts half a unit inside the other box: its silence then comes from the rule and not
        // from distance.
        GameObject* moving = NewSide("moving", moves ? x - 1.1f : x + 0.5f, c.moving, c.movingIsTrigger);
        GameObject* resting = NewSide("resting", x, c.resting, c.restingIsTrigger);
        if (moves)
            Drive(*moving, 10.0f);
        Step();
        const std::vector<std::string> entered = TakeMessages();
        // The first step took the side to x - 0.9, an overlap of 0.1. A kinematic body keeps its
        // velocity, so it is stopped here to hold that overlap for the stay.
        if (moves)
            Drive(*moving, 0.0f);
        Step();
        const std::vector<std::string> stayed = TakeMessages();
        // Moves 0.4 back in one step, to x - 1.3, which leaves a gap of 0.3.
        if (moves)
            Drive(*moving, -20.0f);
        Step();
        const std::vector<std::string> exited = TakeMessages();
        // One more step after the exit; its messages are checked below to be empty, so an exit
        // repeated while apart would fail the test.
        Step();
        if (c.meet)
        {
            EXPECT_THAT(entered, UnorderedElementsAre("moving OnTriggerEnter2D", "resting OnTriggerEnter2D"));
            EXPECT_THAT(stayed, UnorderedElementsAre("moving OnTriggerStay2D", "resting OnTriggerStay2D"));
            EXPECT_THAT(exited, UnorderedElementsAre("moving OnTriggerExit2D", "resting OnTriggerExit2D"));
        }
        else
        {
            EXPECT_THAT(entered, IsEmpty());
            EXPECT_THAT(stayed, IsEmpty());
            EXPECT_THAT(exited, IsEmpty());
        }
        EXPECT_THAT(TakeMessages(), IsEmpty());
        EXPECT_EQ(Pairs().GetTouchingCount(), 0u);
        EXPECT_EQ(Listener().GetTable().GetLiveCount(), 0u);
        // Both sides go before the next case, which uses the same two names, so a late message
        // from this pair could not be told from one of the next.
        moving->Deactivate(kDeactivateNormal);
        resting->Deactivate(kDeactivateNormal);
    }
}

TEST_F(SensorRule2DTest, AStaticSensorPairEndsSilentlyWhenAColliderGoesAndKeepsStayingWhenRebuilt)
{
    // The boxes overlap by 0.5 from the start and neither is driven, so each later change in the
    // messages comes from the collider calls alone.
    GameObject* visitor = NewSide("visitor", 0.5f, Holder2D::Kinematic, false);
    GameObject* trigger = NewSide("trigger", 0.0f, Holder2D::Ground, true);
    Step();
    EXPECT_THAT(TakeMessages(), UnorderedElementsAre("visitor OnTriggerEnter2D", "trigger OnTriggerEnter2D"));

    // The overlap lasts while the collider is rebuilt, so a stay is expected: the pair must
    // outlive the fixtures it was found with.
    ColliderOf(*trigger).Recreate(true);
    Step();
    EXPECT_THAT(TakeMessages(), UnorderedElementsAre("visitor OnTriggerStay2D", "trigger OnTriggerStay2D"));

    ColliderOf(*trigger).SetEnabled(false);
    // Checked before the step: disabling must drop the pair at once, not when the next pass finds
    // it gone.
    EXPECT_EQ(Pairs().GetTouchingCount(), 0u);
    Step();
    EXPECT_THAT(TakeMessages(), IsEmpty());
    EXPECT_EQ(Listener().GetTable().GetLiveCount(), 0u);

    // The dropped pair is not resumed: the same overlap counts as a new one and enters again.
    ColliderOf(*trigger).SetEnabled(true);
    Step();
    EXPECT_THAT(TakeMessages(), UnorderedElementsAre("visitor OnTriggerEnter2D", "trigger OnTriggerEnter2D"));
    // This time the kinematic side leaves, and by deactivation of its whole object; that must be
    // as silent as disabling the trigger's collider.
    visitor->Deactivate(kDeactivateNormal);
    Step();
    EXPECT_THAT(TakeMessages(), IsEmpty());
    EXPECT_EQ(Listener().GetTable().GetLiveCount(), 0u);
}
} // namespace
