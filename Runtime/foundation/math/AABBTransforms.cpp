/*
 * Bounds a transformed box in one of two ways: by moving the centre and summing absolute matrix
 * terms for the half-sizes, or by transforming all eight corners and growing an empty box around
 * them.
 */
#include "Runtime/foundation/math/AABBTransforms.h"

#include "Runtime/foundation/math/Matrix3x3.h"
#include "Runtime/foundation/math/Matrix4x4.h"
#include "Runtime/foundation/math/RotationConversion.h"

#include <cmath>

namespace
{
// extent_i = sum over j of abs(M(i,j) e_j) for the upper 3x3 of any matrix type.
template <class Matrix> Vector3f RotatedExtent(const Matrix& m, const Vector3f& e)
{
    Vector3f out;
    for (int i = 0; i < 3; ++i)
        out[i] = std::fabs(m.Get(i, 0) * e.x) + std::fabs(m.Get(i, 1) * e.y) + std::fabs(m.Get(i, 2) * e.z);
    return out;
}

MinMaxAABB BoundTransformedCorners(const Vector3f corners[8], const Matrix4x4f& m)
{
    MinMaxAABB bounds;
    for (int i = 0; i < 8; ++i)
        bounds.Encapsulate(m.MultiplyPoint3(corners[i]));
    return bounds;
}
} // namespace

void TransformAABB(const AABB& box, const Matrix4x4f& m, AABB& out)
{
    // The new box is complete before it is assigned, so out may be the same object as box.
    out = AABB(m.MultiplyPoint3(box.m_Center), RotatedExtent(m, box.m_Extent));
}

void TransformAABBSlow(const AABB& box, const Matrix4x4f& m, AABB& out)
{
    Vector3f corners[8];
    GetAABBCorners(box, corners);
    MinMaxAABB bounds = BoundTransformedCorners(corners, m);
    out = AABB((bounds.m_Max + bounds.m_Min) * 0.5f, (bounds.m_Max - bounds.m_Min) * 0.5f);
}

void TransformMinMaxAABB(const MinMaxAABB& box, const Matrix4x4f& m, MinMaxAABB& out)
{
    Vector3f corners[8];
    GetMinMaxAABBCorners(box, corners);
    out = BoundTransformedCorners(corners, m);
}

void TransformAABBByPositionRotation(const AABB& box, const Vector3f& position, const Quaternionf& rotation,
                                     AABB& out)
{
    Matrix3x3f r;
    QuaternionToMatrix(rotation, r);
    out = AABB(r.MultiplyVector3(box.m_Center) + position, RotatedExtent(r, box.m_Extent));
}

void InverseTransformAABBByPositionRotation(const AABB& box, const Vector3f& position,
                                            const Quaternionf& rotation, AABB& out)
{
    Matrix3x3f r;
    // The conjugate undoes the rotation only for a unit quaternion. The position is subtracted
    // before rotating because the forward transform adds it last.
    QuaternionToMatrix(Conjugate(rotation), r);
    out = AABB(r.MultiplyVector3(box.m_Center - position), RotatedExtent(r, box.m_Extent));
}
