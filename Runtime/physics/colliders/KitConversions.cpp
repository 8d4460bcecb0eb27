/*
 * Turns matrices into kit poses and positions with rotations into matrices, by way of the engine's
 * quaternion conversions.
 */
#include "Runtime/physics/colliders/KitConversions.h"
#include "Runtime/foundation/math/RotationConversion.h"

physx::PxTransform MatrixToPxTransform(const Matrix4x4f& matrix)
{
    const Quaternionf rotation = MatrixToQuaternion(matrix);
    return physx::PxTransform(ToPxVec3(matrix.GetPosition()), ToPxQuat(rotation));
}

Matrix4x4f PositionRotationMatrix(const Vector3f& position, const Quaternionf& rotation)
{
    Matrix4x4f matrix;
    QuaternionToMatrix(rotation, matrix);
    // Translation goes in column 3: position (1, 2, 3) fills rows 0 to 2.
    matrix.Get(0, 3) = position.x;
    matrix.Get(1, 3) = position.y;
    matrix.Get(2, 3) = position.z;
    matrix.Get(3, 3) = 1.0f;
    return matrix;
}
