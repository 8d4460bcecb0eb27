#pragma once
#include "Runtime/foundation/math/AABB.h"

#include <cstddef>
#include <cstdint>

class Matrix4x4f;
class Mesh;

// A collision mesh the physics engine made, convex or of triangles; the engine only keeps and releases it.
class PhysicsCollisionMesh;
// A cloth the physics module simulates over a skinned mesh renderer's deformed vertices.
class PhysicsCloth;

// The physics module's calls for collision meshes (GetPhysicsModule answers the installed module, null
// without one).
class IPhysics
{
public:
    virtual ~IPhysics() = default;

    // A convex mesh (convex set) or a triangle mesh from the module's baked bytes; null when the module
    // refuses them.
    virtual PhysicsCollisionMesh* CreateMeshFromBakedData(bool convex, const void* bytes,
                                                          size_t byteCount) = 0;
    // A convex mesh (convex set: from the positions) or a triangle mesh (from the positions and the 16-bit
    // triangle lists) cooked from the mesh placed by the matrix.
    virtual PhysicsCollisionMesh* CreateMeshFromMesh(Mesh& mesh, bool convex, const Matrix4x4f& matrix,
                                                     uint32_t flags) = 0;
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
