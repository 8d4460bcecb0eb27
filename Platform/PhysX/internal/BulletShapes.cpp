#include "Platform/PhysX/internal/BulletShapes.h"
#include "Platform/PhysX/internal/BulletConversions.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

#include <algorithm>

namespace physx::kit
{
btCollisionShape* CreateBulletShape(const PxGeometry& geometry)
{
    switch (geometry.getType())
    {
    case PxGeometryType::eBOX:
        return new btBoxShape(ToBullet(static_cast<const PxBoxGeometry&>(geometry).halfExtents));
    case PxGeometryType::eSPHERE:
        return new btSphereShape(static_cast<const PxSphereGeometry&>(geometry).radius);
    case PxGeometryType::eCAPSULE:
    {
        const auto& capsule = static_cast<const PxCapsuleGeometry&>(geometry);
        return new btCapsuleShapeX(capsule.radius, 2.0f * capsule.halfHeight);
    }
    default:
        return nullptr;
    }
}

PxReal InnerRadiusOf(const PxGeometry& geometry)
{
    switch (geometry.getType())
    {
    case PxGeometryType::eBOX:
    {
        const PxVec3& half = static_cast<const PxBoxGeometry&>(geometry).halfExtents;
        return std::min({half.x, half.y, half.z});
    }
    case PxGeometryType::eSPHERE:
        return static_cast<const PxSphereGeometry&>(geometry).radius;
    case PxGeometryType::eCAPSULE:
        return static_cast<const PxCapsuleGeometry&>(geometry).radius;
    default:
        return 0.0f;
    }
}

bool ConvexShapesOverlap(const btConvexShape& first, const btTransform& firstPose,
                         const btConvexShape& second, const btTransform& secondPose)
{
    // The solver measures between the shapes without their margins; a distance below the two margins is an
    // overlap of the full shapes.
    btGjkEpaSolver2::sResults results;
    const btVector3 guess = secondPose.getOrigin() - firstPose.getOrigin();
    if (!btGjkEpaSolver2::Distance(&first, firstPose, &second, secondPose, guess, results))
        return true;
    return results.distance < first.getMargin() + second.getMargin();
}
} // namespace physx::kit
