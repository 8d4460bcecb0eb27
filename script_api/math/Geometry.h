#pragma once
#include "Runtime/foundation/math/AABB.h"
#include "Runtime/foundation/math/Plane.h"
#include "Runtime/foundation/math/Ray.h"
#include "script_api/math/Vector3.h"

#include <cstddef>
#include <cstdint>

struct ScriptingObject;
struct ScriptingString;

namespace OxlenEngine
{
// A half-line: the direction is normalised when the ray is made (a direction of length 1e-5 or less
// becomes zero).
struct Ray
{
    Vector3 m_Origin;
    Vector3 m_Direction;

    void Construct(Vector3 origin, Vector3 direction);
    Vector3 get_origin() const;
    Vector3 get_direction() const;
    Vector3 GetPoint(float distance) const;
    ScriptingString* ToString() const;
};

// An axis-aligned box as centre and extents (half the size).
struct Bounds
{
    Vector3 m_Center;
    Vector3 m_Extents;

    void Construct(Vector3 center, Vector3 size);
    int32_t GetHashCode() const;
    bool Equals(ScriptingObject* other) const;
    Vector3 get_center() const;
    void set_center(Vector3 value);
    Vector3 get_size() const;
    void set_size(Vector3 value);
    Vector3 get_extents() const;
    void set_extents(Vector3 value);
    Vector3 get_min() const;
    void set_min(Vector3 value);
    Vector3 get_max() const;
    void set_max(Vector3 value);
    static bool op_Equality(Bounds lhs, Bounds rhs);
    static bool op_Inequality(Bounds lhs, Bounds rhs);
    void SetMinMax(Vector3 min, Vector3 max);
    void EncapsulatePoint(Vector3 point);
    void EncapsulateBounds(Bounds bounds);
    void ExpandScalar(float amount);
    void ExpandVector(Vector3 amount);
    // Touching boxes intersect.
    bool Intersects(Bounds bounds) const;
    bool Contains(Vector3 point) const;
    float SqrDistance(Vector3 point) const;
    bool IntersectRay(Ray ray) const;
    bool IntersectRayDistance(Ray ray, float& distance) const;
    Vector3 ClosestPoint(Vector3 point) const;
    ScriptingString* ToString() const;
    ScriptingString* ToStringFormat(ScriptingString* format) const;

    // The managed wrappers of the bindings.
    static bool INTERNAL_CALL_Internal_Contains(Bounds& bounds, Vector3& point);
    static float INTERNAL_CALL_Internal_SqrDistance(Bounds& bounds, Vector3& point);
    static bool INTERNAL_CALL_Internal_IntersectRay(Ray& ray, Bounds& bounds, float& distance);
    static Vector3 INTERNAL_CALL_Internal_GetClosestPoint(Bounds& bounds, Vector3& point);
};

// A plane as normal and distance: p lies on it when dot(normal, p) + distance = 0.
struct Plane
{
    Vector3 m_Normal;
    float m_Distance;

    void ConstructNormalPoint(Vector3 inNormal, Vector3 inPoint);
    void ConstructPoints(Vector3 a, Vector3 b, Vector3 c);
    Vector3 get_normal() const;
    // Stored unnormalised.
    void set_normal(Vector3 value);
    float get_distance() const;
    void set_distance(float value);
    void SetNormalAndPosition(Vector3 inNormal, Vector3 inPoint);
    // Positive on the side the normal points to.
    float GetDistanceToPoint(Vector3 inPt) const;
    // False with enter 0 for a parallel ray; false with a negative enter for a hit behind the origin.
    bool Raycast(Ray ray, float& enter) const;
};

static_assert(sizeof(Ray) == sizeof(::Ray) && offsetof(Ray, m_Direction) == offsetof(::Ray, direction));
static_assert(sizeof(Bounds) == sizeof(AABB) && offsetof(Bounds, m_Extents) == offsetof(AABB, m_Extent));
static_assert(sizeof(Plane) == sizeof(::Plane) && offsetof(Plane, m_Distance) == offsetof(::Plane, distance));
} // namespace OxlenEngine
