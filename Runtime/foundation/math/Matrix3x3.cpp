/*
 * Builds, transposes and inverts 3x3 matrices in place, with setters that return *this so that
 * calls can be chained. Inversion goes out through Matrix4x4f and comes back, so it follows the
 * pivoting and failure rule of InvertMatrixGeneral.
 */
#include "Runtime/foundation/math/Matrix3x3.h"

#include "Runtime/foundation/math/Matrix4x4.h"
#include "Runtime/foundation/math/MatrixInversion.h"

Matrix3x3f::Matrix3x3f(const Matrix4x4f& m)
{
    for (int column = 0; column < 3; ++column)
    {
        for (int row = 0; row < 3; ++row)
            Get(row, column) = m.Get(row, column);
    }
}

Matrix3x3f& Matrix3x3f::SetIdentity()
{
    return SetScale(Vector3f(1.0f, 1.0f, 1.0f));
}

Matrix3x3f& Matrix3x3f::SetScale(const Vector3f& scale)
{
    for (float& element : m_Data)
        element = 0.0f;
    m_Data[0] = scale.x;
    m_Data[4] = scale.y;
    m_Data[8] = scale.z;
    return *this;
}

Matrix3x3f& Matrix3x3f::Transpose()
{
    for (int row = 0; row < 3; ++row)
    {
        for (int column = row + 1; column < 3; ++column)
        {
            float swapped = Get(row, column);
            Get(row, column) = Get(column, row);
            Get(column, row) = swapped;
        }
    }
    return *this;
}

bool Matrix3x3f::Invert()
{
    // Widening adds an identity row and column, so the upper left of the 4x4 inverse is the 3x3
    // inverse.
    Matrix4x4f embedded(*this);
    bool inverted = InvertMatrixGeneral(embedded, embedded);
    *this = Matrix3x3f(embedded);
    return inverted;
}

bool Matrix3x3f::InvertTranspose()
{
    bool inverted = Invert();
    Transpose();
    return inverted;
}

Matrix3x3f& Matrix3x3f::SetFromToRotation(const Vector3f& from, const Vector3f& to)
{
    float e = Dot(from, to);
    if (static_cast<double>(e) > 0.999999)
        return SetIdentity();

    if (static_cast<double>(e) < -0.999999)
    {
        // Opposite vectors: a half turn about an axis q perpendicular to from.
        Vector3f p(0.0f, from.z, -from.y);
        // A from vector along x has no y or z part and leaves p near zero, too short to normalize;
        // the second choice is then perpendicular and long enough.
        if (static_cast<double>(p.y * p.y + p.z * p.z) < 1e-6)
            p = Vector3f(-from.z, 0.0f, from.x);
        p = Normalize(p);
        Vector3f q = Cross(p, from);
        for (int row = 0; row < 3; ++row)
        {
            for (int column = 0; column < 3; ++column)
                Get(row, column) = q[row] * q[column] - from[row] * from[column] - p[row] * p[column];
        }
        return *this;
    }

    Vector3f v = Cross(from, to);
    // For unit vectors this equals 1 / (1 + e). The two early returns keep v away from zero
    // length, so the division holds. From x to y gives e = 0, v = (0, 0, 1), h = 1, and column 0
    // becomes (0, 1, 0), which is the target.
    float h = (1.0f - e) / Dot(v, v);
    float hvx = h * v.x;
    float hvz = h * v.z;
    float hvxy = hvx * v.y;
    float hvxz = hvx * v.z;
    float hvyz = hvz * v.y;
    Get(0, 0) = e + hvx * v.x;
    Get(0, 1) = hvxy - v.z;
    Get(0, 2) = hvxz + v.y;
    Get(1, 0) = hvxy + v.z;
    Get(1, 1) = e + h * v.y * v.y;
    Get(1, 2) = hvyz - v.x;
    Get(2, 0) = hvxz - v.y;
    Get(2, 1) = hvyz + v.x;
    Get(2, 2) = e + hvz * v.z;
    return *this;
}
