/*
 * Copies vectors and quaternions field by field between the two libraries, and builds the
 * transform overloads from those.
 */
#pragma once
#include "Platform/PhysX/PxMath.h"

#include <LinearMath/btTransform.h>

// Between the kit's math records and Bullet's.
namespace physx::kit
{
inline btVector3 ToBullet(const PxVec3& v)
{
    return btVector3(v.x, v.y, v.z);
}
inline btQuaternion ToBullet(const PxQuat& q)
{
    return btQuaternion(q.x, q.y, q.z, q.w);
}
inline btTransform ToBullet(const PxTransform& t)
{
    return btTransform(ToBullet(t.q), ToBullet(t.p));
}
inline PxVec3 FromBullet(const btVector3& v)
{
    return PxVec3(v.x(), v.y(), v.z());
}
inline PxQuat FromBullet(const btQuaternion& q)
{
    return PxQuat(q.x(), q.y(), q.z(), q.w());
}
inline PxTransform FromBullet(const btTransform& t)
{
    btQuaternion rotation;
    // Bullet keeps the rotation as a 3x3 matrix, so the quaternion is rebuilt here and may return
    // with all signs flipped, which is the same rotation.
    t.getBasis().getRotation(rotation);
    return PxTransform(FromBullet(t.getOrigin()), FromBullet(rotation));
}
} // namespace physx::kit
