/*
 * Tests containment, overlap and distance of axis-aligned boxes and spheres, one axis at a time.
 * Boxes held as centre and extent are compared through the distance of their centres, those held
 * as min and max through their faces. The plain sphere tests build on SqrDistancePointAABB and
 * compare squares, which saves a square root. IntersectSphereTransformedAABB carries the sphere
 * into the box's space or, for a non-uniform scale, measures it against the transformed slabs in
 * world space.
 */
#include "Runtime/foundation/math/BoundsIntersection.h"

#include "Runtime/foundation/math/Matrix4x4.h"
#include "Runtime/foundation/math/MatrixInversion.h"

#include <algorithm>
#include <cmath>

bool IsContainedInAABB(const AABB& inner, const AABB& outer)
{
    Vector3f innerMin = inner.GetMin();
    Vector3f innerMax = inner.GetMax();
    Vector3f outerMin = outer.GetMin();
    Vector3f outerMax = outer.GetMax();
    for (int i = 0; i < 3; ++i)
    {
        if (innerMin[i] < outerMin[i] || innerMax[i] > outerMax[i])
            return false;
    }
    return true;
}

bool IntersectAABBAABBStrict(const AABB& a, const AABB& b)
{
    for (int i = 0; i < 3; ++i)
    {
        // Negated on purpose: a NaN in either box fails the comparison and gives no intersection,
        // while a plain >= would let it pass.
        if (!(std::fabs(a.m_Center[i] - b.m_Center[i]) < a.m_Extent[i] + b.m_Extent[i]))
            return false;
    }
    return true;
}

bool IntersectAABBAABB(const AABB& a, const AABB& b)
{
    for (int i = 0; i < 3; ++i)
    {
        if (!(std::fabs(a.m_Center[i] - b.m_Center[i]) <= a.m_Extent[i] + b.m_Extent[i]))
            return false;
    }
    return true;
}

bool IntersectMinMaxAABB(const MinMaxAABB& a, const MinMaxAABB& b)
{
    for (int i = 0; i < 3; ++i)
    {
        if (a.m_Min[i] > b.m_Max[i] || a.m_Max[i] < b.m_Min[i])
            return false;
    }
    return true;
}

bool IntersectionMinMaxAABB(const MinMaxAABB& a, const MinMaxAABB& b, MinMaxAABB& out)
{
    if (!IntersectMinMaxAABB(a, b))
        return false;
    // The common box is complete before it is assigned, so out may be the same object as a or b.
    out = MinMaxAABB(Max(a.m_Min, b.m_Min), Min(a.m_Max, b.m_Max));
    return true;
}

float SqrDistancePointAABB(const Vector3f& p, const AABB& box)
{
    float sum = 0.0f;
    for (int i = 0; i < 3; ++i)
    {
        // With centre 0 and extent 1, p = 3 adds (3 - 1)^2 = 4 and p = -3 adds (-3 + 1)^2 = 4;
        // between the faces the axis adds nothing.
        float d = p[i] - box.m_Center[i];
        float e = box.m_Extent[i];
        if (d < -e)
            sum += (d + e) * (d + e);
        else if (d > e)
            sum += (d - e) * (d - e);
    }
    return sum;
}

void ClosestPointAABB(const Vector3f& p, const AABB& box, Vector3f& out, float& sqrDistance)
{
    Vector3f clamped = p - box.m_Center;
    float sum = 0.0f;
    for (int i = 0; i < 3; ++i)
    {
        float d = clamped[i];
        float e = box.m_Extent[i];
        if (d < -e)
        {
            sum += (d + e) * (d + e);
            clamped[i] = -e;
        }
        else if (d > e)
        {
            sum += (d - e) * (d - e);
            clamped[i] = e;
        }
    }
    if (sum == 0.0f)
    {
        // p is handed back as it came, because adding the centre to p - centre could round to a
        // different point.
        out = p;
        sqrDistance = 0.0f;
        return;
    }
    out = box.m_Center + clamped;
    sqrDistance = sum;
}

bool IntersectSphereAABB(const Sphere& sphere, const AABB& box)
{
    // A sphere of radius 0 intersects nothing, not even when its centre is inside, since 0 < 0 is
    // false.
    return SqrDistancePointAABB(sphere.center, box) < sphere.radius * sphere.radius;
}

namespace
{
// The sphere against a box under a matrix with different scales per axis: the distances of the sphere's
// centre from the box's three slabs, measured along the slab normals in world space.
bool IntersectSphereNonUniformlyScaledAABB(const AABB& box, const Matrix4x4f& m, const Sphere& sphere)
{
    float radius = sphere.radius;
    Vector3f d = sphere.center - m.MultiplyPoint3(box.m_Center);
    if (Dot(d, d) < radius * radius)
        return true;

    Vector3f columns[3] = {m.GetAxisX(), m.GetAxisY(), m.GetAxisZ()};
    Vector3f axes[3];
    float lengths[3];
    for (int j = 0; j < 3; ++j)
    {
        lengths[j] = Magnitude(columns[j]);
        axes[j] = lengths[j] != 0.0f ? columns[j] / lengths[j] : columns[j];
    }
    float skew = 0.0f;
    // The largest cosine between two of the axes; 0 means they are perpendicular.
    for (int j = 0; j < 3; ++j)
        skew = std::max(skew, std::fabs(Dot(axes[j], axes[(j + 1) % 3])));

    bool skewed = skew > 1e-4f;
    Vector3f normals[3];
    float halfSizes[3];
    if (skewed)
    {
        // Face normals of a skewed box: the columns of the inverse transpose of its unit axes.
        Matrix4x4f unitAxes;
        unitAxes.SetBasis(axes[0], axes[1], axes[2]);
        Matrix4x4f inverse;
        InvertMatrixAffine(unitAxes, inverse);
        inverse.Transpose();
        Vector3f inverseColumns[3] = {inverse.GetAxisX(), inverse.GetAxisY(), inverse.GetAxisZ()};
        for (int j = 0; j < 3; ++j)
        {
            float length = Magnitude(inverseColumns[j]);
            normals[j] = length > 1e-5f ? inverseColumns[j] / length : Vector3f(0.0f, 0.0f, 0.0f);
            // Half the slab's thickness along its normal. Columns (1, 0, 0), (1, 1, 0), (0, 0, 1)
            // give the first normal (0.707, -0.707, 0), so an extent of 1 becomes 0.707.
            halfSizes[j] = box.m_Extent[j] * Dot(columns[j], normals[j]);
        }
    }
    else
    {
        for (int j = 0; j < 3; ++j)
        {
            normals[j] = axes[j];
            halfSizes[j] = box.m_Extent[j] * lengths[j];
        }
    }

    Vector3f outside;
    for (int j = 0; j < 3; ++j)
        outside[j] = std::max(std::fabs(Dot(d, normals[j])) - std::fabs(halfSizes[j]), 0.0f);

    // Slanted normals are not perpendicular, so their distances can't be summed as squares. Each
    // alone is a lower bound of the true distance; comparing the largest can accept a sphere that
    // just misses an edge or corner.
    if (skewed)
        return std::max({outside.x, outside.y, outside.z}) < radius;
    return Dot(outside, outside) < radius * radius;
}
} // namespace

bool IntersectSphereTransformedAABB(const AABB& box, const Matrix4x4f& m, TransformType type,
                                    const Sphere& sphere)
{
    if (type == TransformType::NonUniformScale)
        return IntersectSphereNonUniformlyScaledAABB(box, m, sphere);

    // No or uniform scale: take the sphere into the box's space.
    float f = type == TransformType::UniformScale ? 1.0f / Magnitude(m.GetAxisX()) : 1.0f;
    // Each axis carries the scale once and d carries it again, hence the square. At scale 2, a
    // world offset of 6 along x gives 12 * 0.25 = 3, and a radius of 4 becomes 2.
    float f2 = f * f;
    Vector3f d = sphere.center - m.GetPosition();
    Vector3f local(Dot(d, m.GetAxisX()) * f2, Dot(d, m.GetAxisY()) * f2, Dot(d, m.GetAxisZ()) * f2);
    float localRadius = sphere.radius * f;
    return SqrDistancePointAABB(local, box) < localRadius * localRadius;
}
