#pragma once
#include "Runtime/objects/managers/ManagerTable.h"
#include "Runtime/physics/bodies/Rigidbody.h"
#include "Runtime/physics/colliders/BoxCollider.h"
#include "Runtime/physics/colliders/CapsuleCollider.h"
#include "Runtime/physics/colliders/Collider.h"
#include "Runtime/physics/colliders/MeshCollider.h"
#include "Runtime/physics/colliders/SphereCollider.h"
#include "Runtime/physics/manager/PhysicsManager.h"
#include "Runtime/physics/materials/PhysicMaterial.h"
#include "Runtime/physics/module/PhysicsModule.h"
#include "Runtime/testsupport/Produce.h"

// The engine's physics for the kit's and the game's tests: the classes of the physics manager, the rigid body
// and the box, sphere and capsule colliders registered with the object model's (a test that has the mesh
// class registers RegisterMeshColliderClass too), and for a test's length the physics manager in its slot and
// the physics module installed, through which mesh colliders cook their shapes. The controls' rays then meet
// the real colliders they make and fit.
inline void RegisterEnginePhysicsClasses()
{
    RegisterPhysicMaterialClass();
    RegisterPhysicsManagerClass();
    RegisterRigidbodyClass();
    RegisterColliderClass();
    RegisterBoxColliderClass();
    RegisterSphereColliderClass();
    RegisterCapsuleColliderClass();
}

struct EnginePhysics
{
    EnginePhysics() : manager(Produce<PhysicsManager>())
    {
        SetManagerInSlot(kPhysicsManagerSlot, manager);
        CreatePhysicsModule();
    }
    ~EnginePhysics()
    {
        DestroyPhysicsModule();
        SetManagerInSlot(kPhysicsManagerSlot, nullptr);
    }
    EnginePhysics(const EnginePhysics&) = delete;
    EnginePhysics& operator=(const EnginePhysics&) = delete;

    PhysicsManager* manager;
};
