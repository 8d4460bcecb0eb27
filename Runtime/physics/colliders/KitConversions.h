#pragma once
#include "Platform/PhysX/PxMath.h"
#include "Runtime/foundation/math/Matrix4x4.h"
#include "Runtime/foundation/math/Quaternion.h"
#include "Runtime/foundation/math/Vector3.h"

// The engine's vectors, rotations and rigid matrices as the kit's, and back.
inline physx::PxVec3 ToPxVec3(const Vector3f& v)
{
    return physx::PxVec3(v.x, v.y, v.z);
}

inline Vector3f ToVector3f(const physx::PxVec3& v)
{
    return Vector3f(v.x, v.y, v.z);
}

inline physx::PxQuat ToPxQuat(const Quaternionf& q)
{
    return physx::PxQuat(q.x, q.y, q.z, q.w);
}

inline Quaternionf ToQuaternionf(const physx::PxQuat& q)
{
    return Quaternionf(q.x, q.y, q.z, q.w);
}

// A rotation-translation matrix as a pose: the rotation from the 3x3 part, the position from the
// translation column.
physx::PxTransform MatrixToPxTransform(const Matrix4x4f& matrix);
// The rotation-translation matrix of a position and rotation.
Matrix4x4f PositionRotationMatrix(const Vector3f& position, const Quaternionf& rotation);
