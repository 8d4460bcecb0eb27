#pragma once
#include <cstddef>

class Mesh;
class PhysicsCollisionMesh;

// The collision meshes the physics module made from a mesh, and whether the mesh's geometry changed while
// one of them existed. Without a physics module installed nothing is built or released.
class CollisionMeshData
{
public:
    // Forgets both meshes (without releasing them) and clears the flag.
    void Clear();
    // Releases each existing mesh through the physics module and forgets it.
    void Release();
    // Sets the flag when either mesh exists.
    void MarkDirty();
    // The cached mesh, else one built now from the mesh with the identity matrix and cached; null without a
    // physics module or when it builds none.
    PhysicsCollisionMesh* GetTriangleMesh(Mesh& mesh);
    PhysicsCollisionMesh* GetConvexMesh(Mesh& mesh);
    // A convex or triangle mesh made by the physics module from its baked bytes replaces the current one
    // (released); nothing happens without a physics module or for no bytes.
    void CreateFromBakedData(bool convex, const void* bytes, size_t byteCount);
    // Builds the missing meshes the mesh's usage flags ask for: 4 the triangle mesh, 2 the convex one.
    void Prebuild(Mesh& mesh, int usageFlags);

    bool IsDirty() const { return m_Dirty; }
    bool HasCollisionMesh() const { return m_TriangleMesh != nullptr || m_ConvexMesh != nullptr; }

private:
    PhysicsCollisionMesh* Build(Mesh& mesh, bool convex);

    PhysicsCollisionMesh* m_TriangleMesh = nullptr;
    PhysicsCollisionMesh* m_ConvexMesh = nullptr;
    bool m_Dirty = false;
};
