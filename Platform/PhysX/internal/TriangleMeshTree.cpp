/*
 * Builds Bullet's box tree over a mesh's triangles once, in the constructor, and afterwards only
 * walks it, along a segment or over a box. Both walks are const and pick candidates by their boxes
 * alone, so the callback has to test the triangle itself.
 */
#include "Platform/PhysX/internal/TriangleMeshTree.h"
#include "Platform/PhysX/internal/BulletConversions.h"
#include "Platform/PhysX/internal/BulletShapes.h"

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
    btTriangleIndexVertexArray array;
    array.addIndexedMesh(
        IndexedMeshOver(vertices.data(), vertices.size(), triangles.data(), triangles.size() / 3),
        PHY_INTEGER);
    // The limit itself is excluded: 2^21 - 1 triangles still get quantized nodes, 2^21 get float
    // ones.
    m_Tree->build(&array, triangles.size() / 3 < kQuantizedTriangleLimit, ToBullet(bounds.minimum),
                  ToBullet(bounds.maximum));
}

// Defaulted here because the header only forward-declares btOptimizedBvh, and unique_ptr can't
// delete an incomplete type.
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
