// The two interfaces the rest of the engine reaches physics through: the ray-cast interface's hit owner,
// all-hits list and batch intersection; the physics module's body state and collider calls.
#include "Runtime/objects/modules/EngineModuleCallbacks.h"
#include "Runtime/physics/module/PhysXRaycast.h"
#include "Runtime/physics/module/PhysicsModule.h"
#include "Runtime/physics/tests/ColliderFixture.h"
#include "Runtime/player/loop/ModuleInterfaces.h"
#include "Runtime/testsupport/ReportCapture.h"

#include <limits>

namespace
{
constexpr float kEndlessCast = std::numeric_limits<float>::infinity();
constexpr uint32_t kEveryLayer = 0xFFFFFFFFu;

RaycastSegment SegmentAlongZ(float x, float fromZ, float toZ)
{
    RaycastSegment segment;
    segment.start = Vector3f(x, 0.0f, fromZ);
    segment.end = Vector3f(x, 0.0f, toZ);
    return segment;
}

class PhysicsInterfaceTest : public ColliderTest
{
protected:
    IRaycast& Raycasts() { return *GetRaycastInterface(); }
};
} // namespace

TEST_F(PhysicsInterfaceTest, AHitUnderAParentsBodyBelongsToTheParent)
{
    GameObject& parent = NewObject(Vector3f(0.0f, 0.0f, 5.0f));
    AddBody(parent, [](Rigidbody& body) { body.SetIsKinematic(true); });
    GameObject& child = NewObject(Vector3f(0.0f, 0.0f, 0.0f), Vector3f(1.0f, 1.0f, 1.0f), &parent);
    auto& childBox = AddCollider<BoxCollider>(child);
    auto& alone = AddCollider<BoxCollider>(NewObject(Vector3f(0.0f, 3.0f, 5.0f)));

    RaycastHit hit;
    ASSERT_TRUE(
        Raycasts().Raycast(Ray(Vector3f(), Vector3f(0.0f, 0.0f, 1.0f)), kEndlessCast, kEveryLayer, 0, hit));
    EXPECT_EQ(hit.collider, &childBox);
    EXPECT_EQ(Raycasts().GetHitCollider(hit), &parent);
    hit.collider = &alone;
    EXPECT_EQ(Raycasts().GetHitCollider(hit), alone.GetGameObject());
    hit.collider = nullptr;
    EXPECT_EQ(Raycasts().GetHitCollider(hit), nullptr);
}

TEST_F(PhysicsInterfaceTest, RaycastAllAppendsEveryHitAndAMissLeavesTheListAsItWas)
{
    AddCollider<BoxCollider>(NewObject(Vector3f(0.0f, 0.0f, 4.0f)));
    AddCollider<SphereCollider>(NewObject(Vector3f(0.0f, 0.0f, 8.0f)));
    dynamic_array<RaycastHit> hits(kMemDefault);
    RaycastHit earlier;
    earlier.distance = 99.0f;
    hits.push_back(earlier);

    Raycasts().RaycastAll(Ray(Vector3f(), Vector3f(0.0f, 1.0f, 0.0f)), kEndlessCast, kEveryLayer, 0, hits);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits.capacity(), 1u);

    Raycasts().RaycastAll(Ray(Vector3f(), Vector3f(0.0f, 0.0f, 1.0f)), kEndlessCast, kEveryLayer, 0, hits);
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits.capacity(), 3u);
    EXPECT_EQ(hits[0].distance, 99.0f);
    EXPECT_NE(hits[1].collider, hits[2].collider);
}

TEST_F(PhysicsInterfaceTest, IntersectKeepsTheNearestHitPerSegmentAndSkipsTriggersAndTinySegments)
{
    GameObject& bodyObject = NewObject(Vector3f(0.0f, 0.0f, 8.0f));
    Rigidbody& body = AddBody(bodyObject, [](Rigidbody& b) { b.SetIsKinematic(true); });
    auto& onBody = AddCollider<BoxCollider>(bodyObject);
    auto& near = AddCollider<BoxCollider>(NewObject(Vector3f(0.0f, 0.0f, 4.0f)));
    AddCollider<BoxCollider>(NewObject(Vector3f(3.0f, 0.0f, 2.0f)),
                             [](BoxCollider& box) { box.SetIsTrigger(true); });
    auto& beyondTrigger = AddCollider<BoxCollider>(NewObject(Vector3f(3.0f, 0.0f, 6.0f)));

    const RaycastSegment segments[] = {
        SegmentAlongZ(0.0f, 0.0f, 10.0f),        // both boxes on x = 0: the nearer counts
        SegmentAlongZ(0.0f, 3.7f, 3.7f + 1e-7f), // inside the near box, too short
        SegmentAlongZ(3.0f, 0.0f, 10.0f),        // through the trigger to the box beyond
        SegmentAlongZ(0.0f, 6.0f, 10.0f),        // from between the boxes to the body's box
        SegmentAlongZ(-5.0f, 0.0f, 10.0f),       // past everything
    };
    RaycastIntersection results[5];
    const int32_t count = Raycasts().Intersect(segments, 5, results, kEveryLayer, false, 2);
    ASSERT_EQ(count, 3);
    EXPECT_EQ(results[0].segmentIndex, 0);
    EXPECT_EQ(results[0].colliderInstanceID, near.GetInstanceID());
    EXPECT_EQ(results[0].bodyInstanceID, near.GetInstanceID());
    EXPECT_NEAR(results[0].point.z, 3.5f, 1e-4f);
    EXPECT_NEAR(results[0].normal.z, -1.0f, 1e-4f);
    EXPECT_EQ(results[1].segmentIndex, 2);
    EXPECT_EQ(results[1].colliderInstanceID, beyondTrigger.GetInstanceID());
    EXPECT_EQ(results[2].segmentIndex, 3);
    EXPECT_EQ(results[2].colliderInstanceID, onBody.GetInstanceID());
    EXPECT_EQ(results[2].bodyInstanceID, body.GetInstanceID());

    EXPECT_EQ(Raycasts().Intersect(segments, 5, results, kEveryLayer, true, 2), 2)
        << "static only leaves out the body's box";
}

TEST_F(PhysicsInterfaceTest, IntersectWritesNothingWithoutAShapeAndTestsAtMost256)
{
    RaycastIntersection untouched;
    untouched.segmentIndex = 77;
    RaycastIntersection results[300];
    std::fill(std::begin(results), std::end(results), untouched);
    std::vector<RaycastSegment> segments;
    for (int index = 0; index < 300; ++index)
        segments.push_back(SegmentAlongZ(2.0f * static_cast<float>(index), 0.0f, 10.0f));
    EXPECT_EQ(Raycasts().Intersect(segments.data(), 300, results, kEveryLayer, false, 0), 0);
    EXPECT_EQ(results[0].segmentIndex, 77);

    for (int index = 0; index < 300; ++index)
        AddCollider<BoxCollider>(NewObject(Vector3f(2.0f * static_cast<float>(index), 0.0f, 5.0f)));
    EXPECT_EQ(Raycasts().Intersect(segments.data(), 300, results, kEveryLayer, false, 0),
              PhysXRaycast::kMaxIntersectShapes);
    EXPECT_EQ(results[PhysXRaycast::kMaxIntersectShapes].segmentIndex, 77);
}

TEST_F(PhysicsInterfaceTest, RigidbodyStateGoesThroughTheSettersAndABadRotationIsReported)
{
    PhysicsModule module;
    GameObject& object = NewObject();
    Rigidbody& body = AddBody(object);
    AddCollider<BoxCollider>(object);
    RigidbodyState state;
    state.position = Vector3f(1.0f, 2.0f, 3.0f);
    state.rotation = Quaternionf(0.0f, 0.0f, 0.0f, 2.0f);
    state.velocity = Vector3f(4.0f, 0.0f, 0.0f);
    state.angularVelocity = Vector3f(0.0f, 0.5f, 0.0f);
    ReportCapture reports;
    module.SetRigidbodyState(body, state);
    EXPECT_TRUE(reports.ExpectReports({"Rotation quaternions must be unit length."}));

    const RigidbodyState read = module.GetRigidbodyState(body);
    EXPECT_EQ(read.position, state.position);
    EXPECT_EQ(read.rotation, Quaternionf::Identity());
    EXPECT_EQ(read.velocity, state.velocity);
    EXPECT_EQ(read.angularVelocity, state.angularVelocity);
    EXPECT_EQ(module.GetRigidbodyVelocity(body), state.velocity);
    EXPECT_EQ(module.GetGravity(), manager->GetGravity());
}

TEST_F(PhysicsInterfaceTest, ColliderCallsReachTheColliderAndBakedMeshesAreRefused)
{
    PhysicsModule module;
    auto& capsule = AddCollider<CapsuleCollider>(NewObject());
    module.SetCapsuleColliderHeight(capsule, 2.0f);
    EXPECT_EQ(capsule.GetHeight(), 2.0f);
    auto* material = Produce<PhysicMaterial>();
    material->Reset();
    capsule.SetMaterial(material->GetInstanceID());
    EXPECT_EQ(module.GetColliderMaterial(capsule), material->GetInstanceID());

    const uint8_t baked[4] = {1, 2, 3, 4};
    EXPECT_EQ(module.CreateMeshFromBakedData(true, baked, sizeof(baked)), nullptr);
    EXPECT_EQ(module.CreateMeshFromBakedData(false, baked, sizeof(baked)), nullptr);
}

TEST_F(PhysicsInterfaceTest, TheModuleRegistersItsRowsAndCreationPublishesIt)
{
    EngineModuleCallbacks& modules = *GetEngineModuleCallbacks();
    const size_t before = modules.beforeModuleCreation.Count();
    const size_t created = modules.moduleCreation.Count();
    const size_t destroyed = modules.moduleDestruction.Count();
    RegisterPhysicsModule();
    EXPECT_EQ(modules.beforeModuleCreation.Count(), before + 1);
    EXPECT_EQ(modules.moduleCreation.Count(), created + 1);
    EXPECT_EQ(modules.moduleDestruction.Count(), destroyed + 1);

    ASSERT_EQ(GetPhysicsModule(), nullptr);
    CreatePhysicsModule();
    EXPECT_NE(dynamic_cast<PhysicsModule*>(GetPhysicsModule()), nullptr);
    DestroyPhysicsModule();
    EXPECT_EQ(GetPhysicsModule(), nullptr);

    // A module installed by someone else stays installed and is not freed.
    CreatePhysicsModule();
    PhysicsModule other;
    SetPhysicsModule(&other);
    DestroyPhysicsModule();
    EXPECT_EQ(GetPhysicsModule(), &other);
    SetPhysicsModule(nullptr);
}
