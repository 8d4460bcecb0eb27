#pragma once
#include "Platform/PhysX/PxMath.h"

#include <vector>

// A cooked convex hull: at most 256 vertices and the hull's faces as triangles, shared by the shapes that
// use it (each holds a reference; release gives up the creator's).
namespace physx
{
class PxConvexMesh
{
public:
    void release();
    PxU32 getNbVertices() const { return static_cast<PxU32>(m_Vertices.size()); }
    const PxVec3* getVertices() const { return m_Vertices.data(); }
    // Three vertex indices per hull triangle, wound outwards.
    PxU32 getNbTriangles() const { return static_cast<PxU32>(m_Triangles.size() / 3); }
    const PxU32* getTriangles() const { return m_Triangles.data(); }
    PxBounds3 getLocalBounds() const { return m_Bounds; }
    PxU32 getReferenceCount() const { return m_References; }

    PxConvexMesh(std::vector<PxVec3> vertices, std::vector<PxU32> triangles);

    // The kit's side: a shape that uses the mesh holds a reference.
    void acquireReference() { ++m_References; }

private:
    std::vector<PxVec3> m_Vertices;
    std::vector<PxU32> m_Triangles;
    PxBounds3 m_Bounds;
    PxU32 m_References = 1;
};
} // namespace physx
