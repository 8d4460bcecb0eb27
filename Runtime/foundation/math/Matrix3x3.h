#pragma once
#include "Runtime/foundation/math/Vector3.h"

class Matrix4x4f;

// A 3x3 float matrix stored column by column: element (row r, column c) at index r + 3c.
class Matrix3x3f
{
public:
    float m_Data[9] = {};

    Matrix3x3f() = default;
    // The upper-left 3x3 of m.
    explicit Matrix3x3f(const Matrix4x4f& m);

    float Get(int row, int column) const { return m_Data[row + column * 3]; }
    float& Get(int row, int column) { return m_Data[row + column * 3]; }

    void SetColumn(int column, const Vector3f& v)
    {
        m_Data[column * 3] = v.x;
        m_Data[column * 3 + 1] = v.y;
        m_Data[column * 3 + 2] = v.z;
    }

    Vector3f MultiplyVector3(const Vector3f& v) const
    {
        return Vector3f(m_Data[0] * v.x + m_Data[3] * v.y + m_Data[6] * v.z,
                        m_Data[1] * v.x + m_Data[4] * v.y + m_Data[7] * v.z,
                        m_Data[2] * v.x + m_Data[5] * v.y + m_Data[8] * v.z);
    }

    Matrix3x3f& SetIdentity();
    Matrix3x3f& SetScale(const Vector3f& scale);
    Matrix3x3f& Transpose();

    // Inverts through the general 4x4 inverse; false (and all zeros) for a singular matrix.
    bool Invert();
    // The inverse transposed (the normal matrix); returns the result of the inversion.
    bool InvertTranspose();

    // The rotation that maps the unit vector from onto the unit vector to.
    Matrix3x3f& SetFromToRotation(const Vector3f& from, const Vector3f& to);
};
