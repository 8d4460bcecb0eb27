/*
 * Tests boxes and spheres against sets of planes and rejects a shape as soon as it lies wholly on
 * the negative side of one plane. PrepareOptimizedPlanes turns planes into groups of four, which
 * the SIMD tests and CollectAABBsInsidePlaneGroups then read. The collector picks an AVX2,
 * fixed-size or general loop by group count and CPU level. The box tests add their terms in the
 * same order, so the variants agree on borderline boxes. A shape that passes may still be outside
 * near a corner where planes meet.
 */
#include "Runtime/foundation/math/PlaneCulling.h"

#include "Runtime/foundation/math/StreamKernelLevel.h"

#include <immintrin.h>

#include <cmath>

namespace
{
// The signed distance of the box's farthest point along the plane normal.
float BoxDistanceFromPlane(const AABB& box, const Plane& plane)
{
    const Vector3f& n = plane.normal;
    // The absolute normal picks the corner farthest along the plane's positive side. With normal
    // (1, 0, 0), distance 0, center x -1 and extent x 2, the result is -1 + 2 = 1, so the box
    // reaches inside.
    return n.x * box.m_Center.x + n.y * box.m_Center.y + n.z * box.m_Center.z + plane.distance +
           std::fabs(n.x) * box.m_Extent.x + std::fabs(n.y) * box.m_Extent.y +
           std::fabs(n.z) * box.m_Extent.z;
}

__m128 Abs4(__m128 v)
{
    // Clearing the sign bit gives the absolute value without a branch.
    return _mm_and_ps(v, _mm_castsi128_ps(_mm_set1_epi32(0x7FFFFFFF)));
}
} // namespace

bool IntersectAABBPlaneBounds(const AABB& box, const Plane* planes, int count)
{
    for (int i = 0; i < count; ++i)
    {
        // A box that just touches the plane gives 0 and is kept; with no planes at all each box
        // passes.
        if (BoxDistanceFromPlane(box, planes[i]) < 0.0f)
            return false;
    }
    return true;
}

bool IntersectAABBFrustumFull(const AABB& box, const Plane planes[6])
{
    return IntersectAABBPlaneBounds(box, planes, 6);
}

bool IntersectAABBPlaneBoundsMasked(const AABB& box, const Plane* planes, uint32_t mask)
{
    // The bit is 64 bits wide so that a mask with bit 31 set still ends the walk.
    int k = 0;
    // Bit k selects planes[k], so mask 5 tests planes 0 and 2. The walk ends once the bit exceeds
    // the mask, so planes need only reach to its highest set bit.
    for (uint64_t bit = 1; bit <= mask; bit <<= 1, ++k)
    {
        if ((mask & bit) != 0 && BoxDistanceFromPlane(box, planes[k]) < 0.0f)
            return false;
    }
    return true;
}

int PrepareOptimizedPlanes(const Plane* planes, int count, OptimizedPlaneGroup* out)
{
    if (count <= 0)
        return 0;
    // Rounds up to a multiple of four: 4 stays 4, and 6 becomes 8. The caller must provide padded
    // / 4 groups in out.
    int padded = (count + 3) & ~3;
    for (int i = 0; i < padded; ++i)
    {
        // Spare lanes repeat the last plane, which cannot change a result because that plane is
        // tested anyway. Left unfilled, they could reject boxes at random, as the tests look at
        // all four lanes.
        const Plane& plane = planes[i < count ? i : count - 1];
        OptimizedPlaneGroup& group = out[i / 4];
        group.x[i % 4] = plane.normal.x;
        group.y[i % 4] = plane.normal.y;
        group.z[i % 4] = plane.normal.z;
        group.d[i % 4] = plane.distance;
    }
    return padded;
}

bool IntersectAABBPlaneBoundsOptimized(const AABB& box, const OptimizedPlaneGroup* groups, int count)
{
    // The same sums as the single-plane test, in the same order, four planes per step.
    const __m128 cx = _mm_set1_ps(box.m_Center.x);
    const __m128 cy = _mm_set1_ps(box.m_Center.y);
    const __m128 cz = _mm_set1_ps(box.m_Center.z);
    const __m128 ex = _mm_set1_ps(box.m_Extent.x);
    const __m128 ey = _mm_set1_ps(box.m_Extent.y);
    const __m128 ez = _mm_set1_ps(box.m_Extent.z);
    const __m128 zero = _mm_setzero_ps();
    // The count may be the real or the padded one: 6 and 8 both visit two groups. The aligned
    // loads need each group's arrays on 16-byte boundaries.
    for (int i = 0; i < count; i += 4)
    {
        const OptimizedPlaneGroup& group = groups[i / 4];
        __m128 x = _mm_load_ps(group.x);
        __m128 y = _mm_load_ps(group.y);
        __m128 z = _mm_load_ps(group.z);
        __m128 distance = _mm_mul_ps(x, cx);
        distance = _mm_add_ps(distance, _mm_mul_ps(y, cy));
        distance = _mm_add_ps(distance, _mm_mul_ps(z, cz));
        distance = _mm_add_ps(distance, _mm_load_ps(group.d));
        distance = _mm_add_ps(distance, _mm_mul_ps(Abs4(x), ex));
        distance = _mm_add_ps(distance, _mm_mul_ps(Abs4(y), ey));
        distance = _mm_add_ps(distance, _mm_mul_ps(Abs4(z), ez));
        // The mask has one bit per lane, so anything but zero means that at least one plane has
        // the whole box behind it.
        if (_mm_movemask_ps(_mm_cmplt_ps(distance, zero)) != 0)
            return false;
    }
    return true;
}

namespace
{
// One group of four planes with the absolute normals, held in registers across the boxes.
struct PlaneGroupLanes
{
    __m128 x, y, z, d, absX, absY, absZ;
};

// The group count is a template argument so that the lane array and inner loop have a fixed size.
// Indices written to out count from the start of boxes, not from start.
template <int GroupCount>
int32_t CollectInsideGroups(const AABB* boxes, int32_t start, int32_t count,
                            const OptimizedPlaneGroup* groups, int32_t* out)
{
    PlaneGroupLanes lanes[GroupCount];
    for (int g = 0; g < GroupCount; ++g)
    {
        const __m128 x = _mm_load_ps(groups[g].x);
        const __m128 y = _mm_load_ps(groups[g].y);
        const __m128 z = _mm_load_ps(groups[g].z);
        lanes[g] = {x, y, z, _mm_load_ps(groups[g].d), Abs4(x), Abs4(y), Abs4(z)};
    }
    const __m128 zero = _mm_setzero_ps();
    int32_t kept = 0;
    for (int32_t index = start; index < start + count; ++index)
    {
        // (cx, cy, cz, ex) and (cz, ex, ey, ez): two loads inside the box's 24 bytes.
        const float* box = &boxes[index].m_Center.x;
        const __m128 center = _mm_loadu_ps(box);
        // Loading from box + 3 would read past the sixth float of the box. Starting one earlier
        // puts cz in lane 0, so the extents come from lanes 1 to 3.
        const __m128 extent = _mm_loadu_ps(box + 2);
        const __m128 cx = _mm_shuffle_ps(center, center, 0x00);
        const __m128 cy = _mm_shuffle_ps(center, center, 0x55);
        const __m128 cz = _mm_shuffle_ps(center, center, 0xAA);
        const __m128 ex = _mm_shuffle_ps(extent, extent, 0x55);
        const __m128 ey = _mm_shuffle_ps(extent, extent, 0xAA);
        const __m128 ez = _mm_shuffle_ps(extent, extent, 0xFF);
        bool inside = true;
        for (int g = 0; g < GroupCount && inside; ++g)
        {
            // The sums of the single-plane test in its order; most boxes leave at the first group.
            const PlaneGroupLanes& group = lanes[g];
            __m128 distance = _mm_mul_ps(group.x, cx);
            distance = _mm_add_ps(distance, _mm_mul_ps(group.y, cy));
            distance = _mm_add_ps(distance, _mm_mul_ps(group.z, cz));
            distance = _mm_add_ps(distance, group.d);
            distance = _mm_add_ps(distance, _mm_mul_ps(group.absX, ex));
            distance = _mm_add_ps(distance, _mm_mul_ps(group.absY, ey));
            distance = _mm_add_ps(distance, _mm_mul_ps(group.absZ, ez));
            inside = _mm_movemask_ps(_mm_cmplt_ps(distance, zero)) == 0;
        }
        if (inside)
            out[kept++] = index;
    }
    return kept;
}
// One or two groups as the two halves of 256-bit registers (one group fills both halves): each box is tested
// against all of them in one pass, without a branch.
[[gnu::target("avx2")]] int32_t CollectInsideGroupPairAvx2(const AABB* boxes, int32_t start, int32_t count,
                                                           const OptimizedPlaneGroup* groups, int groupCount,
                                                           int32_t* out)
{
    const OptimizedPlaneGroup& low = groups[0];
    // With one group this is groups[0] again, so the upper half only repeats the lower half's
    // answer.
    const OptimizedPlaneGroup& high = groups[groupCount - 1];
    const __m256 x = _mm256_setr_m128(_mm_load_ps(low.x), _mm_load_ps(high.x));
    const __m256 y = _mm256_setr_m128(_mm_load_ps(low.y), _mm_load_ps(high.y));
    const __m256 z = _mm256_setr_m128(_mm_load_ps(low.z), _mm_load_ps(high.z));
    const __m256 d = _mm256_setr_m128(_mm_load_ps(low.d), _mm_load_ps(high.d));
    const __m256 absMask = _mm256_castsi256_ps(_mm256_set1_epi32(0x7FFFFFFF));
    const __m256 absX = _mm256_and_ps(x, absMask);
    const __m256 absY = _mm256_and_ps(y, absMask);
    const __m256 absZ = _mm256_and_ps(z, absMask);
    const __m256 zero = _mm256_setzero_ps();
    int32_t kept = 0;
    for (int32_t index = start; index < start + count; ++index)
    {
        const float* box = &boxes[index].m_Center.x;
        // The sums of the single-plane test in its order.
        __m256 distance = _mm256_mul_ps(x, _mm256_broadcast_ss(box));
        distance = _mm256_add_ps(distance, _mm256_mul_ps(y, _mm256_broadcast_ss(box + 1)));
        distance = _mm256_add_ps(distance, _mm256_mul_ps(z, _mm256_broadcast_ss(box + 2)));
        distance = _mm256_add_ps(distance, d);
        distance = _mm256_add_ps(distance, _mm256_mul_ps(absX, _mm256_broadcast_ss(box + 3)));
        distance = _mm256_add_ps(distance, _mm256_mul_ps(absY, _mm256_broadcast_ss(box + 4)));
        distance = _mm256_add_ps(distance, _mm256_mul_ps(absZ, _mm256_broadcast_ss(box + 5)));
        // Every index is written; the count moves past the inside ones only.
        out[kept] = index;
        // An outside box leaves the count alone, so the next index overwrites it. For inside,
        // outside, inside from start 0 the writes are 0, 1, 2, out begins 0, 2 and the result is
        // 2. As each box is stored first, out needs room for count entries even if few are kept.
        kept += _mm256_movemask_ps(_mm256_cmp_ps(distance, zero, _CMP_LT_OQ)) == 0 ? 1 : 0;
    }
    return kept;
}
} // namespace

int32_t CollectAABBsInsidePlaneGroups(const AABB* boxes, int32_t start, int32_t count,
                                      const OptimizedPlaneGroup* groups, int planeCount, int32_t* out)
{
    const int groupCount = (planeCount + 3) / 4;
    // The AVX2 path holds at most eight planes and may run only where the level reports AVX2,
    // since its instructions would fault on other processors.
    if ((groupCount == 1 || groupCount == 2) && GetStreamKernelLevel() == kStreamKernelAvx2)
        return CollectInsideGroupPairAvx2(boxes, start, count, groups, groupCount, out);
    switch (groupCount)
    {
    case 1:
        return CollectInsideGroups<1>(boxes, start, count, groups, out);
    case 2:
        return CollectInsideGroups<2>(boxes, start, count, groups, out);
    case 3:
        return CollectInsideGroups<3>(boxes, start, count, groups, out);
    default:
        break;
    }
    // Reached with more than three groups, or with none; a plane count of 0 keeps every index in
    // the range.
    int32_t kept = 0;
    for (int32_t index = start; index < start + count; ++index)
        if (IntersectAABBPlaneBoundsOptimized(boxes[index], groups, planeCount))
            out[kept++] = index;
    return kept;
}

bool IntersectSpherePlaneBoundsOptimized(const Sphere& sphere, const OptimizedPlaneGroup* groups, int count)
{
    const __m128 cx = _mm_set1_ps(sphere.center.x);
    const __m128 cy = _mm_set1_ps(sphere.center.y);
    const __m128 cz = _mm_set1_ps(sphere.center.z);
    // Comparing with -radius keeps a sphere whose center is behind a plane by no more than its
    // radius. Unlike the box test, this needs unit normals, because the radius is not scaled by
    // the normal's length.
    const __m128 negativeRadius = _mm_set1_ps(-sphere.radius);
    for (int i = 0; i < count; i += 4)
    {
        const OptimizedPlaneGroup& group = groups[i / 4];
        __m128 distance = _mm_mul_ps(_mm_load_ps(group.x), cx);
        distance = _mm_add_ps(distance, _mm_mul_ps(_mm_load_ps(group.y), cy));
        distance = _mm_add_ps(distance, _mm_mul_ps(_mm_load_ps(group.z), cz));
        distance = _mm_add_ps(distance, _mm_load_ps(group.d));
        if (_mm_movemask_ps(_mm_cmplt_ps(distance, negativeRadius)) != 0)
            return false;
    }
    return true;
}

float DistanceOutsidePlanes(const Vector3f& p, const Plane* planes, int count)
{
    bool outside = false;
    float closest = 0.0f;
    for (int i = 0; i < count; ++i)
    {
        float distance = planes[i].GetDistanceToPoint(p);
        // Only planes that have p behind them count, and the one nearest to p wins. The outside
        // flag lets the first one in, since no negative distance exceeds the initial 0. Distances
        // -3, 2 and -1 give 1; a point behind no plane gives 0.
        if (distance < 0.0f && (!outside || distance > closest))
        {
            closest = distance;
            outside = true;
        }
    }
    return outside ? -closest : 0.0f;
}
