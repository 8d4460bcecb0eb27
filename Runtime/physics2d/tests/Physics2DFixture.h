#pragma once
#include "Runtime/foundation/utility/ServiceSlot.h"
#include "Runtime/objects/classes/ClassRecordInitializer.h"
#include "Runtime/objects/classes/FieldRenaming.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/objects/managers/ManagerTable.h"
#include "Runtime/objects/transform/Transform.h"
#include "Runtime/physics2d/bodies/PhysicsBody2D.h"
#include "Runtime/physics2d/manager/Physics2DManager.h"
#include "Runtime/physics2d/manager/Physics2DWorld.h"
#include "Runtime/physics2d/settings/Physics2DSettings.h"
#include "Runtime/player/loop/ModuleHooks.h"
#include "Runtime/player/time/TimeManager.h"
#include "Runtime/serialization/renaming/FieldRenameTable.h"
#include "Runtime/testsupport/ObjectModelClasses.h"
#include "Runtime/testsupport/ObjectModelStartFixture.h"
#include "Runtime/testsupport/Produce.h"

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>
#include <box2d/b2_world.h>
#include <cmath>
#include <gtest/gtest.h>

// The object model with the 2D module made before the classes start (as the engine's start runs its
// module list), the 2D settings in slot 16 (reset and awakened) and a time manager in slot 7 with a fixed
// step of 0.02. The test body class is the engine's 2D body, registered here only.
class Physics2DTest : public ObjectModelStartTest
{
protected:
    void SetUp() override
    {
        FieldRenameTable::Create();
        ServiceSlot<FieldRenamingFunction>::Install(&RegisterFieldRenaming);
        ObjectModelStartTest::SetUp();
        time = Produce<TimeManager>();
        time->Reset();
        time->SetFixedDeltaTime(0.02f);
        SetManagerInSlot(kTimeManagerSlot, time);
        settings = Produce<Physics2DSettings>();
        settings->Reset();
        SetManagerInSlot(kPhysics2DSettingsSlot, settings);
        settings->AwakeFromLoad(kAwakePlain);
    }
    void TearDown() override
    {
        SetManagerInSlot(kPhysics2DSettingsSlot, nullptr);
        SetManagerInSlot(kTimeManagerSlot, nullptr);
        ObjectModelStartTest::TearDown();
        ServiceSlot<FieldRenamingFunction>::Install(nullptr);
        FieldRenameTable::Destroy();
    }
    void RegisterClasses() override
    {
        static const bool moduleRegistered = (RegisterPhysics2DModule(), true);
        (void)moduleRegistered;
        RegisterObjectModelClasses();
        RegisterTimeManagerClass();
        RegisterClassOf<PhysicsBody2D>();
        RegisterPhysics2DSettingsClass();
        RegisterFixtureClasses();
    }
    // Further classes of a fixture.
    virtual void RegisterFixtureClasses() {}

    Physics2DManager& Manager() { return *GetPhysics2DModule(); }
    b2World& World() { return *GetPhysics2DWorld()->GetBox2DWorld(); }

    // An active game object with a transform at the position and rotation.
    GameObject* NewGameObject(const char* name, const Vector3f& position = Vector3f(0.0f, 0.0f, 0.0f),
                              const Quaternionf& rotation = Quaternionf::Identity())
    {
        GameObject* gameObject = Produce<GameObject>();
        gameObject->Reset();
        gameObject->SetName(name);
        Transform* transform = Produce<Transform>();
        transform->Reset();
        gameObject->AddComponentInternal(transform);
        gameObject->Activate();
        transform->SetPositionAndRotation(position, rotation);
        return gameObject;
    }

    // A 2D body on the game object: a Box2D body of the type at the transform's x, y and angle about Z,
    // with a unit box fixture of density 1 when asked, filed into the manager by its awakening.
    PhysicsBody2D* AddBody(GameObject& gameObject, b2BodyType type = b2_dynamicBody, bool withBox = true,
                           uint8_t interpolation = kBody2DInterpolateNone)
    {
        auto* component = Produce<PhysicsBody2D>();
        component->Reset();
        gameObject.AddComponentInternal(component);
        const Transform& transform = *gameObject.GetTransformComponent();
        b2BodyDef definition;
        definition.type = type;
        definition.position.Set(transform.GetPosition().x, transform.GetPosition().y);
        const Quaternionf rotation = transform.GetRotation();
        definition.angle = 2.0f * std::atan2(rotation.z, rotation.w);
        b2Body* body = World().CreateBody(&definition);
        if (withBox)
        {
            b2PolygonShape box;
            box.SetAsBox(0.5f, 0.5f);
            body->CreateFixture(&box, 1.0f);
        }
        component->SetBody(body);
        component->SetInterpolation(interpolation);
        component->AwakeFromLoad(kAwakePlain);
        return component;
    }

    void Step(int32_t count = 1)
    {
        for (int32_t i = 0; i < count; ++i)
            GetModuleHooks().Call(kHookPhysics2DFixedStep);
    }

    TimeManager* time = nullptr;
    Physics2DSettings* settings = nullptr;
};
