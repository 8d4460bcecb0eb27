#pragma once
#include "Runtime/player/loop/PhysicsModule.h"

#include <cstddef>
#include <cstdint>

class Matrix4x4f;
class Mesh;
class MemoryStream;
namespace physx
{
class PxConvexMesh;
class PxTriangleMesh;
} // namespace physx

// Transform flags of a cook: 0 uses the vertices as stored; any other value moves them by the matrix, and
// bit 4 marks a mirroring matrix, which turns the triangles' winding around.
constexpr uint32_t kCookMirrors = 4;

// Extracts, optionally transforms and cooks the mesh with the process's cooker into the stream: a hull of at
// most 256 vertices (convex) or the 16-bit triangle lists. False when extraction fails (reported), without a
// cooker, or when cooking fails.
bool CookMesh(Mesh& mesh, bool convex, const Matrix4x4f& matrix, uint32_t transformFlags,
              MemoryStream& stream);
// The kit mesh cooked from the mesh; null on any failure.
PhysicsCollisionMesh* CreatePhysXMeshFromMesh(Mesh& mesh, bool convex, const Matrix4x4f& matrix,
                                              uint32_t transformFlags);
// The kit mesh made from cooked bytes (read through a stream over them); null for malformed bytes or
// without physics.
PhysicsCollisionMesh* CreatePhysXMeshFromCookedData(bool convex, const void* bytes, size_t byteCount);

// The engine keeps kit meshes as the opaque collision meshes of IPhysics.
inline PhysicsCollisionMesh* ToCollisionMesh(physx::PxConvexMesh* mesh)
{
    return reinterpret_cast<PhysicsCollisionMesh*>(mesh);
}
inline PhysicsCollisionMesh* ToCollisionMesh(physx::PxTriangleMesh* mesh)
{
    return reinterpret_cast<PhysicsCollisionMesh*>(mesh);
}
inline physx::PxConvexMesh* ToConvexMesh(PhysicsCollisionMesh* mesh)
{
    return reinterpret_cast<physx::PxConvexMesh*>(mesh);
}
inline physx::PxTriangleMesh* ToTriangleMesh(PhysicsCollisionMesh* mesh)
{
    return reinterpret_cast<physx::PxTriangleMesh*>(mesh);
}
