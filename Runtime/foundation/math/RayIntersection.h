#pragma once
#include "Runtime/foundation/math/AABB.h"
#include "Runtime/foundation/math/Plane.h"
#include "Runtime/foundation/math/Ray.h"

// Ray and segment tests. Outputs are written only on success unless a test says otherwise.

// Slab test. tNear is negative when the origin is inside the box; a box behind the ray fails.
bool IntersectRayAABB(const Ray& ray, const AABB& box, float& tNear, float& tFar);
// Moller-Trumbore; triangles are hit from both sides.
bool IntersectRayTriangle(const Ray& ray, const Vector3f& a, const Vector3f& b, const Vector3f& c, float& t);
// True for a hit in front of the origin (t > 0). t is written whenever the ray is not parallel to the
// plane, so a plane behind the origin gives false with a negative t.
bool IntersectRayPlane(const Ray& ray, const Plane& plane, float& t);
// The point where the segment from a to b crosses the plane.
bool IntersectSegmentPlane(const Vector3f& a, const Vector3f& b, const Plane& plane, Vector3f& out);
