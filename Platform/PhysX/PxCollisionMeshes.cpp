/*
 * Builds the convex and triangle meshes from vertex and index lists they take over, computes their
 * bounds once, and destroys a mesh when its last reference is released.
 */
#include "Platform/PhysX/PxConvexMesh.h"
#include "Platform/PhysX/PxTriangleMesh.h"
#include "Platform/PhysX/internal/KitServices.h"
#include "Platform/PhysX/internal/TriangleMeshTree.h"

namespace physx
{
namespace
{
// Needs at least one vertex: the box starts as the first point and grows from there, so an empty
// list must not get here.
PxBounds3 BoundsOf(const std::vector<PxVec3>& vertices)
{
    PxBounds3 bounds(vertices.front(), vertices.front());
    for (const PxVec3& v : vertices)
    {
        bounds.minimum = bounds.minimum.minimum(v);
        bounds.maximum = bounds.maximum.maximum(v);
    }
    return bounds;
}
} // namespace

PxConvexMesh::PxConvexMesh(std::vector<PxVec3> vertices, std::vector<PxU32> triangles)
    : m_Vertices(std::move(vertices)), m_Triangles(std::move(triangles)), m_Bounds(BoundsOf(m_Vertices))
{
}

void PxConvexMesh::release()
{
    if (--m_References == 0)
        kit::Destroy(this);
}

// The bounds and the tree read the members, because the moved-from parameters no longer hold the
// data. The members must therefore be declared in this order.
PxTriangleMesh::PxTriangleMesh(std::vector<PxVec3> vertices, std::vector<PxU32> triangles,
                               std::vector<PxU32> remap)
    : m_Vertices(std::move(vertices)), m_Triangles(std::move(triangles)), m_Remap(std::move(remap)),
      m_Bounds(BoundsOf(m_Vertices)),
      m_Tree(std::make_unique<kit::TriangleMeshTree>(m_Vertices, m_Triangles, m_Bounds))
{
}

PxTriangleMesh::~PxTriangleMesh() = default;

void PxTriangleMesh::release()
{
    if (--m_References == 0)
        kit::Destroy(this);
}
} // namespace physx
