#pragma once
#include "Platform/PhysX/PxScene.h"
#include "Platform/PhysX/PxShape.h"
#include "Runtime/objects/classes/ClassRecordInitializer.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/objects/managers/ManagerTable.h"
#include "Runtime/objects/transform/Transform.h"
#include "Runtime/physics/bodies/Rigidbody.h"
#include "Runtime/physics/colliders/BoxCollider.h"
#include "Runtime/physics/colliders/CapsuleCollider.h"
#include "Runtime/physics/colliders/Collider.h"
#include "Runtime/physics/colliders/SphereCollider.h"
#include "Runtime/physics/manager/PhysicsManager.h"
#include "Runtime/physics/manager/PhysicsStartup.h"
#include "Runtime/player/time/TimeManager.h"
#include "Runtime/rendering/renderer/Renderer.h"
#include "Runtime/rendering/scene/SceneRendererList.h"
#include "Runtime/testsupport/ObjectModelClasses.h"
#include "Runtime/testsupport/ObjectModelStartFixture.h"
#include "Runtime/testsupport/Produce.h"

// Test classes take IDs below the class count (the derivation matrix knows no others) that no engine class
// uses.

// A renderer whose local bounds are the box the test gives it.
class BoxBoundsRenderer : public Renderer
{
    OXLEN_CLASS_WITH_ID(BoxBoundsRenderer, Renderer, 313, false)

public:
    BoxBoundsRenderer(MemoryLabel label, ObjectCreationMode mode) : Renderer(kRendererMesh, label, mode) {}

    void Render(int32_t, const VertexInputMap&) override {}
    void UpdateLocalAABB() override { m_TransformInfo.localAABB = localBounds; }

    AABB localBounds;
};

// A component that wants the message bits a script would (1 "OnCollisionStay", 2 "OnCollisionEnter" or
// "OnCollisionExit", 0x200 "OnTriggerStay").
class MessageMaskComponent : public Component
{
    OXLEN_CLASS_WITH_ID(MessageMaskComponent, Component, 314, false)

public:
    using Component::Component;

    int32_t GetSupportedMessages() override { return mask; }

    int32_t mask = 0;
};

// A box collider of a class that takes no material.
class MateriallessBoxCollider : public BoxCollider
{
    OXLEN_CLASS_WITH_ID(MateriallessBoxCollider, BoxCollider, 315, false)

public:
    using BoxCollider::BoxCollider;

    bool SupportsMaterial() const override { return false; }
};

// The object model with the physics manager (its class start-up starts the kit), a manager in slot 9, the
// renderer and the collider classes, and the renderer scene.
class ColliderTest : public ObjectModelStartTest
{
protected:
    void SetUp() override
    {
        ObjectModelStartTest::SetUp();
        CreateSceneRendererList(nullptr);
        manager = Produce<PhysicsManager>();
        SetManagerInSlot(kPhysicsManagerSlot, manager);
    }
    void TearDown() override
    {
        SetManagerInSlot(kTimeManagerSlot, nullptr);
        ObjectModelStartTest::TearDown();
        SetManagerInSlot(kPhysicsManagerSlot, nullptr);
        DestroySceneRendererList(nullptr);
    }
    void RegisterClasses() override
    {
        RegisterObjectModelClasses();
        RegisterTimeManagerClass();
        RegisterPhysicMaterialClass();
        RegisterPhysicsManagerClass();
        RegisterRendererClass();
        RegisterClassOf<BoxBoundsRenderer>();
        RegisterClassOf<MessageMaskComponent>();
        RegisterRigidbodyClass();
        RegisterColliderClass();
        RegisterBoxColliderClass();
        RegisterSphereColliderClass();
        RegisterCapsuleColliderClass();
        RegisterClassOf<MateriallessBoxCollider>();
    }

public:
    // An active game object with a transform at the position and local scale, below the parent when one
    // is given.
    static GameObject& NewObject(const Vector3f& position = Vector3f(0.0f, 0.0f, 0.0f),
                                 const Vector3f& scale = Vector3f(1.0f, 1.0f, 1.0f),
                                 GameObject* parent = nullptr)
    {
        GameObject* gameObject = Produce<GameObject>();
        gameObject->Reset();
        Transform* transform = Produce<Transform>();
        transform->Reset();
        gameObject->AddComponentInternal(transform);
        if (parent != nullptr)
        {
            parent->GetTransformComponent()->AppendChildInternal(transform);
            transform->SetParentInternal(parent->GetTransformComponent());
        }
        transform->SetLocalPosition(position);
        transform->SetLocalScale(scale);
        gameObject->Activate();
        return *gameObject;
    }

    // A collider of the class, reset, its fields set by the caller before it joins the game object.
    template <typename T, typename Setup> static T& AddCollider(GameObject& gameObject, Setup setup)
    {
        T* collider = Produce<T>();
        collider->Reset();
        setup(*collider);
        gameObject.AddComponentInternal(collider);
        return *collider;
    }
    template <typename T> static T& AddCollider(GameObject& gameObject)
    {
        return AddCollider<T>(gameObject, [](T&) {});
    }

    // A body on the game object, reset, its fields set by the caller before it joins.
    template <typename Setup> static Rigidbody& AddBody(GameObject& gameObject, Setup setup)
    {
        auto* body = Produce<Rigidbody>();
        body->Reset();
        setup(*body);
        gameObject.AddComponentInternal(body);
        return *body;
    }
    static Rigidbody& AddBody(GameObject& gameObject)
    {
        return AddBody(gameObject, [](Rigidbody&) {});
    }

    // A time manager in slot 7 with the default fixed step.
    static TimeManager& StartTime()
    {
        auto* time = Produce<TimeManager>();
        time->Reset();
        SetManagerInSlot(kTimeManagerSlot, time);
        return *time;
    }

    static physx::PxU32 StaticActorCount()
    {
        return GetPhysXScene()->getNbActors(physx::PxActorTypeSelectionFlag::eRIGID_STATIC);
    }

    PhysicsManager* manager = nullptr;
};
