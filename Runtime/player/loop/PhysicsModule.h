#pragma once
#include "Runtime/foundation/containers/DynamicArray.h"
#include "Runtime/foundation/math/AABB.h"
#include "Runtime/foundation/math/Quaternion.h"
#include "Runtime/foundation/math/Vector3.h"

#include <cstddef>
#include <cstdint>

class Collider;
class Component;
class Matrix4x4f;
class Mesh;
class MeshCollider;
class Rigidbody;

// A collision mesh the physics engine made, convex or of triangles; the engine only keeps and releases it.
class PhysicsCollisionMesh;
// A cloth the physics module simulates over a skinned mesh renderer's deformed vertices.
class PhysicsCloth;

// A rigid body's state in world space, exchanged by IPhysics::SetRigidbodyState and GetRigidbodyState.
struct RigidbodyState
{
    Vector3f position;
    Quaternionf rotation;
    Vector3f velocity;
    Vector3f angularVelocity;
};

// The physics module's calls for rigid-body state, a few collider accessors and collision meshes
// (GetPhysicsModule answers the installed module, null without one).
class IPhysics
{
public:
    virtual ~IPhysics() = default;

    // Position, rotation (reported when not of unit length), velocity and angular velocity, in this order.
    virtual void SetRigidbodyState(Rigidbody& body, const RigidbodyState& state) = 0;
    virtual RigidbodyState GetRigidbodyState(const Rigidbody& body) = 0;
    // The body's linear velocity in world space.
    virtual Vector3f GetRigidbodyVelocity(const Rigidbody& body) = 0;
    // The physics settings' gravity.
    virtual Vector3f GetGravity() = 0;
    // The capsule collider's height; a component of another class is left alone (the callers below physics
    // hold components only).
    virtual void SetCapsuleColliderHeight(Component& capsule, float height) = 0;
    // The instance id the collider's material reference holds.
    virtual int32_t GetColliderMaterial(const Collider& collider) = 0;
    // The instance id the mesh collider's mesh reference holds.
    virtual int32_t GetMeshColliderSharedMesh(const MeshCollider& collider) = 0;
    // The mesh cooked for the target platform into bytes; the bytes are emptied when cooking fails.
    virtual void CookMeshToBuffer(Mesh& mesh, bool convex, int32_t targetPlatform,
                                  dynamic_array<uint8_t>& bytes) = 0;
    // Frees a block of cooked data the module handed out; null is ignored.
    virtual void FreeCookedData(void* data) = 0;

    // A convex mesh (convex set) or a triangle mesh from the module's cooked bytes; null for bytes that are
    // not a cooked mesh of that kind.
    virtual PhysicsCollisionMesh* CreateMeshFromBakedData(bool convex, const void* bytes,
                                                          size_t byteCount) = 0;
    // A convex mesh (convex set: the hull of the positions) or a triangle mesh (the positions and the 16-bit
    // triangle lists) cooked from the mesh; flags other than 0 move the vertices by the matrix, and bit 4
    // (a mirroring matrix) turns the triangles around. Null when the mesh cannot be cooked (reported).
    virtual PhysicsCollisionMesh* CreateMeshFromMesh(Mesh& mesh, bool convex, const Matrix4x4f& matrix,
                                                     uint32_t flags) = 0;
    // Gives up the creator's reference; shapes that still use the mesh keep it alive.
    virtual void ReleaseTriangleMesh(PhysicsCollisionMesh* mesh) = 0;
    virtual void ReleaseConvexMesh(PhysicsCollisionMesh* mesh) = 0;

    // Gives the cloth its skinned source vertices (normals and tangents null when absent); with newMesh it
    // also resets the cloth to them.
    virtual void SetClothSkinnedVertices(PhysicsCloth& cloth, const void* vertices, const void* normals,
                                         const void* tangents, int32_t stride, int32_t vertexCount,
                                         bool newMesh) = 0;
    // The simulated cloth's world bounds.
    virtual AABB GetClothWorldBounds(const PhysicsCloth& cloth) = 0;
};
