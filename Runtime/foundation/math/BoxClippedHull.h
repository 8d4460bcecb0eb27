#pragma once
#include "Runtime/foundation/math/AABB.h"

#include <vector>

// The part of a convex volume (eight corners in frustum ring order) that lies inside box, extruded along
// -direction to the box's boundary: appends to points every vertex of the clipped volume, each followed
// by the point where the ray from it along -direction leaves the box (when it meets the box). Appends
// nothing when no part of the volume lies in the box. Used to fit shadow maps to the visible scene.
void CalculateBoxClippedHull(const Vector3f corners[8], const Vector3f& direction, const MinMaxAABB& box,
                             std::vector<Vector3f>& points);
