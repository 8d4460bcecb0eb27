#pragma once
#include "Platform/PhysX/PxMath.h"

#include <memory>
#include <vector>

class btNodeOverlapCallback;
class btOptimizedBvh;

// A bounding-volume tree over a triangle mesh's triangles in the mesh's own frame: Bullet's tree of boxes,
// quantized (each box rounded outwards to 16 bits an axis over the mesh's bounds) for meshes of up to 2^21
// triangles, of exact float boxes above that. Built once, when the mesh is made.
namespace physx::kit
{
class TriangleMeshTree
{
public:
    TriangleMeshTree(const std::vector<PxVec3>& vertices, const std::vector<PxU32>& triangles,
                     const PxBounds3& bounds);
    ~TriangleMeshTree();
    TriangleMeshTree(const TriangleMeshTree&) = delete;
    TriangleMeshTree& operator=(const TriangleMeshTree&) = delete;

    // Hands the callback every triangle whose box the segment from..to meets (its second argument is the
    // triangle's index); the segment must have a length.
    void walkSegment(const PxVec3& from, const PxVec3& to, btNodeOverlapCallback& callback) const;
    // Hands the callback every triangle whose box meets the box.
    void walkBox(const PxBounds3& box, btNodeOverlapCallback& callback) const;

private:
    std::unique_ptr<btOptimizedBvh> m_Tree;
};
} // namespace physx::kit
