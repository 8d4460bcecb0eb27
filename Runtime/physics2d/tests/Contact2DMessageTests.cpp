// The 2D contact messages through the world's listener and filter, with test colliders, bodies and native
// receivers: enter, stay and exit by pair state, the receivers' order, the cut-short rule, rebuilt and
// disabled colliders, sleeping bodies and contacts the engine disabled.
#include "Collider2DFixture.h"

namespace
{
using Messages2D = std::vector<std::string>;

// Each helper puts one probe on the object it makes. Where body and collider share a game object,
// that object is one receiver and gets one message per report.
class Contact2DMessageTest : public Collider2DTest
{
protected:
    // A dynamic body with a collider (boxes at x = -1 and 1 when asked) at the position, and a probe.
    GameObject* NewMover(const char* name, const Vector2f& at, bool twoBoxes = false)
    {
        GameObject* gameObject = NewGameObject(name, Vector3f(at.x, at.y, 0.0f));
        AddBody(*gameObject, b2_dynamicBody, false);
        std::vector<TestBoxCollider2D::Box> boxes{TestBoxCollider2D::Box{}};
        if (twoBoxes)
            boxes = {TestBoxCollider2D::Box{Vector2f(-1.0f, 0.0f)},
                     TestBoxCollider2D::Box{Vector2f(1.0f, 0.0f)}};
        // The probe shares the game object with body and collider, so messages for either arrive
        // there.
        AddCollider(*gameObject, false, boxes);
        AddProbe(*gameObject);
        return gameObject;
    }
    GameObject* NewStatic(const char* name, const Vector2f& at, bool twoBoxes = false, bool trigger = false)
    {
        // No body component is added, so the collider's fixtures go on the world's static ground
        // body.
        GameObject* gameObject = NewGameObject(name, Vector3f(at.x, at.y, 0.0f));
        std::vector<TestBoxCollider2D::Box> boxes{TestBoxCollider2D::Box{}};
        if (twoBoxes)
            boxes = {TestBoxCollider2D::Box{Vector2f(-1.0f, 0.0f)},
                     TestBoxCollider2D::Box{Vector2f(1.0f, 0.0f)}};
        AddCollider(*gameObject, trigger, boxes);
        AddProbe(*gameObject);
        return gameObject;
    }
    static b2Body& BodyOf(GameObject& gameObject)
    {
        // Needs a game object with a body component, so it does not apply to what NewStatic makes.
        return *static_cast<PhysicsBody2D*>(gameObject.FindComponentExact(PhysicsBody2D::kClassID))
                    ->GetBody();
    }
    static TestBoxCollider2D& ColliderOf(GameObject& gameObject)
    {
        return *static_cast<TestBoxCollider2D*>(gameObject.FindComponentExact(TestBoxCollider2D::kClassID));
    }
    // Moves the Box2D body without a transform message.
    static void Place(GameObject& gameObject, float x, float y)
    {
        // The game object's transform stays behind, so the collider is not told to rebuild and its
        // fixtures and contact state carry over.
        BodyOf(gameObject).SetTransform(b2Vec2(x, y), 0.0f);
    }
};

// Messages go by collider pair, not by fixture pair. Two boxes over two boxes make two touching
// fixture pairs, yet each side gets one Enter, and the Exit waits until neither pair touches.
TEST_F(Contact2DMessageTest, TwoFixturePairsEnterOnceAndExitOnlyAfterBothSeparate)
{
    GameObject* mover = NewMover("mover", Vector2f(0.0f, 0.9f), true);
    NewStatic("ground", Vector2f(0.0f, 0.0f), true);
    Step();
    EXPECT_EQ(TakeMessages(), (Messages2D{"mover OnCollisionEnter2D", "ground OnCollisionEnter2D"}));
    Step();
    EXPECT_EQ(TakeMessages(), (Messages2D{"mover OnCollisionStay2D", "ground OnCollisionStay2D"}));

    // One box still over the ground: the pair stays.
    Place(*mover, 2.0f, 0.9f);
    Step();
    EXPECT_EQ(TakeMessages(), (Messages2D{"mover OnCollisionStay2D", "ground OnCollisionStay2D"}));
    // Boxes at 9 and 11 touch nothing, so the pair's last contact ends.
    Place(*mover, 10.0f, 0.9f);
    Step();
    EXPECT_EQ(TakeMessages(), (Messages2D{"mover OnCollisionExit2D", "ground OnCollisionExit2D"}));
    // The Exit is sent once; by the next report the table holds no entry for the pair.
    Step();
    EXPECT_TRUE(TakeMessages().empty());
    EXPECT_EQ(Listener().GetTable().GetLiveCount(), 0u);
}

// World().Step advances Box2D and its listener without delivering messages; the fixture's Step
// also reports. Calling the first between reports hides intermediate states from the receivers.
TEST_F(Contact2DMessageTest, PairsThatComeAndGoBetweenReportsSendEnterOnly)
{
    GameObject* mover = NewMover("mover", Vector2f(10.0f, 0.9f));
    NewStatic("ground", Vector2f(0.0f, 0.0f));
    // Begins and ends between two reports: nothing.
    Place(*mover, 0.0f, 0.9f);
    World().Step(0.02f, 8, 3);
    Place(*mover, 10.0f, 0.9f);
    World().Step(0.02f, 8, 3);
    // The pair began and ended unreported, so this report sends nothing and leaves no entry
    // behind.
    Step();
    EXPECT_TRUE(TakeMessages().empty());
    EXPECT_EQ(Listener().GetTable().GetLiveCount(), 0u);

    // Reported, then ends and begins again before the next report: Enter again, no Exit.
    Place(*mover, 0.0f, 0.9f);
    Step();
    EXPECT_EQ(TakeMessages(), (Messages2D{"mover OnCollisionEnter2D", "ground OnCollisionEnter2D"}));
    Place(*mover, 10.0f, 0.9f);
    // The listener sees the contact end here, but no report follows, so no Exit goes out.
    World().Step(0.02f, 8, 3);
    Place(*mover, 0.0f, 0.9f);
    // The contact begins again within this step, ahead of its report. The receivers therefore see
    // two Enters in a row, and code that counts Enter against Exit cannot rely on them balancing.
    Step();
    EXPECT_EQ(TakeMessages(), (Messages2D{"mover OnCollisionEnter2D", "ground OnCollisionEnter2D"}));
}

// Rebuilding keeps a pair's history, while disabling or deactivating a collider erases it without
// an Exit.
TEST_F(Contact2DMessageTest, DisabledOrInactiveCollidersLeaveSilentlyAndRebuiltOnesKeepStaying)
{
    GameObject* mover = NewMover("mover", Vector2f(0.0f, 0.9f));
    GameObject* ground = NewStatic("ground", Vector2f(0.0f, 0.0f));
    Step();
    // Drains the first Enter so that the next check sees just what the rebuild causes.
    TakeMessages();

    // The fixtures and their contacts are new, yet the colliders are the same pair, so the report
    // says Stay and not Exit or Enter.
    ColliderOf(*ground).Recreate(true);
    Step();
    EXPECT_EQ(TakeMessages(), (Messages2D{"mover OnCollisionStay2D", "ground OnCollisionStay2D"}));

    // Neither side hears an Exit, not even the mover, which is still active.
    ColliderOf(*ground).SetEnabled(false);
    EXPECT_TRUE(ColliderOf(*ground).GetFixtures().empty());
    Step();
    EXPECT_TRUE(TakeMessages().empty());
    EXPECT_EQ(Listener().GetTable().GetLiveCount(), 0u);

    // The pair's entry was dropped above, so the contact counts as new and starts with Enter.
    ColliderOf(*ground).SetEnabled(true);
    Step();
    EXPECT_EQ(TakeMessages(), (Messages2D{"mover OnCollisionEnter2D", "ground OnCollisionEnter2D"}));
    // Recreating on an inactive object leaves it without fixtures, and the pair goes as silently
    // as on disabling.
    ground->Deactivate(kDeactivateNormal);
    ColliderOf(*ground).Recreate(true);
    EXPECT_TRUE(ColliderOf(*ground).GetFixtures().empty());
    Step();
    EXPECT_TRUE(TakeMessages().empty());
    EXPECT_EQ(Listener().GetTable().GetLiveCount(), 0u);
    (void)mover;
}

// Three sleepers in two pairs: upper with lower, both dynamic, and resting on the static ground.
// Stay is withheld where both sides are sleeping dynamic bodies; the static body does not count as
// a sleeper.
TEST_F(Contact2DMessageTest, TwoSleepingBodiesGetNoStayButASleeperOnStaticGroundDoes)
{
    GameObject* upper = NewMover("upper", Vector2f(0.0f, 0.9f));
    GameObject* lower = NewMover("lower", Vector2f(0.0f, 0.0f));
    GameObject* resting = NewMover("resting", Vector2f(10.0f, 0.9f));
    NewStatic("ground", Vector2f(10.0f, 0.0f));
    Step();
    TakeMessages();
    // Put to sleep directly, since one step is far too short for bodies to fall asleep by
    // themselves.
    for (GameObject* gameObject : {upper, lower, resting})
        BodyOf(*gameObject).SetAwake(false);
    Step();
    EXPECT_EQ(TakeMessages(), (Messages2D{"resting OnCollisionStay2D", "ground OnCollisionStay2D"}));
}

// Each side is served body first, then collider, and a body and collider on one game object are
// served once. Here that makes three receivers: parent and child on one side, other on the other.
TEST_F(Contact2DMessageTest, ReceiversGoBodyAColliderABodyBColliderBWithTriggersNamingTheOther)
{
    // One side's collider sits below its body's game object; the other side's on the same one.
    GameObject* parent = NewGameObject("parent", Vector3f(0.0f, 0.9f, 0.0f));
    AddBody(*parent, b2_dynamicBody, false);
    AddProbe(*parent);
    GameObject* child = NewGameObject("child", Vector3f(0.0f, 0.9f, 0.0f));
    child->GetTransformComponent()->SetParent(parent->GetTransformComponent(), kWorldPositionStays);
    // A trigger on one side is enough for the whole pair to send trigger messages.
    TestBoxCollider2D* childCollider = AddCollider(*child, true);
    AddProbe(*child);
    GameObject* other = NewMover("other", Vector2f(0.0f, 0.0f));
    // The order below means something only if the child's collider is attached to the parent's
    // body.
    ASSERT_EQ(childCollider->GetAttachedRigidbody()->GetGameObject(), parent);
    Step();
    const std::vector<ReceivedMessage2D> log = ContactProbe2D::Log();
    ASSERT_EQ(log.size(), 3u);
    std::vector<std::string> receivers;
    for (const ReceivedMessage2D& received : log)
    {
        receivers.push_back(received.receiver);
        EXPECT_EQ(received.message, "OnTriggerEnter2D");
    }
    // Whichever side Box2D made fixture A goes first.
    const bool parentSideFirst = receivers[0] == "parent";
    // The two sides may swap, but parent comes before child either way and the sides never
    // interleave.
    EXPECT_EQ(receivers, parentSideFirst ? (Messages2D{"parent", "child", "other"})
                                         : (Messages2D{"other", "parent", "child"}));
    // A trigger message names the opposite side's collider: parent and child are both given
    // other's, and other is given the child's.
    const Collider2D* otherCollider = &ColliderOf(*other);
    for (const ReceivedMessage2D& received : log)
        EXPECT_EQ(received.other, received.receiver == "other" ? childCollider : otherCollider);
}

// Both receivers share one pair's data, and the flipped byte tells each from which side to read
// it: 1 for side A, served first, and 0 for side B.
TEST_F(Contact2DMessageTest, CollisionRecordIsFlippedForTheASideOnly)
{
    NewMover("first", Vector2f(0.0f, 0.9f));
    NewMover("second", Vector2f(0.0f, 0.0f));
    Step();
    const std::vector<ReceivedMessage2D> log = ContactProbe2D::Log();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].flipped, 1);
    EXPECT_EQ(log[1].flipped, 0);
    // The names are only required to differ, because which body becomes side A is Box2D's choice.
    EXPECT_NE(log[0].receiver, log[1].receiver);
}

// Changes a collider in the middle of a pair's four deliveries. With the setting on, delivery ends
// after the first receiver; with it off, all four are served.
TEST_F(Contact2DMessageTest, ChangeDuringDeliveryCutsTheRecordShortOnlyWhenTheSettingsSaySo)
{
    for (const bool stops : {true, false})
    {
        ContactProbe2D::Log().clear();
        settings->SetChangeStopsCallbacks(stops);
        // Bodies and colliders on four game objects: four receivers.
        GameObject* bodyA = NewGameObject("bodyA", Vector3f(20.0f * stops, 0.9f, 0.0f));
        AddBody(*bodyA, b2_dynamicBody, false);
        AddProbe(*bodyA);
        GameObject* colliderA = NewGameObject("colliderA", Vector3f(20.0f * stops, 0.9f, 0.0f));
        colliderA->GetTransformComponent()->SetParent(bodyA->GetTransformComponent(), kWorldPositionStays);
        TestBoxCollider2D* first = AddCollider(*colliderA);
        AddProbe(*colliderA);
        GameObject* bodyB = NewGameObject("bodyB", Vector3f(20.0f * stops, 0.0f, 0.0f));
        AddBody(*bodyB, b2_dynamicBody, false);
        AddProbe(*bodyB);
        GameObject* colliderB = NewGameObject("colliderB", Vector3f(20.0f * stops, 0.0f, 0.0f));
        colliderB->GetTransformComponent()->SetParent(bodyB->GetTransformComponent(), kWorldPositionStays);
        TestBoxCollider2D* second = AddCollider(*colliderB);
        AddProbe(*colliderB);
        // The first receiver's Enter rebuilds one of the two colliders.
        ContactProbe2D::Action() = [&](const ReceivedMessage2D& received)
        {
            // The size test limits the rebuild to the first message, as the probe logs before it
            // acts. The name's last letter tells the receiver's side: a receiver ending in A
            // rebuilds colliderB's collider, any other rebuilds colliderA's, so it is the opposite
            // side that changes.
            if (received.message == "OnCollisionEnter2D" && ContactProbe2D::Log().size() == 1)
                (received.receiver.back() == 'A' ? second : first)->Recreate(true);
        };
        Step();
        EXPECT_EQ(ContactProbe2D::Log().size(), stops ? 1u : 4u) << stops;
        // The action refers to this round's locals, so it is dropped before they go out of scope.
        ContactProbe2D::Action() = nullptr;
        // Deactivating the objects and stepping once more lets this round's pair leave before the
        // next is built; what is still logged is cleared at the top of the loop.
        for (GameObject* gameObject : {bodyA, colliderA, bodyB, colliderB})
            gameObject->Deactivate(kDeactivateNormal);
        Step();
    }
}

// Box2D enables a contact again whenever it updates it, so a single SetEnabled(false) would not
// last. The listener has to remember the contact and disable it anew in each step, hence the three
// steps.
TEST_F(Contact2DMessageTest, ContactTheEngineDisabledStaysDisabledAcrossSteps)
{
    NewMover("mover", Vector2f(0.0f, 0.9f));
    NewStatic("ground", Vector2f(0.0f, 0.0f));
    Step();
    // With two colliders in the world the list's head is their contact. The pointer stays good
    // only as long as Box2D keeps that contact, which it does while the fixtures' bounds overlap.
    b2Contact* contact = World().GetContactList();
    ASSERT_NE(contact, nullptr);
    ASSERT_TRUE(contact->IsTouching());
    Listener().DisableContactByEngine(contact);
    Step(3);
    EXPECT_FALSE(contact->IsEnabled());
    EXPECT_TRUE(Listener().IsDisabledByEngine(contact));
    const ContactTable2D::Bucket* found = nullptr;
    // Buckets may be unoccupied, so each key is tested first. One pair exists, so at most one
    // bucket matches.
    for (size_t i = 0; i < Listener().GetTable().GetBucketCount(); ++i)
        if (ContactTable2D::IsLive(Listener().GetTable().GetBucket(i).key))
            found = &Listener().GetTable().GetBucket(i);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->record.enabled, 0);
}

// Asks the contact filter directly about fixtures before any step, changing one condition at a
// time, and then steps to see the modifier follow an accepted contact.
TEST_F(Contact2DMessageTest, ModifierRefusesIgnoredCollidersOtherLayersAndStaticOthers)
{
    GameObject* user = NewMover("user", Vector2f(0.0f, 0.0f));
    auto* modifier = Produce<TestModifier2D>();
    modifier->Reset();
    user->AddComponentInternal(modifier);
    TestBoxCollider2D& self = ColliderOf(*user);
    ASSERT_EQ(self.GetModifier(), modifier);
    // Finding the modifier is not the same as using it: the collider has the pointer already, and
    // this switch puts its pairs under the modifier's rules.
    self.SetUsesModifier(true);
    GameObject* dynamicOther = NewMover("dynamicOther", Vector2f(0.0f, 0.0f));
    GameObject* staticOther = NewStatic("staticOther", Vector2f(0.0f, 0.0f));
    ContactFilter2D filter;
    b2Fixture* selfFixture = self.GetFixtures()[0];
    b2Fixture* dynamicFixture = ColliderOf(*dynamicOther).GetFixtures()[0];
    b2Fixture* staticFixture = ColliderOf(*staticOther).GetFixtures()[0];
    EXPECT_TRUE(filter.ShouldCollide(selfFixture, dynamicFixture));
    // The answer must not depend on which fixture Box2D passes first.
    EXPECT_TRUE(filter.ShouldCollide(dynamicFixture, selfFixture));
    // The static object is at the same place and layer as the dynamic one was, so its lack of a
    // dynamic body is what refuses it.
    EXPECT_FALSE(filter.ShouldCollide(selfFixture, staticFixture));
    modifier->ignored = &ColliderOf(*dynamicOther);
    EXPECT_FALSE(filter.ShouldCollide(selfFixture, dynamicFixture));
    // Each refusal is undone before the next condition is tried, so that one cause stands behind
    // each answer.
    modifier->ignored = nullptr;
    dynamicOther->SetLayer(4);
    // The mask is 0xFFFFFFEF: every layer but 4, where the other object now is.
    modifier->SetLayerMask(~(1u << 4));
    EXPECT_FALSE(filter.ShouldCollide(selfFixture, dynamicFixture));
    // The layer matrix is not consulted on the modifier path, and is without it.
    modifier->SetLayerMask(0xFFFFFFFFu);
    // Both halves of the matrix are cleared, row 0 bit 4 and row 4 bit 0, so the two layers ignore
    // each other whichever row is read.
    settings->GetLayerCollisionMatrix()[0] &= ~(1u << 4);
    settings->GetLayerCollisionMatrix()[4] &= ~1u;
    EXPECT_TRUE(filter.ShouldCollide(selfFixture, dynamicFixture));
    // An inactive modifier no longer decides, so the matrix changed above applies and refuses the
    // pair.
    modifier->SetModifierActive(false);
    EXPECT_FALSE(filter.ShouldCollide(selfFixture, dynamicFixture));

    // In a step the modifier sees the accepted contact begin and be solved, and tracks it until it ends.
    modifier->SetModifierActive(true);
    // The three objects overlap, but user against staticOther is refused by the modifier and
    // dynamicOther against staticOther by the matrix. One contact remains, hence exactly one
    // begin.
    Step();
    EXPECT_EQ(modifier->begins, 1);
    // Box2D may call the pre-solve more than once for a contact, so just a lower bound is checked.
    EXPECT_GT(modifier->preSolves, 0);
    ASSERT_EQ(modifier->GetContacts().size(), 1u);
    EXPECT_EQ(modifier->GetContacts()[0].otherCollider, &ColliderOf(*dynamicOther));
    // Moved out of reach, so the contact ends in the next step and leaves the modifier's list.
    Place(*dynamicOther, 10.0f, 0.0f);
    Step();
    EXPECT_TRUE(modifier->GetContacts().empty());

    // Removing the modifier component clears it.
    user->RemoveComponentAtIndex(user->GetComponentIndex(modifier));
    EXPECT_EQ(self.GetModifier(), nullptr);
}
} // namespace
