// The colliders on the kit: geometry from fields and scale, filter words, the life of the shape and its
// static actor, bounds, rays, ignored pairs and the stored forms.
#include "Platform/PhysX/PxMaterial.h"
#include "Platform/PhysX/PxPhysics.h"
#include "Platform/PhysX/PxQueryReport.h"
#include "Platform/PhysX/PxRigidActor.h"
#include "Runtime/physics/queries/RaycastHit.h"
#include "Runtime/physics/tests/ColliderFixture.h"
#include "Runtime/testsupport/ReportCapture.h"
#include "Runtime/testsupport/serialization/CommonStringPoolEnvironment.h"
#include "Runtime/testsupport/serialization/GuidedRead.h"
#include "Runtime/testsupport/serialization/MemoryStream.h"
#include "Runtime/testsupport/serialization/NotingIDFunctor.h"
#include "Runtime/testsupport/serialization/TreeDescription.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
// Runs during static initialisation, so the environment is registered before the tests start. The
// test framework takes ownership of the object; the variable just gives the call a place.
const ::testing::Environment* const g_ColliderStringPool =
    ::testing::AddGlobalTestEnvironment(new CommonStringPoolEnvironment);

// Reads the size back from the kit shape, so a test sees what the kit works with and not the
// collider's fields. The collider must have a shape, since the pointer is used unchecked; a shape
// of another kind fails the expectation.
physx::PxVec3 BoxHalfExtents(const Collider& collider)
{
    physx::PxBoxGeometry box;
    EXPECT_TRUE(collider.GetShape()->getBoxGeometry(box));
    return box.halfExtents;
}

// The capsule as the kit stores it: half the distance between the cap centres, without the caps,
// along the kit's x axis.
physx::PxCapsuleGeometry CapsuleOf(const Collider& collider)
{
    physx::PxCapsuleGeometry capsule;
    EXPECT_TRUE(collider.GetShape()->getCapsuleGeometry(capsule));
    return capsule;
}

float SphereRadius(const Collider& collider)
{
    physx::PxSphereGeometry sphere;
    EXPECT_TRUE(collider.GetShape()->getSphereGeometry(sphere));
    return sphere.radius;
}

// Compares the kit geometry with the fields multiplied by the world scale, first for shapes as
// they are made and then for live ones that change.
TEST_F(ColliderTest, GeometryFollowsTheFieldsAndTheWorldScale)
{
    GameObject& mirrored = NewObject(Vector3f(0.0f, 0.0f, 0.0f), Vector3f(-3.0f, 1.0f, 1.0f));
    GameObject& child = NewObject(Vector3f(0.0f, 0.0f, 0.0f), Vector3f(1.0f, 1.0f, 1.0f), &mirrored);
    auto& box =
        AddCollider<BoxCollider>(child, [](BoxCollider& c) { c.SetSize(Vector3f(2.0f, 1.0f, 1.0f)); });
    // The mirrored parent's scale counts by its absolute value: 2 * 3 / 2 = 3. The child's own
    // scale is 1, so this also shows that the whole hierarchy is used.
    EXPECT_EQ(BoxHalfExtents(box), physx::PxVec3(3.0f, 0.5f, 0.5f));

    auto& flat =
        AddCollider<BoxCollider>(NewObject(), [](BoxCollider& c) { c.SetSize(Vector3f(1.0f, 0.0f, 1.0f)); });
    // The kit accepts no box with a zero half size, so a flat side is raised to a tiny positive
    // one.
    EXPECT_EQ(BoxHalfExtents(flat), physx::PxVec3(0.5f, 1.1920929e-7f, 0.5f));

    auto& sphere = AddCollider<SphereCollider>(NewObject(Vector3f(), Vector3f(1.0f, 4.0f, 2.0f)));
    // A sphere cannot be stretched; the largest of the three scales counts, 0.5 * 4 = 2.
    EXPECT_FLOAT_EQ(SphereRadius(sphere), 2.0f);

    auto& upright = AddCollider<CapsuleCollider>(NewObject());
    EXPECT_FLOAT_EQ(CapsuleOf(upright).radius, 0.5f);
    // A height of 1 is used up by the two caps of radius 0.5. The remaining half height would be
    // 0, and a small positive minimum takes its place.
    EXPECT_FLOAT_EQ(CapsuleOf(upright).halfHeight, 5e-6f);

    auto& lying = AddCollider<CapsuleCollider>(NewObject(Vector3f(), Vector3f(1.0f, 2.0f, 3.0f)),
                                               [](CapsuleCollider& c)
                                               {
                                                   c.SetDirection(0);
                                                   c.SetHeight(4.0f);
                                               });
    // Along x the height takes the x scale and the radius the larger of the y and z scales: 0.5 *
    // 3 = 1.5, and 4 * 1 / 2 - 1.5 = 0.5.
    EXPECT_FLOAT_EQ(CapsuleOf(lying).radius, 1.5f);
    EXPECT_FLOAT_EQ(CapsuleOf(lying).halfHeight, 0.5f);
    // The radius setter leaves the half height until the height or the scale is set again.
    lying.SetRadius(1.0f);
    // The new radius is scaled as before, 1 * 3 = 3, while the half height still belongs to the
    // old one.
    EXPECT_FLOAT_EQ(CapsuleOf(lying).radius, 3.0f);
    EXPECT_FLOAT_EQ(CapsuleOf(lying).halfHeight, 0.5f);
    lying.SetHeight(4.0f);
    // Setting the same height again recomputes it: 4 / 2 - 3 is negative, so the minimum applies.
    EXPECT_FLOAT_EQ(CapsuleOf(lying).halfHeight, 5e-6f);

    // A direction outside 0..2 is kept and measured, and turned, as X.
    auto& odd = AddCollider<CapsuleCollider>(NewObject(Vector3f(), Vector3f(1.0f, 2.0f, 3.0f)),
                                             [](CapsuleCollider& c)
                                             {
                                                 c.SetDirection(7);
                                                 c.SetHeight(4.0f);
                                             });
    EXPECT_EQ(odd.GetDirection(), 7);
    // The same numbers as the capsule lying along x, although the field keeps the 7.
    EXPECT_FLOAT_EQ(CapsuleOf(odd).radius, 1.5f);
    EXPECT_FLOAT_EQ(CapsuleOf(odd).halfHeight, 0.5f);
    // The kit's capsules lie along x already, so this direction needs no turn.
    EXPECT_TRUE(odd.GetShape()->getActor()->getGlobalPose().q.isIdentity());

    // A new scale resizes the live shapes.
    mirrored.GetTransformComponent()->SetLocalScale(Vector3f(1.0f, 2.0f, 1.0f));
    // The change is made on the parent and reaches the child's shape: 2 * 1 / 2 = 1, 1 * 2 / 2 = 1
    // and 1 * 1 / 2 = 0.5.
    EXPECT_EQ(BoxHalfExtents(box), physx::PxVec3(1.0f, 1.0f, 0.5f));
}

// The kit has no direction setting for capsules, so the collider's direction has to come from the
// actor's rotation.
TEST_F(ColliderTest, CapsuleDirectionsTurnTheKitsAxis)
{
    const struct
    {
        int32_t direction;
        physx::PxVec3 axis;
    } cases[] = {{0, {1.0f, 0.0f, 0.0f}}, {1, {0.0f, 1.0f, 0.0f}}, {2, {0.0f, 0.0f, 1.0f}}};
    for (const auto& test : cases)
    {
        auto& capsule = AddCollider<CapsuleCollider>(NewObject(), [&](CapsuleCollider& c)
                                                     { c.SetDirection(test.direction); });
        // The first basis vector is where the rotation takes the kit's x axis. A capsule looks the
        // same from both ends, so the sign of the dot product is dropped.
        const physx::PxVec3 axis = capsule.GetShape()->getActor()->getGlobalPose().q.getBasisVector0();
        EXPECT_NEAR(std::fabs(axis.dot(test.axis)), 1.0f, 1e-6f) << test.direction;
    }
}

// Word 0 holds the layer joined with the notify bits, and words 1 and 3 together give back the
// collider. Word 2 differs between the two kinds of filter data: 1 for simulation, 0 for queries.
TEST_F(ColliderTest, FilterWordsCarryTheLayerTheNotifyBitsAndTheCollider)
{
    // Mask 1 gives the bits of mask 2 and 0x800 as well, so combining both masks adds nothing to
    // mask 1.
    const struct
    {
        int32_t mask;
        uint32_t notifyBits;
    } cases[] = {{0, 0}, {2, 0x21400}, {1, 0x21C00}, {3, 0x21C00}};
    for (const auto& test : cases)
    {
        GameObject& gameObject = NewObject();
        gameObject.SetLayer(4);
        auto& box = AddCollider<BoxCollider>(gameObject);
        auto* script = Produce<MessageMaskComponent>();
        script->mask = test.mask;
        // The script joins after the collider here, so the words of a shape that already exists
        // must be refreshed.
        gameObject.AddComponentInternal(script);
        const physx::PxFilterData simulation = box.GetShape()->getSimulationFilterData();
        // For layer 4 and mask 1 this is 4 | 0x21C00 = 0x21C04.
        EXPECT_EQ(simulation.word0, 4u | test.notifyBits) << test.mask;
        EXPECT_EQ(simulation.word2, 1u);
        EXPECT_EQ(ColliderFromFilterWords(simulation.word1, simulation.word3), &box);
        const physx::PxFilterData query = box.GetShape()->getQueryFilterData();
        EXPECT_EQ(query.word2, 0u);
        EXPECT_EQ(ColliderFromFilterWords(query.word1, query.word3), &box);
    }

    // The other order: the script is there first, and the collider finds its mask when its shape
    // is made.
    GameObject& gameObject = NewObject();
    auto* script = Produce<MessageMaskComponent>();
    script->mask = 1;
    gameObject.AddComponentInternal(script);
    auto& box = AddCollider<BoxCollider>(gameObject);
    EXPECT_EQ(box.GetShape()->getQueryFilterData().word0, 0x21C00u);
    gameObject.SetLayer(9);
    // A new layer replaces the low bits in both kinds of filter data and leaves the notify bits
    // alone.
    EXPECT_EQ(box.GetShape()->getSimulationFilterData().word0, 0x21C09u);
    EXPECT_EQ(box.GetShape()->getQueryFilterData().word0, 0x21C09u);
    // The contact offset comes from the manager's default, not from a field of the collider.
    EXPECT_EQ(box.GetShape()->getContactOffset(), manager->GetDefaultContactOffset());
    EXPECT_EQ(box.GetShape()->getRestOffset(), 0.0f);
}

// The kit does not allow a shape to be a simulation shape and a trigger at once, so switching has
// to take one flag away as it sets the other. Queries see the shape in both states.
TEST_F(ColliderTest, TriggerIsATriggerAndQueryShapeOnly)
{
    auto& box = AddCollider<BoxCollider>(NewObject(), [](BoxCollider& c) { c.SetIsTrigger(true); });
    using Flag = physx::PxShapeFlag;
    EXPECT_EQ(box.GetShape()->getFlags(),
              physx::PxShapeFlags(Flag::eTRIGGER_SHAPE | Flag::eSCENE_QUERY_SHAPE | Flag::eVISUALIZATION));
    // The switch back is made on the live shape.
    box.SetIsTrigger(false);
    EXPECT_EQ(box.GetShape()->getFlags(),
              physx::PxShapeFlags(Flag::eSIMULATION_SHAPE | Flag::eSCENE_QUERY_SHAPE | Flag::eVISUALIZATION));
}

// A collider without a body owns a static actor that lives exactly as long as its shape, so the
// scene's count of static actors shows whether one was left behind or made twice.
TEST_F(ColliderTest, EnablingMakesAndEndsTheOwnStaticActor)
{
    // The tests that follow compare with this count, so it does not matter what the scene holds at
    // the start.
    const physx::PxU32 before = StaticActorCount();
    GameObject& gameObject = NewObject();
    auto& box = AddCollider<BoxCollider>(gameObject);
    ASSERT_NE(box.GetShape(), nullptr);
    // The actor's user data stays null for a collider's own actor, in line with the missing
    // rigidbody.
    EXPECT_EQ(box.GetShape()->getActor()->userData, nullptr);
    EXPECT_EQ(box.GetRigidbody(), nullptr);
    EXPECT_EQ(StaticActorCount(), before + 1);

    physx::PxShape* shape = box.GetShape();
    box.SetEnabled(true);
    // Enabling an enabled collider must keep the shape; a new one would leave pointers to the old
    // one dangling.
    EXPECT_EQ(box.GetShape(), shape);
    box.SetEnabled(false);
    EXPECT_EQ(box.GetShape(), nullptr);
    EXPECT_EQ(StaticActorCount(), before);
    box.SetEnabled(true);
    EXPECT_NE(box.GetShape(), nullptr);
    EXPECT_EQ(StaticActorCount(), before + 1);

    // Deactivating the game object has the same effect as disabling the collider, and activating
    // it brings the shape back.
    gameObject.SetActive(false);
    EXPECT_EQ(box.GetShape(), nullptr);
    EXPECT_EQ(StaticActorCount(), before);
    gameObject.SetActive(true);
    EXPECT_NE(box.GetShape(), nullptr);

    // A disabled collider loads without a shape.
    auto& disabled = AddCollider<SphereCollider>(NewObject(), [](SphereCollider& c) { c.SetEnabled(false); });
    EXPECT_EQ(disabled.GetShape(), nullptr);
    // The one extra actor is the box's; the disabled sphere added none.
    EXPECT_EQ(StaticActorCount(), before + 1);
}

// The collider's centre is part of the actor's position: (1, 2, 3) with a centre of (0, 1, 0)
// gives (1, 3, 3). Both a new centre and a moved transform must update the pose, and the later
// move must keep the centre: (-5, 0, 0) gives (-5, 1, 0).
TEST_F(ColliderTest, StaticActorFollowsTheTransformAndTheCentre)
{
    GameObject& gameObject = NewObject(Vector3f(1.0f, 2.0f, 3.0f));
    auto& sphere = AddCollider<SphereCollider>(gameObject);
    EXPECT_EQ(sphere.GetShape()->getActor()->getGlobalPose().p, physx::PxVec3(1.0f, 2.0f, 3.0f));
    sphere.SetCenter(Vector3f(0.0f, 1.0f, 0.0f));
    EXPECT_EQ(sphere.GetShape()->getActor()->getGlobalPose().p, physx::PxVec3(1.0f, 3.0f, 3.0f));
    gameObject.GetTransformComponent()->SetPosition(Vector3f(-5.0f, 0.0f, 0.0f));
    EXPECT_EQ(sphere.GetShape()->getActor()->getGlobalPose().p, physx::PxVec3(-5.0f, 1.0f, 0.0f));
}

// A scene query made right after a static collider moved sees it at its new place, with no step between.
TEST_F(ColliderTest, KitRayCastFindsAMovedStaticColliderAtOnce)
{
    GameObject& gameObject = NewObject(Vector3f(0.0f, 0.0f, 10.0f));
    auto& box = AddCollider<BoxCollider>(gameObject);
    // A ray straight down from height 5 at z = 10, with x chosen by the caller. The buffer has no
    // room for touches, so it reports the closest blocking hit alone.
    const auto castDown = [](float x)
    {
        physx::PxRaycastBuffer hit;
        GetPhysXScene()->raycast(physx::PxVec3(x, 5.0f, 10.0f), physx::PxVec3(0.0f, -1.0f, 0.0f), 100.0f,
                                 hit);
        return hit;
    };
    ASSERT_TRUE(castDown(0.0f).hasBlock);
    EXPECT_EQ(castDown(0.0f).block.shape, box.GetShape());
    gameObject.GetTransformComponent()->SetPosition(Vector3f(20.0f, 0.0f, 10.0f));
    // The old place must be empty as well, or the query structure would still hold the shape where
    // it was.
    EXPECT_FALSE(castDown(0.0f).hasAnyHits());
    const physx::PxRaycastBuffer moved = castDown(20.0f);
    ASSERT_TRUE(moved.hasBlock);
    EXPECT_EQ(moved.block.shape, box.GetShape());
    // The top of a box of size 1 centred at height 0.
    EXPECT_NEAR(moved.block.position.y, 0.5f, 1e-4f);
}

// Casts against this one collider and not the whole scene. The box at z = 5 has its near face at
// 4.5, so that is the distance of the hit, and the normal points back at the ray. An infinite
// length is accepted.
TEST_F(ColliderTest, OwnRayCastHitsFromOutsideAndNotFromInside)
{
    auto& box = AddCollider<BoxCollider>(NewObject(Vector3f(0.0f, 0.0f, 5.0f)));
    RaycastHit hit;
    ASSERT_TRUE(box.Raycast(Vector3f(0.0f, 0.0f, 0.0f), Vector3f(0.0f, 0.0f, 1.0f), hit,
                            std::numeric_limits<float>::infinity()));
    EXPECT_NEAR(hit.distance, 4.5f, 1e-5f);
    EXPECT_NEAR(hit.point.z, 4.5f, 1e-5f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-5f);
    EXPECT_EQ(hit.collider, &box);
    // The kit marks a shape without faces by an index with all bits set, which reads as -1 once it
    // is converted to a signed integer.
    EXPECT_EQ(hit.faceIndex, -1);
    // A length of 4 ends before the face at 4.5.
    EXPECT_FALSE(box.Raycast(Vector3f(0.0f, 0.0f, 0.0f), Vector3f(0.0f, 0.0f, 1.0f), hit, 4.0f));
    // This ray starts at the box's centre; a start inside the shape gives no hit.
    EXPECT_FALSE(box.Raycast(Vector3f(0.0f, 0.0f, 5.0f), Vector3f(0.0f, 0.0f, 1.0f), hit, 10.0f));
    box.SetEnabled(false);
    // A disabled collider has no shape to cast against, and the call answers false.
    EXPECT_FALSE(box.Raycast(Vector3f(0.0f, 0.0f, 0.0f), Vector3f(0.0f, 0.0f, 1.0f), hit, 10.0f));
}

// The bounds are a centre and half sizes in the world. They are compared with a tolerance, one
// axis at a time, so that a failure names the axis.
TEST_F(ColliderTest, BoundsOfEachKindAndWithoutAShape)
{
    const auto expectBox = [](const AABB& bounds, const Vector3f& center, const Vector3f& extent)
    {
        for (int axis = 0; axis < 3; ++axis)
        {
            EXPECT_NEAR(bounds.m_Center[axis], center[axis], 1e-4f) << axis;
            EXPECT_NEAR(bounds.m_Extent[axis], extent[axis], 1e-4f) << axis;
        }
    };
    auto& box = AddCollider<BoxCollider>(NewObject(Vector3f(1.0f, 0.0f, 0.0f)),
                                         [](BoxCollider& c) { c.SetSize(Vector3f(2.0f, 4.0f, 6.0f)); });
    // Half of the size (2, 4, 6).
    expectBox(box.GetBounds(), Vector3f(1.0f, 0.0f, 0.0f), Vector3f(1.0f, 2.0f, 3.0f));

    auto& sphere =
        AddCollider<SphereCollider>(NewObject(Vector3f(0.0f, 2.0f, 0.0f), Vector3f(2.0f, 1.0f, 1.0f)),
                                    [](SphereCollider& c) { c.SetCenter(Vector3f(1.0f, 0.0f, 0.0f)); });
    // The local centre is scaled before the position is added: 1 * 2 = 2 along x, and the object's
    // own 2 along y. The radius is 0.5 * 2 = 1.
    expectBox(sphere.GetBounds(), Vector3f(2.0f, 2.0f, 0.0f), Vector3f(1.0f, 1.0f, 1.0f));

    auto& capsule = AddCollider<CapsuleCollider>(NewObject(),
                                                 [](CapsuleCollider& c)
                                                 {
                                                     c.SetDirection(2);
                                                     c.SetHeight(3.0f);
                                                 });
    // Along z the caps are part of the height, so the half size there is 3 / 2 = 1.5, and the
    // radius gives the other two.
    expectBox(capsule.GetBounds(), Vector3f(0.0f, 0.0f, 0.0f), Vector3f(0.5f, 0.5f, 1.5f));

    auto& absent = AddCollider<CapsuleCollider>(NewObject(Vector3f(3.0f, 4.0f, 5.0f)),
                                                [](CapsuleCollider& c) { c.SetEnabled(false); });
    // Without a shape the bounds shrink to a point at the object's position.
    expectBox(absent.GetBounds(), Vector3f(3.0f, 4.0f, 5.0f), Vector3f(0.0f, 0.0f, 0.0f));
}

// Calls the filter shader directly with the words of two shapes, so the decision is tested without
// stepping the scene.
TEST_F(ColliderTest, IgnoredPairsAreSuppressedByTheFilterShader)
{
    auto& first = AddCollider<BoxCollider>(NewObject());
    auto& second = AddCollider<BoxCollider>(NewObject(Vector3f(0.5f, 0.0f, 0.0f)));
    auto& third = AddCollider<SphereCollider>(NewObject());
    const auto decide = [](const Collider& a, const Collider& b)
    {
        physx::PxPairFlags flags;
        return SimulationFilterShader(0, a.GetShape()->getSimulationFilterData(), 0,
                                      b.GetShape()->getSimulationFilterData(), flags, nullptr, 0);
    };
    EXPECT_EQ(decide(first, second), physx::PxFilterFlags(physx::PxFilterFlag::eDEFAULT));

    // Both lists, sorted by address.
    Collider* pair[] = {&first, &second};
    first.GetIgnoredColliders().push_back(&second);
    second.GetIgnoredColliders().push_back(&first);
    EXPECT_TRUE(first.IgnoresCollisionWith(&second));
    EXPECT_FALSE(first.IgnoresCollisionWith(&third));
    // No shape was touched since the first decision; the lists alone changed. The shader therefore
    // has to reach the colliders through their filter words and look at the lists when it is
    // called, and the order of the two shapes must not matter.
    EXPECT_EQ(decide(first, second), physx::PxFilterFlags(physx::PxFilterFlag::eSUPPRESS));
    EXPECT_EQ(decide(second, first), physx::PxFilterFlags(physx::PxFilterFlag::eSUPPRESS));
    EXPECT_EQ(decide(first, third), physx::PxFilterFlags(physx::PxFilterFlag::eDEFAULT));

    // Deactivation empties the lists both ways.
    pair[1]->GetGameObject()->SetActive(false);
    // The first collider stays active, yet it loses its entry too. An entry left in its list would
    // outlive the other collider's part in the scene.
    EXPECT_TRUE(first.GetIgnoredColliders().empty());
    EXPECT_TRUE(second.GetIgnoredColliders().empty());
}

// The box has half sizes (0.5, 2, 1.5) and its centre at (0, 1, 0). Each kind of collider fits it
// in its own way and takes over the centre.
TEST_F(ColliderTest, ResetOnAddFitsTheRenderersBoundsOrTakesTheDefaults)
{
    const AABB bounds(Vector3f(0.0f, 1.0f, 0.0f), Vector3f(0.5f, 2.0f, 1.5f));
    // The return type is spelled out because a lambda would otherwise deduce a value and try to
    // copy the game object.
    const auto withRenderer = [&]() -> GameObject&
    {
        GameObject& gameObject = NewObject();
        auto* renderer = Produce<BoxBoundsRenderer>();
        renderer->localBounds = bounds;
        gameObject.AddComponentInternal(renderer);
        return gameObject;
    };
    auto& box = AddCollider<BoxCollider>(withRenderer());
    box.ResetOnAdd();
    // Twice the half sizes. The live shape follows, as the kit's half sizes below match the
    // renderer's.
    EXPECT_EQ(box.GetSize(), Vector3f(1.0f, 4.0f, 3.0f));
    EXPECT_EQ(box.GetCenter(), Vector3f(0.0f, 1.0f, 0.0f));
    EXPECT_EQ(BoxHalfExtents(box), physx::PxVec3(0.5f, 2.0f, 1.5f));

    auto& sphere = AddCollider<SphereCollider>(withRenderer());
    sphere.ResetOnAdd();
    // The largest half size, 2, so that the sphere reaches the box's farthest faces.
    EXPECT_EQ(sphere.GetRadius(), 2.0f);
    EXPECT_EQ(sphere.GetCenter(), Vector3f(0.0f, 1.0f, 0.0f));

    auto& capsule =
        AddCollider<CapsuleCollider>(withRenderer(), [](CapsuleCollider& c) { c.SetDirection(0); });
    capsule.ResetOnAdd();
    // The radius is the larger of the x and z half sizes and the height twice the y one, 2 * 2 =
    // 4. The direction set to 0 before goes back to 1, upright, which these two measures assume.
    EXPECT_EQ(capsule.GetRadius(), 1.5f);
    EXPECT_EQ(capsule.GetHeight(), 4.0f);
    EXPECT_EQ(capsule.GetDirection(), 1);
    EXPECT_EQ(capsule.GetCenter(), Vector3f(0.0f, 1.0f, 0.0f));

    auto& plainBox =
        AddCollider<BoxCollider>(NewObject(), [](BoxCollider& c) { c.SetSize(Vector3f(5.0f, 5.0f, 5.0f)); });
    plainBox.ResetOnAdd();
    // With no renderer to fit, the values set earlier are replaced by the defaults and not kept.
    EXPECT_EQ(plainBox.GetSize(), Vector3f(1.0f, 1.0f, 1.0f));
    auto& plainCapsule = AddCollider<CapsuleCollider>(NewObject(),
                                                      [](CapsuleCollider& c)
                                                      {
                                                          c.SetDirection(2);
                                                          c.SetRadius(3.0f);
                                                      });
    plainCapsule.ResetOnAdd();
    EXPECT_EQ(plainCapsule.GetRadius(), 0.5f);
    EXPECT_EQ(plainCapsule.GetHeight(), 1.0f);
    EXPECT_EQ(plainCapsule.GetDirection(), 1);
}

// Starts with a collider without a material, whose shape uses the kit default, and then sets one
// by its instance ID.
TEST_F(ColliderTest, MaterialReachesTheShapeAndAClassWithoutMaterialsReports)
{
    auto* material = Produce<PhysicMaterial>();
    material->Reset();
    // The loading step is done by hand, as the material was produced directly; its kit material is
    // compared with the shape's below.
    material->AwakeFromLoad(kAwakePlain);
    auto& box = AddCollider<BoxCollider>(NewObject());
    EXPECT_EQ(&box.GetShape()->material(), GetDefaultPhysXMaterial());
    box.SetMaterial(material->GetInstanceID());
    EXPECT_EQ(&box.GetShape()->material(), material->GetPhysXMaterial());

    auto& materialless = AddCollider<MateriallessBoxCollider>(NewObject());
    ReportCapture reports;
    materialless.SetMaterial(material->GetInstanceID());
    ASSERT_TRUE(reports.ExpectReportCount(1));
    EXPECT_EQ(
        reports.Reports()[0].text,
        "Setting the Material property is not supported for Colliders of type MateriallessBoxCollider.");
    EXPECT_EQ(reports.Reports()[0].mode, kReportError);
    EXPECT_EQ(reports.Reports()[0].instanceID, materialless.GetInstanceID());
    // The report does not stop the assignment: the shape of this class takes the material all the
    // same.
    EXPECT_EQ(&materialless.GetShape()->material(), material->GetPhysXMaterial());
}

// The matrix places the collider relative to another transform, here its parent.
TEST_F(ColliderTest, RelativeMatrixThatIsNotFiniteIsReported)
{
    GameObject& body = NewObject(Vector3f(1.0f, 0.0f, 0.0f));
    GameObject& child = NewObject(Vector3f(0.0f, 2.0f, 0.0f), Vector3f(1.0f, 1.0f, 1.0f), &body);
    auto& box = AddCollider<BoxCollider>(child);
    Matrix4x4f relative;
    ASSERT_TRUE(box.GetRelativeMatrix(*body.GetTransformComponent(), relative));
    // The last column holds the translation. The child sits 2 above its parent, and the parent's
    // own x = 1 cancels out because the result is relative to it.
    EXPECT_FLOAT_EQ(relative.Get(1, 3), 2.0f);
    EXPECT_FLOAT_EQ(relative.Get(0, 3), 0.0f);

    box.SetCenter(Vector3f(std::numeric_limits<float>::quiet_NaN(), 0.0f, 0.0f));
    // Started after the centre is set, so the one report counted is the one from the matrix.
    ReportCapture reports;
    EXPECT_FALSE(box.GetRelativeMatrix(*body.GetTransformComponent(), relative));
    ASSERT_TRUE(reports.ExpectReportCount(1));
    // Searching backwards from position 0 makes this a test of the beginning of the text; the
    // object's path follows and is not compared.
    EXPECT_EQ(
        reports.Reports()[0].text.rfind("Infinity or NaN floating point numbers appear when calculating the "
                                        "transform matrix for a Collider. Scene hierarchy path ",
                                        0),
        0u)
        << reports.Reports()[0].text;
    EXPECT_EQ(reports.Reports()[0].instanceID, box.GetInstanceID());
}

// A box as version 1 stored it: half sizes under "m_Extents".
struct VersionOneBox
{
    PPtr<GameObject> gameObject;
    PPtr<PhysicMaterial> material;
    bool isTrigger = false;
    bool enabled = true;
    Vector3f extents{1.0f, 2.0f, 3.0f};
    Vector3f center{0.0f, 1.0f, 0.0f};

    // The real class's name, so that the older record is read as a BoxCollider.
    static const char* GetTypeString() { return "BoxCollider"; }
    template <typename TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.SetVersion(1);
        transfer.Transfer(gameObject, "m_GameObject");
        transfer.Transfer(material, "m_Material");
        transfer.Transfer(isTrigger, "m_IsTrigger");
        transfer.Transfer(enabled, "m_Enabled");
        // Pads the two flags to a four-byte boundary before the vectors.
        transfer.Align();
        transfer.Transfer(extents, "m_Extents");
        transfer.Transfer(center, "m_Center");
    }
};

// Writes each class's field tree and compares the version and the text of the children in order.
TEST_F(ColliderTest, StoredFormsNameTheFieldsInOrder)
{
    const struct
    {
        Collider* collider;
        int32_t version;
        // The fields after the four shared ones; the loop below compares them from index 4 on.
        std::vector<std::string> tail;
    } cases[] = {
        {Produce<BoxCollider>(), 2, {"m_Size Vector3f 0x200800 12", "m_Center Vector3f 0x200000 12"}},
        {Produce<SphereCollider>(), 2, {"m_Radius float 0x800 4", "m_Center Vector3f 0x200000 12"}},
        {Produce<CapsuleCollider>(),
         1,
         {"m_Radius float 0x800 4", "m_Height float 0x800 4", "m_Direction int 0x0 4",
          "m_Center Vector3f 0x200000 12"}},
    };
    for (const auto& test : cases)
    {
        test.collider->Reset();
        TypeTree tree;
        BuildStoredTree(*test.collider, tree);
        EXPECT_EQ(tree.Root().GetNode().m_Version, test.version);
        const std::vector<std::string> children = DescribeChildren(tree.Root());
        // Stops here on a wrong count, since the lines below index into the list.
        ASSERT_EQ(children.size(), 4u + test.tail.size());
        // Compares the beginning alone, so the size that follows the flags is left open.
        EXPECT_EQ(children[1].rfind("m_Material PPtr<PhysicMaterial> 0x800", 0), 0u) << children[1];
        EXPECT_EQ(children[2], "m_IsTrigger bool 0x800 1");
        EXPECT_EQ(children[3], "m_Enabled bool 0x4101 1");
        for (size_t i = 0; i < test.tail.size(); ++i)
            EXPECT_EQ(children[4 + i], test.tail[i]);
    }
}

// Writes one capsule and reads it back as a plain stream, as a byte-swapped one and guided by its
// field tree in both byte orders.
TEST_F(ColliderTest, StoredFormsReadBackInEveryKindAndByteOrder)
{
    auto* capsule = Produce<CapsuleCollider>();
    capsule->Reset();
    // The values set here differ from those Reset gives, so a field that a reader skips shows up
    // as a default.
    capsule->SetIsTrigger(true);
    capsule->SetEnabled(false);
    capsule->SetRadius(0.25f);
    capsule->SetHeight(3.0f);
    capsule->SetDirection(2);
    capsule->SetCenter(Vector3f(1.0f, 2.0f, 3.0f));
    const StoredForm form = MakeStoredForm(*capsule);
    const auto expectStored = [](const CapsuleCollider& read, const char* kind)
    {
        EXPECT_TRUE(read.GetIsTrigger()) << kind;
        EXPECT_FALSE(read.GetEnabled()) << kind;
        EXPECT_EQ(read.GetRadius(), 0.25f) << kind;
        EXPECT_EQ(read.GetHeight(), 3.0f) << kind;
        EXPECT_EQ(read.GetDirection(), 2) << kind;
        EXPECT_EQ(read.GetCenter(), Vector3f(1.0f, 2.0f, 3.0f)) << kind;
    };
    {
        auto* read = Produce<CapsuleCollider>();
        read->Reset();
        // The number of bytes read must equal the stored size; a reader that stops early or runs
        // past a field fails even if the values look right.
        EXPECT_EQ(ReadFromBytes<StreamReadTransfer>(*read, WriteToBytes(*capsule)), form.bytes.size());
        expectStored(*read, "stream");
    }
    {
        auto* read = Produce<CapsuleCollider>();
        read->Reset();
        EXPECT_EQ(ReadFromBytes<SwappedStreamReadTransfer>(*read, SwappedStoredBytes(form), 256,
                                                           kTransferSwapEndianess),
                  form.bytes.size());
        expectStored(*read, "swapped");
    }
    // The guided read matches fields by the stored tree, so the tree is the same in both passes
    // and the bytes alone are swapped.
    for (bool swapped : {false, true})
    {
        auto* read = Produce<CapsuleCollider>();
        read->Reset();
        ReadGuided(*read, form.tree, swapped ? SwappedStoredBytes(form) : form.bytes,
                   swapped ? kTransferSwapEndianess : kNoTransferOptions);
        expectStored(*read, swapped ? "guided, swapped" : "guided");
    }

    // The casts give both pointers one type, which the braced list needs for its element type to
    // be deduced. These two are read back into the object that wrote them, so the byte count is
    // the check here.
    for (Collider* collider :
         {static_cast<Collider*>(Produce<BoxCollider>()), static_cast<Collider*>(Produce<SphereCollider>())})
    {
        collider->Reset();
        const std::vector<uint8_t> bytes = WriteToBytes(*collider);
        EXPECT_EQ(ReadFromBytes<StreamReadTransfer>(*collider, bytes), bytes.size())
            << collider->GetClassName();
        const StoredForm stored = MakeStoredForm(*collider);
        EXPECT_EQ(ReadFromBytes<SwappedStreamReadTransfer>(*collider, SwappedStoredBytes(stored), 256,
                                                           kTransferSwapEndianess),
                  bytes.size())
            << collider->GetClassName();
    }

    // The reference remap visits the material.
    auto* box = Produce<BoxCollider>();
    box->Reset();
    // The remap works on the stored ID, so no material with ID 31 has to exist.
    box->SetMaterial(31);
    NotingIDFunctor functor;
    ReferenceRemapTransfer remap(kNoTransferOptions, functor, true);
    box->RemapObjectReferences(remap);
    // Exactly one visit for this ID: a second one would remap the reference twice.
    EXPECT_EQ(std::count_if(functor.visits.begin(), functor.visits.end(),
                            [](const std::string& visit) { return visit.rfind("31/", 0) == 0; }),
              1);
    // The ID the functor hands back is written into the field, 31 becoming 131.
    EXPECT_EQ(box->GetMaterial(), 131);

    VersionOneBox older;
    const StoredForm olderForm = MakeStoredForm(older);
    box->Reset();
    ReadGuided(*box, olderForm.tree, olderForm.bytes);
    // The older record holds half sizes, so reading doubles them: (1, 2, 3) becomes (2, 4, 6). The
    // centre is taken as it is.
    EXPECT_EQ(box->GetSize(), Vector3f(2.0f, 4.0f, 6.0f));
    EXPECT_EQ(box->GetCenter(), Vector3f(0.0f, 1.0f, 0.0f));
}
} // namespace
