#pragma once
#include "Runtime/player/loop/PhysicsModule.h"

// The physics module the rest of the engine reaches through GetPhysicsModule: rigid-body state, gravity, a
// few collider accessors and the collision mesh calls, which cook meshes with the process's cooker and make
// kit meshes (CookMeshToBuffer cooks for the target platform given and sets the cooker's own back). No
// component makes cloth, so the cloth calls do nothing and a cloth has an empty box.
class PhysicsModule final : public IPhysics
{
public:
    void SetRigidbodyState(Rigidbody& body, const RigidbodyState& state) override;
    RigidbodyState GetRigidbodyState(const Rigidbody& body) override;
    Vector3f GetRigidbodyVelocity(const Rigidbody& body) override;
    Vector3f GetGravity() override;
    void SetCapsuleColliderHeight(Component& capsule, float height) override;
    int32_t GetColliderMaterial(const Collider& collider) override;
    int32_t GetMeshColliderSharedMesh(const MeshCollider& collider) override;
    void CookMeshToBuffer(Mesh& mesh, bool convex, int32_t targetPlatform,
                          dynamic_array<uint8_t>& bytes) override;
    void FreeCookedData(void* data) override;

    PhysicsCollisionMesh* CreateMeshFromBakedData(bool convex, const void* bytes, size_t byteCount) override;
    PhysicsCollisionMesh* CreateMeshFromMesh(Mesh& mesh, bool convex, const Matrix4x4f& matrix,
                                             uint32_t flags) override;
    void ReleaseTriangleMesh(PhysicsCollisionMesh* mesh) override;
    void ReleaseConvexMesh(PhysicsCollisionMesh* mesh) override;
    void SetClothSkinnedVertices(PhysicsCloth& cloth, const void* vertices, const void* normals,
                                 const void* tangents, int32_t stride, int32_t vertexCount,
                                 bool newMesh) override;
    AABB GetClothWorldBounds(const PhysicsCloth& cloth) override;
};

// The module's rows in the engine's module lists: no work before creation, its creation and destruction.
void RegisterPhysicsModule();
// The reverse: the module's functions leave the lists.
void UnregisterPhysicsModule();
// Allocates the module (label Physics) and publishes it (SetPhysicsModule) with the script collision objects
// (ServiceSlot<ScriptCollisionObjects>); Destroy frees it and empties each slot that still holds its own.
void CreatePhysicsModule();
void DestroyPhysicsModule();
