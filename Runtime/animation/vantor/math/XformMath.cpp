/*
 * Composes, decomposes and inverts transforms of translation, rotation and per-axis scale, and
 * builds weighted arcs between directions. Composition scales, rotates and then translates a
 * point, and decomposition undoes those steps in reverse order. Rotations are taken as unit
 * quaternions, so the conjugate serves as the inverse.
 */
#include "Runtime/animation/vantor/math/XformMath.h"

#include "Runtime/animation/vantor/math/Quaternion.h"

#include <cmath>

namespace vantor
{
namespace
{
float4 Reciprocal(const float4& v)
{
    // No component may be zero, w included, which is why scales carry a w of 1.
    return {1.0f / v.x, 1.0f / v.y, 1.0f / v.z, 1.0f / v.w};
}
} // namespace

float4 Cross(const float4& a, const float4& b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x, 0.0f};
}

float VectorDot(const float4& a, const float4& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

float VectorLength(const float4& v)
{
    return std::sqrt(VectorDot(v, v));
}

float4 WeightedArcRotation(const float4& from, const float4& to, float weight)
{
    // Below this share of |from| |to| the turn's axis and angle drown in rounding (the directions are
    // opposite, or one has no length).
    constexpr float kNoAxis = 1e-6f;
    float lengths = VectorLength(from) * VectorLength(to);
    float4 axis = Cross(from, to);
    float w = lengths + VectorDot(from, to);
    // Opposite unit vectors give a zero axis and w = 1 - 1 = 0, which fails the test; a zero
    // length compares 0 > 0, and NaN fails as well.
    if (!(std::sqrt(VectorDot(axis, axis) + w * w) > kNoAxis * lengths))
        return kIdentityQuaternion;
    // Perpendicular unit vectors at weight 1 give an axis of length 1 and w = 1, a half angle of
    // 45 degrees.
    return NormalizeQuaternion({weight * axis.x, weight * axis.y, weight * axis.z, w});
}

float4 Rotate(const float4& q, const float4& v)
{
    float4 twice = 2.0f * Cross(q, v);
    // This equals q v conj(q) only while q has unit length.
    float4 rotated = v + q.w * twice + Cross(q, twice);
    return {rotated.x, rotated.y, rotated.z, v.w};
}

xform ComposeXform(const xform& parent, const xform& local)
{
    return {parent.t + Rotate(parent.q, parent.s * local.t),
            NormalizeQuaternion(QuaternionMultiply(parent.q, local.q)), parent.s * local.s};
}

xform DecomposeXform(const xform& global, const xform& parent)
{
    float4 inverse = Conjugate(parent.q);
    float4 scale = Reciprocal(parent.s);
    return {Rotate(inverse, global.t - parent.t) * scale,
            NormalizeQuaternion(QuaternionMultiply(inverse, global.q)), global.s * scale};
}

xform InverseXform(const xform& x)
{
    const float4 q = Conjugate(x.q);
    const float4 scale = Reciprocal(x.s);
    // The same as decomposing the identity against x, except that q is not normalised again.
    return {scale * Rotate(q, -x.t), q, scale};
}
} // namespace vantor
