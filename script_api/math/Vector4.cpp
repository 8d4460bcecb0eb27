/*
 * Implements the four-float script vector with indexed access, a dot product, comparison, hashing
 * and text. Squared length is the dot product of a vector with itself, and tolerant equality is
 * the squared length of a difference, so Dot underlies both. Equals and GetHashCode bypass that
 * path and look at the individual components.
 */
#include "script_api/math/Vector4.h"

#include "script_api/format/NumberFormatting.h"
#include "script_api/math/Color.h"
#include "script_api/math/ValueRules.h"

#include <array>

namespace OxlenEngine
{
namespace
{
constexpr const char* kVector4IndexMessage =
    "Vector4 index out of range: use 0 for x, 1 for y, 2 for z or 3 for w.";
}

void Vector4::Construct(float inX, float inY, float inZ, float inW)
{
    x = inX;
    y = inY;
    z = inZ;
    w = inW;
}

// Clears z and w as well, so reusing an existing vector leaves no old values behind.
void Vector4::ConstructXY(float inX, float inY)
{
    Construct(inX, inY, 0.0f, 0.0f);
}

float Vector4::get_Item(int32_t index) const
{
    switch (index)
    {
    case 0:
        return x;
    case 1:
        return y;
    case 2:
        return z;
    case 3:
        return w;
    default:
        RaiseIndexOutOfRange(kVector4IndexMessage);
    }
}

void Vector4::set_Item(int32_t index, float value)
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
    case 3:
        w = value;
        break;
    default:
        RaiseIndexOutOfRange(kVector4IndexMessage);
    }
}

// Sums from x to w in a fixed order; regrouping the additions could change the rounding of the
// result.
float Vector4::Dot(Vector4 a, Vector4 b)
{
    return ((a.x * b.x + a.y * b.y) + a.z * b.z) + a.w * b.w;
}

float Vector4::SqrMagnitude(Vector4 a)
{
    return Dot(a, a);
}

float Vector4::get_sqrMagnitude() const
{
    return Dot(*this, *this);
}

Vector4 Vector4::get_zero()
{
    return {0.0f, 0.0f, 0.0f, 0.0f};
}

Vector4 Vector4::op_Subtraction(Vector4 a, Vector4 b)
{
    return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w};
}

Vector4 Vector4::op_Division(Vector4 a, float d)
{
    return {a.x / d, a.y / d, a.z / d, a.w / d};
}

// A NaN in the difference makes the comparison false, so such vectors are unequal.
bool Vector4::op_Equality(Vector4 lhs, Vector4 rhs)
{
    return SqrMagnitude(op_Subtraction(lhs, rhs)) < kEqualityTolerance;
}

// Maps r, g, b, a to x, y, z, w unchanged, with no clamping or colour-space conversion.
Vector4 Vector4::op_ImplicitFromColor(Color c)
{
    return {c.r, c.g, c.b, c.a};
}

ScriptingString* Vector4::ToString() const
{
    const std::array<FormatArgument, 4> components = {x, y, z, w};
    return NewScriptString(FormatComposite(kFourComponentFormat, components));
}

// Each component is shifted differently before the XOR, so swapping two components usually changes
// the hash.
int32_t Vector4::GetHashCode() const
{
    return CombineHashes(FloatBits(x), FloatBits(y), FloatBits(z), FloatBits(w));
}

bool Vector4::Equals(ScriptingObject* other) const
{
    Vector4 value;
    return UnboxExactly(other, value) && FloatEquals(x, value.x) && FloatEquals(y, value.y) &&
           FloatEquals(z, value.z) && FloatEquals(w, value.w);
}
} // namespace OxlenEngine
