#pragma once
#include "Platform/PhysX/PxMath.h"

#include <memory>
#include <vector>

namespace physx::kit
{
class TriangleMeshTree;
}

// A cooked triangle mesh: its vertices, its triangles (degenerate ones taken out at cooking), for each
// triangle the index of the triangle it came from, and a tree of boxes over the triangles (built when the
// mesh is made) that ray casts walk; shared by the shapes that use it (each holds a reference; release gives
// up the creator's).
namespace physx
{
class PxTriangleMesh
{
public:
    void release();
    PxU32 getNbVertices() const { return static_cast<PxU32>(m_Vertices.size()); }
    const PxVec3* getVertices() const { return m_Vertices.data(); }
    PxU32 getNbTriangles() const { return static_cast<PxU32>(m_Triangles.size() / 3); }
    // Three vertex indices per triangle.
    const PxU32* getTriangles() const { return m_Triangles.data(); }
    // For each triangle, the index of the cooking input's triangle it came from.
    const PxU32* getTrianglesRemap() const { return m_Remap.data(); }
    PxBounds3 getLocalBounds() const { return m_Bounds; }
    PxU32 getReferenceCount() const { return m_References; }

    PxTriangleMesh(std::vector<PxVec3> vertices, std::vector<PxU32> triangles, std::vector<PxU32> remap);
    ~PxTriangleMesh();
    PxTriangleMesh(const PxTriangleMesh&) = delete;
    PxTriangleMesh& operator=(const PxTriangleMesh&) = delete;

    // The kit's side: a shape that uses the mesh holds a reference.
    void acquireReference() { ++m_References; }
    // The kit's side: the tree over the triangles in the mesh's frame.
    const kit::TriangleMeshTree& tree() const { return *m_Tree; }

private:
    std::vector<PxVec3> m_Vertices;
    std::vector<PxU32> m_Triangles;
    std::vector<PxU32> m_Remap;
    PxBounds3 m_Bounds;
    std::unique_ptr<kit::TriangleMeshTree> m_Tree;
    PxU32 m_References = 1;
};
} // namespace physx
