/*
 * Pairs a centre with a radius; a default-constructed sphere has radius zero.
 */
#pragma once
#include "Runtime/foundation/math/Vector3.h"

struct Sphere
{
    Vector3f center;
    float radius = 0.0f;

    constexpr Sphere() = default;
    constexpr Sphere(const Vector3f& inCenter, float inRadius) : center(inCenter), radius(inRadius) {}
};
