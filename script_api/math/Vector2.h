/*
 * Declares the script-side two-component vector as a plain pair of floats that shares its layout
 * with the engine's Vector2f. Static operations take and return it by value, so callers' vectors
 * stay untouched, while the few non-const methods modify the object they are called on.
 */
#pragma once
#include "Runtime/foundation/math/Vector2.h"

#include <cstddef>
#include <cstdint>

struct ScriptingObject;
struct ScriptingString;

namespace OxlenEngine
{
// A forward declaration is enough to declare a by-value parameter; code that defines or calls the
// conversion needs the full type.
struct Vector3;

// A two-component vector of script code.
struct Vector2
{
    float x;
    float y;

    // An ordinary method, not a constructor: the struct stays an aggregate, so a local declared
    // without an initialiser holds indeterminate components.
    void Construct(float inX, float inY);
    float get_Item(int32_t index) const;
    void set_Item(int32_t index, float value);
    static Vector2 Lerp(Vector2 a, Vector2 b, float t);
    static Vector2 Scale(Vector2 a, Vector2 b);
    void Normalize();
    Vector2 get_normalized() const;
    ScriptingString* ToString() const;
    int32_t GetHashCode() const;
    bool Equals(ScriptingObject* other) const;
    static float Dot(Vector2 a, Vector2 b);
    float get_magnitude() const;
    float get_sqrMagnitude() const;
    static float SqrMagnitude(Vector2 a);
    static float Distance(Vector2 a, Vector2 b);
    static Vector2 get_zero();
    static Vector2 get_one();
    static Vector2 get_up();
    static Vector2 op_Addition(Vector2 a, Vector2 b);
    static Vector2 op_Subtraction(Vector2 a, Vector2 b);
    static Vector2 op_UnaryNegation(Vector2 a);
    static Vector2 op_MultiplyVectorScalar(Vector2 a, float d);
    static Vector2 op_MultiplyScalarVector(float d, Vector2 a);
    static Vector2 op_Division(Vector2 a, float d);
    static bool op_Equality(Vector2 lhs, Vector2 rhs);
    static bool op_Inequality(Vector2 lhs, Vector2 rhs);
    static Vector2 op_ImplicitFromVector3(Vector3 v);
};

static_assert(sizeof(Vector2) == sizeof(Vector2f) && offsetof(Vector2, y) == offsetof(Vector2f, y));
} // namespace OxlenEngine
