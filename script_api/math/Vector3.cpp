/*
 * Implements the three-float script vector, including movement, clamping, products and conversions
 * from the two- and four-component types. Small static helpers carry the arithmetic, and larger
 * operations are composed from them: MoveTowards uses subtraction, division and addition, and
 * ClampMagnitude uses the normalised vector. Instance forms such as get_magnitude and Normalize
 * forward to a static counterpart, so a change there reaches both. The operators compare by
 * distance, whereas Equals and GetHashCode work on single components.
 */
#include "script_api/math/Vector3.h"

#include "script_api/format/NumberFormatting.h"
#include "script_api/math/Mathf.h"
#include "script_api/math/ValueRules.h"
#include "script_api/math/Vector2.h"
#include "script_api/math/Vector4.h"

#include <array>
#include <cmath>

namespace OxlenEngine
{
namespace
{
// Shared by the reading and the writing indexer so that both report the same text.
constexpr const char* kVector3IndexMessage = "Vector3 index out of range: use 0 for x, 1 for y or 2 for z.";
}

void Vector3::Construct(float inX, float inY, float inZ)
{
    x = inX;
    y = inY;
    z = inZ;
}

// Sets z to 0 explicitly, so an earlier z does not survive the call.
void Vector3::ConstructXY(float inX, float inY)
{
    Construct(inX, inY, 0.0f);
}

void Vector3::Set(float inX, float inY, float inZ)
{
    Construct(inX, inY, inZ);
}

float Vector3::get_Item(int32_t index) const
{
    switch (index)
    {
    case 0:
        return x;
    case 1:
        return y;
    case 2:
        return z;
    default:
        RaiseIndexOutOfRange(kVector3IndexMessage);
    }
}

void Vector3::set_Item(int32_t index, float value)
{
    switch (index)
    {
    case 0:
        x = value;
        break;
    case 1:
        y = value;
        break;
    case 2:
        z = value;
        break;
    default:
        RaiseIndexOutOfRange(kVector3IndexMessage);
    }
}

// Clamping t keeps the result between a and b; without it, t = 2 would extrapolate as far beyond b
// as b is from a.
Vector3 Vector3::Lerp(Vector3 a, Vector3 b, float t)
{
    t = Mathf::Clamp01(t);
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}

// From the origin towards (10, 0, 0) with a step of 3, the distance is 10, the direction (1, 0, 0)
// and the result (3, 0, 0). With a step of 12 the target itself is returned, so there is no
// overshoot. A negative step moves away from the target: -3 gives (-3, 0, 0).
Vector3 Vector3::MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta)
{
    Vector3 toTarget = op_Subtraction(target, current);
    float distance = toTarget.get_magnitude();
    // The zero-distance test matters when the step is negative: the first condition then fails,
    // and the division below would divide by 0.
    if (maxDistanceDelta >= distance || distance == 0.0f)
        return target;
    return op_Addition(current, op_MultiplyVectorScalar(op_Division(toTarget, distance), maxDistanceDelta));
}

Vector3 Vector3::Scale(Vector3 a, Vector3 b)
{
    return {a.x * b.x, a.y * b.y, a.z * b.z};
}

// Operand order sets the sign: get_right() crossed with get_up() gives (0, 0, 1), which is
// get_forward(), and swapping them gives get_back().
Vector3 Vector3::Cross(Vector3 lhs, Vector3 rhs)
{
    return {lhs.y * rhs.z - lhs.z * rhs.y, lhs.z * rhs.x - lhs.x * rhs.z, lhs.x * rhs.y - lhs.y * rhs.x};
}

float Vector3::Dot(Vector3 lhs, Vector3 rhs)
{
    return lhs.x * rhs.x + lhs.y * rhs.y + lhs.z * rhs.z;
}

// Returns a vector of length 1, or zero when the length is at or below the threshold or is NaN.
// Callers must therefore allow for a zero result.
Vector3 Vector3::NormalizeValue(Vector3 value)
{
    float length = Magnitude(value);
    if (length > kNormalizeThreshold)
        return op_Division(value, length);
    return get_zero();
}

void Vector3::Normalize()
{
    *this = NormalizeValue(*this);
}

Vector3 Vector3::get_normalized() const
{
    return NormalizeValue(*this);
}

float Vector3::Magnitude(Vector3 a)
{
    return std::sqrt((a.x * a.x + a.y * a.y) + a.z * a.z);
}

float Vector3::get_magnitude() const
{
    return Magnitude(*this);
}

float Vector3::SqrMagnitude(Vector3 a)
{
    return (a.x * a.x + a.y * a.y) + a.z * a.z;
}

float Vector3::get_sqrMagnitude() const
{
    return SqrMagnitude(*this);
}

float Vector3::Distance(Vector3 a, Vector3 b)
{
    float dx = a.x - b.x;
    float dy = a.y - b.y;
    float dz = a.z - b.z;
    return std::sqrt((dx * dx + dy * dy) + dz * dz);
}

// Compares squares so that a vector within the limit costs no square root. For (3, 4, 0) and a
// limit of 2, 25 > 4 holds and the result is (1.2, 1.6, 0). A vector too short to normalise but
// still above the limit comes back as zero.
Vector3 Vector3::ClampMagnitude(Vector3 vector, float maxLength)
{
    if (vector.get_sqrMagnitude() > maxLength * maxLength)
        return op_MultiplyVectorScalar(vector.get_normalized(), maxLength);
    return vector;
}

// Chooses per component, so the result can mix both inputs: (1, 5, 0) and (2, 3, 0) give (1, 3,
// 0). If either component is NaN the comparison fails and the one from rhs is taken.
Vector3 Vector3::Min(Vector3 lhs, Vector3 rhs)
{
    return {lhs.x < rhs.x ? lhs.x : rhs.x, lhs.y < rhs.y ? lhs.y : rhs.y, lhs.z < rhs.z ? lhs.z : rhs.z};
}

Vector3 Vector3::Max(Vector3 lhs, Vector3 rhs)
{
    return {lhs.x > rhs.x ? lhs.x : rhs.x, lhs.y > rhs.y ? lhs.y : rhs.y, lhs.z > rhs.z ? lhs.z : rhs.z};
}

Vector3 Vector3::get_zero()
{
    return {0.0f, 0.0f, 0.0f};
}

Vector3 Vector3::get_one()
{
    return {1.0f, 1.0f, 1.0f};
}

Vector3 Vector3::get_forward()
{
    return {0.0f, 0.0f, 1.0f};
}

Vector3 Vector3::get_back()
{
    return {0.0f, 0.0f, -1.0f};
}

Vector3 Vector3::get_up()
{
    return {0.0f, 1.0f, 0.0f};
}

Vector3 Vector3::get_down()
{
    return {0.0f, -1.0f, 0.0f};
}

Vector3 Vector3::get_left()
{
    return {-1.0f, 0.0f, 0.0f};
}

Vector3 Vector3::get_right()
{
    return {1.0f, 0.0f, 0.0f};
}

Vector3 Vector3::op_Addition(Vector3 a, Vector3 b)
{
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}

Vector3 Vector3::op_Subtraction(Vector3 a, Vector3 b)
{
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}

Vector3 Vector3::op_UnaryNegation(Vector3 a)
{
    return {-a.x, -a.y, -a.z};
}

Vector3 Vector3::op_MultiplyVectorScalar(Vector3 a, float d)
{
    return {a.x * d, a.y * d, a.z * d};
}

Vector3 Vector3::op_MultiplyScalarVector(float d, Vector3 a)
{
    return {a.x * d, a.y * d, a.z * d};
}

Vector3 Vector3::op_Division(Vector3 a, float d)
{
    return {a.x / d, a.y / d, a.z / d};
}

// Measures the distance across the three axes together, so differences that would pass singly can
// add up to inequality.
bool Vector3::op_Equality(Vector3 lhs, Vector3 rhs)
{
    return SqrMagnitude(op_Subtraction(lhs, rhs)) < kEqualityTolerance;
}

bool Vector3::op_Inequality(Vector3 lhs, Vector3 rhs)
{
    return SqrMagnitude(op_Subtraction(lhs, rhs)) >= kEqualityTolerance;
}

// Places the two-component vector in the z = 0 plane.
Vector3 Vector3::op_ImplicitFromVector2(Vector2 v)
{
    return {v.x, v.y, 0.0f};
}

// Drops w without dividing by it, so this is no perspective conversion.
Vector3 Vector3::op_ImplicitFromVector4(Vector4 v)
{
    return {v.x, v.y, v.z};
}

ScriptingString* Vector3::ToString() const
{
    const std::array<FormatArgument, 3> components = {x, y, z};
    return NewScriptString(FormatComposite("({0}, {1}, {2})", components));
}

ScriptingString* Vector3::ToStringFormat(ScriptingString* format) const
{
    // The format is converted once and reused, and the components reach the composite step already
    // as text.
    std::string formatText = script_runtime::StringToUtf8(format);
    const std::array<FormatArgument, 3> components = {
        FormatSingle(x, formatText), FormatSingle(y, formatText), FormatSingle(z, formatText)};
    return NewScriptString(FormatComposite("({0}, {1}, {2})", components));
}

int32_t Vector3::GetHashCode() const
{
    return CombineHashes(FloatBits(x), FloatBits(y), FloatBits(z));
}

// Exact apart from NaN: vectors that op_Equality accepts as close enough can still differ here.
bool Vector3::Equals(ScriptingObject* other) const
{
    Vector3 value;
    return UnboxExactly(other, value) && FloatEquals(x, value.x) && FloatEquals(y, value.y) &&
           FloatEquals(z, value.z);
}
} // namespace OxlenEngine
