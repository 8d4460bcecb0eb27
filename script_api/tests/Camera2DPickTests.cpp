// The camera's 2D pick through the real 2D manager: a ray along the view from in front of flat colliders at
// several depths picks the nearest one holding the ray's x and y, as its body's game object when it has one.
#include "Runtime/objects/classes/ClassRecordInitializer.h"
#include "Runtime/physics2d/bodies/PhysicsBody2D.h"
#include "Runtime/physics2d/manager/Physics2DManager.h"
#include "Runtime/physics2d/manager/Physics2DWorld.h"
#include "Runtime/physics2d/settings/Physics2DSettings.h"
#include "Runtime/physics2d/tests/TestBoxCollider2D.h"
#include "support/CameraScriptFixture.h"

#include <box2d/b2_world.h>
#include <gtest/gtest.h>

namespace
{
namespace api = OxlenEngine;

class Camera2DPickTest : public CameraScriptTest
{
protected:
    void SetUp() override
    {
        CameraScriptTest::SetUp();
        settings = Produce<Physics2DSettings>();
        settings->Reset();
        SetManagerInSlot(kPhysics2DSettingsSlot, settings);
        settings->AwakeFromLoad(kAwakePlain);
    }
    void TearDown() override
    {
        SetManagerInSlot(kPhysics2DSettingsSlot, nullptr);
        CameraScriptTest::TearDown();
    }
    void RegisterFurtherClasses() override
    {
        CameraScriptTest::RegisterFurtherClasses();
        RegisterTestPhysics2DClasses();
    }

    GameObject* Flat(const char* name, float depth)
    {
        GameObject* gameObject = NewObject(name);
        gameObject->GetTransformComponent()->SetPosition(Vector3f(0.0f, 0.0f, depth));
        return gameObject;
    }
    static void AddCollider(GameObject& gameObject)
    {
        auto* collider = Produce<TestBoxCollider2D>();
        collider->Reset();
        gameObject.AddComponentInternal(collider);
    }

    Physics2DSettings* settings = nullptr;
};

TEST_F(Camera2DPickTest, TheNearestColliderAlongTheViewIsPicked)
{
    api::Camera* camera = HandleOf(NewCamera("Main"));
    GameObject* near = Flat("Near", 1.0f);
    AddCollider(*near);
    AddCollider(*Flat("Far", 4.0f));
    const api::Ray view{{0.1f, 0.1f, -10.0f}, {0.0f, 0.0f, 1.0f}};
    EXPECT_EQ(camera->RaycastTry2D(view, 50.0f, -1), HandleOf<api::GameObject>(near));

    // A collider on a child of a dynamic 2D body picks the body's game object.
    GameObject* cart = Flat("Cart", 0.5f);
    auto* body = Produce<PhysicsBody2D>();
    body->Reset();
    cart->AddComponentInternal(body);
    b2BodyDef definition;
    definition.type = b2_dynamicBody;
    body->SetBody(GetPhysics2DWorld()->GetBox2DWorld()->CreateBody(&definition));
    body->AwakeFromLoad(kAwakePlain);
    GameObject* wheel = Flat("Wheel", 0.5f);
    wheel->GetTransformComponent()->SetParent(cart->GetTransformComponent(), kWorldPositionStays);
    AddCollider(*wheel);
    EXPECT_EQ(camera->RaycastTry2D(view, 50.0f, -1), HandleOf<api::GameObject>(cart));
    EXPECT_EQ(camera->RaycastTry2D(view, 5.0f, -1), nullptr) << "short of every depth";

    DestroyPhysics2DModule();
    EXPECT_EQ(camera->RaycastTry2D(view, 50.0f, -1), nullptr) << "without a 2D manager";
}
} // namespace
