/*
 * Implements the two-float script vector: component access, arithmetic, length, normalisation,
 * comparison and text. Most operations are static and return a new value; Construct, set_Item and
 * Normalize change the object in place. Length-based methods build on get_magnitude, and two
 * notions of equality coexist: the operators accept a small distance, while Equals compares
 * components and pairs with GetHashCode.
 */
#include "script_api/math/Vector2.h"

#include "script_api/format/NumberFormatting.h"
#include "script_api/math/Mathf.h"
#include "script_api/math/ValueRules.h"
#include "script_api/math/Vector3.h"

#include <array>
#include <cmath>

namespace OxlenEngine
{
void Vector2::Construct(float inX, float inY)
{
    x = inX;
    y = inY;
}

// The default branch needs no return value because RaiseIndexOutOfRange does not return.
float Vector2::get_Item(int32_t index) const
{
    switch (index)
    {
    case 0:
        return x;
    case 1:
        return y;
    default:
        RaiseIndexOutOfRange("Vector2 index out of range: use 0 for x or 1 for y.");
    }
}

void Vector2::set_Item(int32_t index, float value)
{
    switch (index)
    {
    case 0:
        x = value;
        break;
    case 1:
        y = value;
        break;
    default:
        RaiseIndexOutOfRange("Vector2 index out of range: use 0 for x or 1 for y.");
    }
}

// t is clamped first, so the result does not run past either end: from 2 to 6, t = 0.25 gives 3
// and t = 1.5 gives 6.
Vector2 Vector2::Lerp(Vector2 a, Vector2 b, float t)
{
    t = Mathf::Clamp01(t);
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

Vector2 Vector2::Scale(Vector2 a, Vector2 b)
{
    return {a.x * b.x, a.y * b.y};
}

// (3, 4) has length 5 and becomes (0.6, 0.8). A vector too short to give a dependable direction
// becomes zero, and so does one with a NaN length, because the comparison is then false.
void Vector2::Normalize()
{
    // Taken once before the divisions, since changing x would alter the length used for y.
    float length = get_magnitude();
    if (length > kNormalizeThreshold)
    {
        x /= length;
        y /= length;
    }
    else
        *this = get_zero();
}

// Normalises a copy, so the original keeps its length.
Vector2 Vector2::get_normalized() const
{
    Vector2 copy = *this;
    copy.Normalize();
    return copy;
}

ScriptingString* Vector2::ToString() const
{
    const std::array<FormatArgument, 2> components = {x, y};
    return NewScriptString(FormatComposite("({0}, {1})", components));
}

int32_t Vector2::GetHashCode() const
{
    return CombineHashes(FloatBits(x), FloatBits(y));
}

bool Vector2::Equals(ScriptingObject* other) const
{
    Vector2 value;
    return UnboxExactly(other, value) && FloatEquals(x, value.x) && FloatEquals(y, value.y);
}

float Vector2::Dot(Vector2 a, Vector2 b)
{
    return a.x * b.x + a.y * b.y;
}

float Vector2::get_magnitude() const
{
    return std::sqrt(x * x + y * y);
}

float Vector2::get_sqrMagnitude() const
{
    return x * x + y * y;
}

float Vector2::SqrMagnitude(Vector2 a)
{
    return a.get_sqrMagnitude();
}

float Vector2::Distance(Vector2 a, Vector2 b)
{
    return op_Subtraction(a, b).get_magnitude();
}

Vector2 Vector2::get_zero()
{
    return {0.0f, 0.0f};
}

Vector2 Vector2::get_one()
{
    return {1.0f, 1.0f};
}

Vector2 Vector2::get_up()
{
    return {0.0f, 1.0f};
}

Vector2 Vector2::op_Addition(Vector2 a, Vector2 b)
{
    return {a.x + b.x, a.y + b.y};
}

Vector2 Vector2::op_Subtraction(Vector2 a, Vector2 b)
{
    return {a.x - b.x, a.y - b.y};
}

Vector2 Vector2::op_UnaryNegation(Vector2 a)
{
    return {-a.x, -a.y};
}

Vector2 Vector2::op_MultiplyVectorScalar(Vector2 a, float d)
{
    return {a.x * d, a.y * d};
}

Vector2 Vector2::op_MultiplyScalarVector(float d, Vector2 a)
{
    return {a.x * d, a.y * d};
}

Vector2 Vector2::op_Division(Vector2 a, float d)
{
    return {a.x / d, a.y / d};
}

// Compares the squared distance, which avoids a square root. A gap of 1e-6 on one axis squares to
// 1e-12 and counts as equal; a gap of 1e-4 squares to 1e-8 and does not.
bool Vector2::op_Equality(Vector2 lhs, Vector2 rhs)
{
    float dx = lhs.x - rhs.x;
    float dy = lhs.y - rhs.y;
    return dx * dx + dy * dy < kEqualityTolerance;
}

// Written out as >= rather than as a negated op_Equality, so when the distance is NaN both
// operators return false.
bool Vector2::op_Inequality(Vector2 lhs, Vector2 rhs)
{
    float dx = lhs.x - rhs.x;
    float dy = lhs.y - rhs.y;
    return dx * dx + dy * dy >= kEqualityTolerance;
}

Vector2 Vector2::op_ImplicitFromVector3(Vector3 v)
{
    return {v.x, v.y};
}
} // namespace OxlenEngine
