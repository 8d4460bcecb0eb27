/*
 * Builds, blends and converts rotations for scripts, handing the general maths to the shared
 * rotation functions and adding limits for inputs too short to give a direction.
 */
#include "artifacts/generated/common/runtime/QuaternionNatives.h"

#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/math/Matrix3x3.h"
#include "Runtime/foundation/math/RotationConversion.h"

#include <algorithm>
#include <cmath>

namespace quaternion_natives
{
Quaternionf AngleAxis(float angle, const Vector3f* axis)
{
    float length = Magnitude(*axis);
    // Written as a negated test so that a NaN length also yields the identity.
    if (!(length > 1e-6f))
        return Quaternionf::Identity();
    float half = angle / 360.0f * 2.0f * 3.1415927f * 0.5f;
    // Dividing by the length here normalises the axis: 90 degrees about (0, 2, 0) gives s =
    // 0.3536, so y and w both come out as 0.7071.
    float s = std::sin(half) / length;
    return Quaternionf(axis->x * s, axis->y * s, axis->z * s, std::cos(half));
}

Quaternionf FromToRotation(const Vector3f* from, const Vector3f* to)
{
    return FromToQuaternion(*from, *to);
}

Quaternionf LookRotation(const Vector3f* forward, const Vector3f* up)
{
    Quaternionf result = Quaternionf::Identity();
    if (LookRotationToQuaternion(*forward, *up, result))
        return result;
    // This fallback ignores up and only turns (0, 0, 1) onto forward.
    float length = Magnitude(*forward);
    if (length > 1e-5f)
    {
        Matrix3x3f turn;
        turn.SetFromToRotation(Vector3f(0.0f, 0.0f, 1.0f), *forward / length);
        return MatrixToQuaternion(turn);
    }
    ReportString("Look rotation viewing vector is zero", kReportLog);
    return Quaternionf::Identity();
}

Quaternionf Slerp(const Quaternionf* a, const Quaternionf* b, float t)
{
    return ::Slerp(*a, *b, std::clamp(t, 0.0f, 1.0f));
}

Quaternionf Inverse(const Quaternionf* rotation)
{
    // Equals the inverse only for a rotation of unit length.
    return Conjugate(*rotation);
}

Vector3f ToEulerRad(const Quaternionf* rotation)
{
    float length = Magnitude(*rotation);
    // Below the limit the identity stands in, so Normalize is not given a length near zero.
    Quaternionf normalized = length < 1e-5f ? Quaternionf::Identity() : Normalize(*rotation);
    return QuaternionToEuler(normalized);
}

Quaternionf FromEulerRad(const Vector3f* euler)
{
    return EulerToQuaternion(*euler);
}
} // namespace quaternion_natives
