// The 2D module and its world: publication, the hooks, the fixed step's write-back with its reset of
// broken poses, interpolation, the renewal after a scene unload and repeatable runs.
#include "Physics2DFixture.h"
#include "Runtime/objects/callbacks/GlobalCallbacks.h"
#include "Runtime/player/loop/ModuleInterfaces.h"

#include <bit>
#include <limits>
#include <vector>

namespace
{
using Physics2DManagerTest = Physics2DTest;

// Drives the 2D module through the same hooks the player loop uses and compares three views of a
// body afterwards: the Box2D body, the transform and the interpolation record. The fixture's
// Step() fires the fixed-step hook, which simulates and writes poses back. The interpolation hook
// writes transforms between steps from the poses that the last steps recorded. Every test starts
// with a world that holds just its ground body, so an expected body count is the number of added
// bodies plus one.
TEST_F(Physics2DManagerTest, ModuleIsPublishedAndTheWorldHoldsItsGroundAndHooks)
{
    ASSERT_NE(GetPhysics2DModule(), nullptr);
    EXPECT_EQ(GetPhysics2DManager(), static_cast<IPhysics2D*>(GetPhysics2DModule()));
    Physics2DWorld* world = GetPhysics2DWorld();
    ASSERT_NE(world, nullptr);
    EXPECT_EQ(world->GetManager(), GetPhysics2DModule());
    EXPECT_EQ(World().GetBodyCount(), 1);
    EXPECT_EQ(world->GetGroundBody()->GetType(), b2_staticBody);
    EXPECT_NE(GetModuleHooks().Get(kHookPhysics2DFixedStep), nullptr);
    EXPECT_NE(GetModuleHooks().Get(kHookPhysics2DInterpolate), nullptr);
    EXPECT_TRUE(Manager().GetTransformMessagesEnabled());

    RaycastHit2D hit;
    // With no collider in the world even an all-layers mask misses, and the hit left behind must
    // map to no object.
    EXPECT_FALSE(Manager().Raycast(Ray(), 0xFFFFFFFFu, hit, 100.0f));
    EXPECT_EQ(Manager().GetHitObject(hit), nullptr);
}

TEST_F(Physics2DManagerTest, StepWithoutBodiesStepsTheWorldWithTheSettingsAndReports)
{
    Step();
    const Physics2DWorld::StepRecord& record = GetPhysics2DWorld()->GetStepRecord();
    EXPECT_EQ(record.stepCount, 1);
    EXPECT_EQ(record.reportCount, 1);
    // The 0.02 comes from the fixture's time manager, while the 8 and 3 iterations are what the
    // settings hold after Reset.
    EXPECT_FLOAT_EQ(record.deltaTime, 0.02f);
    EXPECT_EQ(record.velocityIterations, 8);
    EXPECT_EQ(record.positionIterations, 3);
    // Any ban on immediate destruction during the step must be lifted by its end, or later code in
    // the frame could not destroy objects.
    EXPECT_FALSE(IsDestroyImmediateForbidden());
}

TEST_F(Physics2DManagerTest, SceneUnloadRenewsOnlyABareWorldWithTheSettingsGravity)
{
    settings->SetGravity(Vector2f(0.0f, -3.0f));
    // The world is given a gravity unlike the settings' one. A renewed world then shows itself by
    // its -3, since setting the value on the settings alone does not reach a world.
    World().SetGravity(b2Vec2(0.0f, -9.81f));
    GetGlobalCallbacks().Run(kSceneCleanupCallbacks);
    EXPECT_EQ(World().GetGravity(), b2Vec2(0.0f, -3.0f));
    // World() looks the world up on each call, so no reference to the old one is held across the
    // cleanup. The count of 1 is the new ground body.
    EXPECT_EQ(World().GetBodyCount(), 1);

    GameObject* gameObject = NewGameObject("body");
    AddBody(*gameObject);
    World().SetGravity(b2Vec2(0.0f, -9.81f));
    GetGlobalCallbacks().Run(kSceneCleanupCallbacks);
    // One added body is enough to keep the world: the gravity stays at -9.81 and the count is
    // ground plus body.
    EXPECT_EQ(World().GetGravity(), b2Vec2(0.0f, -9.81f));
    EXPECT_EQ(World().GetBodyCount(), 2);
}

TEST_F(Physics2DManagerTest, FallingBodyIsWrittenBackKeepingDepthAndTilt)
{
    // Tilted about X, turned about Z by 0.3 rad.
    const float tiltHalf = 0.2f;
    // Quaternions take half angles, so 0.2 here is a tilt of 0.4 rad. In turn * tilt, z and w both
    // carry the factor cos(0.2), which cancels in the fixture's atan2(z, w), so the body starts at
    // exactly the turn of 0.3 rad.
    const Quaternionf tilt(std::sin(tiltHalf), 0.0f, 0.0f, std::cos(tiltHalf));
    const Quaternionf turn(0.0f, 0.0f, std::sin(0.15f), std::cos(0.15f));
    GameObject* gameObject = NewGameObject("falling", Vector3f(1.0f, 5.0f, 7.0f), turn * tilt);
    PhysicsBody2D* body = AddBody(*gameObject);
    body->GetBody()->SetAngularVelocity(1.0f);
    Step(10);
    const Transform& transform = *gameObject->GetTransformComponent();
    const Vector3f position = transform.GetPosition();
    // Ten steps are 0.2 s. A pull of 9.81 lowers the body by about 0.2 in that time, well past the
    // 0.1 asked for here.
    EXPECT_LT(position.y, 4.9f);
    EXPECT_FLOAT_EQ(position.y, body->GetBody()->GetPosition().y);
    EXPECT_FLOAT_EQ(position.x, 1.0f);
    // Box2D knows no z, so the 7 can only survive if write-back takes the depth from the
    // transform.
    EXPECT_FLOAT_EQ(position.z, 7.0f);
    // The rotation is the body's angle about Z on top of the unchanged tilt.
    const float angle = body->GetBody()->GetAngle();
    const Quaternionf expected =
        Quaternionf(0.0f, 0.0f, std::sin(angle * 0.5f), std::cos(angle * 0.5f)) * tilt;
    const Quaternionf rotation = transform.GetRotation();
    // A quaternion and its negation are the same rotation, hence the absolute value of the dot
    // product.
    EXPECT_NEAR(std::fabs(Dot(rotation, expected)), 1.0f, 1e-5f);
    // Without this check a body that never turned would pass the comparison above with its
    // starting rotation.
    EXPECT_GT(angle, 0.3f);
}

TEST_F(Physics2DManagerTest, BrokenPoseIsResetToTheOriginAtRest)
{
    GameObject* gameObject = NewGameObject("broken", Vector3f(3.0f, 4.0f, 0.0f));
    PhysicsBody2D* body = AddBody(*gameObject);
    // The velocity gives the reset something to clear, and the NaN angle alone has to condemn the
    // whole pose, as the position stays finite.
    body->GetBody()->SetLinearVelocity(b2Vec2(1.0f, 1.0f));
    body->GetBody()->SetTransform(b2Vec2(3.0f, 4.0f), std::numeric_limits<float>::quiet_NaN());
    Step();
    const b2Body& box = *body->GetBody();
    EXPECT_EQ(box.GetPosition(), b2Vec2(0.0f, 0.0f));
    EXPECT_EQ(box.GetAngle(), 0.0f);
    // Gravity acts during the step, so an exact zero means the reset comes after the solve. NaN
    // equals nothing, so these equalities also prove that no NaN is left.
    EXPECT_EQ(box.GetLinearVelocity(), b2Vec2(0.0f, 0.0f));
    EXPECT_EQ(box.GetAngularVelocity(), 0.0f);
    EXPECT_EQ(gameObject->GetTransformComponent()->GetPosition(), Vector3f(0.0f, 0.0f, 0.0f));
}

TEST_F(Physics2DManagerTest, PendingVelocitiesAndDampingsReachTheBodyAtWriteBack)
{
    GameObject* gameObject = NewGameObject("pending");
    PhysicsBody2D* body = AddBody(*gameObject);
    // The body sleeps before the velocities are queued, so the waking seen below must come from
    // applying them.
    body->GetBody()->SetAwake(false);
    body->SetPendingLinearVelocity(Vector2f(4.0f, 0.0f));
    body->SetPendingAngularVelocity(2.0f);
    body->SetLinearDamping(0.5f);
    Step();
    const b2Body& box = *body->GetBody();
    EXPECT_TRUE(box.IsAwake());
    // Exactly 4 shows that the velocity is applied after the solve. Applied before it, the damping
    // of 0.5 would have left 4 / (1 + 0.02 * 0.5), about 3.96.
    EXPECT_EQ(box.GetLinearVelocity().x, 4.0f);
    EXPECT_EQ(box.GetAngularVelocity(), 2.0f);
    EXPECT_EQ(box.GetLinearDamping(), 0.5f);
    // The flag must drop once the value is used, otherwise each later write-back would force the
    // same velocity again.
    EXPECT_FALSE(body->GetInterpolationRecord().hasPendingLinearVelocity);
}

TEST_F(Physics2DManagerTest, InterpolationWritesBetweenThePosesAndExtrapolationAhead)
{
    GameObject* interpolated = NewGameObject("interpolated", Vector3f(0.0f, 10.0f, 2.0f));
    GameObject* extrapolated = NewGameObject("extrapolated", Vector3f(5.0f, 10.0f, 0.0f));
    PhysicsBody2D* between = AddBody(*interpolated, b2_dynamicBody, true, kBody2DInterpolate);
    PhysicsBody2D* ahead = AddBody(*extrapolated, b2_dynamicBody, true, kBody2DExtrapolate);
    Step(3);
    // This is a reference into the body, not a copy. It stays valid for the checks below because
    // no further fixed step runs.
    const Body2DInterpolationRecord& record = between->GetInterpolationRecord();
    ASSERT_TRUE(record.hasPrevious);
    ASSERT_LT(record.current.position.y, record.previous.position.y);
    const Vector3f aheadCurrent = ahead->GetInterpolationRecord().current.position;

    // Frame and fixed clocks both at 0: ratio 0 and elapsed 0.
    time->ResetTime(true);
    GetModuleHooks().Call(kHookPhysics2DInterpolate);
    // At ratio 0 the interpolated body shows its previous pose, one step behind the simulation,
    // while the extrapolated one shows its current pose.
    EXPECT_FLOAT_EQ(interpolated->GetTransformComponent()->GetPosition().y, record.previous.position.y);
    EXPECT_FLOAT_EQ(interpolated->GetTransformComponent()->GetPosition().z, 2.0f);
    EXPECT_EQ(extrapolated->GetTransformComponent()->GetPosition(), aheadCurrent);

    // The frame clock one fixed step ahead: ratio 1.
    time->Update();
    time->Update();
    // The checks below assume a ratio of 1, so the test stops here if the two updates did not
    // bring the frame clock to 0.02.
    ASSERT_NEAR(time->GetCurTime(), 0.02, 1e-6);
    GetModuleHooks().Call(kHookPhysics2DInterpolate);
    EXPECT_FLOAT_EQ(interpolated->GetTransformComponent()->GetPosition().y, record.current.position.y);
    const float velocityY = ahead->GetBody()->GetLinearVelocity().y;
    // Extrapolation adds elapsed time times velocity. After three steps at 9.81 the speed is about
    // -0.59, so the transform sits some 0.012 below the current pose.
    EXPECT_NEAR(extrapolated->GetTransformComponent()->GetPosition().y, aheadCurrent.y + 0.02f * velocityY,
                1e-5f);
    // Writing interpolated poses must not leave the transform messages switched off, or later
    // moves by other code would go unnoticed.
    EXPECT_TRUE(Manager().GetTransformMessagesEnabled());
}
} // namespace

// Two runs of the same scene in one process end in the same poses, bit for bit.
class Physics2DRepeatTest : public Physics2DTest
{
protected:
    std::vector<float> Run()
    {
        std::vector<float> poses;
        GameObject* ground = NewGameObject("ground", Vector3f(0.0f, -1.0f, 0.0f));
        AddBody(*ground, b2_staticBody);
        std::vector<PhysicsBody2D*> bodies;
        for (int32_t i = 0; i < 8; ++i)
        {
            // The angle goes into sin and cos unhalved, so box i is turned by 0.2 * i rad. With
            // the sideways shift of 0.3 per box, the falling boxes strike each other off centre,
            // which makes the result sensitive to the order of contacts.
            const float angle = 0.1f * static_cast<float>(i);
            GameObject* box =
                NewGameObject("box", Vector3f(0.3f * static_cast<float>(i), 1.0f + 1.1f * i, 0.0f),
                              Quaternionf(0.0f, 0.0f, std::sin(angle), std::cos(angle)));
            bodies.push_back(AddBody(*box));
        }
        Step(120);
        for (PhysicsBody2D* body : bodies)
        {
            const Vector3f position = body->GetGameObject()->GetTransformComponent()->GetPosition();
            poses.push_back(position.x);
            poses.push_back(position.y);
            // The angle is read from the body because it counts full turns, which a rotation
            // quaternion would lose.
            poses.push_back(body->GetBody()->GetAngle());
        }
        return poses;
    }
};

TEST_F(Physics2DRepeatTest, TwoRunsGiveBitIdenticalPoses)
{
    const std::vector<float> first = Run();
    // The fixture is taken down and set up by hand so that the second run gets a new world. The
    // framework's own TearDown then matches this second SetUp. Only plain floats outlive the first
    // run.
    TearDown();
    SetUp();
    const std::vector<float> second = Run();
    ASSERT_EQ(first.size(), second.size());
    // Comparing bits is stricter than comparing floats: 0 and -0 count as different, and equal NaN
    // patterns count as the same.
    for (size_t i = 0; i < first.size(); ++i)
        EXPECT_EQ(std::bit_cast<uint32_t>(first[i]), std::bit_cast<uint32_t>(second[i])) << i;
}
