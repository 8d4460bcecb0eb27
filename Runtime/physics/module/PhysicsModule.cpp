/*
 * Gives engine code access to rigid bodies, colliders and collision meshes without depending on
 * the physics classes. Most calls forward straight to a Rigidbody, a collider, the PhysicsManager
 * or the mesh cooking functions. The lifetime is driven by the engine's module lists:
 * RegisterPhysicsModule enters the creation and destruction functions, which later publish and
 * withdraw both the module and the script collision factory. CookMeshToBuffer is the one call that
 * temporarily alters shared state, the cooker's parameters.
 */
#include "Runtime/physics/module/PhysicsModule.h"
#include "Platform/PhysX/PxConvexMesh.h"
#include "Platform/PhysX/PxCooking.h"
#include "Platform/PhysX/PxTriangleMesh.h"
#include "Runtime/foundation/math/Matrix4x4.h"
#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/foundation/utility/ServiceSlot.h"
#include "Runtime/objects/classes/DynamicCast.h"
#include "Runtime/objects/modules/EngineModuleCallbacks.h"
#include "Runtime/physics/bodies/Rigidbody.h"
#include "Runtime/physics/colliders/CapsuleCollider.h"
#include "Runtime/physics/colliders/Collider.h"
#include "Runtime/physics/colliders/MeshCollider.h"
#include "Runtime/physics/cooking/CollisionMeshCooking.h"
#include "Runtime/physics/cooking/MemoryStream.h"
#include "Runtime/physics/manager/PhysicsManager.h"
#include "Runtime/physics/manager/PhysicsStartup.h"
#include "Runtime/physics/module/CollisionToScript.h"
#include "Runtime/player/loop/ModuleInterfaces.h"

namespace
{
// Fills the first place of the module's row, where there is nothing to do.
void NoPhysicsWorkBeforeModuleCreation() {}

// The module this library made; the slot may hold another (a test's) that is not ours to free.
PhysicsModule*& OwnPhysicsModule()
{
    static PhysicsModule* module = nullptr;
    return module;
}

// The script collision objects the module installs while it exists.
PhysicsScriptCollisions g_ScriptCollisions;
} // namespace

void PhysicsModule::SetRigidbodyState(Rigidbody& body, const RigidbodyState& state)
{
    // Position and rotation are set before the velocities; GetRigidbodyState reads the same four
    // values, so a saved state can be put back.
    body.SetPosition(state.position);
    body.SetRotation(state.rotation);
    body.SetVelocity(state.velocity);
    body.SetAngularVelocity(state.angularVelocity);
}

RigidbodyState PhysicsModule::GetRigidbodyState(const Rigidbody& body)
{
    RigidbodyState state;
    state.position = body.GetPosition();
    state.rotation = body.GetRotation();
    state.velocity = body.GetVelocity();
    state.angularVelocity = body.GetAngularVelocity();
    return state;
}

Vector3f PhysicsModule::GetRigidbodyVelocity(const Rigidbody& body)
{
    return body.GetVelocity();
}

Vector3f PhysicsModule::GetGravity()
{
    const PhysicsManager* manager = FindPhysicsManager();
    // Callers get a usable downward gravity even while no manager exists.
    return manager != nullptr ? manager->GetGravity() : Vector3f(0.0f, -9.81f, 0.0f);
}

void PhysicsModule::SetCapsuleColliderHeight(Component& capsule, float height)
{
    // A component of another class is silently left alone.
    if (auto* collider = DynamicCast<CapsuleCollider>(&capsule))
        collider->SetHeight(height);
}

int32_t PhysicsModule::GetColliderMaterial(const Collider& collider)
{
    return collider.GetMaterial();
}

int32_t PhysicsModule::GetMeshColliderSharedMesh(const MeshCollider& collider)
{
    return collider.GetSharedMesh();
}

void PhysicsModule::CookMeshToBuffer(Mesh& mesh, bool convex, int32_t targetPlatform,
                                     dynamic_array<uint8_t>& bytes)
{
    physx::PxCooking* cooking = GetPhysXCooking();
    if (cooking == nullptr)
    {
        // An empty buffer is how callers learn of failure, both here and when CookMesh fails;
        // earlier contents of bytes are dropped.
        bytes.resize(0);
        return;
    }
    // Must be a copy, not a reference to the cooker's own parameters, since setParams below
    // replaces those.
    const physx::PxCookingParams saved = cooking->getParams();
    physx::PxCookingParams forTarget = saved;
    forTarget.targetPlatform = static_cast<physx::PxPlatform::Enum>(targetPlatform);
    cooking->setParams(forTarget);
    MemoryStream stream(nullptr, 0);
    Matrix4x4f identity;
    // The identity matrix leaves the mesh in its own space, with no transform cooked into the
    // data.
    identity.SetIdentity();
    if (CookMesh(mesh, convex, identity, 0, stream))
        bytes.assign(stream.GetData(), stream.GetData() + stream.GetWrittenLength());
    else
        bytes.resize(0);
    // Both outcomes of CookMesh reach this line. An early return placed above it would leave the
    // process-wide cooker set to the other platform for later cooking.
    cooking->setParams(saved);
}

void PhysicsModule::FreeCookedData(void* data)
{
    // The data must have been allocated under kMemDefault, as it is freed with that label.
    if (data != nullptr)
        OXLEN_FREE(kMemDefault, data);
}

PhysicsCollisionMesh* PhysicsModule::CreateMeshFromBakedData(bool convex, const void* bytes, size_t byteCount)
{
    return CreatePhysXMeshFromCookedData(convex, bytes, byteCount);
}

PhysicsCollisionMesh* PhysicsModule::CreateMeshFromMesh(Mesh& mesh, bool convex, const Matrix4x4f& matrix,
                                                        uint32_t flags)
{
    return CreatePhysXMeshFromMesh(mesh, convex, matrix, flags);
}

void PhysicsModule::ReleaseTriangleMesh(PhysicsCollisionMesh* mesh)
{
    // The handle must come from a non-convex creation call; convex meshes go through
    // ReleaseConvexMesh, because each function converts to a different PhysX type. Null is
    // ignored.
    if (mesh != nullptr)
        ToTriangleMesh(mesh)->release();
}

void PhysicsModule::ReleaseConvexMesh(PhysicsCollisionMesh* mesh)
{
    if (mesh != nullptr)
        ToConvexMesh(mesh)->release();
}

void PhysicsModule::SetClothSkinnedVertices(PhysicsCloth&, const void*, const void*, const void*, int32_t,
                                            int32_t, bool)
{
}

AABB PhysicsModule::GetClothWorldBounds(const PhysicsCloth&)
{
    return AABB();
}

void RegisterPhysicsModule()
{
    RegisterEngineModule({&NoPhysicsWorkBeforeModuleCreation, &CreatePhysicsModule, &DestroyPhysicsModule});
}

void UnregisterPhysicsModule()
{
    // Names the same three functions as the registration; keep both lists alike.
    UnregisterEngineModule({&NoPhysicsWorkBeforeModuleCreation, &CreatePhysicsModule, &DestroyPhysicsModule});
}

void CreatePhysicsModule()
{
    // A repeated call keeps the existing module and merely publishes it again.
    if (OwnPhysicsModule() == nullptr)
        OwnPhysicsModule() = OXLEN_NEW(PhysicsModule, kMemPhysics);
    SetPhysicsModule(OwnPhysicsModule());
    ServiceSlot<ScriptCollisionObjects>::Install(&g_ScriptCollisions);
}

void DestroyPhysicsModule()
{
    // The factory is a static object, so it is only taken out of the slot, not freed.
    if (ServiceSlot<ScriptCollisionObjects>::Get() == &g_ScriptCollisions)
        ServiceSlot<ScriptCollisionObjects>::Install(nullptr);
    // The slot is emptied before the deletion below, so GetPhysicsModule does not return a freed
    // module.
    if (GetPhysicsModule() == OwnPhysicsModule())
        SetPhysicsModule(nullptr);
    OXLEN_DELETE(OwnPhysicsModule(), kMemPhysics);
    // A null pointer lets a later CreatePhysicsModule allocate afresh.
    OwnPhysicsModule() = nullptr;
}
