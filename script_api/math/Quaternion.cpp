/*
 * Implements the script quaternion. Dot and Hamilton products, vector rotation, comparison,
 * hashing and text are computed here from the four components. Axis, direction, Euler,
 * interpolation and inverse operations pass through INTERNAL_CALL wrappers, which copy arguments
 * to engine types, call the function in the matching binding slot and copy the result back. Script
 * callers give and get Euler angles in degrees while the engine side works in radians, so the
 * public Euler methods convert before or after the wrapper call.
 */
#include "script_api/math/Quaternion.h"

#include "script_api/bindings/BindingSlotTable.h"
#include "script_api/format/NumberFormatting.h"
#include "script_api/math/ValueRules.h"

#include <array>

namespace OxlenEngine
{
namespace
{
// Positions in g_QuaternionBindings; adding or moving an entry means changing both. kSlerp is 3
// and selects the fourth entry.
enum QuaternionBinding
{
    kAngleAxis,
    kFromToRotation,
    kLookRotation,
    kSlerp,
    kQuaternionInverse,
    kToEulerRad,
    kFromEulerRad,
};

// The text names the managed method. The function type given to Get in each wrapper has to match
// the same entry, with references turned into pointers.
NamedBindingSlot g_QuaternionBindings[] = {
    {"OxlenEngine.Quaternion::INTERNAL_CALL_AngleAxis(System.Single,OxlenEngine.Vector3&)", {}},
    {"OxlenEngine.Quaternion::INTERNAL_CALL_FromToRotation(OxlenEngine.Vector3&,OxlenEngine.Vector3&)", {}},
    {"OxlenEngine.Quaternion::INTERNAL_CALL_LookRotation(OxlenEngine.Vector3&,OxlenEngine.Vector3&)", {}},
    {"OxlenEngine.Quaternion::INTERNAL_CALL_Slerp(OxlenEngine.Quaternion&,OxlenEngine.Quaternion&,System."
     "Single)",
     {}},
    {"OxlenEngine.Quaternion::INTERNAL_CALL_Inverse(OxlenEngine.Quaternion&)", {}},
    {"OxlenEngine.Quaternion::INTERNAL_CALL_Internal_ToEulerRad(OxlenEngine.Quaternion&)", {}},
    {"OxlenEngine.Quaternion::INTERNAL_CALL_Internal_FromEulerRad(OxlenEngine.Vector3&)", {}},
};
} // namespace

// Exposes the table itself rather than a copy, so changes to its slots reach the wrappers below.
std::span<NamedBindingSlot> QuaternionBindingSlots()
{
    return g_QuaternionBindings;
}

void Quaternion::Construct(float inX, float inY, float inZ, float inW)
{
    x = inX;
    y = inY;
    z = inZ;
    w = inW;
}

Quaternion Quaternion::get_identity()
{
    return {0.0f, 0.0f, 0.0f, 1.0f};
}

// For unit quaternions this is 1 when they are equal and -1 when one is the negation of the other,
// although both then describe the same rotation.
float Quaternion::Dot(Quaternion a, Quaternion b)
{
    return ((a.x * b.x + a.y * b.y) + a.z * b.z) + a.w * b.w;
}

Quaternion Quaternion::AngleAxis(float angle, Vector3 axis)
{
    return INTERNAL_CALL_AngleAxis(angle, axis);
}

Quaternion Quaternion::FromToRotation(Vector3 fromDirection, Vector3 toDirection)
{
    return INTERNAL_CALL_FromToRotation(fromDirection, toDirection);
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 upwards)
{
    return INTERNAL_CALL_LookRotation(forward, upwards);
}

Quaternion Quaternion::LookRotationForward(Vector3 forward)
{
    // A named local is needed because the wrapper takes its vectors by non-const reference.
    Vector3 upwards = Vector3::get_up();
    return INTERNAL_CALL_LookRotation(forward, upwards);
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t)
{
    return INTERNAL_CALL_Slerp(a, b, t);
}

Quaternion Quaternion::Inverse(Quaternion rotation)
{
    return INTERNAL_CALL_Inverse(rotation);
}

Vector3 Quaternion::get_eulerAngles() const
{
    // Copied because this method is const and the wrapper wants a non-const reference.
    Quaternion self = *this;
    return Vector3::op_MultiplyVectorScalar(INTERNAL_CALL_Internal_ToEulerRad(self), kScriptRad2Deg);
}

Quaternion Quaternion::Euler(float eulerX, float eulerY, float eulerZ)
{
    // The engine function expects radians: 90 degrees goes in as about 1.5708.
    Vector3 radians = Vector3::op_MultiplyVectorScalar(Vector3{eulerX, eulerY, eulerZ}, kScriptDeg2Rad);
    return INTERNAL_CALL_Internal_FromEulerRad(radians);
}

Quaternion Quaternion::EulerVector(Vector3 euler)
{
    Vector3 radians = Vector3::op_MultiplyVectorScalar(euler, kScriptDeg2Rad);
    return INTERNAL_CALL_Internal_FromEulerRad(radians);
}

// Hamilton product, where order matters: rotating by the result applies rhs first, then lhs. The
// result isn't normalized, so rounding errors can build up over long chains of products.
Quaternion Quaternion::op_Multiply(Quaternion lhs, Quaternion rhs)
{
    return {lhs.w * rhs.x + lhs.x * rhs.w + lhs.y * rhs.z - lhs.z * rhs.y,
            lhs.w * rhs.y + lhs.y * rhs.w + lhs.z * rhs.x - lhs.x * rhs.z,
            lhs.w * rhs.z + lhs.z * rhs.w + lhs.x * rhs.y - lhs.y * rhs.x,
            lhs.w * rhs.w - lhs.x * rhs.x - lhs.y * rhs.y - lhs.z * rhs.z};
}

// Expands the quaternion into a 3x3 rotation matrix and multiplies the point by it. This assumes
// unit length; other lengths distort the result. For 90 degrees about z, z and w are about 0.7071,
// so zz and wz are 1 and (1, 0, 0) becomes (0, 1, 0).
Vector3 Quaternion::op_MultiplyVector(Quaternion rotation, Vector3 point)
{
    // The doubled components give each matrix term its factor of two, so the products below need
    // no further scaling.
    float x2 = rotation.x * 2.0f;
    float y2 = rotation.y * 2.0f;
    float z2 = rotation.z * 2.0f;
    float xx = rotation.x * x2;
    float yy = rotation.y * y2;
    float zz = rotation.z * z2;
    float xy = rotation.x * y2;
    float xz = rotation.x * z2;
    float yz = rotation.y * z2;
    float wx = rotation.w * x2;
    float wy = rotation.w * y2;
    float wz = rotation.w * z2;
    return {(1.0f - (yy + zz)) * point.x + (xy - wz) * point.y + (xz + wy) * point.z,
            (xy + wz) * point.x + (1.0f - (xx + zz)) * point.y + (yz - wx) * point.z,
            (xz - wy) * point.x + (yz + wx) * point.y + (1.0f - (xx + yy)) * point.z};
}

// A tolerance test for unit quaternions: the dot product is the cosine of half the angle between
// them, so rotations less than about 0.16 degrees apart count as the same. A quaternion and its
// negation give -1 and count as different. If a component is NaN the comparison is false, so the
// result is false too.
bool Quaternion::op_Inequality(Quaternion lhs, Quaternion rhs)
{
    return Dot(lhs, rhs) <= kQuaternionSameness;
}

ScriptingString* Quaternion::ToString() const
{
    const std::array<FormatArgument, 4> components = {x, y, z, w};
    return NewScriptString(FormatComposite(kFourComponentFormat, components));
}

int32_t Quaternion::GetHashCode() const
{
    // Built from the components' bits in the order x, y, z, w, with no tolerance, so quaternions
    // that op_Inequality treats as the same can still hash differently.
    return CombineHashes(FloatBits(x), FloatBits(y), FloatBits(z), FloatBits(w));
}

bool Quaternion::Equals(ScriptingObject* other) const
{
    Quaternion value;
    // The short circuit keeps value from being read unless unboxing succeeded. This compares
    // component by component, not through the dot product as op_Inequality does.
    return UnboxExactly(other, value) && FloatEquals(x, value.x) && FloatEquals(y, value.y) &&
           FloatEquals(z, value.z) && FloatEquals(w, value.w);
}

Quaternion Quaternion::INTERNAL_CALL_AngleAxis(float angle, Vector3& axis)
{
    // The engine function takes the axis by address, so the converted copy has to be a local that
    // outlives the call.
    Vector3f axisCopy = CopyAs<Vector3f>(axis);
    auto native = g_QuaternionBindings[kAngleAxis].Get<Quaternionf (*)(float, const Vector3f*)>();
    return CopyAs<Quaternion>(native(angle, &axisCopy));
}

Quaternion Quaternion::INTERNAL_CALL_FromToRotation(Vector3& fromDirection, Vector3& toDirection)
{
    Vector3f fromCopy = CopyAs<Vector3f>(fromDirection);
    Vector3f toCopy = CopyAs<Vector3f>(toDirection);
    auto native =
        g_QuaternionBindings[kFromToRotation].Get<Quaternionf (*)(const Vector3f*, const Vector3f*)>();
    // Both pointers have the same type, so the compiler won't notice a swap, which would ask for
    // the opposite rotation.
    return CopyAs<Quaternion>(native(&fromCopy, &toCopy));
}

Quaternion Quaternion::INTERNAL_CALL_LookRotation(Vector3& forward, Vector3& upwards)
{
    Vector3f forwardCopy = CopyAs<Vector3f>(forward);
    Vector3f upwardsCopy = CopyAs<Vector3f>(upwards);
    auto native =
        g_QuaternionBindings[kLookRotation].Get<Quaternionf (*)(const Vector3f*, const Vector3f*)>();
    // Forward comes first, then upwards; as both are plain vector pointers, only the order tells
    // them apart.
    return CopyAs<Quaternion>(native(&forwardCopy, &upwardsCopy));
}

Quaternion Quaternion::INTERNAL_CALL_Slerp(Quaternion& a, Quaternion& b, float t)
{
    Quaternionf aCopy = CopyAs<Quaternionf>(a);
    Quaternionf bCopy = CopyAs<Quaternionf>(b);
    auto native =
        g_QuaternionBindings[kSlerp].Get<Quaternionf (*)(const Quaternionf*, const Quaternionf*, float)>();
    // The two rotations go by address and t by value, in the order of the signature in the table.
    return CopyAs<Quaternion>(native(&aCopy, &bCopy, t));
}

Quaternion Quaternion::INTERNAL_CALL_Inverse(Quaternion& rotation)
{
    Quaternionf copy = CopyAs<Quaternionf>(rotation);
    auto native = g_QuaternionBindings[kQuaternionInverse].Get<Quaternionf (*)(const Quaternionf*)>();
    return CopyAs<Quaternion>(native(&copy));
}

// Returns radians; get_eulerAngles does the conversion to degrees, so a direct caller must convert
// for itself.
Vector3 Quaternion::INTERNAL_CALL_Internal_ToEulerRad(Quaternion& rotation)
{
    Quaternionf copy = CopyAs<Quaternionf>(rotation);
    auto native = g_QuaternionBindings[kToEulerRad].Get<Vector3f (*)(const Quaternionf*)>();
    return CopyAs<Vector3>(native(&copy));
}

// Takes radians: Euler and EulerVector have already converted, and converting again here would
// scale the angles twice.
Quaternion Quaternion::INTERNAL_CALL_Internal_FromEulerRad(Vector3& euler)
{
    Vector3f copy = CopyAs<Vector3f>(euler);
    auto native = g_QuaternionBindings[kFromEulerRad].Get<Quaternionf (*)(const Vector3f*)>();
    return CopyAs<Quaternion>(native(&copy));
}
} // namespace OxlenEngine
