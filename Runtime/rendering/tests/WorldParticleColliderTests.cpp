#include "Runtime/foundation/utility/ServiceSlot.h"
#include "Runtime/player/loop/ModuleInterfaces.h"
#include "Runtime/player/loop/RaycastInterface.h"
#include "Runtime/rendering/tests/ParticleRenderingFixture.h"
#include "Runtime/testsupport/serialization/GuidedRead.h"
#include "Runtime/testsupport/serialization/StreamBytes.h"
#include "Runtime/testsupport/serialization/TreeDescription.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using ::testing::ElementsAre;

namespace
{
// The physics world of a test: the ground plane y = 0, a collider on the ground object's layer; every ray
// is kept.
class GroundRaycast : public IRaycast
{
public:
    bool Raycast(const Ray& ray, float distance, uint32_t layerMask, int32_t, RaycastHit& hit) override
    {
        // Recorded before any rejection, so a ray that the mask filters out still counts in the
        // tests' ray totals.
        rays.push_back(ray);
        distances.push_back(distance);
        // Only a ray heading down from on or above the plane can hit. Rejecting a zero or upward y
        // here also keeps the division below from dividing by zero or giving a negative distance.
        if ((layerMask & (1u << ground->GetGameObject()->GetLayer())) == 0 || !(ray.direction.y < 0.0f) ||
            ray.origin.y < 0.0f)
            return false;
        // This is a distance only for a direction of unit length: from y = 1 straight down it is 1
        // / 1 = 1, within a reach of 1.1.
        const float along = ray.origin.y / -ray.direction.y;
        if (along > distance)
            return false;
        hit.point = ray.origin + ray.direction * along;
        // Removes the rounding left by the multiplication, so the hit lies exactly on the plane.
        hit.point.y = 0.0f;
        hit.normal = Vector3f(0.0f, 1.0f, 0.0f);
        hit.distance = along;
        hit.collider = ground;
        return true;
    }
    GameObject* GetHitCollider(const RaycastHit& hit) override { return hit.collider->GetGameObject(); }
    // Not used by these tests.
    int32_t Intersect(const RaycastSegment*, int32_t, RaycastIntersection*, uint32_t, bool, int32_t) override
    {
        return 0;
    }
    void RaycastAll(const Ray&, float, uint32_t, int32_t, dynamic_array<RaycastHit>&) override {}

    Component* ground = nullptr;
    // Filled together with distances, so one index names the same cast in both.
    std::vector<Ray> rays;
    std::vector<float> distances;
};

void ExpectColliderNear(const Vector3f& actual, const Vector3f& expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
    EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

class WorldParticleColliderTest : public ParticleRenderingTest
{
protected:
    void SetUp() override
    {
        ParticleRenderingTest::SetUp();
        // The log is reached through the class and not through the fixture, so entries of an
        // earlier test could otherwise show up in this one.
        CollisionListener::Log().clear();
        GameObject& groundObject = CameraWorld::NewGameObject(Vector3f());
        groundObject.SetName("ground");
        groundObject.SetLayer(4);
        raycast.ground = Add<CollisionListener>(groundObject);
        groundObject.Activate();
    }

    // A system with a collider; its game object is named "system".
    ParticleSystemParts NewCollidingSystem(bool worldSpace = true, const Vector3f& position = Vector3f())
    {
        ParticleSystemParts system = NewSystem(worldSpace, position);
        system.gameObject->SetName("system");
        collider = Add<WorldParticleCollider>(*system.gameObject);
        // The system needs its own listener for its side of a collision to appear in the log; the
        // ground got one in SetUp.
        Add<CollisionListener>(*system.gameObject);
        return system;
    }

    // A fixture member, so it outlives the ScopedService that each test body holds on it.
    GroundRaycast raycast;
    // Null until NewCollidingSystem runs, and then the collider of the latest system made.
    WorldParticleCollider* collider = nullptr;
};

TEST_F(WorldParticleColliderTest, AFallingParticleBouncesOffTheGroundOnlyWhileThereIsAPhysicsWorld)
{
    ParticleSystemParts system = NewCollidingSystem();
    Particle& particle = system.Add(Vector3f(0.0f, 0.0f, 0.0f), 0.2f, Vector3f(0.0f, -10.0f, 0.0f));

    // No physics module: the collider changes nothing.
    system.emitter->StepEmitter(0.1f);
    ExpectColliderNear(particle.velocity, Vector3f(0.0f, -10.0f, 0.0f));

    ScopedService<IRaycast> installed(&raycast);
    // A mask without the ground's layer: no bounce.
    collider->GetSettings().collidesWith.m_Bits = ~(1u << 4);
    system.emitter->StepEmitter(0.1f);
    ExpectColliderNear(particle.velocity, Vector3f(0.0f, -10.0f, 0.0f));

    // The ray starts where the particle was before the step, points along it and reaches half its size
    // further.
    collider->GetSettings().collidesWith.m_Bits = 1u << 4;
    system.emitter->StepEmitter(0.1f);
    // The masked step cast the first ray and this step the second; the step without physics cast
    // none.
    ASSERT_EQ(raycast.rays.size(), 2u);
    // The origin is the position minus velocity times the step: 0 + 10 * 0.1 = 1. It also shows
    // that the two earlier steps left the position at 0.
    ExpectColliderNear(raycast.rays[1].origin, Vector3f(0.0f, 1.0f, 0.0f));
    ExpectColliderNear(raycast.rays[1].direction, Vector3f(0.0f, -1.0f, 0.0f));
    // The path of 1.0 plus half the size of 0.2 gives 1.1.
    EXPECT_NEAR(raycast.distances[1], 1.1f, 1e-5f);
    // The fall of 10 is reversed and scaled by the bounce factor of 0.5.
    ExpectColliderNear(particle.velocity, Vector3f(0.0f, 5.0f, 0.0f));
    // The particle is put 0.51 of its size off the surface, slightly more than its radius, which
    // leaves it just clear of the plane.
    ExpectColliderNear(particle.position, Vector3f(0.0f, 0.51f * 0.2f, 0.0f));
    // The bounds have to follow the corrected position, not the one before the bounce.
    EXPECT_NEAR(system.emitter->GetFrameInfo().bounds.m_Max.y, 0.102f, 1e-5f);
    EXPECT_TRUE(CollisionListener::Log().empty()) << "no messages unless asked for";

    // A resting particle casts no ray.
    particle.velocity = Vector3f();
    system.emitter->StepEmitter(0.1f);
    EXPECT_EQ(raycast.rays.size(), 2u);
}

TEST_F(WorldParticleColliderTest, SlowOrExhaustedParticlesAreRemovedAndTheOneMovedInIsTestedToo)
{
    ScopedService<IRaycast> installed(&raycast);
    ParticleSystemParts system = NewCollidingSystem();
    WorldParticleColliderSettings& settings = collider->GetSettings();
    // With the bounce factor of 0.5, the first two rows straddle the kill speed of 2. The last two
    // switch that limit off and straddle the particle's remaining energy with the loss per
    // collision.
    const struct
    {
        float fallSpeed;
        float minKillVelocity;
        float energyLoss;
        bool kept;
    } cases[] = {
        {3.8f, 2.0f, 0.0f, false}, // bounced at 1.9
        {4.2f, 2.0f, 0.0f, true},  // bounced at 2.1
        {4.2f, 0.0f, 10.5f, false},
        {4.2f, 0.0f, 9.5f, true},
    };
    for (const auto& c : cases)
    {
        settings.minKillVelocity = c.minKillVelocity;
        settings.collisionEnergyLoss = c.energyLoss;
        // A particle kept by the previous row would otherwise be counted in this one.
        system.Particles().clear();
        system.Add(Vector3f(), 0.2f, Vector3f(0.0f, -c.fallSpeed, 0.0f));
        // Called directly, so nothing but the collision pass can remove a particle.
        collider->CollideParticles(system.Particles(), system.emitter->GetFrameInfo(), 0.1f);
        EXPECT_EQ(system.Particles().size(), c.kept ? 1u : 0u) << c.fallSpeed << " " << c.energyLoss;
    }

    // Two dying particles around a resting one: the last moves into the first's slot and dies there too.
    settings.minKillVelocity = 2.0f;
    settings.collisionEnergyLoss = 0.0f;
    system.Particles().clear();
    system.Add(Vector3f(), 0.2f, Vector3f(0.0f, -1.0f, 0.0f));
    // Without velocity it casts no ray, so the kill speed is not applied to it although its speed
    // is below 2. Its size of 0.4 identifies it as the survivor.
    system.Add(Vector3f(5.0f, 3.0f, 0.0f), 0.4f);
    system.Add(Vector3f(), 0.2f, Vector3f(0.0f, -1.0f, 0.0f));
    collider->CollideParticles(system.Particles(), system.emitter->GetFrameInfo(), 0.1f);
    // Both falling particles bounce at 0.5 and die. A loop that moved on after a removal would
    // skip the one moved into slot 0 and leave two.
    ASSERT_EQ(system.Particles().size(), 1u);
    EXPECT_EQ(system.Particles()[0].size, 0.4f);
}

TEST_F(WorldParticleColliderTest, ABounceTellsTheSystemFirstAndThenTheHitObject)
{
    ScopedService<IRaycast> installed(&raycast);
    ParticleSystemParts system = NewCollidingSystem();
    collider->GetSettings().sendCollisionMessage = true;
    system.Add(Vector3f(), 0.2f, Vector3f(0.0f, -10.0f, 0.0f));
    collider->CollideParticles(system.Particles(), system.emitter->GetFrameInfo(), 0.1f);
    EXPECT_THAT(CollisionListener::Log(), ElementsAre("system <- ground", "ground <- system"));
}

TEST_F(WorldParticleColliderTest, ALocalSpaceBounceIsComputedInTheWorldAndStoredInTheEmittersAxes)
{
    ScopedService<IRaycast> installed(&raycast);
    ParticleSystemParts system = NewCollidingSystem(false, Vector3f(0.0f, 5.0f, 0.0f));
    // A quarter turn about z (local x is world y), scaled, which the conversions leave out.
    Transform& transform = *system.gameObject->GetTransformComponent();
    // A quaternion holds the sine and cosine of half the angle, so pi / 4 here gives the turn of
    // 90 degrees.
    transform.SetRotation(Quaternionf(0.0f, 0.0f, std::sin(0.7853982f), std::cos(0.7853982f)));
    transform.SetLocalScale(Vector3f(2.0f, 2.0f, 2.0f));
    // At the world origin, falling at 10 units a second in the world.
    Particle& particle = system.Add(Vector3f(-5.0f, 0.0f, 0.0f), 0.2f, Vector3f(-10.0f, 0.0f, 0.0f));
    collider->CollideParticles(system.Particles(), system.emitter->GetFrameInfo(), 0.1f);
    ASSERT_EQ(raycast.rays.size(), 1u);
    ExpectColliderNear(raycast.rays[0].origin, Vector3f(0.0f, 1.0f, 0.0f));
    ExpectColliderNear(particle.velocity, Vector3f(5.0f, 0.0f, 0.0f));
    // The world height of 0.102 goes back to local x by subtracting the emitter's 5, giving
    // -4.898.
    ExpectColliderNear(particle.position, Vector3f(0.51f * 0.2f - 5.0f, 0.0f, 0.0f));
}

TEST_F(WorldParticleColliderTest, TheStoredFormAlignsTheMessageFlagAndReadsTheMaskAsALayerMask)
{
    auto* source = Produce<WorldParticleCollider>();
    source->Reset();
    EXPECT_EQ(source->GetSettings().collidesWith.m_Bits, 0xFFFFFFFFu);
    EXPECT_EQ(source->GetSettings().bounceFactor, 0.5f);
    TypeTree tree;
    BuildStoredTree(*source, tree);
    // The root's 29 bytes are 12 for the object pointer, four fields of 4 and 1 for the bool;
    // padding after the bool is not in that sum.
    EXPECT_THAT(DescribeTree(tree),
                ElementsAre("Base WorldParticleCollider 0x8000 29",
                            "  m_GameObject PPtr<GameObject> 0x10041 12", "    m_FileID int 0x10041 4",
                            "    m_PathID SInt64 0x10041 8", "  m_BounceFactor float 0x0 4",
                            "  m_CollisionEnergyLoss float 0x0 4", "  m_CollidesWith BitField v2 0x0 4",
                            "    m_Bits unsigned int 0x400001 4", "  m_SendCollisionMessage bool 0x4000 1",
                            "  m_MinKillVelocity float 0x0 4"));

    WorldParticleColliderSettings& s = source->GetSettings();
    // The factor and the mask differ from the defaults checked above, so a read that skipped
    // either would leave the copy's Reset value and fail.
    s.bounceFactor = 0.25f;
    s.collisionEnergyLoss = 1.5f;
    s.collidesWith.m_Bits = 0x30;
    s.sendCollisionMessage = true;
    s.minKillVelocity = 2.0f;
    const std::vector<uint8_t> bytes = WriteToBytes(*source);
    auto* copy = Produce<WorldParticleCollider>();
    copy->Reset();
    // Reading must consume exactly what was written; a disagreement about alignment after the bool
    // would shift the last field or change this count.
    EXPECT_EQ(ReadFromBytes<StreamReadTransfer>(*copy, bytes), bytes.size());
    EXPECT_EQ(copy->GetSettings().bounceFactor, 0.25f);
    EXPECT_EQ(copy->GetSettings().collisionEnergyLoss, 1.5f);
    EXPECT_EQ(copy->GetSettings().collidesWith.m_Bits, 0x30u);
    EXPECT_TRUE(copy->GetSettings().sendCollisionMessage);
    EXPECT_EQ(copy->GetSettings().minKillVelocity, 2.0f);
}
} // namespace
