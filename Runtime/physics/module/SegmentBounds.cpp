/*
 * Supplies the two cheap tests that narrow a batch of ray segments before exact casting: one box
 * around the whole batch, then a check of each segment against the boxes found.
 */
#include "Runtime/physics/module/SegmentBounds.h"

#include <algorithm>
#include <cmath>

namespace
{
// The slab test of the segment start + t (end - start), t in 0..1, against the box.
bool SegmentMeetsBox(const Vector3f& start, const Vector3f& end, const AABB& box)
{
    const Vector3f low = box.GetMin();
    const Vector3f high = box.GetMax();
    float enter = 0.0f;
    float leave = 1.0f;
    for (int axis = 0; axis < 3; ++axis)
    {
        const float from = start[axis];
        const float along = end[axis] - from;
        // A segment parallel to this slab cannot be divided by its length here; it misses if it
        // starts outside and otherwise puts no limit on t.
        if (std::fabs(along) < 1e-12f)
        {
            if (from < low[axis] || from > high[axis])
                return false;
            continue;
        }
        // For a box from 2 to 4, a segment from 0 to 10 gives 0.2 and 0.4; from 10 to 0 it gives
        // 0.8 and 0.6, hence the swap.
        float near = (low[axis] - from) / along;
        float far = (high[axis] - from) / along;
        if (near > far)
            std::swap(near, far);
        enter = std::max(enter, near);
        leave = std::min(leave, far);
        if (enter > leave)
            return false;
    }
    return true;
}
} // namespace

MinMaxAABB ComputeSegmentBounds(const RaycastSegment* segments, int32_t segmentCount)
{
    MinMaxAABB bounds;
    for (int32_t index = 0; index < segmentCount; ++index)
    {
        bounds.Encapsulate(segments[index].start);
        bounds.Encapsulate(segments[index].end);
    }
    return bounds;
}

bool SegmentTouchesAnyBox(const RaycastSegment& segment, const AABB* boxes, int32_t boxCount)
{
    for (int32_t index = 0; index < boxCount; ++index)
        if (SegmentMeetsBox(segment.start, segment.end, boxes[index]))
            return true;
    return false;
}
