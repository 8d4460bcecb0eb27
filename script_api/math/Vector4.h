/*
 * Declares the script-side vector of four floats, whose operators and conversions are named static
 * functions taking their operands by value. Its layout is tied to the runtime's Vector4f.
 */
#pragma once
#include "Runtime/foundation/math/Vector4.h"

#include <cstddef>
#include <cstdint>

struct ScriptingObject;
struct ScriptingString;

namespace OxlenEngine
{
struct Color;

// A four-component vector of script code (no inequality operator).
struct Vector4
{
    float x;
    float y;
    float z;
    float w;

    void Construct(float inX, float inY, float inZ, float inW);
    void ConstructXY(float inX, float inY);
    float get_Item(int32_t index) const;
    void set_Item(int32_t index, float value);
    static float Dot(Vector4 a, Vector4 b);
    static float SqrMagnitude(Vector4 a);
    float get_sqrMagnitude() const;
    static Vector4 get_zero();
    static Vector4 op_Subtraction(Vector4 a, Vector4 b);
    static Vector4 op_Division(Vector4 a, float d);
    static bool op_Equality(Vector4 lhs, Vector4 rhs);
    static Vector4 op_ImplicitFromColor(Color c);
    ScriptingString* ToString() const;
    int32_t GetHashCode() const;
    bool Equals(ScriptingObject* other) const;
};

// Size and the offset of w are compared so that the two layouts stay in step; a fifth field, or w
// moved from its place, stops the build here.
static_assert(sizeof(Vector4) == sizeof(Vector4f) && offsetof(Vector4, w) == offsetof(Vector4f, w));
} // namespace OxlenEngine
