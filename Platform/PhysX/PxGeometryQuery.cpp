#include "Platform/PhysX/PxGeometryQuery.h"
#include "Platform/PhysX/internal/BulletConversions.h"
#include "Platform/PhysX/internal/BulletShapes.h"

#include <BulletCollision/CollisionShapes/btConvexShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>
#include <LinearMath/btAabbUtil2.h>

#include <cmath>
#include <limits>
#include <memory>

namespace physx
{
namespace
{
// Rays are cut to this length for the box test, which works on segments.
constexpr PxReal kLongestSegment = 1e12f;

struct LocalHit
{
    PxReal distance = std::numeric_limits<PxReal>::infinity();
    PxVec3 normal;
};

bool InsideGeometry(const PxGeometry& geometry, const PxVec3& point)
{
    switch (geometry.getType())
    {
    case PxGeometryType::eBOX:
    {
        const PxVec3& half = static_cast<const PxBoxGeometry&>(geometry).halfExtents;
        return std::fabs(point.x) <= half.x && std::fabs(point.y) <= half.y && std::fabs(point.z) <= half.z;
    }
    case PxGeometryType::eSPHERE:
    {
        const PxReal radius = static_cast<const PxSphereGeometry&>(geometry).radius;
        return point.magnitudeSquared() <= radius * radius;
    }
    case PxGeometryType::eCAPSULE:
    {
        const auto& capsule = static_cast<const PxCapsuleGeometry&>(geometry);
        const PxVec3 onAxis(std::fmax(-capsule.halfHeight, std::fmin(capsule.halfHeight, point.x)), 0.0f,
                            0.0f);
        return (point - onAxis).magnitudeSquared() <= capsule.radius * capsule.radius;
    }
    default:
        return false;
    }
}

// The entry of a ray from outside into a sphere about centre.
void RaySphere(const PxVec3& origin, const PxVec3& direction, const PxVec3& centre, PxReal radius,
               LocalHit& hit)
{
    const PxVec3 offset = origin - centre;
    const PxReal b = offset.dot(direction);
    const PxReal c = offset.magnitudeSquared() - radius * radius;
    const PxReal discriminant = b * b - c;
    if (discriminant < 0.0f)
        return;
    const PxReal distance = -b - std::sqrt(discriminant);
    if (distance < 0.0f || distance >= hit.distance)
        return;
    hit.distance = distance;
    hit.normal = (origin + direction * distance - centre) / radius;
}

// The entry of a ray from outside into a capsule along X.
void RayCapsule(const PxVec3& origin, const PxVec3& direction, const PxCapsuleGeometry& capsule,
                LocalHit& hit)
{
    const PxReal r = capsule.radius;
    const PxReal a = direction.y * direction.y + direction.z * direction.z;
    if (a > 1e-12f)
    {
        const PxReal b = origin.y * direction.y + origin.z * direction.z;
        const PxReal c = origin.y * origin.y + origin.z * origin.z - r * r;
        const PxReal discriminant = b * b - a * c;
        if (discriminant >= 0.0f)
        {
            const PxReal distance = (-b - std::sqrt(discriminant)) / a;
            const PxVec3 point = origin + direction * distance;
            if (distance >= 0.0f && std::fabs(point.x) <= capsule.halfHeight && distance < hit.distance)
            {
                hit.distance = distance;
                hit.normal = PxVec3(0.0f, point.y, point.z) / r;
            }
        }
    }
    RaySphere(origin, direction, PxVec3(-capsule.halfHeight, 0.0f, 0.0f), r, hit);
    RaySphere(origin, direction, PxVec3(capsule.halfHeight, 0.0f, 0.0f), r, hit);
}

void RayBox(const PxVec3& origin, const PxVec3& direction, const PxBoxGeometry& box, PxReal maxDist,
            LocalHit& hit)
{
    const PxReal length = std::fmin(maxDist, kLongestSegment);
    btScalar fraction = 1.0f;
    btVector3 normal;
    const btVector3 from = kit::ToBullet(origin);
    if (btRayAabb(from, from + kit::ToBullet(direction * length), kit::ToBullet(-box.halfExtents),
                  kit::ToBullet(box.halfExtents), fraction, normal))
    {
        hit.distance = fraction * length;
        // Bullet's box test gives the normal of the face the ray enters pointing inwards.
        hit.normal = -kit::FromBullet(normal);
    }
}

PxVec3 WorldExtents(const PxGeometry& geometry, const PxQuat& rotation)
{
    switch (geometry.getType())
    {
    case PxGeometryType::eBOX:
    {
        const PxVec3& half = static_cast<const PxBoxGeometry&>(geometry).halfExtents;
        return rotation.rotate(PxVec3(1.0f, 0.0f, 0.0f)).abs() * half.x +
               rotation.rotate(PxVec3(0.0f, 1.0f, 0.0f)).abs() * half.y +
               rotation.rotate(PxVec3(0.0f, 0.0f, 1.0f)).abs() * half.z;
    }
    case PxGeometryType::eSPHERE:
        return PxVec3(static_cast<const PxSphereGeometry&>(geometry).radius);
    case PxGeometryType::eCAPSULE:
    {
        const auto& capsule = static_cast<const PxCapsuleGeometry&>(geometry);
        return rotation.getBasisVector0().abs() * capsule.halfHeight + PxVec3(capsule.radius);
    }
    default:
        return PxVec3(0.0f);
    }
}
} // namespace

PxBounds3 PxGeometryQuery::getWorldBounds(const PxGeometry& geometry, const PxTransform& pose,
                                          PxReal inflation)
{
    const PxVec3 extents = WorldExtents(geometry, pose.q) * inflation;
    return PxBounds3(pose.p - extents, pose.p + extents);
}

PxU32 PxGeometryQuery::raycast(const PxVec3& origin, const PxVec3& unitDir, const PxGeometry& geometry,
                               const PxTransform& pose, PxReal maxDist, PxHitFlags hitFlags, PxU32 maxHits,
                               PxRaycastHit* rayHits, bool)
{
    if (maxHits == 0 || rayHits == nullptr || !(maxDist >= 0.0f))
        return 0;
    const PxVec3 localOrigin = pose.transformInv(origin);
    const PxVec3 localDirection = pose.q.rotateInv(unitDir);
    LocalHit hit;
    if (InsideGeometry(geometry, localOrigin))
    {
        hit.distance = 0.0f;
        hit.normal = -localDirection;
    }
    else
        switch (geometry.getType())
        {
        case PxGeometryType::eBOX:
            RayBox(localOrigin, localDirection, static_cast<const PxBoxGeometry&>(geometry), maxDist, hit);
            break;
        case PxGeometryType::eSPHERE:
            RaySphere(localOrigin, localDirection, PxVec3(0.0f),
                      static_cast<const PxSphereGeometry&>(geometry).radius, hit);
            break;
        case PxGeometryType::eCAPSULE:
            RayCapsule(localOrigin, localDirection, static_cast<const PxCapsuleGeometry&>(geometry), hit);
            break;
        default:
            return 0;
        }
    if (!(hit.distance <= maxDist))
        return 0;
    PxRaycastHit& out = rayHits[0];
    out = PxRaycastHit();
    out.distance = hit.distance;
    out.position = origin + unitDir * hit.distance;
    out.normal = pose.q.rotate(hit.normal);
    out.flags = hitFlags & (PxHitFlag::ePOSITION | PxHitFlag::eNORMAL | PxHitFlag::eDISTANCE);
    return 1;
}

bool PxGeometryQuery::overlap(const PxGeometry& geometry0, const PxTransform& pose0,
                              const PxGeometry& geometry1, const PxTransform& pose1)
{
    std::unique_ptr<btCollisionShape> first(kit::CreateBulletShape(geometry0));
    std::unique_ptr<btCollisionShape> second(kit::CreateBulletShape(geometry1));
    if (first == nullptr || second == nullptr)
        return false;
    return kit::ConvexShapesOverlap(static_cast<const btConvexShape&>(*first), kit::ToBullet(pose0),
                                    static_cast<const btConvexShape&>(*second), kit::ToBullet(pose1));
}
} // namespace physx
