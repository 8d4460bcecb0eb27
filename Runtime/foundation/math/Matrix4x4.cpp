/*
 * Fills 4x4 matrices for placement and projection, and composes, compares and measures them. The
 * setters overwrite the whole matrix, while Translate, ApplyScale and operator*= multiply on the
 * right, so the newest factor acts on a point first. Rotations come from QuaternionToMatrix and
 * the full product from MultiplyMatrices4x4; the affine product is written out here. Mutating
 * members return *this for chaining.
 */
#include "Runtime/foundation/math/Matrix4x4.h"

#include "Runtime/foundation/math/Matrix3x3.h"
#include "Runtime/foundation/math/MatrixKernels.h"
#include "Runtime/foundation/math/RotationConversion.h"

#include <cmath>
#include <cstring>

Matrix4x4f::Matrix4x4f(const float data[16])
{
    std::memcpy(m_Data, data, sizeof(m_Data));
}

Matrix4x4f::Matrix4x4f(const Matrix3x3f& m)
{
    for (int column = 0; column < 3; ++column)
    {
        for (int row = 0; row < 3; ++row)
            Get(row, column) = m.Get(row, column);
        Get(3, column) = 0.0f;
    }
    // Column 3 is (0, 0, 0, 1), so the widened matrix moves no point and keeps w.
    m_Data[12] = 0.0f;
    m_Data[13] = 0.0f;
    m_Data[14] = 0.0f;
    m_Data[15] = 1.0f;
}

Matrix4x4f& Matrix4x4f::SetIdentity()
{
    std::memset(m_Data, 0, sizeof(m_Data));
    m_Data[0] = m_Data[5] = m_Data[10] = m_Data[15] = 1.0f;
    return *this;
}

Matrix4x4f& Matrix4x4f::SetScale(const Vector3f& scale)
{
    std::memset(m_Data, 0, sizeof(m_Data));
    m_Data[0] = scale.x;
    m_Data[5] = scale.y;
    m_Data[10] = scale.z;
    m_Data[15] = 1.0f;
    return *this;
}

Matrix4x4f& Matrix4x4f::SetTranslation(const Vector3f& translation)
{
    SetIdentity();
    m_Data[12] = translation.x;
    m_Data[13] = translation.y;
    m_Data[14] = translation.z;
    return *this;
}

// The axes become columns, so the matrix maps basis coordinates to the space in which the axes are
// given.
Matrix4x4f& Matrix4x4f::SetBasis(const Vector3f& x, const Vector3f& y, const Vector3f& z)
{
    return SetPositionAndAxes(Vector3f(0.0f, 0.0f, 0.0f), x, y, z);
}

Matrix4x4f& Matrix4x4f::SetBasisTransposed(const Vector3f& x, const Vector3f& y, const Vector3f& z)
{
    // The axes become rows here, so multiplying takes the dot product of a vector with each axis.
    // For orthonormal axes this is the inverse of SetBasis.
    SetIdentity();
    const Vector3f* rows[3] = {&x, &y, &z};
    for (int row = 0; row < 3; ++row)
    {
        Get(row, 0) = rows[row]->x;
        Get(row, 1) = rows[row]->y;
        Get(row, 2) = rows[row]->z;
    }
    return *this;
}

Matrix4x4f& Matrix4x4f::SetPositionAndAxes(const Vector3f& position, const Vector3f& x, const Vector3f& y,
                                           const Vector3f& z)
{
    // Indexing by column lets the position be handled like a fourth axis; row 3 is cleared on the
    // way and only its last element is then set to 1.
    const Vector3f* columns[4] = {&x, &y, &z, &position};
    for (int column = 0; column < 4; ++column)
    {
        Get(0, column) = columns[column]->x;
        Get(1, column) = columns[column]->y;
        Get(2, column) = columns[column]->z;
        Get(3, column) = 0.0f;
    }
    m_Data[15] = 1.0f;
    return *this;
}

Matrix4x4f& Matrix4x4f::SetTranslationRotation(const Vector3f& translation, const Quaternionf& rotation)
{
    QuaternionToMatrix(rotation, *this);
    // The translation is written after the conversion, which has the whole matrix as its target.
    m_Data[12] = translation.x;
    m_Data[13] = translation.y;
    m_Data[14] = translation.z;
    return *this;
}

Matrix4x4f& Matrix4x4f::SetTranslationRotationScale(const Vector3f& translation, const Quaternionf& rotation,
                                                    const Vector3f& scale)
{
    QuaternionToMatrix(rotation, *this);
    for (int row = 0; row < 3; ++row)
    {
        // Scaling columns rather than rows gives rotation x scale: a point is scaled along its own
        // axes, then rotated, then moved. Scaling rows would stretch along the parent's axes
        // instead.
        Get(row, 0) *= scale.x;
        Get(row, 1) *= scale.y;
        Get(row, 2) *= scale.z;
    }
    m_Data[12] = translation.x;
    m_Data[13] = translation.y;
    m_Data[14] = translation.z;
    return *this;
}

Matrix4x4f& Matrix4x4f::SetInverseTranslationRotation(const Vector3f& translation,
                                                      const Quaternionf& rotation)
{
    // For a unit quaternion the conjugate is the inverse rotation. Translate multiplies on the
    // right, so a point first has the translation subtracted and is then rotated back; writing
    // -translation straight into column 3 would skip rotating it.
    QuaternionToMatrix(Conjugate(rotation), *this);
    return Translate(-translation);
}

Matrix4x4f& Matrix4x4f::SetFrustum(float left, float right, float top, float bottom, float nearPlane,
                                   float farPlane)
{
    std::memset(m_Data, 0, sizeof(m_Data));
    m_Data[0] = 2.0f * nearPlane / (right - left);
    m_Data[8] = (right + left) / (right - left);
    m_Data[5] = 2.0f * nearPlane / (top - bottom);
    m_Data[9] = (top + bottom) / (top - bottom);
    // With near 1 and far 3 these two terms are -2 and -3. A point at z = -1 gets clip z -1 and w
    // 1, thus depth -1; at z = -3 it gets 3 and 3, thus depth 1. Each pair of opposite bounds must
    // differ, since the differences are divisors.
    m_Data[10] = -(farPlane + nearPlane) / (farPlane - nearPlane);
    m_Data[14] = -(2.0f * farPlane * nearPlane) / (farPlane - nearPlane);
    m_Data[11] = -1.0f;
    return *this;
}

Matrix4x4f& Matrix4x4f::SetPerspective(float fovYDegrees, float aspect, float nearPlane, float farPlane)
{
    // 90 degrees gives a half angle of about 0.785 and a cotangent of 1. Using kDeg2Rad here could
    // change the last bits of the result.
    float halfAngle = fovYDegrees / 2.0f / 360.0f * 2.0f * 3.1415927f;
    float cotangent = std::cos(halfAngle) / std::sin(halfAngle);
    SetPerspectiveCotan(cotangent, nearPlane, farPlane);
    // This must follow SetPerspectiveCotan, which clears the matrix and puts the plain cotangent
    // here. Cotangent 1 with aspect 2 gives 0.5, so a wide view shows more in x.
    m_Data[0] = cotangent / aspect;
    return *this;
}

Matrix4x4f& Matrix4x4f::SetPerspectiveCotan(float cotangent, float nearPlane, float farPlane)
{
    std::memset(m_Data, 0, sizeof(m_Data));
    m_Data[0] = cotangent;
    m_Data[5] = cotangent;
    // The same depth terms as in SetFrustum with both signs turned in the divisor: near 1 and far
    // 3 again give -2 and -3.
    m_Data[10] = (nearPlane + farPlane) / (nearPlane - farPlane);
    m_Data[14] = 2.0f * nearPlane * farPlane / (nearPlane - farPlane);
    m_Data[11] = -1.0f;
    return *this;
}

Matrix4x4f& Matrix4x4f::SetOrthographic(float left, float right, float bottom, float top, float nearPlane,
                                        float farPlane)
{
    std::memset(m_Data, 0, sizeof(m_Data));
    m_Data[0] = 2.0f / (right - left);
    m_Data[12] = -(right + left) / (right - left);
    m_Data[5] = 2.0f / (top - bottom);
    m_Data[13] = -(top + bottom) / (top - bottom);
    // Depth is linear here because w stays 1: with near 1 and far 3 the terms are -1 and -2, so z
    // = -1 maps to -1 and z = -3 to 1.
    m_Data[10] = -2.0f / (farPlane - nearPlane);
    m_Data[14] = -(farPlane + nearPlane) / (farPlane - nearPlane);
    m_Data[15] = 1.0f;
    return *this;
}

Matrix4x4f& Matrix4x4f::operator*=(const Matrix4x4f& b)
{
    // The kernel reads both inputs before it stores, so this can be the output, and m *= m works
    // too.
    MultiplyMatrices4x4(this, &b, this);
    return *this;
}

Matrix4x4f& Matrix4x4f::Translate(const Vector3f& v)
{
    // Row 3 is included so that the product also holds for projections. Each row changes only its
    // own column 3 from columns this loop leaves alone, so no temporary is needed.
    for (int row = 0; row < 4; ++row)
        Get(row, 3) = Get(row, 0) * v.x + Get(row, 1) * v.y + Get(row, 2) * v.z + Get(row, 3);
    return *this;
}

Matrix4x4f& Matrix4x4f::ApplyScale(const Vector3f& scale)
{
    for (int row = 0; row < 4; ++row)
    {
        Get(row, 0) *= scale.x;
        Get(row, 1) *= scale.y;
        Get(row, 2) *= scale.z;
    }
    return *this;
}

Matrix4x4f& Matrix4x4f::Transpose()
{
    for (int row = 0; row < 4; ++row)
    {
        // Starting right of the diagonal visits each pair once; a full sweep would swap every pair
        // back.
        for (int column = row + 1; column < 4; ++column)
        {
            float swapped = Get(row, column);
            Get(row, column) = Get(column, row);
            Get(column, row) = swapped;
        }
    }
    return *this;
}

bool Matrix4x4f::IsIdentity(float epsilon) const
{
    for (int row = 0; row < 4; ++row)
    {
        for (int column = 0; column < 4; ++column)
        {
            float identity = row == column ? 1.0f : 0.0f;
            // The bound is inclusive: a difference of exactly epsilon still passes.
            if (std::fabs(Get(row, column) - identity) > epsilon)
                return false;
        }
    }
    return true;
}

namespace
{
double Determinant3x3(double a, double b, double c, double d, double e, double f, double g, double h,
                      double i)
{
    return a * (e * i - f * h) - b * (d * i - f * g) + c * (d * h - e * g);
}
} // namespace

double Matrix4x4f::GetDeterminant() const
{
    // Expansion along row 0; each minor is the 3x3 left after removing row 0 and one column.
    double m[4][4];
    for (int row = 0; row < 4; ++row)
    {
        for (int column = 0; column < 4; ++column)
            m[row][column] = Get(row, column);
    }
    // The elements are widened to double before multiplying, so the products are not rounded to
    // float. The signs of the minors alternate along the row; a diagonal of 2, 3, 4, 1 leaves only
    // minor0 = 12 and gives 24.
    double minor0 =
        Determinant3x3(m[1][1], m[1][2], m[1][3], m[2][1], m[2][2], m[2][3], m[3][1], m[3][2], m[3][3]);
    double minor1 =
        Determinant3x3(m[1][0], m[1][2], m[1][3], m[2][0], m[2][2], m[2][3], m[3][0], m[3][2], m[3][3]);
    double minor2 =
        Determinant3x3(m[1][0], m[1][1], m[1][3], m[2][0], m[2][1], m[2][3], m[3][0], m[3][1], m[3][3]);
    double minor3 =
        Determinant3x3(m[1][0], m[1][1], m[1][2], m[2][0], m[2][1], m[2][2], m[3][0], m[3][1], m[3][2]);
    return m[0][0] * minor0 - m[0][1] * minor1 + m[0][2] * minor2 - m[0][3] * minor3;
}

void MultiplyMatrices3x4(const Matrix4x4f& a, const Matrix4x4f& b, Matrix4x4f& out)
{
    for (int row = 0; row < 3; ++row)
    {
        for (int column = 0; column < 3; ++column)
        {
            // Elements of out are stored while a and b are still being read, so sharing storage
            // would feed finished results into later sums.
            out.Get(row, column) = a.Get(row, 0) * b.Get(0, column) + a.Get(row, 1) * b.Get(1, column) +
                                   a.Get(row, 2) * b.Get(2, column);
        }
        // The last term carries a's own translation, as b's row 3 is taken to be (0, 0, 0, 1) and
        // is not read.
        out.Get(row, 3) = a.Get(row, 0) * b.Get(0, 3) + a.Get(row, 1) * b.Get(1, 3) +
                          a.Get(row, 2) * b.Get(2, 3) + a.Get(row, 3);
    }
    out.Get(3, 0) = 0.0f;
    out.Get(3, 1) = 0.0f;
    out.Get(3, 2) = 0.0f;
    out.Get(3, 3) = 1.0f;
}

bool CompareApproximately(const Matrix4x4f& a, const Matrix4x4f& b, float epsilon)
{
    for (int i = 0; i < 16; ++i)
    {
        if (std::fabs(a.m_Data[i] - b.m_Data[i]) > epsilon)
            return false;
    }
    return true;
}
