/*
 * Intersects a ray with one triangle by solving for the barycentric coordinates and the distance,
 * leaving at the first condition that fails. The hit is written only after all tests pass.
 */
#include "Platform/PhysX/internal/RayTriangle.h"

#include <cmath>

namespace physx::kit
{
void OfferTriangle(const MeshRay& ray, const PxVec3& p0, const PxVec3& p1, const PxVec3& p2, PxU32 triangle,
                   RayHit& hit)
{
    const PxVec3 edge1 = p1 - p0;
    const PxVec3 edge2 = p2 - p0;
    const PxVec3 normal = edge1.cross(edge2) * ray.facing;
    if (!ray.bothSides && normal.dot(ray.direction) >= 0.0f)
        return;
    const PxVec3 across = ray.direction.cross(edge2);
    const PxReal determinant = edge1.dot(across);
    // A ray parallel to the plane, or a triangle without area, would divide by about zero.
    if (std::fabs(determinant) < 1e-20f)
        return;
    const PxVec3 offset = ray.origin - p0;
    const PxReal u = offset.dot(across) / determinant;
    if (u < 0.0f || u > 1.0f)
        return;
    const PxVec3 up = offset.cross(edge1);
    const PxReal v = ray.direction.dot(up) / determinant;
    if (v < 0.0f || u + v > 1.0f)
        return;
    const PxReal distance = edge2.dot(up) / determinant;
    // Starting from infinity, the first valid hit is taken.
    if (distance < 0.0f || distance > hit.distance || (distance == hit.distance && triangle > hit.triangle))
        return;
    hit.distance = distance;
    // With both sides on, a back face's normal is turned towards the ray's origin.
    const PxVec3 facingRay = normal.dot(ray.direction) > 0.0f ? -normal : normal;
    hit.normal = facingRay.getNormalized();
    hit.triangle = triangle;
    hit.u = u;
    hit.v = v;
}
} // namespace physx::kit
