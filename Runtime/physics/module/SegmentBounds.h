#pragma once
#include "Runtime/foundation/math/AABB.h"
#include "Runtime/player/loop/RaycastInterface.h"

#include <cstdint>

// The box around every start and end point of the segments (the empty box without segments).
MinMaxAABB ComputeSegmentBounds(const RaycastSegment* segments, int32_t segmentCount);
// Whether the segment from start to end meets any of the boxes (inside or on the surface counts).
bool SegmentTouchesAnyBox(const RaycastSegment& segment, const AABB* boxes, int32_t boxCount);
