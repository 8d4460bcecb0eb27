#pragma once
#include "Runtime/foundation/math/Vector3.h"

// A plane as normal and distance: the signed distance of p is normal . p + distance, and the positive
// side is inside.
struct Plane
{
    Vector3f normal;
    float distance = 0.0f;

    constexpr Plane() = default;
    constexpr Plane(const Vector3f& inNormal, float inDistance) : normal(inNormal), distance(inDistance) {}

    constexpr float GetDistanceToPoint(const Vector3f& p) const { return Dot(normal, p) + distance; }
};
