#pragma once
#include "Runtime/foundation/math/Quaternion.h"
#include "Runtime/foundation/math/Vector3.h"

class Matrix3x3f;
class Matrix4x4f;

// Conversions between the forms of a rotation. Euler angles are radians about x, y and z; the rotation
// they describe turns about z first, then x, then y (R = Ry Rx Rz).

// The rotation matrix of q, used as given (not normalised).
void QuaternionToMatrix(const Quaternionf& q, Matrix3x3f& out);
// The same as a 4x4 with zero translation and row 3 (0, 0, 0, 1).
void QuaternionToMatrix(const Quaternionf& q, Matrix4x4f& out);

// The unit quaternion of a rotation matrix (of the upper 3x3 for the 4x4 form); the result is always
// normalised, so a uniformly scaled rotation gives its rotation.
Quaternionf MatrixToQuaternion(const Matrix3x3f& m);
Quaternionf MatrixToQuaternion(const Matrix4x4f& m);

Quaternionf EulerToQuaternion(const Vector3f& euler);
// Angles come back in [-0.0001, 6.2830853]. False near the poles of x (x is then pi/2 or 3 pi/2 and z is 0).
bool MatrixToEuler(const Matrix3x3f& m, Vector3f& euler);
Vector3f QuaternionToEuler(const Quaternionf& q);

// The rotation whose z axis points along forward and whose y axis leans to up. Degenerate input (a
// zero forward, up parallel to forward) writes the identity and gives false; a result that is not
// orthonormal gives false without writing.
bool LookRotationToMatrix(const Vector3f& forward, const Vector3f& up, Matrix3x3f& out);
// False, leaving out unwritten, where the matrix form fails.
bool LookRotationToQuaternion(const Vector3f& forward, const Vector3f& up, Quaternionf& out);

// The rotation taking the direction from onto to; the identity when either is nearly zero.
Quaternionf FromToQuaternion(const Vector3f& from, const Vector3f& to);
// The same for unit vectors.
Quaternionf FromToQuaternionSafe(const Vector3f& from, const Vector3f& to);
