// The 2D collider base: which body its fixtures go on, when transform changes rebuild them, and its answers
// without fixtures.
#include "Collider2DFixture.h"
#include "Runtime/objects/gameobject/DestroyObject.h"

namespace
{
class Collider2DBaseTest : public Collider2DTest
{
protected:
    PhysicsBody2D* BodyComponent(GameObject& gameObject)
    {
        return static_cast<PhysicsBody2D*>(gameObject.FindComponentExact(PhysicsBody2D::kClassID));
    }
};

// Separates the Box2D body a collider's fixtures sit on from the body component it is attached to:
// a loose collider has the first but not the second, and a disabled one has neither.
TEST_F(Collider2DBaseTest, FixturesGoOnTheNearestActiveBodyOrTheGround)
{
    GameObject* loose = NewGameObject("loose", Vector3f(3.0f, 0.0f, 0.0f));
    TestBoxCollider2D* groundCollider = AddCollider(*loose);
    EXPECT_EQ(groundCollider->GetBody(), GetPhysics2DWorld()->GetGroundBody());
    // The world's ground body belongs to no component, so the answer is null although GetBody is
    // not.
    EXPECT_EQ(groundCollider->GetAttachedRigidbody(), nullptr);
    // The point is 0.2 from the collider's centre on each axis, while the origin is 3 away: the
    // fixture follows the game object's position although the ground body is shared.
    EXPECT_TRUE(groundCollider->OverlapPoint(Vector2f(3.2f, 0.2f)));
    EXPECT_FALSE(groundCollider->OverlapPoint(Vector2f(0.0f, 0.0f)));

    GameObject* root = NewGameObject("root", Vector3f(0.0f, 0.0f, 0.0f));
    PhysicsBody2D* body = AddBody(*root, b2_dynamicBody, false);
    GameObject* child = NewGameObject("child", Vector3f(1.0f, 0.0f, 0.0f));
    // Keeping the world position leaves the child at x = 1, which becomes its offset from the body
    // at the origin.
    child->GetTransformComponent()->SetParent(root->GetTransformComponent(), kWorldPositionStays);
    TestBoxCollider2D* childCollider = AddCollider(*child);
    EXPECT_EQ(childCollider->GetBody(), body->GetBody());
    EXPECT_EQ(childCollider->GetAttachedRigidbody(), body);
    EXPECT_EQ(FindPhysicsBody2DInParents(*child, nullptr), body);
    // The second argument is a body to pass over; with the sole body above the child excluded, the
    // search ends in null.
    EXPECT_EQ(FindPhysicsBody2DInParents(*child, body), nullptr);
    // The child's box sits 1 to the right of the body's origin.
    EXPECT_FLOAT_EQ(childCollider->GetBodyRelativeMatrix().GetPosition().x, 1.0f);
    RaycastHit2D hit;
    hit.collider = childCollider;
    // While the collider is attached, a hit counts as a hit on the body's game object, here the
    // root and not the child.
    EXPECT_EQ(Manager().GetHitObject(hit), root);

    // Disabling takes the fixtures away, and each answer that depended on them falls back: null
    // body, no overlap, identity matrix.
    childCollider->SetEnabled(false);
    EXPECT_TRUE(childCollider->GetFixtures().empty());
    EXPECT_EQ(childCollider->GetAttachedRigidbody(), nullptr);
    EXPECT_EQ(childCollider->GetBody(), nullptr);
    EXPECT_FALSE(childCollider->OverlapPoint(Vector2f(1.0f, 0.0f)));
    // A tolerance of 0 asks for the exact identity, not the old offset of 1.
    EXPECT_TRUE(childCollider->GetBodyRelativeMatrix().IsIdentity(0.0f));
    hit.collider = childCollider;
    // With no attached body left, the same hit now names the collider's own game object.
    EXPECT_EQ(Manager().GetHitObject(hit), child);
}

// createCount tells how often the fixtures were built; adding the collider accounts for the first.
TEST_F(Collider2DBaseTest, SmallMovesKeepTheFixturesAndRealOnesRebuildThem)
{
    GameObject* gameObject = NewGameObject("collider", Vector3f(0.0f, 0.0f, 0.0f));
    TestBoxCollider2D* collider = AddCollider(*gameObject);
    ASSERT_EQ(collider->createCount, 1);
    Transform& transform = *gameObject->GetTransformComponent();
    // A move of 0.000005 is too small to count as a change, so the count stays 1.
    transform.SetPosition(Vector3f(5e-6f, 0.0f, 0.0f));
    EXPECT_EQ(collider->createCount, 1);
    transform.SetPosition(Vector3f(0.5f, 0.0f, 0.0f));
    EXPECT_EQ(collider->createCount, 2);
    // The point is 0.4 from the new centre at 0.5, against 0.9 from the old centre, which shows
    // where the rebuilt fixture went.
    EXPECT_TRUE(collider->OverlapPoint(Vector2f(0.9f, 0.0f)));

    // While the manager's transform messages are off, nothing is rebuilt.
    Manager().SetTransformMessagesEnabled(false);
    // This move is lost to the collider: switching the messages back on does not catch up, so the
    // count is still 2.
    transform.SetPosition(Vector3f(3.0f, 0.0f, 0.0f));
    Manager().SetTransformMessagesEnabled(true);
    EXPECT_EQ(collider->createCount, 2);
}

// Follows the moved collider's count: 1 when added to the ground, 2 when it comes under the body,
// 2 after a reparent within that body, 3 when the body is scaled.
TEST_F(Collider2DBaseTest, ReparentingUnderABodyAndScalingTheBodyRebuild)
{
    GameObject* bodyObject = NewGameObject("body", Vector3f(0.0f, 0.0f, 0.0f));
    PhysicsBody2D* body = AddBody(*bodyObject, b2_dynamicBody, false);
    TestBoxCollider2D* own = AddCollider(*bodyObject);
    GameObject* loose = NewGameObject("loose", Vector3f(2.0f, 0.0f, 0.0f));
    TestBoxCollider2D* moved = AddCollider(*loose);
    ASSERT_EQ(moved->GetAttachedRigidbody(), nullptr);

    loose->GetTransformComponent()->SetParent(bodyObject->GetTransformComponent(), kWorldPositionStays);
    EXPECT_EQ(moved->GetAttachedRigidbody(), body);
    EXPECT_EQ(moved->createCount, 2);

    // Within the same body's hierarchy, a reparent that keeps the matrix rebuilds nothing.
    GameObject* middle = NewGameObject("middle", Vector3f(0.0f, 0.0f, 0.0f));
    // The middle object sits at the origin with no rotation or scale of its own, so passing the
    // collider under it leaves its body-relative offset at x = 2.
    middle->GetTransformComponent()->SetParent(bodyObject->GetTransformComponent(), kWorldPositionStays);
    loose->GetTransformComponent()->SetParent(middle->GetTransformComponent(), kWorldPositionStays);
    EXPECT_EQ(moved->createCount, 2);

    // A baseline, so that the check covers the scaling alone and not what the earlier steps did to
    // this collider.
    const int32_t ownBefore = own->createCount;
    bodyObject->GetTransformComponent()->SetLocalScale(Vector3f(2.0f, 2.0f, 1.0f));
    EXPECT_EQ(own->createCount, ownBefore + 1);
    // The body's scale also reaches colliders on its children, whose body-relative matrix changes
    // with it.
    EXPECT_EQ(moved->createCount, 3);
    // At scale 2 the box covers a point 0.9 from its centre on both axes.
    EXPECT_TRUE(own->OverlapPoint(Vector2f(0.9f, 0.9f)));
}

TEST_F(Collider2DBaseTest, RebuildOnAnInactiveObjectLeavesNoFixturesAndDropsPairsSilently)
{
    GameObject* mover = NewGameObject("mover", Vector3f(0.0f, 0.9f, 0.0f));
    AddBody(*mover, b2_dynamicBody, false);
    AddCollider(*mover);
    AddProbe(*mover);
    GameObject* still = NewGameObject("still", Vector3f(0.0f, 0.0f, 0.0f));
    TestBoxCollider2D* collider = AddCollider(*still);
    AddProbe(*still);
    // The boxes overlap with their centres 0.9 apart, so the first step brings one Enter to each
    // of the two probes.
    Step();
    ASSERT_EQ(TakeMessages().size(), 2u);
    still->Deactivate(kDeactivateNormal);
    // On an inactive game object the rebuild destroys the old fixtures and creates none.
    collider->Recreate(true);
    EXPECT_TRUE(collider->GetFixtures().empty());
    // The pair is dropped from the table without an Exit to either side, the active mover
    // included.
    Step();
    EXPECT_TRUE(TakeMessages().empty());
    EXPECT_EQ(Listener().GetTable().GetLiveCount(), 0u);
}

// The component's mass wins over what the fixtures' density would give, and the inertia is scaled
// by the same factor.
TEST_F(Collider2DBaseTest, BodyMassFollowsTheComponentAndFixedRotation)
{
    GameObject* gameObject = NewGameObject("heavy", Vector3f(0.0f, 0.0f, 0.0f));
    PhysicsBody2D* body = AddBody(*gameObject, b2_dynamicBody, false);
    // Set before there is a fixture, so adding the collider has to keep 4 and not replace it with
    // the box's own 2.
    body->SetMass(4.0f);
    AddCollider(*gameObject, false, {TestBoxCollider2D::Box{Vector2f(0.0f, 0.0f), Vector2f(1.0f, 0.5f)}});
    const b2Body& box = *body->GetBody();
    EXPECT_FLOAT_EQ(box.GetMass(), 4.0f);
    // A 2 x 1 box of density 1 weighs 2 with central inertia 2 (4 + 1) / 12; scaled by 4 / 2.
    EXPECT_NEAR(box.GetInertia(), 2.0f * (2.0f * 5.0f / 12.0f), 1e-4f);
    // A collider excluded from mass moves neither the centre nor the inertia.
    GameObject* side = NewGameObject("side", Vector3f(3.0f, 0.0f, 0.0f));
    side->GetTransformComponent()->SetParent(gameObject->GetTransformComponent(), kWorldPositionStays);
    auto* excluded = Produce<TestBoxCollider2D>();
    excluded->Reset();
    // Must be set before the component is added, as adding it builds the fixtures and the body's
    // mass data.
    excluded->SetExcludedFromMass(true);
    side->AddComponentInternal(excluded);
    ASSERT_EQ(excluded->GetBody(), &box);
    // Were this box counted, its offset of 3 would pull the centre away from 0 and raise the
    // inertia.
    EXPECT_NEAR(box.GetLocalCenter().x, 0.0f, 1e-6f);
    EXPECT_NEAR(box.GetInertia(), 2.0f * (2.0f * 5.0f / 12.0f), 1e-4f);
    // The two flags work differently: rotation becomes Box2D's fixed-rotation flag, while the X
    // position gets a joint at index 0. Y is not frozen, so index 1 stays null.
    body->SetConstraints(kBody2DFreezeRotation | kBody2DFreezePositionX);
    EXPECT_TRUE(box.IsFixedRotation());
    EXPECT_FLOAT_EQ(box.GetMass(), 4.0f);
    EXPECT_NE(body->GetFreezeJoint(0), nullptr);
    EXPECT_EQ(body->GetFreezeJoint(1), nullptr);
    // Clearing the constraints undoes both the joint and the flag.
    body->SetConstraints(0);
    EXPECT_EQ(body->GetFreezeJoint(0), nullptr);
    EXPECT_FALSE(box.IsFixedRotation());
}

// Destroys the body component first and its game object second; the collider in between must
// neither report nor touch the component that is gone.
TEST_F(Collider2DBaseTest, ABodyComponentDestroyedBeforeItsColliderIsNoLongerReachedThroughItsBody)
{
    GameObject* gameObject = NewGameObject("mover");
    PhysicsBody2D* body = AddBody(*gameObject, b2_dynamicBody, false);
    body->SetConstraints(kBody2DFreezePositionX);
    // Fetched now because the component cannot be asked after its destruction. The checks below
    // read this b2Body afterwards, so they rely on it outliving the component.
    b2Body* box = body->GetBody();
    TestBoxCollider2D* collider = AddCollider(*gameObject);
    ASSERT_EQ(collider->GetAttachedRigidbody(), body);
    const int32_t joints = World().GetJointCount();

    DestroyObjectImmediate(body, false);
    // The body's user data leads back to its component; at 0 the collider finds none and answers
    // null.
    EXPECT_EQ(box->GetUserData().pointer, 0u);
    EXPECT_EQ(World().GetJointCount(), joints - 1) << "the freeze joint goes with the component";
    EXPECT_EQ(collider->GetAttachedRigidbody(), nullptr);
    // The collider's own clean-up destroys its fixtures without reaching the destroyed component.
    DestroyObjectImmediate(gameObject, false);
    EXPECT_EQ(box->GetFixtureList(), nullptr);
}
} // namespace
