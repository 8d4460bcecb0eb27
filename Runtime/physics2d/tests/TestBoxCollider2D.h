#pragma once
#include "Runtime/foundation/containers/DynamicArray.h"
#include "Runtime/objects/classes/ClassRecordInitializer.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/objects/transform/Transform.h"
#include "Runtime/physics2d/bodies/PhysicsBody2D.h"
#include "Runtime/physics2d/colliders/Collider2D.h"
#include "Runtime/physics2d/manager/Physics2DManager.h"
#include "Runtime/physics2d/settings/Physics2DSettings.h"

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>
#include <cmath>
#include <vector>

// A collider of boxes (centre and half extents in the collider's space), solid or a trigger, built on the
// body the base chooses with the settings' velocity threshold as each fixture's restitution threshold.
class TestBoxCollider2D : public Collider2D
{
    OXLEN_CLASS_WITH_ID(TestBoxCollider2D, Collider2D, 61, false)

public:
    struct Box
    {
        Vector2f center;
        Vector2f halfExtents{0.5f, 0.5f};
    };

    TestBoxCollider2D(MemoryLabel label, ObjectCreationMode mode) : Collider2D(label, mode) {}

    std::vector<Box> boxes{Box{}};
    bool isTrigger = false;
    int32_t createCount = 0;

protected:
    void Create(void*) override
    {
        ++createCount;
        b2Body* body = nullptr;
        Matrix4x4f matrix;
        ComputeBodyRelativeMatrix(body, matrix, nullptr);
        if (body == nullptr)
            return;
        const Vector3f axisX = matrix.GetAxisX();
        const Vector3f axisY = matrix.GetAxisY();
        const float scaleX = std::sqrt(axisX.x * axisX.x + axisX.y * axisX.y);
        const float scaleY = std::sqrt(axisY.x * axisY.x + axisY.y * axisY.y);
        const float angle = std::atan2(axisX.y, axisX.x);
        dynamic_array<b2Fixture*> fixtures(kMemTempAlloc);
        for (const Box& box : boxes)
        {
            const Vector3f center = matrix.MultiplyPoint3(Vector3f(box.center.x, box.center.y, 0.0f));
            b2PolygonShape shape;
            shape.SetAsBox(box.halfExtents.x * scaleX, box.halfExtents.y * scaleY, b2Vec2(center.x, center.y),
                           angle);
            b2FixtureDef definition;
            definition.shape = &shape;
            definition.density = 1.0f;
            definition.isSensor = isTrigger;
            definition.restitutionThreshold = GetBox2DTunables().velocityThreshold;
            definition.userData.pointer = reinterpret_cast<uintptr_t>(static_cast<Collider2D*>(this));
            fixtures.push_back(body->CreateFixture(&definition));
        }
        Vector3f bodyScale(1.0f, 1.0f, 1.0f);
        if (auto* component = reinterpret_cast<PhysicsBody2D*>(body->GetUserData().pointer))
            bodyScale = component->GetGameObject()->GetTransformComponent()->GetLocalScale();
        StoreFixtures(fixtures, matrix, bodyScale);
    }
};

// The 2D classes of a test over the 2D world: the 2D module made once per process, as the engine's start
// makes it from its module list before the classes start, then the 2D settings, the 2D body, the collider
// base and the test box collider.
inline void RegisterTestPhysics2DClasses()
{
    static const bool moduleRegistered = (RegisterPhysics2DModule(), true);
    (void)moduleRegistered;
    RegisterPhysics2DSettingsClass();
    RegisterClassOf<PhysicsBody2D>();
    RegisterCollider2DClass();
    RegisterClassOf<TestBoxCollider2D>();
}
