/*
 * Solves for the distance along a ray or segment at which it meets a box, triangle or plane. The
 * tests share no state, and near-zero divisors are rejected in all but the box test, which relies
 * on infinities instead.
 */
#include "Runtime/foundation/math/RayIntersection.h"

#include <algorithm>
#include <cmath>
#include <limits>

bool IntersectRayAABB(const Ray& ray, const AABB& box, float& tNear, float& tFar)
{
    Vector3f d = box.m_Center - ray.origin;
    float nearest = -std::numeric_limits<float>::infinity();
    float farthest = std::numeric_limits<float>::infinity();
    // Each axis narrows the interval in which the ray is between the two faces. With d 5, extent 1
    // and direction 1 the faces lie at 6 and 4, so the interval becomes 4 to 6.
    for (int i = 0; i < 3; ++i)
    {
        // A zero component gives an infinity: an origin strictly between the faces then leaves the
        // interval alone, and one outside them makes it empty.
        float inverse = 1.0f / ray.direction[i];
        float t1 = inverse * (d[i] + box.m_Extent[i]);
        float t2 = inverse * (d[i] - box.m_Extent[i]);
        nearest = std::max(nearest, std::min(t1, t2));
        farthest = std::min(farthest, std::max(t1, t2));
        if (farthest < nearest || farthest < 0.0f)
            return false;
    }
    tNear = nearest;
    tFar = farthest;
    return true;
}

bool IntersectRayTriangle(const Ray& ray, const Vector3f& a, const Vector3f& b, const Vector3f& c, float& t)
{
    Vector3f e1 = b - a;
    Vector3f e2 = c - a;
    Vector3f pv = Cross(ray.direction, e2);
    float det = Dot(e1, pv);
    // The ray is parallel to the triangle, or the triangle has almost no area.
    if (std::fabs(det) < 1e-6f)
        return false;

    Vector3f tv = ray.origin - a;
    float u = Dot(tv, pv) / det;
    if (u < 0.0f || u > 1.0f)
        return false;
    Vector3f qv = Cross(tv, e1);
    float v = Dot(ray.direction, qv) / det;
    // With u already in range, these two checks keep the hit inside all three edges.
    if (v < 0.0f || u + v > 1.0f)
        return false;
    float distance = Dot(e2, qv) / det;
    if (distance < 0.0f)
        return false;
    t = distance;
    return true;
}

bool IntersectRayPlane(const Ray& ray, const Plane& plane, float& t)
{
    float denominator = Dot(plane.normal, ray.direction);
    if (!(std::fabs(denominator) > 1e-6f))
        return false;
    t = -(Dot(plane.normal, ray.origin) + plane.distance) / denominator;
    return t > 0.0f;
}

bool IntersectSegmentPlane(const Vector3f& a, const Vector3f& b, const Plane& plane, Vector3f& out)
{
    Vector3f ab = b - a;
    float denominator = Dot(plane.normal, ab);
    if (!(std::fabs(denominator) > 1e-6f))
        return false;
    float t = -(Dot(plane.normal, a) + plane.distance) / denominator;
    // Both end points belong to the segment.
    if (t < 0.0f || t > 1.0f)
        return false;
    out = a + ab * t;
    return true;
}
