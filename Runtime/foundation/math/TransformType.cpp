/*
 * Measures the three axis lengths of a matrix and classifies it by the smallest and largest: near
 * 1, near each other, or neither.
 */
#include "Runtime/foundation/math/TransformType.h"

#include "Runtime/foundation/math/Matrix4x4.h"

#include <algorithm>

TransformType ComputeTransformType(const Matrix4x4f& m, float epsilon)
{
    float lengthX = Magnitude(m.GetAxisX());
    float lengthY = Magnitude(m.GetAxisY());
    float lengthZ = Magnitude(m.GetAxisZ());
    float minimum = std::min({lengthX, lengthY, lengthZ});
    float maximum = std::max({lengthX, lengthY, lengthZ});

    double wideEpsilon = epsilon;
    if (!(minimum < 1.0 - wideEpsilon) && !(maximum > 1.0 + wideEpsilon))
        return TransformType::NoScale;
    // A zero axis skips the division and falls through; lengths 2, 2 and 4 give ratio 2,
    // non-uniform at a small epsilon.
    if (minimum != 0.0f && 1.0f + epsilon > maximum / minimum)
        return TransformType::UniformScale;
    return TransformType::NonUniformScale;
}
