#pragma once
#include "Platform/PhysX/PxShape.h"

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionShapes/btCollisionShape.h>

// How the kit finds its own objects behind Bullet's: a tag in the user index, the kit object in the user
// pointer. Shapes and objects of anyone else using Bullet in the process carry no tag and are left alone.
namespace physx::kit
{
// Bullet collision shapes of kit shapes (the user pointer is the PxShape).
constexpr int kShapeTag = 0x50785348;
// Rigid bodies of dynamic actors (the user pointer is the PxRigidDynamic).
constexpr int kBodyTag = 0x50784259;
// Objects that carry one kit shape alone (the user pointer is the PxShape).
constexpr int kShapeObjectTag = 0x5078534f;

// Filter groups of the world: dynamic bodies pair with everything, static and kinematic ones with dynamic
// ones only; query-only objects (group 0) pair with nothing.
constexpr int kDynamicGroup = 1;
constexpr int kStaticGroup = 2;
constexpr int kKinematicGroup = 4;
constexpr int kDynamicMask = kDynamicGroup | kStaticGroup | kKinematicGroup;
constexpr int kStaticMask = kDynamicGroup;

inline PxShape* ShapeOf(const btCollisionShape* shape)
{
    return shape != nullptr && shape->getUserIndex() == kShapeTag
               ? static_cast<PxShape*>(shape->getUserPointer())
               : nullptr;
}

// The one kit shape an object carries, null for a compound or empty body shape or a foreign object.
inline PxShape* SingleShapeOf(const btCollisionObject* object)
{
    return ShapeOf(object->getCollisionShape());
}
} // namespace physx::kit
