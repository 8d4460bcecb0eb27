#pragma once
#include "Runtime/foundation/math/AABB.h"
#include "Runtime/foundation/math/Sphere.h"
#include "Runtime/foundation/math/TransformType.h"

class Matrix4x4f;

// Containment and overlap of boxes and spheres. Each test says whether touching counts.

// inner's min not below outer's min and inner's max not above outer's max (touching counts).
bool IsContainedInAABB(const AABB& inner, const AABB& outer);
// Overlap with positive depth on every axis: touching boxes do not intersect.
bool IntersectAABBAABBStrict(const AABB& a, const AABB& b);
// Touching boxes intersect.
bool IntersectAABBAABB(const AABB& a, const AABB& b);
bool IntersectMinMaxAABB(const MinMaxAABB& a, const MinMaxAABB& b);
// When a and b intersect, out is their common box; out is left untouched otherwise.
bool IntersectionMinMaxAABB(const MinMaxAABB& a, const MinMaxAABB& b, MinMaxAABB& out);

// The squared distance from p to the box; 0 inside.
float SqrDistancePointAABB(const Vector3f& p, const AABB& box);
// The point of the box nearest p and its squared distance; p itself and 0 when p is inside or on the box.
void ClosestPointAABB(const Vector3f& p, const AABB& box, Vector3f& out, float& sqrDistance);

// A sphere that only touches the box does not intersect it.
bool IntersectSphereAABB(const Sphere& sphere, const AABB& box);
// box is in the local space of m, type is the scale kind of m, sphere is in the space m maps to.
bool IntersectSphereTransformedAABB(const AABB& box, const Matrix4x4f& m, TransformType type,
                                    const Sphere& sphere);
