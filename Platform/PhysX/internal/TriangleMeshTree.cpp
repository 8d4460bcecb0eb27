#include "Platform/PhysX/internal/TriangleMeshTree.h"
#include "Platform/PhysX/internal/BulletConversions.h"

#include <BulletCollision/CollisionShapes/btOptimizedBvh.h>
#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>

namespace physx::kit
{
namespace
{
// Bullet's quantized nodes keep a triangle index in 21 bits.
constexpr size_t kQuantizedTriangleLimit = size_t(1) << 21;
} // namespace

TriangleMeshTree::TriangleMeshTree(const std::vector<PxVec3>& vertices, const std::vector<PxU32>& triangles,
                                   const PxBounds3& bounds)
    : m_Tree(std::make_unique<btOptimizedBvh>())
{
    // The arrays are read only while the tree is built.
    btIndexedMesh part;
    part.m_numTriangles = static_cast<int>(triangles.size() / 3);
    part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(triangles.data());
    part.m_triangleIndexStride = 3 * sizeof(PxU32);
    part.m_numVertices = static_cast<int>(vertices.size());
    part.m_vertexBase = reinterpret_cast<const unsigned char*>(vertices.data());
    part.m_vertexStride = sizeof(PxVec3);
    part.m_indexType = PHY_INTEGER;
    part.m_vertexType = PHY_FLOAT;
    btTriangleIndexVertexArray array;
    array.addIndexedMesh(part, PHY_INTEGER);
    m_Tree->build(&array, triangles.size() / 3 < kQuantizedTriangleLimit, ToBullet(bounds.minimum),
                  ToBullet(bounds.maximum));
}

TriangleMeshTree::~TriangleMeshTree() = default;

void TriangleMeshTree::walkSegment(const PxVec3& from, const PxVec3& to,
                                   btNodeOverlapCallback& callback) const
{
    m_Tree->reportRayOverlappingNodex(&callback, ToBullet(from), ToBullet(to));
}

void TriangleMeshTree::walkBox(const PxBounds3& box, btNodeOverlapCallback& callback) const
{
    m_Tree->reportAabbOverlappingNodex(&callback, ToBullet(box.minimum), ToBullet(box.maximum));
}
} // namespace physx::kit
