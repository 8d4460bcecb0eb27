/*
 * Builds quaternions for the tests and compares vectors and rotations; a rotation is first brought
 * to the expected sign, since q and -q turn alike.
 */
#pragma once
#include "Runtime/animation/vantor/human/HumanPose.h"
#include "Runtime/animation/vantor/math/Quaternion.h"

#include <gtest/gtest.h>

#include <cmath>

// Comparisons of the humanoid tests: vectors component by component, rotations up to their sign.
inline void ExpectFloat4Near(const vantor::float4& actual, const vantor::float4& expected, float tolerance)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
    EXPECT_NEAR(actual.w, expected.w, tolerance);
}

inline void ExpectSameRotation(const vantor::float4& actual, const vantor::float4& expected, float tolerance)
{
    ExpectFloat4Near(vantor::SignAligned(actual, expected), expected, tolerance);
}

// Radians about an axis of any length but zero, which would divide by zero; (1, 1, 0) gives s /
// sqrt(2) in x and y.
inline vantor::float4 AxisRotation(float x, float y, float z, float angle)
{
    float length = std::sqrt(x * x + y * y + z * z);
    float s = std::sin(angle * 0.5f) / length;
    return {s * x, s * y, s * z, std::cos(angle * 0.5f)};
}
