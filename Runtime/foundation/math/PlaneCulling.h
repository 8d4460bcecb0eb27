#pragma once
#include "Runtime/foundation/math/AABB.h"
#include "Runtime/foundation/math/Plane.h"
#include "Runtime/foundation/math/Sphere.h"

#include <cstdint>

// Culling against sets of planes. A box is rejected when it lies wholly on the negative side of one
// plane: n . c + d + abs(n.x) e.x + abs(n.y) e.y + abs(n.z) e.z < 0.

// Planes 0..count-1; a count of 0 or less accepts every box.
bool IntersectAABBPlaneBounds(const AABB& box, const Plane* planes, int count);
// The six planes of a view frustum.
bool IntersectAABBFrustumFull(const AABB& box, const Plane planes[6]);
// Plane k is tested only when bit k of mask is set, so a hierarchy can skip the planes a parent box was
// already wholly inside. Mask 0 accepts every box.
bool IntersectAABBPlaneBoundsMasked(const AABB& box, const Plane* planes, uint32_t mask);

// Four planes in structure-of-arrays form.
struct alignas(16) OptimizedPlaneGroup
{
    float x[4];
    float y[4];
    float z[4];
    float d[4];
};

// Packs planes into groups of four; a last incomplete group repeats the last plane. out must hold
// (count + 3) / 4 groups. Returns count rounded up to a multiple of 4.
int PrepareOptimizedPlanes(const Plane* planes, int count, OptimizedPlaneGroup* out);
// The box test four planes at a time; count is the value PrepareOptimizedPlanes returned.
bool IntersectAABBPlaneBoundsOptimized(const AABB& box, const OptimizedPlaneGroup* groups, int count);
// The box test four planes at a time of boxes[start] to boxes[start + count - 1], with the groups kept in
// registers across the boxes: writes the indices of the boxes inside, ascending, from out and answers how
// many. planeCount is the value PrepareOptimizedPlanes returned.
int32_t CollectAABBsInsidePlaneGroups(const AABB* boxes, int32_t start, int32_t count,
                                      const OptimizedPlaneGroup* groups, int planeCount, int32_t* out);
// Rejects the sphere when n . c + d < -r for any plane.
bool IntersectSpherePlaneBoundsOptimized(const Sphere& sphere, const OptimizedPlaneGroup* groups, int count);

// How far p lies outside the planes: among the planes with n . p + d < 0, the value closest to zero,
// negated; 0 when p is on the positive side of every plane.
float DistanceOutsidePlanes(const Vector3f& p, const Plane* planes, int count);
