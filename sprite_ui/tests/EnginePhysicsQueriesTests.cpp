// The kit's physics queries as the kit's image installs them: the engine's ray casts against the real
// colliders the kit adds, fits and copies.
#include "Runtime/foundation/utility/ServiceSlot.h"
#include "Runtime/meshes/mesh/Mesh.h"
#include "Runtime/objects/managers/ManagerTable.h"
#include "Runtime/physics/bodies/Rigidbody.h"
#include "Runtime/physics/colliders/BoxCollider.h"
#include "Runtime/physics/colliders/CapsuleCollider.h"
#include "Runtime/physics/colliders/Collider.h"
#include "Runtime/physics/colliders/MeshCollider.h"
#include "Runtime/physics/colliders/SphereCollider.h"
#include "Runtime/physics/manager/PhysicsManager.h"
#include "Runtime/physics/materials/PhysicMaterial.h"
#include "Runtime/rendering/renderer/Renderer.h"
#include "script_api/physics/PhysicsComponents.h"
#include "script_api/transforms/TransformHandle.h"
#include "sprite_ui/input/EnginePhysicsQueries.h"
#include "support/KitBehaviourFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <typeinfo>
#include <vector>

namespace
{
// The kit's script side with the physics manager and the collider, body and mesh classes.
class KitEnginePhysicsTest : public KitBehaviourTest
{
protected:
    KitEnginePhysicsTest() : KitBehaviourTest(nullptr) {}

    void RegisterFurtherClasses() override
    {
        // The base fixture's classes come first, the collider class precedes the box, sphere,
        // capsule and mesh colliders, and the mesh class precedes the mesh collider.
        KitBehaviourTest::RegisterFurtherClasses();
        RegisterPhysicMaterialClass();
        RegisterPhysicsManagerClass();
        RegisterRendererClass();
        RegisterRigidbodyClass();
        RegisterColliderClass();
        RegisterBoxColliderClass();
        RegisterSphereColliderClass();
        RegisterCapsuleColliderClass();
        RegisterMeshClass();
        RegisterMeshColliderClass();
    }

    void SetUp() override
    {
        // The order matters: the manager is produced after the base fixture has started and the
        // classes are registered, and the queries are fetched once the manager is in its slot.
        KitBehaviourTest::SetUp();
        SetManagerInSlot(kPhysicsManagerSlot, Produce<PhysicsManager>());
        physics = ServiceSlot<SpriteUI::KitPhysicsQueries>::Get();
    }

    void TearDown() override
    {
        // The base fixture is torn down while the physics manager is still in its slot; the slot
        // is cleared last.
        KitBehaviourTest::TearDown();
        SetManagerInSlot(kPhysicsManagerSlot, nullptr);
    }

    // A game object at the position with a box collider of the size, made as the controls make theirs.
    OxlenEngine::Component* BoxAt(const char* name, Vector3f position, OxlenEngine::Vector3 size)
    {
        auto* gameObject = HandleOf<OxlenEngine::GameObject>(NewGameObject(name, position));
        // The box goes through the queries, not through the script API, so that the adding and
        // sizing are tested along with the casts.
        OxlenEngine::Component* box = physics->AddBoxCollider(gameObject);
        physics->SetBoxSize(box, size);
        return box;
    }

    static OxlenEngine::Ray AlongZFrom(float x, float y)
    {
        OxlenEngine::Ray ray;
        // Rays start at z -10 and run toward positive z, so the distance of a hit is its z plus
        // 10.
        ray.m_Origin = {x, y, -10.0f};
        ray.m_Direction = {0.0f, 0.0f, 1.0f};
        return ray;
    }

    SpriteUI::KitPhysicsQueries* physics = nullptr;
};

TEST_F(KitEnginePhysicsTest, TheNearerOfTwoOverlappingBoxesIsHitAndTheCastAllFindsBoth)
{
    ASSERT_NE(physics, nullptr);
    // The exact class is compared, which makes sure that the casts below reach the engine's
    // queries and not some other implementation in the slot.
    EXPECT_EQ(typeid(*physics), typeid(SpriteUI::EnginePhysicsQueries));
    // The far box spans x -10 to 10 and the near one x -6 to 14, so a ray at x 2 crosses both,
    // while one at x -8 meets the far box alone. The far box is created first, so creation order
    // cannot stand in for distance.
    OxlenEngine::Component* far = BoxAt("Far", Vector3f(0.0f, 0.0f, 5.0f), {20.0f, 20.0f, 1.0f});
    OxlenEngine::Component* near = BoxAt("Near", Vector3f(4.0f, 0.0f, 0.0f), {20.0f, 20.0f, 1.0f});
    EXPECT_EQ(physics->KindOf(near), SpriteUI::ColliderKind::Box);

    SpriteUI::KitRaycastHit hit{};
    // A mask of -1 has every bit set and so lets each layer through.
    ASSERT_TRUE(physics->Raycast(AlongZFrom(2.0f, 0.0f), hit, 100.0f, -1));
    EXPECT_EQ(physics->HitCollider(hit), near);
    EXPECT_EQ(physics->HitTransform(hit), near->get_transform());
    // The near box is 1 deep around z 0, so its front face lies at -0.5, which is 9.5 from the
    // ray's start.
    EXPECT_NEAR(physics->HitDistance(hit), 9.5f, 1e-3f);
    EXPECT_NEAR(physics->HitPoint(hit).z, -0.5f, 1e-3f);

    std::vector<SpriteUI::KitRaycastHit> hits;
    // No order is assumed for the hits: the test counts them and searches the list for the far
    // box.
    physics->RaycastAll(AlongZFrom(2.0f, 0.0f), 100.0f, -1, hits);
    std::vector<OxlenEngine::Component*> colliders;
    for (const SpriteUI::KitRaycastHit& each : hits)
        colliders.push_back(physics->HitCollider(each));
    EXPECT_EQ(colliders.size(), 2u);
    EXPECT_NE(std::find(colliders.begin(), colliders.end(), far), colliders.end());

    // Off the near box's left edge only the far one is there; short of it, nothing.
    ASSERT_TRUE(physics->Raycast(AlongZFrom(-8.0f, 0.0f), hit, 100.0f, -1));
    EXPECT_EQ(physics->HitCollider(hit), far);
    // The far box's front face is at z 4.5, 14.5 from the start, so a cast limited to 5 ends
    // before it.
    EXPECT_FALSE(physics->Raycast(AlongZFrom(-8.0f, 0.0f), hit, 5.0f, -1));
}

TEST_F(KitEnginePhysicsTest, AZeroedBoxIsMissedAtOnceAndAMovedOneIsHitAtItsNewPlace)
{
    OxlenEngine::Component* box = BoxAt("Control", Vector3f(0.0f, 0.0f, 0.0f), {20.0f, 20.0f, 1.0f});
    SpriteUI::KitRaycastHit hit{};
    // The engine keeps a zeroed box as the smallest one: a touch beside its centre misses it.
    physics->SetBoxSize(box, {0.0f, 0.0f, 0.0f});
    // The cast follows the new size directly, with no frame or physics step between, so the change
    // has to reach the engine's shape at once.
    EXPECT_FALSE(physics->Raycast(AlongZFrom(1.0f, 1.0f), hit, 100.0f, -1)) << "a hidden control's box";
    // The size is restored first, so that the miss at the old place below is due to the move and
    // not to the zeroed box.
    physics->SetBoxSize(box, {20.0f, 20.0f, 1.0f});
    box->get_transform()->set_position({100.0f, 0.0f, 0.0f});
    EXPECT_FALSE(physics->Raycast(AlongZFrom(0.0f, 0.0f), hit, 100.0f, -1));
    // The box now spans x 90 to 110. Again no step is run, so the query must take account of the
    // new transform by itself.
    ASSERT_TRUE(physics->Raycast(AlongZFrom(100.0f, 0.0f), hit, 100.0f, -1));
    EXPECT_EQ(physics->HitCollider(hit), box);
}

TEST_F(KitEnginePhysicsTest, AColliderCastSeesOnlyItsOwnColliderAndACopyHasTheModelsKind)
{
    OxlenEngine::Component* near = BoxAt("Near", Vector3f(0.0f, 0.0f, 0.0f), {20.0f, 20.0f, 1.0f});
    OxlenEngine::Component* far = BoxAt("Far", Vector3f(0.0f, 0.0f, 5.0f), {20.0f, 20.0f, 1.0f});
    SpriteUI::KitRaycastHit hit{};
    // The near box stands in the way of this ray, but a cast against one collider must pass it by
    // and report the far box.
    ASSERT_TRUE(physics->ColliderRaycast(far, AlongZFrom(0.0f, 0.0f), hit, 100.0f));
    EXPECT_EQ(physics->HitCollider(hit), far);
    // At x 50 the ray is outside the box's -10 to 10, so asking a single collider can also fail.
    EXPECT_FALSE(physics->ColliderRaycast(near, AlongZFrom(50.0f, 0.0f), hit, 100.0f));

    auto* holder = HandleOf<OxlenEngine::GameObject>(NewGameObject("Knob", Vector3f(0.0f, 0.0f, 0.0f)));
    OxlenEngine::Component* sphere = holder->AddComponent<OxlenEngine::SphereCollider>();
    physics->SetRadius(sphere, 3.0f);
    physics->SetIsTrigger(sphere, true);
    EXPECT_EQ(physics->KindOf(sphere), SpriteUI::ColliderKind::Sphere);
    EXPECT_EQ(physics->GetRadius(sphere), 3.0f);
    EXPECT_TRUE(physics->GetIsTrigger(sphere));
    auto* copy = HandleOf<OxlenEngine::GameObject>(NewGameObject("Copy", Vector3f(0.0f, 0.0f, 0.0f)));
    // The copy gets its shape from the model's kind. Just the kind is checked here, not whether
    // the radius or the trigger flag came along.
    EXPECT_EQ(physics->KindOf(physics->AddColliderLike(copy, sphere)), SpriteUI::ColliderKind::Sphere);
    // Asking a sphere for a box size must give zero, so a caller that has not checked the kind
    // gets an empty box.
    EXPECT_EQ(physics->GetBoxSize(sphere).x, 0.0f) << "a box's size asked of a sphere";
}
} // namespace
