#pragma once
#include "Runtime/foundation/math/Matrix4x4.h"
#include "script_api/math/Quaternion.h"
#include "script_api/math/Vector3.h"
#include "script_api/math/Vector4.h"

#include <cstdint>

struct ScriptingObject;
struct ScriptingString;

namespace OxlenEngine
{
// A 4x4 matrix stored column by column: element (row, column) at index row + column x 4.
struct Matrix4x4
{
    float m00, m10, m20, m30;
    float m01, m11, m21, m31;
    float m02, m12, m22, m32;
    float m03, m13, m23, m33;

    float get_ItemRowColumn(int32_t row, int32_t column) const;
    void set_ItemRowColumn(int32_t row, int32_t column, float value);
    // Index 0..15 in storage order; others raise IndexOutOfRangeException.
    float get_Item(int32_t index) const;
    void set_Item(int32_t index, float value);
    int32_t GetHashCode() const;
    bool Equals(ScriptingObject* other) const;
    static Matrix4x4 op_Multiply(Matrix4x4 lhs, Matrix4x4 rhs);
    static Vector4 op_MultiplyVector(Matrix4x4 lhs, Vector4 v);
    static bool op_Equality(Matrix4x4 lhs, Matrix4x4 rhs);
    static bool op_Inequality(Matrix4x4 lhs, Matrix4x4 rhs);
    // Element by element through the single-index accessors.
    Vector4 GetColumn(int32_t i) const;
    Vector4 GetRow(int32_t i) const;
    void SetColumn(int32_t i, Vector4 v);
    void SetRow(int32_t i, Vector4 v);
    // Divides by w without a test.
    Vector3 MultiplyPoint(Vector3 v) const;
    Vector3 MultiplyPoint3x4(Vector3 v) const;
    Vector3 MultiplyVector(Vector3 v) const;
    static Matrix4x4 Scale(Vector3 v);
    static Matrix4x4 get_zero();
    static Matrix4x4 get_identity();
    ScriptingString* ToString() const;
    ScriptingString* ToStringFormat(ScriptingString* format) const;
    static Matrix4x4 Inverse(Matrix4x4 m);
    Matrix4x4 get_inverse() const;
    static Matrix4x4 Transpose(Matrix4x4 m);
    Matrix4x4 get_transpose() const;
    // Whether the engine could invert; result is zero when it could not.
    static bool Invert(Matrix4x4 inMatrix, Matrix4x4& result);
    bool get_isIdentity() const;
    static Matrix4x4 TRS(Vector3 position, Quaternion rotation, Vector3 scale);
    void SetTRS(Vector3 position, Quaternion rotation, Vector3 scale);
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);
    // Field of view in degrees.
    static Matrix4x4 Perspective(float fov, float aspect, float zNear, float zFar);

    // The managed wrappers of the bindings.
    static Matrix4x4 INTERNAL_CALL_Inverse(Matrix4x4& m);
    static Matrix4x4 INTERNAL_CALL_Transpose(Matrix4x4& m);
    static bool INTERNAL_CALL_Invert(Matrix4x4& inMatrix, Matrix4x4& result);
    static Matrix4x4 INTERNAL_CALL_TRS(Vector3& position, Quaternion& rotation, Vector3& scale);
};

static_assert(sizeof(Matrix4x4) == sizeof(Matrix4x4f) && offsetof(Matrix4x4, m33) == 60);
} // namespace OxlenEngine
