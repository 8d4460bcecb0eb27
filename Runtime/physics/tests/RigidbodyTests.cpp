// Rigid bodies on the kit: their setters, forces and poses, the colliders they carry, their stored form, and
// the fixed step that moves them and writes their poses back.
#include "Platform/PhysX/PxRigidDynamic.h"
#include "Runtime/physics/tests/ColliderFixture.h"
#include "Runtime/player/loop/ModuleHooks.h"
#include "Runtime/testsupport/ReportCapture.h"
#include "Runtime/testsupport/serialization/GuidedRead.h"
#include "Runtime/testsupport/serialization/MemoryStream.h"
#include "Runtime/testsupport/serialization/TreeDescription.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
using RigidbodyTest = ColliderTest;

// A falling box body at the position: a unit box collider on a game object with a body.
Rigidbody& NewBoxBody(const Vector3f& position, float mass = 1.0f)
{
    // The body is added before the box, so the box finds it at once and its shape goes onto the
    // body's actor instead of a static one.
    GameObject& gameObject = ColliderTest::NewObject(position);
    Rigidbody& body = ColliderTest::AddBody(gameObject, [mass](Rigidbody& b) { b.SetMass(mass); });
    ColliderTest::AddCollider<BoxCollider>(gameObject);
    return body;
}

// Goes through the module hook, as the engine's loop does, and so includes writing the poses back.
// Interpolation has hooks of its own, which this does not call.
void StepFixed(int steps)
{
    for (int i = 0; i < steps; ++i)
        GetModuleHooks().Call(kHookPhysicsFixedStep);
}

TEST_F(RigidbodyTest, MassAndVelocitySettersKeepTheirBounds)
{
    Rigidbody& body = NewBoxBody(Vector3f());
    // Zero would mean infinite mass to the kit, so the setter raises it to 1e-7; at the other end
    // 2e9 is cut to 1e9.
    body.SetMass(0.0f);
    EXPECT_EQ(body.GetMassField(), 1e-7f);
    body.SetMass(2e9f);
    EXPECT_EQ(body.GetMassField(), 1e9f);
    EXPECT_EQ(body.GetMass(), 1e9f);

    body.SetConstraints(kFreezePositionY);
    body.SetVelocity(Vector3f(1.0f, 2.0f, 3.0f));
    // The frozen y loses its 2 while x and z pass through unchanged.
    EXPECT_EQ(body.GetVelocity(), Vector3f(1.0f, 0.0f, 3.0f));

    // Freezing every rotation gives infinite inertia and stops the turning.
    body.SetConstraints(0);
    // Set while nothing is frozen, so there is a turning motion for the freeze to stop.
    body.SetAngularVelocity(Vector3f(1.0f, 1.0f, 1.0f));
    body.SetConstraints(kFreezeRotation);
    // The kit reads a zero inertia component as infinite, so no torque can turn the body.
    EXPECT_EQ(body.GetActor()->getMassSpaceInertiaTensor(), physx::PxVec3(0.0f));
    EXPECT_EQ(body.GetAngularVelocity(), Vector3f(0.0f, 0.0f, 0.0f));

    // Releasing a frozen axis wakes the body.
    body.SetConstraints(kFreezePositionX);
    // Put to sleep by hand; a body that was awake anyway would prove nothing about the waking.
    body.GetActor()->putToSleep();
    body.SetConstraints(0);
    EXPECT_FALSE(body.IsSleeping());

    ReportCapture reports;
    // A single zero coordinate is enough to have the whole tensor refused. The report carries the
    // body's ID, so it can be traced to its object.
    body.SetInertiaTensor(Vector3f(1.0f, 0.0f, 1.0f));
    ASSERT_TRUE(reports.ExpectReportCount(1));
    EXPECT_EQ(reports.Reports()[0].text, "Inertia tensor must be larger then zero in all coordinates.");
    EXPECT_EQ(reports.Reports()[0].instanceID, body.GetInstanceID());
    EXPECT_FALSE(body.HasImplicitMassProperties());
}

TEST_F(RigidbodyTest, ForcesFollowTheModeTable)
{
    // Each row applies the vector (1, 0, 0) to a body of mass 4 and reads the velocities at once.
    // Mode 2 multiplies by the mass first, so 4 / 4 gives 1; mode 1 takes the vector as the
    // impulse itself, so 1 / 4 gives 0.25. Modes 3 and 0 show no change until a step runs.
    const struct
    {
        bool torque;
        int32_t mode;
        Vector3f velocity;
        Vector3f angularVelocity;
    } cases[] = {
        // An impulse of the mass times the vector: 4 / 4.
        {false, 2, {1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}},
        {false, 1, {0.25f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}},
        // A force acts in the step, not at once.
        {false, 3, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}},
        {false, 0, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}},
        // A velocity change of the vector itself, whatever the inertia.
        {true, 2, {0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}},
    };
    for (const auto& test : cases)
    {
        // A new body for each row, so no velocity carries over. They all overlap at the origin,
        // which does no harm because this test runs no step.
        Rigidbody& body = NewBoxBody(Vector3f(0.0f, 0.0f, 0.0f), 4.0f);
        body.SetUseGravity(false);
        if (test.torque)
            body.AddTorque(Vector3f(1.0f, 0.0f, 0.0f), test.mode);
        else
            body.AddForce(Vector3f(1.0f, 0.0f, 0.0f), test.mode);
        for (int axis = 0; axis < 3; ++axis)
        {
            EXPECT_NEAR(body.GetVelocity()[axis], test.velocity[axis], 1e-6f) << test.mode << test.torque;
            EXPECT_NEAR(body.GetAngularVelocity()[axis], test.angularVelocity[axis], 1e-6f)
                << test.mode << test.torque;
        }
    }

    // A zero vector, or any force on a kinematic body, does nothing and wakes nothing.
    Rigidbody& body = NewBoxBody(Vector3f());
    // Asleep first, because the kit would wake the body for a force that reached it; the zero
    // vectors have to be dropped before that.
    body.GetActor()->putToSleep();
    body.AddForce(Vector3f(0.0f, 0.0f, 0.0f), 1);
    body.AddTorque(Vector3f(0.0f, 0.0f, 0.0f), 1);
    EXPECT_TRUE(body.IsSleeping());
    Rigidbody& kinematic = NewBoxBody(Vector3f(5.0f, 0.0f, 0.0f));
    kinematic.SetIsKinematic(true);
    kinematic.AddForce(Vector3f(1.0f, 0.0f, 0.0f), 1);
    EXPECT_EQ(kinematic.GetVelocity(), Vector3f(0.0f, 0.0f, 0.0f));

    // A relative force at an off-centre centre of mass turns nothing.
    Rigidbody& offCentre = NewBoxBody(Vector3f(10.0f, 0.0f, 0.0f));
    // Moves the centre of mass away from the object's origin. A force applied at the origin would
    // now turn the body, so zero angular velocity shows that it acts at the centre of mass.
    offCentre.SetCenterOfMass(Vector3f(1.0f, 0.0f, 0.0f));
    offCentre.AddRelativeForce(Vector3f(0.0f, 1.0f, 0.0f), 1);
    EXPECT_EQ(offCentre.GetAngularVelocity(), Vector3f(0.0f, 0.0f, 0.0f));
    EXPECT_GT(offCentre.GetVelocity().y, 0.0f);
}

TEST_F(RigidbodyTest, RotationsOfOtherLengthsAreReportedAndIgnored)
{
    Rigidbody& body = NewBoxBody(Vector3f());
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The first has length 2. The second contains a NaN, for which every ordering comparison is
    // false, so a check that only looks for too large a difference would let it through.
    for (const Quaternionf& rotation :
         {Quaternionf(0.0f, 0.0f, 0.0f, 2.0f), Quaternionf(nan, 0.0f, 0.0f, 1.0f)})
    {
        ReportCapture reports;
        body.SetRotation(rotation);
        body.MoveRotation(rotation);
        // One report from each of the two setters, so neither skips the check.
        ASSERT_TRUE(reports.ExpectReportCount(2));
        EXPECT_EQ(reports.Reports()[0].text, "Rotation quaternions must be unit length.");
        EXPECT_EQ(reports.Reports()[1].text, "Rotation quaternions must be unit length.");
        // The refused value must leave the old rotation alone; a NaN that got in would spread to
        // the pose.
        EXPECT_EQ(body.GetRotation(), Quaternionf::Identity());
    }
}

TEST_F(RigidbodyTest, TriggerOnlyBodyGetsPlainMassProperties)
{
    GameObject& gameObject = NewObject();
    Rigidbody& body = AddBody(gameObject, [](Rigidbody& b) { b.SetMass(3.0f); });
    // A trigger adds no mass. Were it counted, its centre at x = 2 would pull the centre of mass
    // there; instead the body keeps its mass of 3, a centre at the origin and an inertia of 1 on
    // each axis.
    AddCollider<BoxCollider>(gameObject,
                             [](BoxCollider& c)
                             {
                                 c.SetIsTrigger(true);
                                 c.SetCenter(Vector3f(2.0f, 0.0f, 0.0f));
                             });
    EXPECT_EQ(body.GetActor()->getMass(), 3.0f);
    EXPECT_EQ(body.GetActor()->getCMassLocalPose().p, physx::PxVec3(0.0f));
    EXPECT_EQ(body.GetActor()->getMassSpaceInertiaTensor(), physx::PxVec3(1.0f, 1.0f, 1.0f));
}

TEST_F(RigidbodyTest, CollidersAttachToTheNearestActiveBody)
{
    GameObject& grandparent = NewObject(Vector3f(0.0f, 10.0f, 0.0f));
    Rigidbody& body = AddBody(grandparent);
    GameObject& parent = NewObject(Vector3f(1.0f, 0.0f, 0.0f), Vector3f(1.0f, 1.0f, 1.0f), &grandparent);
    GameObject& child = NewObject(Vector3f(0.0f, 1.0f, 0.0f), Vector3f(1.0f, 1.0f, 1.0f), &parent);
    auto& box = AddCollider<BoxCollider>(child);
    // The parent has no body, so the search climbs on to the grandparent.
    ASSERT_EQ(box.GetRigidbody(), &body);
    EXPECT_EQ(box.GetShape()->getActor(), body.GetActor());
    // The offsets between collider and body add up: (1, 0, 0) from the parent and (0, 1, 0) from
    // the child give (1, 1, 0).
    EXPECT_EQ(box.GetShape()->getLocalPose().p, physx::PxVec3(1.0f, 1.0f, 0.0f));
    EXPECT_EQ(box.GetShape()->getSimulationFilterData().word2, 2u);

    // The body's release places the collider on its own static actor.
    const physx::PxU32 before = StaticActorCount();
    // The collider has to leave before the actor goes, as its shape hangs on that actor.
    body.ReleaseActor(true);
    EXPECT_EQ(box.GetRigidbody(), nullptr);
    ASSERT_NE(box.GetShape(), nullptr);
    EXPECT_EQ(StaticActorCount(), before + 1);
    // Now on an actor of its own, the collider stands at its world position: (0, 10, 0) plus (1,
    // 1, 0) is (1, 11, 0).
    EXPECT_EQ(box.GetShape()->getActor()->getGlobalPose().p, physx::PxVec3(1.0f, 11.0f, 0.0f));
}

TEST_F(RigidbodyTest, AParentChangeMovesTheColliderToTheBodyFoundAnew)
{
    StartTime();
    GameObject& carrier = NewObject(Vector3f(0.0f, 10.0f, 0.0f));
    Rigidbody& body = AddBody(carrier);
    GameObject& loose = NewObject(Vector3f(4.0f, 10.0f, 0.0f));
    auto& box = AddCollider<BoxCollider>(loose);
    // With no body above it the collider starts out static, so what follows shows a real change of
    // actor.
    ASSERT_EQ(box.GetRigidbody(), nullptr);
    ASSERT_TRUE(
        loose.GetTransformComponent()->SetParent(carrier.GetTransformComponent(), kWorldPositionStays));
    ASSERT_EQ(box.GetRigidbody(), &body);
    // It follows the body's fall, placed where it was relative to it.
    StepFixed(10);
    // A shape's local pose is relative to its actor, so the world pose is the product of the two
    // in this order.
    const physx::PxTransform shapePose =
        box.GetShape()->getActor()->getGlobalPose() * box.GetShape()->getLocalPose();
    EXPECT_NEAR(shapePose.p.x, 4.0f, 1e-4f);
    EXPECT_LT(shapePose.p.y, 10.0f);
    // Both started at height 10 and gravity acts without turning the body, so the shape stays
    // level with it.
    EXPECT_NEAR(shapePose.p.y, body.GetPosition().y, 1e-4f);

    ASSERT_TRUE(loose.GetTransformComponent()->SetParent(nullptr, kWorldPositionStays));
    EXPECT_EQ(box.GetRigidbody(), nullptr);
    // Back on a static actor, the collider stands where its object was left, still at x = 4.
    EXPECT_EQ(box.GetShape()->getActor()->getGlobalPose().p.x, 4.0f);
}

TEST_F(RigidbodyTest, DetectionModesAndDisabledCollisionsReachTheShapesFilterWords)
{
    GameObject& gameObject = NewObject();
    Rigidbody& body = AddBody(gameObject);
    auto& box = AddCollider<BoxCollider>(gameObject);
    const struct
    {
        int32_t mode;
        bool detect;
        uint32_t word2;
        bool continuous;
    } cases[] = {{1, true, 6u, true}, {2, true, 14u, true}, {0, true, 2u, false}, {0, false, 0x12u, false}};
    // All rows use the same body in turn, so the last two also show that the bits and the
    // continuous flag of the earlier modes are taken away again.
    for (const auto& test : cases)
    {
        body.SetCollisionDetectionMode(test.mode);
        body.SetDetectCollisions(test.detect);
        ASSERT_NE(box.GetShape(), nullptr);
        // The filter shader reads this word: 2 is the plain body, modes 1 and 2 give 6 and 14, and
        // switching detection off adds 0x10, which makes the shader suppress the pair.
        EXPECT_EQ(box.GetShape()->getSimulationFilterData().word2, test.word2) << test.mode << test.detect;
        // The query word stays 0 in every row, so the mode and the disabled collisions do not show
        // in the data that queries filter by.
        EXPECT_EQ(box.GetShape()->getQueryFilterData().word2, 0u);
        EXPECT_EQ(body.GetActor()->getRigidBodyFlags().isSet(physx::PxRigidBodyFlag::eENABLE_CCD),
                  test.continuous)
            << test.mode;
    }
}

TEST_F(RigidbodyTest, FallingSphereRestsOnABoxAndItsTransformFollows)
{
    StartTime();
    // Centred at -0.5 and 1 high, the floor has its top at 0, which puts the resting centre of the
    // sphere at 0.5.
    auto& floor = AddCollider<BoxCollider>(NewObject(Vector3f(0.0f, -0.5f, 0.0f)),
                                           [](BoxCollider& c) { c.SetSize(Vector3f(10.0f, 1.0f, 10.0f)); });
    GameObject& ball = NewObject(Vector3f(0.0f, 3.0f, 0.0f));
    AddBody(ball);
    // Has no body or collider; it is there to show that writing the pose back carries the children
    // along.
    GameObject& child = NewObject(Vector3f(0.0f, 0.0f, 0.0f), Vector3f(1.0f, 1.0f, 1.0f), &ball);
    auto& sphere = AddCollider<SphereCollider>(ball);
    StepFixed(200);
    const Vector3f position = ball.GetTransformComponent()->GetPosition();
    EXPECT_NEAR(position.y, 0.5f, 0.05f);
    EXPECT_NEAR(position.x, 0.0f, 1e-3f);
    EXPECT_EQ(child.GetTransformComponent()->GetPosition(), position);
    EXPECT_NE(floor.GetShape(), nullptr);
    // Compared exactly: the transform takes over the actor's position without any rounding.
    EXPECT_EQ(sphere.GetRigidbody()->GetActor()->getGlobalPose().p,
              physx::PxVec3(position.x, position.y, position.z));
}

TEST_F(RigidbodyTest, KinematicBodyMovedByItsTransformPushesAndIsNotWrittenBack)
{
    StartTime();
    Rigidbody& pusher = NewBoxBody(Vector3f(-2.0f, 0.0f, 0.0f));
    pusher.SetIsKinematic(true);
    Rigidbody& pushed = NewBoxBody(Vector3f(0.0f, 0.0f, 0.0f));
    pushed.SetUseGravity(false);
    Transform& transform = *pusher.GetGameObject()->GetTransformComponent();
    for (int step = 0; step < 60; ++step)
    {
        // Sixty moves of 0.05 carry the pusher 3 units, from -2 to 1.
        transform.SetPosition(Vector3f(-2.0f + 0.05f * static_cast<float>(step + 1), 0.0f, 0.0f));
        EXPECT_TRUE(pusher.IsTransformDriven());
        StepFixed(1);
    }
    // Had the step written the actor's pose back, it would compete with the position just set on
    // the transform; the value must be the one the test put there.
    EXPECT_FLOAT_EQ(transform.GetPosition().x, 1.0f);
    // Both boxes are 1 wide, so with the pusher at 1 the other box has been driven to about 2. The
    // bound leaves room for contact tolerance.
    EXPECT_GT(pushed.GetGameObject()->GetTransformComponent()->GetPosition().x, 1.5f);
    // Setting the position through the body ends the transform's drive.
    pusher.SetPosition(Vector3f(-5.0f, 0.0f, 0.0f));
    EXPECT_FALSE(pusher.IsTransformDriven());
}

TEST_F(RigidbodyTest, WriteBackGoesByDepthAndTooDeepBodiesShareTheLastBucket)
{
    Rigidbody& shallow = NewBoxBody(Vector3f());
    // A body with no parent has depth 0. The buckets let parents be written before their children,
    // since moving a parent moves the children too.
    EXPECT_EQ(manager->GetDepthBucket(0).Begin()->GetOwner(), &shallow);
    IntrusiveListNode<Rigidbody> node(&shallow);
    {
        ReportCapture reports;
        // Depth 62 still has a bucket to itself and must pass without a report.
        manager->SetBodyDepth(62, node);
        EXPECT_TRUE(reports.ExpectNoReports());
    }
    ReportCapture reports;
    manager->SetBodyDepth(70, node);
    ASSERT_TRUE(reports.ExpectReportCount(1));
    EXPECT_EQ(reports.Reports()[0].text,
              "Too deep hierarchy to perform rigidbody ordering. Nested rigidbodies might look strange");
    // 70 lies beyond the last bucket, so the body shares number 63. Its order against other deep
    // bodies is then no longer certain, which is what the report warns about.
    EXPECT_EQ(manager->GetDepthBucket(63).Begin(), &node);
    // The node sits in one list at a time: entering the new bucket takes it out of the old one.
    EXPECT_TRUE(manager->GetDepthBucket(62).IsEmpty());
}

// A global, because the time source is a plain function pointer and cannot carry state. The test
// sets it back to 0 before use.
double g_InjectedSeconds = 0.0;

double InjectedSeconds()
{
    return g_InjectedSeconds;
}

TEST_F(RigidbodyTest, InterpolationWritesTheSavedPoseAtRatioZeroAndTheSimulatedOneAtOne)
{
    TimeManager& time = StartTime();
    g_InjectedSeconds = 0.0;
    time.SetRealTimeSource(&InjectedSeconds);
    // Follows the change of clock, so that the time manager starts counting from the injected zero
    // and not from real time.
    time.ResetTime(true);
    Rigidbody& body = NewBoxBody(Vector3f(0.0f, 0.0f, 0.0f));
    body.SetUseGravity(false);
    body.SetInterpolation(1);
    body.SetVelocity(Vector3f(1.0f, 0.0f, 0.0f));
    GetModuleHooks().Call(kHookPhysicsFixedStep);
    // The position after the step. The one before it, the origin, is what the interpolation record
    // has saved.
    const Vector3f simulated = body.GetPosition();
    ASSERT_GT(simulated.x, 0.0f);
    Transform& transform = *body.GetGameObject()->GetTransformComponent();
    EXPECT_EQ(transform.GetPosition(), simulated);

    // A body placed since the step is left alone.
    Rigidbody& placed = NewBoxBody(Vector3f(5.0f, 0.0f, 0.0f));
    placed.SetUseGravity(false);
    placed.SetInterpolation(1);
    // Made after the step, so it has no saved pose worth blending from; the mark keeps it where it
    // was placed.
    ASSERT_EQ(placed.GetInterpolationRecord()->skip, 1);

    // Frame time at the fixed time: the saved pose.
    GetModuleHooks().Call(kHookPhysicsInterpolate);
    // The blend ratio is the frame time past the fixed time, divided by the fixed step. It is 0
    // here, so the pose is entirely the saved one, a step behind the simulation.
    EXPECT_EQ(transform.GetPosition(), Vector3f(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(placed.GetGameObject()->GetTransformComponent()->GetPosition(), Vector3f(5.0f, 0.0f, 0.0f));
    // Before the next step the simulated pose comes back, silently.
    GetModuleHooks().Call(kHookPhysicsWriteTransforms);
    // The next step has to start from the simulated pose. Were the blended one left in the
    // transform, it could be taken for a move made by the user.
    EXPECT_EQ(transform.GetPosition(), simulated);

    // A whole fixed step later: the simulated pose.
    time.Update();
    g_InjectedSeconds = 1.0;
    time.Update();
    // Makes sure that the ratio has reached 1. The equality below then also shows that it stops
    // there and that the pose is not carried past the simulated one.
    ASSERT_GE(time.GetCurTime() - time.GetFixedTime().currentTime, time.GetFixedDeltaTime());
    GetModuleHooks().Call(kHookPhysicsInterpolate);
    EXPECT_EQ(transform.GetPosition(), simulated);
}

TEST_F(RigidbodyTest, InterpolationRecordsLiveOnlyInTheScene)
{
    StartTime();
    Rigidbody& body = NewBoxBody(Vector3f(0.0f, 5.0f, 0.0f));
    body.SetInterpolation(1);
    ASSERT_NE(body.GetInterpolationRecord(), nullptr);
    // A new record holds no pose from before a step, so it is skipped until one has run.
    EXPECT_EQ(body.GetInterpolationRecord()->skip, 1);
    StepFixed(1);
    EXPECT_EQ(body.GetInterpolationRecord()->skip, 0);
    // The saved pose is the one from before the step, still 5, although the body has begun to
    // fall.
    EXPECT_EQ(body.GetInterpolationRecord()->savedPosition, Vector3f(0.0f, 5.0f, 0.0f));
    body.SetPosition(Vector3f(0.0f, 8.0f, 0.0f));
    // Moving the body by hand makes the saved pose stale; without the mark the object would glide
    // from the old place to the new one.
    EXPECT_EQ(body.GetInterpolationRecord()->skip, 1);

    body.GetGameObject()->SetActive(false);
    EXPECT_FALSE(body.IsInScene());
    // The record goes with the scene membership and comes back with it, so a pointer to it must
    // not be kept across deactivation.
    EXPECT_EQ(body.GetInterpolationRecord(), nullptr);
    body.GetGameObject()->SetActive(true);
    EXPECT_TRUE(body.IsInScene());
    EXPECT_NE(body.GetInterpolationRecord(), nullptr);
}

// A body as version 1 stored it: the frozen rotation as one flag.
struct VersionOneBody
{
    PPtr<GameObject> gameObject;
    float mass = 2.0f, drag = 0.0f, angularDrag = 0.05f;
    bool useGravity = true, isKinematic = false;
    uint8_t interpolate = 0;
    bool freezeRotation = true;
    int32_t collisionDetection = 0;

    static const char* GetTypeString() { return "Rigidbody"; }
    // Describes the old layout by name and order. Version 2 has a constraints number where this
    // has the single m_FreezeRotation flag, so reading it takes a conversion and not just a new
    // name.
    template <typename TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.SetVersion(1);
        transfer.Transfer(gameObject, "m_GameObject");
        transfer.Transfer(mass, "m_Mass");
        transfer.Transfer(drag, "m_Drag");
        transfer.Transfer(angularDrag, "m_AngularDrag");
        transfer.Transfer(useGravity, "m_UseGravity");
        transfer.Transfer(isKinematic, "m_IsKinematic");
        transfer.Transfer(interpolate, "m_Interpolate");
        transfer.Transfer(freezeRotation, "m_FreezeRotation");
        // The four one-byte values before this are padded up to a multiple of four, so the next
        // integer starts aligned.
        transfer.Align();
        transfer.Transfer(collisionDetection, "m_CollisionDetection");
    }
};

TEST_F(RigidbodyTest, StoredFormInEveryKindAndTheOldFrozenRotation)
{
    auto* body = Produce<Rigidbody>();
    body->Reset();
    TypeTree tree;
    BuildStoredTree(*body, tree);
    EXPECT_EQ(tree.Root().GetNode().m_Version, 2);
    const std::vector<std::string> children = DescribeChildren(tree.Root());
    ASSERT_EQ(children.size(), 9u);
    EXPECT_EQ(children[1], "m_Mass float 0x800 4");
    EXPECT_EQ(children[4], "m_UseGravity bool 0x800 1");
    EXPECT_EQ(children[5], "m_IsKinematic bool 0x0 1");
    EXPECT_EQ(children[6].rfind("m_Interpolate UInt8 0x4000", 0), 0u) << children[6];
    EXPECT_EQ(children[7], "m_Constraints int 0x400001 4");
    EXPECT_EQ(children[8], "m_CollisionDetection int 0x0 4");

    body->SetMass(2.5f);
    body->SetConstraints(0x22);
    body->SetCollisionDetectionMode(2);
    const StoredForm form = MakeStoredForm(*body);
    // The object pointer takes 12 bytes, the three floats 12, the two flags and the interpolation
    // byte 4 with their padding, and the two integers 8: 36 in all.
    EXPECT_EQ(form.bytes.size(), 12u + 12u + 4u + 8u);
    // Kinds 0 and 1 read the plain stream in native and swapped byte order; kinds 2 and 3 do the
    // same guided by the tree. All four must give the same body.
    for (int kind = 0; kind < 4; ++kind)
    {
        auto* read = Produce<Rigidbody>();
        // Starts from the defaults, so the values checked can only have come from the bytes.
        read->Reset();
        if (kind == 0)
            ReadFromBytes<StreamReadTransfer>(*read, form.bytes);
        else if (kind == 1)
            ReadFromBytes<SwappedStreamReadTransfer>(*read, SwappedStoredBytes(form), 256,
                                                     kTransferSwapEndianess);
        else
            ReadGuided(*read, form.tree, kind == 2 ? form.bytes : SwappedStoredBytes(form),
                       kind == 2 ? kNoTransferOptions : kTransferSwapEndianess);
        EXPECT_EQ(read->GetMassField(), 2.5f) << kind;
        EXPECT_EQ(read->GetConstraints(), 0x22) << kind;
        EXPECT_EQ(read->GetCollisionDetectionMode(), 2) << kind;
    }

    VersionOneBody older;
    const StoredForm olderForm = MakeStoredForm(older);
    auto* read = Produce<Rigidbody>();
    read->Reset();
    ReadGuided(*read, olderForm.tree, olderForm.bytes);
    // The single flag becomes the constraint value that freezes every rotation axis.
    EXPECT_EQ(read->GetConstraints(), kFreezeRotation);
    EXPECT_EQ(read->GetMassField(), 2.0f);
}
} // namespace
