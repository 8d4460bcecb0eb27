#pragma once
#include "Runtime/foundation/math/Quaternion.h"
#include "script_api/math/Vector3.h"

#include <cstddef>
#include <cstdint>

struct ScriptingObject;
struct ScriptingString;

namespace OxlenEngine
{
// A rotation of script code: x, y, z, then the scalar w. Constructions that need trigonometry or matrix
// work call the engine through bindings.
struct Quaternion
{
    float x;
    float y;
    float z;
    float w;

    void Construct(float inX, float inY, float inZ, float inW);
    static Quaternion get_identity();
    static float Dot(Quaternion a, Quaternion b);
    // Angle in degrees.
    static Quaternion AngleAxis(float angle, Vector3 axis);
    static Quaternion FromToRotation(Vector3 fromDirection, Vector3 toDirection);
    static Quaternion LookRotation(Vector3 forward, Vector3 upwards);
    static Quaternion LookRotationForward(Vector3 forward);
    // t is passed on unclamped; the engine clamps it.
    static Quaternion Slerp(Quaternion a, Quaternion b, float t);
    static Quaternion Inverse(Quaternion rotation);
    // Degrees.
    Vector3 get_eulerAngles() const;
    static Quaternion Euler(float x, float y, float z);
    static Quaternion EulerVector(Vector3 euler);
    static Quaternion op_Multiply(Quaternion lhs, Quaternion rhs);
    static Vector3 op_MultiplyVector(Quaternion rotation, Vector3 point);
    // Dot product at most 0.999999 (there is no equality operator).
    static bool op_Inequality(Quaternion lhs, Quaternion rhs);
    ScriptingString* ToString() const;
    int32_t GetHashCode() const;
    bool Equals(ScriptingObject* other) const;

    // The managed wrappers of the bindings: value arguments copied to locals and passed by address.
    static Quaternion INTERNAL_CALL_AngleAxis(float angle, Vector3& axis);
    static Quaternion INTERNAL_CALL_FromToRotation(Vector3& fromDirection, Vector3& toDirection);
    static Quaternion INTERNAL_CALL_LookRotation(Vector3& forward, Vector3& upwards);
    static Quaternion INTERNAL_CALL_Slerp(Quaternion& a, Quaternion& b, float t);
    static Quaternion INTERNAL_CALL_Inverse(Quaternion& rotation);
    static Vector3 INTERNAL_CALL_Internal_ToEulerRad(Quaternion& rotation);
    static Quaternion INTERNAL_CALL_Internal_FromEulerRad(Vector3& euler);
};

static_assert(sizeof(Quaternion) == sizeof(Quaternionf) &&
              offsetof(Quaternion, w) == offsetof(Quaternionf, w));
} // namespace OxlenEngine
