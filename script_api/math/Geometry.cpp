/*
 * Implements the script-side ray, box and plane. Ray and plane maths, box corners, overlap and
 * text are worked out here on Vector3, while containment, squared distance, ray hits and the
 * closest point of a box go to engine functions through a slot table, which must be filled first.
 * Those four queries copy the script values into engine types of the same layout. A box is stored
 * as centre and half size, so setting or encapsulating by corners goes through SetMinMax.
 */
#include "script_api/math/Geometry.h"

#include "script_api/bindings/BindingSlotTable.h"
#include "script_api/format/NumberFormatting.h"
#include "script_api/math/Mathf.h"
#include "script_api/math/ValueRules.h"

#include <array>

namespace OxlenEngine
{
namespace
{
// Positions in g_BoundsBindings; the order of both lists must match, since a value such as
// kIntersectRay (2) picks the third entry whatever its name.
enum BoundsBinding
{
    kContains,
    kSqrDistance,
    kIntersectRay,
    kClosestPoint,
};

NamedBindingSlot g_BoundsBindings[] = {
    {"OxlenEngine.Bounds::INTERNAL_CALL_Internal_Contains(OxlenEngine.Bounds&,OxlenEngine.Vector3&)", {}},
    {"OxlenEngine.Bounds::INTERNAL_CALL_Internal_SqrDistance(OxlenEngine.Bounds&,OxlenEngine.Vector3&)", {}},
    {"OxlenEngine.Bounds::INTERNAL_CALL_Internal_IntersectRay(OxlenEngine.Ray&,OxlenEngine.Bounds&,System."
     "Single&)",
     {}},
    {"OxlenEngine.Bounds::INTERNAL_CALL_Internal_GetClosestPoint(OxlenEngine.Bounds&,OxlenEngine.Vector3&)",
     {}},
};

bool ComponentsEqual(Vector3 a, Vector3 b)
{
    return FloatEquals(a.x, b.x) && FloatEquals(a.y, b.y) && FloatEquals(a.z, b.z);
}

std::string VectorText(Vector3 v)
{
    return script_runtime::StringToUtf8(v.ToString());
}
} // namespace

std::span<NamedBindingSlot> BoundsBindingSlots()
{
    return g_BoundsBindings;
}

void Ray::Construct(Vector3 origin, Vector3 direction)
{
    m_Origin = origin;
    m_Direction = Vector3::NormalizeValue(direction);
}

Vector3 Ray::get_origin() const
{
    return m_Origin;
}

Vector3 Ray::get_direction() const
{
    return m_Direction;
}

Vector3 Ray::GetPoint(float distance) const
{
    // With the unit direction set by Construct, the argument is a length along the ray; with a
    // zero direction the result is the origin.
    return Vector3::op_Addition(m_Origin, Vector3::op_MultiplyVectorScalar(m_Direction, distance));
}

ScriptingString* Ray::ToString() const
{
    const std::array<FormatArgument, 2> parts = {VectorText(m_Origin), VectorText(m_Direction)};
    return NewScriptString(FormatComposite("Origin: {0}, Dir: {1}", parts));
}

void Bounds::Construct(Vector3 center, Vector3 size)
{
    m_Center = center;
    m_Extents = Vector3::op_MultiplyVectorScalar(size, 0.5f);
}

int32_t Bounds::GetHashCode() const
{
    return CombineHashes(m_Center.GetHashCode(), m_Extents.GetHashCode());
}

bool Bounds::Equals(ScriptingObject* other) const
{
    Bounds value;
    return UnboxExactly(other, value) && ComponentsEqual(m_Center, value.m_Center) &&
           ComponentsEqual(m_Extents, value.m_Extents);
}

Vector3 Bounds::get_center() const
{
    return m_Center;
}

void Bounds::set_center(Vector3 value)
{
    m_Center = value;
}

Vector3 Bounds::get_size() const
{
    return Vector3::op_MultiplyVectorScalar(m_Extents, 2.0f);
}

void Bounds::set_size(Vector3 value)
{
    m_Extents = Vector3::op_MultiplyVectorScalar(value, 0.5f);
}

Vector3 Bounds::get_extents() const
{
    return m_Extents;
}

void Bounds::set_extents(Vector3 value)
{
    m_Extents = value;
}

Vector3 Bounds::get_min() const
{
    return Vector3::op_Subtraction(m_Center, m_Extents);
}

void Bounds::set_min(Vector3 value)
{
    // get_max is worked out from the old centre and extents before either changes, so the opposite
    // corner stays put while centre and size move. A minimum above the maximum gives negative
    // extents.
    SetMinMax(value, get_max());
}

Vector3 Bounds::get_max() const
{
    return Vector3::op_Addition(m_Center, m_Extents);
}

void Bounds::set_max(Vector3 value)
{
    SetMinMax(get_min(), value);
}

bool Bounds::op_Equality(Bounds lhs, Bounds rhs)
{
    return Vector3::op_Equality(lhs.m_Center, rhs.m_Center) &&
           Vector3::op_Equality(lhs.m_Extents, rhs.m_Extents);
}

bool Bounds::op_Inequality(Bounds lhs, Bounds rhs)
{
    return !op_Equality(lhs, rhs);
}

void Bounds::SetMinMax(Vector3 min, Vector3 max)
{
    m_Extents = Vector3::op_MultiplyVectorScalar(Vector3::op_Subtraction(max, min), 0.5f);
    // Uses the extents just set, so the order of the two lines matters: min 1 and max 5 give
    // extents 2, then centre 3.
    m_Center = Vector3::op_Addition(min, m_Extents);
}

void Bounds::EncapsulatePoint(Vector3 point)
{
    SetMinMax(Vector3::Min(get_min(), point), Vector3::Max(get_max(), point));
}

void Bounds::EncapsulateBounds(Bounds bounds)
{
    EncapsulatePoint(Vector3::op_Subtraction(bounds.m_Center, bounds.m_Extents));
    EncapsulatePoint(Vector3::op_Addition(bounds.m_Center, bounds.m_Extents));
}

void Bounds::ExpandScalar(float amount)
{
    // The amount is added to the full size, so half goes to each side: 2 lengthens the extents by
    // 1 and the size by 2.
    amount *= 0.5f;
    m_Extents = Vector3::op_Addition(m_Extents, Vector3{amount, amount, amount});
}

void Bounds::ExpandVector(Vector3 amount)
{
    m_Extents = Vector3::op_Addition(m_Extents, Vector3::op_MultiplyVectorScalar(amount, 0.5f));
}

bool Bounds::Intersects(Bounds bounds) const
{
    Vector3 min = get_min();
    Vector3 max = get_max();
    Vector3 otherMin = bounds.get_min();
    Vector3 otherMax = bounds.get_max();
    return min.x <= otherMax.x && max.x >= otherMin.x && min.y <= otherMax.y && max.y >= otherMin.y &&
           min.z <= otherMax.z && max.z >= otherMin.z;
}

bool Bounds::Contains(Vector3 point) const
{
    // The wrapper takes a non-const reference, which this const method cannot bind to itself, so
    // it passes a copy.
    Bounds self = *this;
    return INTERNAL_CALL_Internal_Contains(self, point);
}

float Bounds::SqrDistance(Vector3 point) const
{
    Bounds self = *this;
    return INTERNAL_CALL_Internal_SqrDistance(self, point);
}

bool Bounds::IntersectRay(Ray ray) const
{
    float distance = 0.0f;
    return IntersectRayDistance(ray, distance);
}

bool Bounds::IntersectRayDistance(Ray ray, float& distance) const
{
    Bounds self = *this;
    return INTERNAL_CALL_Internal_IntersectRay(ray, self, distance);
}

Vector3 Bounds::ClosestPoint(Vector3 point) const
{
    Bounds self = *this;
    return INTERNAL_CALL_Internal_GetClosestPoint(self, point);
}

ScriptingString* Bounds::ToString() const
{
    const std::array<FormatArgument, 2> parts = {VectorText(m_Center), VectorText(m_Extents)};
    return NewScriptString(FormatComposite("Center: {0}, Extents: {1}", parts));
}

ScriptingString* Bounds::ToStringFormat(ScriptingString* format) const
{
    const std::array<FormatArgument, 2> parts = {
        script_runtime::StringToUtf8(m_Center.ToStringFormat(format)),
        script_runtime::StringToUtf8(m_Extents.ToStringFormat(format))};
    return NewScriptString(FormatComposite("Center: {0}, Extents: {1}", parts));
}

bool Bounds::INTERNAL_CALL_Internal_Contains(Bounds& bounds, Vector3& point)
{
    // The copy relies on Bounds and AABB having the same size and extents offset, which Geometry.h
    // asserts; a field added to Bounds alone would break the build there.
    auto box = CopyAs<AABB>(bounds);
    auto pointCopy = CopyAs<Vector3f>(point);
    return g_BoundsBindings[kContains].Get<bool (*)(const AABB*, const Vector3f*)>()(&box, &pointCopy);
}

float Bounds::INTERNAL_CALL_Internal_SqrDistance(Bounds& bounds, Vector3& point)
{
    auto box = CopyAs<AABB>(bounds);
    auto pointCopy = CopyAs<Vector3f>(point);
    return g_BoundsBindings[kSqrDistance].Get<float (*)(const AABB*, const Vector3f*)>()(&box, &pointCopy);
}

bool Bounds::INTERNAL_CALL_Internal_IntersectRay(Ray& ray, Bounds& bounds, float& distance)
{
    // The leading :: picks the engine's Ray, as the plain name means the script type here.
    auto rayCopy = CopyAs<::Ray>(ray);
    auto box = CopyAs<AABB>(bounds);
    return g_BoundsBindings[kIntersectRay].Get<bool (*)(const ::Ray*, const AABB*, float*)>()(&rayCopy, &box,
                                                                                              &distance);
}

Vector3 Bounds::INTERNAL_CALL_Internal_GetClosestPoint(Bounds& bounds, Vector3& point)
{
    auto box = CopyAs<AABB>(bounds);
    auto pointCopy = CopyAs<Vector3f>(point);
    return CopyAs<Vector3>(
        g_BoundsBindings[kClosestPoint].Get<Vector3f (*)(const AABB*, const Vector3f*)>()(&box, &pointCopy));
}

void Plane::ConstructNormalPoint(Vector3 inNormal, Vector3 inPoint)
{
    SetNormalAndPosition(inNormal, inPoint);
}

void Plane::ConstructPoints(Vector3 a, Vector3 b, Vector3 c)
{
    // The order of the points decides which way the normal faces: swapping b and c flips it.
    // Points on one line give a zero cross product, so normal and distance are both zero.
    m_Normal =
        Vector3::NormalizeValue(Vector3::Cross(Vector3::op_Subtraction(b, a), Vector3::op_Subtraction(c, a)));
    m_Distance = -Vector3::Dot(m_Normal, a);
}

Vector3 Plane::get_normal() const
{
    return m_Normal;
}

void Plane::set_normal(Vector3 value)
{
    m_Normal = value;
}

float Plane::get_distance() const
{
    return m_Distance;
}

void Plane::set_distance(float value)
{
    m_Distance = value;
}

void Plane::SetNormalAndPosition(Vector3 inNormal, Vector3 inPoint)
{
    m_Normal = Vector3::NormalizeValue(inNormal);
    // Uses the normalised normal, so it must come second: normal (0, 2, 0) through point (0, 3, 0)
    // gives (0, 1, 0) and distance -3.
    m_Distance = -Vector3::Dot(m_Normal, inPoint);
}

float Plane::GetDistanceToPoint(Vector3 inPt) const
{
    // A true length just while the normal has length 1; after set_normal with (0, 2, 0) and
    // distance 0, the point (0, 3, 0) gives 6.
    return Vector3::Dot(m_Normal, inPt) + m_Distance;
}

bool Plane::Raycast(Ray ray, float& enter) const
{
    float vdot = Vector3::Dot(ray.m_Direction, m_Normal);
    // A direction nearly at right angles to the normal is treated as parallel, which also keeps
    // the division below from dividing by zero. A ray lying in the plane counts as a miss too.
    if (Mathf::Approximately(vdot, 0.0f))
    {
        enter = 0.0f;
        return false;
    }
    // Solves dot(normal, origin + direction x enter) + distance = 0 for enter. With normal (0, 1,
    // 0), distance -2 and a ray from (0, 5, 0) straight down, this is (-5 + 2) / -1 = 3.
    enter = (-Vector3::Dot(ray.m_Origin, m_Normal) - m_Distance) / vdot;
    // An origin exactly on the plane gives enter 0 and so returns false.
    return enter > 0.0f;
}
} // namespace OxlenEngine
