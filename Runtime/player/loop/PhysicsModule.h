#pragma once
#include <cstddef>
#include <cstdint>

class Matrix4x4f;
class Mesh;

// A collision mesh the physics engine made, convex or of triangles; the engine only keeps and releases it.
class PhysicsCollisionMesh;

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
};
