#pragma once
#include "Runtime/foundation/math/Quaternion.h"
#include "Runtime/foundation/math/Vector3.h"

// The natives of the OxlenEngine.Quaternion bindings: values arrive by address, results return by value.
namespace quaternion_natives
{
// Angle in degrees; a zero axis (length at most 1e-6) gives the identity.
Quaternionf AngleAxis(float angle, const Vector3f* axis);
Quaternionf FromToRotation(const Vector3f* from, const Vector3f* to);
// The look rotation; when it fails, a forward longer than 1e-5 is turned from (0, 0, 1), else the
// identity with the log line "Look rotation viewing vector is zero".
Quaternionf LookRotation(const Vector3f* forward, const Vector3f* up);
// t clamped to [0, 1].
Quaternionf Slerp(const Quaternionf* a, const Quaternionf* b, float t);
// The conjugate.
Quaternionf Inverse(const Quaternionf* rotation);
// Radians of the normalised rotation (the identity's below a length of 1e-5).
Vector3f ToEulerRad(const Quaternionf* rotation);
Quaternionf FromEulerRad(const Vector3f* euler);
} // namespace quaternion_natives
