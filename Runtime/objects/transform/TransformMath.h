#pragma once
#include "Runtime/foundation/math/Matrix3x3.h"
#include "Runtime/foundation/math/Quaternion.h"
#include "Runtime/foundation/math/Vector3.h"

#include <cmath>
#include <cstdint>

// The arithmetic the transform does with its local values.

// A rotation shorter than this normalises to the identity.
constexpr float kRotationNormalizeEpsilon = 1e-5f;
// An axis scaled by this much or less has no inverse scale (0 is used).
constexpr float kInverseScaleEpsilon = 1e-5f;

// v rotated by q (q v q*), with the elements of q's rotation matrix, summed column 0 first.
inline Vector3f RotateVectorByQuat(const Quaternionf& q, const Vector3f& v)
{
    float x2 = q.x * 2.0f;
    float y2 = q.y * 2.0f;
    float z2 = q.z * 2.0f;
    float m00 = 1.0f - (q.y * y2 + q.z * z2);
    float m11 = 1.0f - (q.x * x2 + q.z * z2);
    float m22 = 1.0f - (q.x * x2 + q.y * y2);
    float m10 = q.x * y2 + q.w * z2;
    float m01 = q.x * y2 - q.w * z2;
    float m20 = q.x * z2 - q.w * y2;
    float m02 = q.x * z2 + q.w * y2;
    float m21 = q.y * z2 + q.w * x2;
    float m12 = q.y * z2 - q.w * x2;
    return Vector3f(m00 * v.x + m01 * v.y + m02 * v.z, m10 * v.x + m11 * v.y + m12 * v.z,
                    m20 * v.x + m21 * v.y + m22 * v.z);
}

// q divided by its length; the identity when the length is below 1e-5.
inline Quaternionf NormalizeSafe(const Quaternionf& q)
{
    float length = Magnitude(q);
    if (length < kRotationNormalizeEpsilon)
        return Quaternionf::Identity();
    return Quaternionf(q.x / length, q.y / length, q.z / length, q.w / length);
}

// Carries a point through one transform's local values: scale, then rotate, then translate.
inline Vector3f CarryPoint(const Vector3f& point, const Quaternionf& rotation, const Vector3f& position,
                           const Vector3f& scale)
{
    Vector3f scaled(point.x * scale.x, point.y * scale.y, point.z * scale.z);
    return RotateVectorByQuat(rotation, scaled) + position;
}

// 1 / s per axis, 0 for an axis whose |s| is not above 1e-5.
inline Vector3f InverseScale(const Vector3f& scale)
{
    Vector3f inverse;
    for (int axis = 0; axis < 3; ++axis)
        inverse[axis] = std::fabs(scale[axis]) > kInverseScaleEpsilon ? 1.0f / scale[axis] : 0.0f;
    return inverse;
}

// a x b, each element summed left to right.
inline Matrix3x3f Multiply3x3(const Matrix3x3f& a, const Matrix3x3f& b)
{
    Matrix3x3f product;
    for (int column = 0; column < 3; ++column)
    {
        for (int row = 0; row < 3; ++row)
            product.Get(row, column) = a.Get(row, 0) * b.Get(0, column) + a.Get(row, 1) * b.Get(1, column) +
                                       a.Get(row, 2) * b.Get(2, column);
    }
    return product;
}

// The matrix type of a chain of transforms from the OR of their scale kinds: bit 4 only when an odd number of
// them mirror (the parity given), bit 1 dropped where bit 2 is set.
inline uint8_t NormalizeTransformTypeBits(uint8_t bits, uint8_t mirrorParity)
{
    if (bits & 4)
        bits = static_cast<uint8_t>((bits & ~4) | mirrorParity);
    if (bits & 2)
        bits = static_cast<uint8_t>(bits & ~1);
    return bits;
}
