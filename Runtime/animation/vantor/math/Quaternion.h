#pragma once
#include "Runtime/animation/vantor/math/Float4.h"

namespace vantor
{
constexpr float4 kIdentityQuaternion{0.0f, 0.0f, 0.0f, 1.0f};

// ((a.x b.x + a.y b.y) + (a.z b.z + a.w b.w)).
constexpr float Dot(const float4& a, const float4& b)
{
    return (a.x * b.x + a.y * b.y) + (a.z * b.z + a.w * b.w);
}

// (-x, -y, -z, w).
constexpr float4 Conjugate(const float4& q)
{
    return {-q.x, -q.y, -q.z, q.w};
}

// The Hamilton product q p: the rotation p applied first, then q.
constexpr float4 QuaternionMultiply(const float4& q, const float4& p)
{
    return {q.w * p.x + q.x * p.w + q.y * p.z - q.z * p.y, q.w * p.y + q.y * p.w + q.z * p.x - q.x * p.z,
            q.w * p.z + q.z * p.w + q.x * p.y - q.y * p.x, q.w * p.w - q.x * p.x - q.y * p.y - q.z * p.z};
}

// q with all four components negated when the sign bit of its dot product with r is set (-0 included).
float4 SignAligned(const float4& q, const float4& r);

// q times the reciprocal of its length: the vector unit's reciprocal-square-root estimate of the squared
// length refined by two Newton-Raphson steps. A quaternion of length zero (or not a number) has no direction
// and becomes the identity.
float4 NormalizeQuaternion(const float4& q);

// normalise((w q.x, w q.y, w q.z, q.w)): the rotation weakened towards the identity by the weight.
float4 ScaledQuaternion(const float4& q, float w);
} // namespace vantor
