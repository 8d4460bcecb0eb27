#pragma once
#include "Runtime/foundation/math/Vector3.h"

#include <cstddef>
#include <cstdint>

struct ScriptingObject;
struct ScriptingString;

namespace OxlenEngine
{
struct Vector2;
struct Vector4;

// A three-component vector of script code: its rules (tolerant equality, normalisation only above 1e-5)
// are its own, not those of the engine's Vector3f, whose layout it shares.
struct Vector3
{
    float x;
    float y;
    float z;

    void Construct(float inX, float inY, float inZ);
    void ConstructXY(float inX, float inY);
    void Set(float inX, float inY, float inZ);
    float get_Item(int32_t index) const;
    void set_Item(int32_t index, float value);
    static Vector3 Lerp(Vector3 a, Vector3 b, float t);
    // The target when it is at most maxDistanceDelta away (or current is the target), else a step of
    // maxDistanceDelta towards it.
    static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta);
    static Vector3 Scale(Vector3 a, Vector3 b);
    static Vector3 Cross(Vector3 lhs, Vector3 rhs);
    static float Dot(Vector3 lhs, Vector3 rhs);
    static Vector3 NormalizeValue(Vector3 value);
    void Normalize();
    Vector3 get_normalized() const;
    static float Magnitude(Vector3 a);
    float get_magnitude() const;
    static float SqrMagnitude(Vector3 a);
    float get_sqrMagnitude() const;
    static float Distance(Vector3 a, Vector3 b);
    static Vector3 ClampMagnitude(Vector3 vector, float maxLength);
    static Vector3 Min(Vector3 lhs, Vector3 rhs);
    static Vector3 Max(Vector3 lhs, Vector3 rhs);
    static Vector3 get_zero();
    static Vector3 get_one();
    static Vector3 get_forward();
    static Vector3 get_back();
    static Vector3 get_up();
    static Vector3 get_down();
    static Vector3 get_left();
    static Vector3 get_right();
    static Vector3 op_Addition(Vector3 a, Vector3 b);
    static Vector3 op_Subtraction(Vector3 a, Vector3 b);
    static Vector3 op_UnaryNegation(Vector3 a);
    static Vector3 op_MultiplyVectorScalar(Vector3 a, float d);
    static Vector3 op_MultiplyScalarVector(float d, Vector3 a);
    static Vector3 op_Division(Vector3 a, float d);
    static bool op_Equality(Vector3 lhs, Vector3 rhs);
    static bool op_Inequality(Vector3 lhs, Vector3 rhs);
    static Vector3 op_ImplicitFromVector2(Vector2 v);
    static Vector3 op_ImplicitFromVector4(Vector4 v);
    ScriptingString* ToString() const;
    // Each component through the float's format-string conversion first.
    ScriptingString* ToStringFormat(ScriptingString* format) const;
    int32_t GetHashCode() const;
    bool Equals(ScriptingObject* other) const;
};

static_assert(sizeof(Vector3) == sizeof(Vector3f) && offsetof(Vector3, y) == offsetof(Vector3f, y) &&
              offsetof(Vector3, z) == offsetof(Vector3f, z));
} // namespace OxlenEngine
