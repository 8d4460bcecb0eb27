#pragma once
#include "Platform/PhysX/PxGeometry.h"

class btCollisionShape;
class btConvexShape;
class btTransform;

// Bullet collision shapes for the kit's geometries.
namespace physx::kit
{
// A box, sphere or capsule along X; null for any other geometry.
btCollisionShape* CreateBulletShape(const PxGeometry& geometry);
// The radius of the largest sphere about the geometry's centre that it holds: the size below which a
// moving shape may pass through another within one step.
PxReal InnerRadiusOf(const PxGeometry& geometry);
// Whether two convex shapes at their transforms overlap, their margins included.
bool ConvexShapesOverlap(const btConvexShape& first, const btTransform& firstPose,
                         const btConvexShape& second, const btTransform& secondPose);
} // namespace physx::kit
