/*
 * Sets up a physics scene that script tests can drive by hand. SetUp installs a renderer list, an
 * awake script manager, a physics manager and a time manager on top of the base fixture. A test
 * then builds objects with NewObject and Add, reaches them from the script side with HandleOf, and
 * moves the simulation on with StepFixed. TearDown takes the pieces out in a set order around the
 * base's own.
 */
#pragma once
#include "Runtime/Mono/ScriptingWrappers.h"
#include "Runtime/meshes/mesh/Mesh.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/objects/managers/ManagerTable.h"
#include "Runtime/objects/transform/Transform.h"
#include "Runtime/physics/bodies/Rigidbody.h"
#include "Runtime/physics/colliders/BoxCollider.h"
#include "Runtime/physics/colliders/CapsuleCollider.h"
#include "Runtime/physics/colliders/CharacterController.h"
#include "Runtime/physics/colliders/Collider.h"
#include "Runtime/physics/colliders/MeshCollider.h"
#include "Runtime/physics/colliders/SphereCollider.h"
#include "Runtime/physics/manager/PhysicsManager.h"
#include "Runtime/physics/materials/PhysicMaterial.h"
#include "Runtime/player/loop/ModuleHooks.h"
#include "Runtime/player/time/TimeManager.h"
#include "Runtime/rendering/renderer/Renderer.h"
#include "Runtime/rendering/scene/SceneRendererList.h"
#include "Runtime/testsupport/Produce.h"
#include "Runtime/testsupport/script_api/ScriptBehaviourStart.h"
#include "support/EngineObjectFixture.h"

// The script API over the physics manager (its class start-up starts the kit) in slot 9, a time manager with
// the default fixed step, the collider, body and mesh classes and an awake script manager.
class PhysicsScriptTest : public EngineObjectTest
{
protected:
    void SetUp() override
    {
        EngineObjectTest::SetUp();
        CreateSceneRendererList(nullptr);
        MakeAwakeScriptManager({});
        SetManagerInSlot(kPhysicsManagerSlot, Produce<PhysicsManager>());
        auto* time = Produce<TimeManager>();
        // Reset gives the manager its default values, so it comes before the manager is put in its
        // slot.
        time->Reset();
        SetManagerInSlot(kTimeManagerSlot, time);
    }
    void TearDown() override
    {
        SetManagerInSlot(kTimeManagerSlot, nullptr);
        EngineObjectTest::TearDown();
        // Cleared after the base's TearDown and not before it, so the physics manager can still be
        // found in its slot while the base shuts down; the time manager's slot is emptied first.
        SetManagerInSlot(kPhysicsManagerSlot, nullptr);
        DestroySceneRendererList(nullptr);
    }
    void RegisterFurtherClasses() override
    {
        RegisterTimeManagerClass();
        RegisterPhysicMaterialClass();
        RegisterPhysicsManagerClass();
        RegisterRendererClass();
        RegisterRigidbodyClass();
        RegisterColliderClass();
        RegisterBoxColliderClass();
        RegisterSphereColliderClass();
        RegisterCapsuleColliderClass();
        RegisterCharacterControllerClass();
        RegisterMeshClass();
        RegisterMeshColliderClass();
    }

    // An active game object with a transform at the position, named.
    static GameObject& NewObject(const char* name, const Vector3f& position)
    {
        GameObject* gameObject = Produce<GameObject>();
        gameObject->Reset();
        gameObject->SetName(name);
        Transform* transform = Produce<Transform>();
        transform->Reset();
        gameObject->AddComponentInternal(transform);
        transform->SetLocalPosition(position);
        // Comes last, so the object already has its name, transform and position when it becomes
        // active. Components given to Add later join an object that is active.
        gameObject->Activate();
        return *gameObject;
    }
    template <typename T> static T& Add(GameObject& gameObject)
    {
        T* component = Produce<T>();
        component->Reset();
        gameObject.AddComponentInternal(component);
        return *component;
    }

    template <typename Handle> static Handle* HandleOf(::Object* object)
    {
        return static_cast<Handle*>(GetOrCreateScriptingWrapper(object));
    }

    static void StepFixed(int steps)
    {
        // Calls the physics hook directly, without the player loop, so nothing here advances the
        // time manager. A count of zero or less does nothing.
        for (int step = 0; step < steps; ++step)
            GetModuleHooks().Call(kHookPhysicsFixedStep);
    }
};
