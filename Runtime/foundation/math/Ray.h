#pragma once
#include "Runtime/foundation/math/Vector3.h"

// The points origin + t direction for t >= 0.
struct Ray
{
    Vector3f origin;
    Vector3f direction;

    constexpr Ray() = default;
    constexpr Ray(const Vector3f& inOrigin, const Vector3f& inDirection)
        : origin(inOrigin), direction(inDirection)
    {
    }
};
