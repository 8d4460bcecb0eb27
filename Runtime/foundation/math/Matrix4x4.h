#pragma once
#include "Runtime/foundation/math/Quaternion.h"
#include "Runtime/foundation/math/Vector3.h"

class Matrix3x3f;

// A 4x4 float matrix stored column by column: element (row r, column c) at index r + 4c. Columns 0-2
// are the basis axes and column 3 the translation; points are column vectors multiplied on the right
// (p' = M p).
class Matrix4x4f
{
public:
    float m_Data[16] = {};

    Matrix4x4f() = default;
    explicit Matrix4x4f(const float data[16]);
    // The 3x3 in the upper left; column 3 and row 3 as in the identity.
    explicit Matrix4x4f(const Matrix3x3f& m);

    float Get(int row, int column) const { return m_Data[row + column * 4]; }
    float& Get(int row, int column) { return m_Data[row + column * 4]; }
    float operator[](int index) const { return m_Data[index]; }
    float& operator[](int index) { return m_Data[index]; }

    Vector3f GetAxisX() const { return Vector3f(m_Data[0], m_Data[1], m_Data[2]); }
    Vector3f GetAxisY() const { return Vector3f(m_Data[4], m_Data[5], m_Data[6]); }
    Vector3f GetAxisZ() const { return Vector3f(m_Data[8], m_Data[9], m_Data[10]); }
    Vector3f GetPosition() const { return Vector3f(m_Data[12], m_Data[13], m_Data[14]); }

    // Rows 0-2 of M (p, 1): the point with translation, no division.
    Vector3f MultiplyPoint3(const Vector3f& p) const
    {
        return Vector3f(m_Data[0] * p.x + m_Data[4] * p.y + m_Data[8] * p.z + m_Data[12],
                        m_Data[1] * p.x + m_Data[5] * p.y + m_Data[9] * p.z + m_Data[13],
                        m_Data[2] * p.x + m_Data[6] * p.y + m_Data[10] * p.z + m_Data[14]);
    }
    // The upper 3x3 times v: a direction, no translation.
    Vector3f MultiplyVector3(const Vector3f& v) const
    {
        return Vector3f(m_Data[0] * v.x + m_Data[4] * v.y + m_Data[8] * v.z,
                        m_Data[1] * v.x + m_Data[5] * v.y + m_Data[9] * v.z,
                        m_Data[2] * v.x + m_Data[6] * v.y + m_Data[10] * v.z);
    }

    Matrix4x4f& SetIdentity();
    Matrix4x4f& SetScale(const Vector3f& scale);
    Matrix4x4f& SetTranslation(const Vector3f& translation);
    Matrix4x4f& SetBasis(const Vector3f& x, const Vector3f& y, const Vector3f& z);
    Matrix4x4f& SetBasisTransposed(const Vector3f& x, const Vector3f& y, const Vector3f& z);
    Matrix4x4f& SetPositionAndAxes(const Vector3f& position, const Vector3f& x, const Vector3f& y,
                                   const Vector3f& z);
    Matrix4x4f& SetTranslationRotation(const Vector3f& translation, const Quaternionf& rotation);
    Matrix4x4f& SetTranslationRotationScale(const Vector3f& translation, const Quaternionf& rotation,
                                            const Vector3f& scale);
    Matrix4x4f& SetInverseTranslationRotation(const Vector3f& translation, const Quaternionf& rotation);

    // Projections for the right-handed clip convention: z in [-1, 1], w = -z_eye.
    // Note the argument orders: the frustum takes top before bottom, the orthographic bottom before top.
    Matrix4x4f& SetFrustum(float left, float right, float top, float bottom, float nearPlane, float farPlane);
    Matrix4x4f& SetPerspective(float fovYDegrees, float aspect, float nearPlane, float farPlane);
    Matrix4x4f& SetPerspectiveCotan(float cotangent, float nearPlane, float farPlane);
    Matrix4x4f& SetOrthographic(float left, float right, float bottom, float top, float nearPlane,
                                float farPlane);

    // this = this x b.
    Matrix4x4f& operator*=(const Matrix4x4f& b);
    // Post-multiplies by a translation.
    Matrix4x4f& Translate(const Vector3f& v);
    // Post-multiplies by a scale.
    Matrix4x4f& ApplyScale(const Vector3f& scale);
    Matrix4x4f& Transpose();

    // True when no element differs from the identity's by more than epsilon.
    bool IsIdentity(float epsilon) const;
    // Cofactor expansion in double precision.
    double GetDeterminant() const;

    static const char* GetTypeString() { return "Matrix4x4f"; }
    // Serialized row by row: "e01" is row 0, column 1 (memory index 4).
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(Get(0, 0), "e00");
        transfer.Transfer(Get(0, 1), "e01");
        transfer.Transfer(Get(0, 2), "e02");
        transfer.Transfer(Get(0, 3), "e03");
        transfer.Transfer(Get(1, 0), "e10");
        transfer.Transfer(Get(1, 1), "e11");
        transfer.Transfer(Get(1, 2), "e12");
        transfer.Transfer(Get(1, 3), "e13");
        transfer.Transfer(Get(2, 0), "e20");
        transfer.Transfer(Get(2, 1), "e21");
        transfer.Transfer(Get(2, 2), "e22");
        transfer.Transfer(Get(2, 3), "e23");
        transfer.Transfer(Get(3, 0), "e30");
        transfer.Transfer(Get(3, 1), "e31");
        transfer.Transfer(Get(3, 2), "e32");
        transfer.Transfer(Get(3, 3), "e33");
    }
};

// out = a x b for affine matrices: upper 3x3 product, translation a.t + a3x3 b.t, row 3 (0, 0, 0, 1).
// out must not be a or b.
void MultiplyMatrices3x4(const Matrix4x4f& a, const Matrix4x4f& b, Matrix4x4f& out);

// True when no two elements differ by more than epsilon.
bool CompareApproximately(const Matrix4x4f& a, const Matrix4x4f& b, float epsilon);
