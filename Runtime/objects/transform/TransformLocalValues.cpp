// The local values: setters with their notifications, Euler angles and the deferred setters.
#include "Runtime/foundation/math/MathConstants.h"
#include "Runtime/foundation/math/RotationConversion.h"
#include "Runtime/objects/transform/Transform.h"
#include "Runtime/objects/transform/TransformMath.h"

namespace
{
// Deferred changes of this distance or less are ignored (compared squared, in single precision).
constexpr float kDeferredChangeEpsilon = 1e-5f;
constexpr float kDeferredChangeEpsilonSquared = kDeferredChangeEpsilon * kDeferredChangeEpsilon;

float SquaredDistance(const Quaternionf& a, const Quaternionf& b)
{
    Quaternionf d(a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w);
    return Dot(d, d);
}
} // namespace

void Transform::SetLocalPosition(const Vector3f& position)
{
    if (position == m_LocalPosition)
        return;
    m_LocalPosition = position;
    SendTransformChanged(kPositionChanged);
}

void Transform::SetLocalRotation(const Quaternionf& rotation)
{
    if (rotation == m_LocalRotation)
        return;
    m_LocalRotation = rotation;
    SendTransformChanged(kRotationChanged);
}

void Transform::SetLocalRotationSafe(const Quaternionf& rotation)
{
    SetLocalRotation(NormalizeSafe(rotation));
}

void Transform::SetLocalScale(const Vector3f& scale)
{
    if (scale == m_LocalScale)
        return;
    m_LocalScale = scale;
    UpdateScaleKind();
    SendTransformChanged(kPositionRotationScaleChanged);
}

void Transform::SetLocalEulerAngles(const Vector3f& degrees)
{
    SetLocalRotationSafe(EulerToQuaternion(degrees * kDeg2Rad));
}

Vector3f Transform::GetLocalEulerAngles() const
{
    return QuaternionToEuler(NormalizeSafe(m_LocalRotation)) * kRad2Deg;
}

void Transform::SetLocalTRS(const Vector3f& position, const Quaternionf& rotation, const Vector3f& scale)
{
    Quaternionf normalized = NormalizeSafe(rotation);
    bool sameScale = scale == m_LocalScale;
    if (normalized == m_LocalRotation && position == m_LocalPosition && sameScale)
        return;
    m_LocalRotation = normalized;
    m_LocalPosition = position;
    if (!sameScale)
        m_LocalScale = scale;
    UpdateScaleKind();
    SendTransformChanged(sameScale ? kPositionChanged | kRotationChanged : kPositionRotationScaleChanged);
}

void Transform::CopyLocalValues(const Transform& source)
{
    m_LocalRotation = source.m_LocalRotation;
    m_LocalPosition = source.m_LocalPosition;
    m_LocalScale = source.m_LocalScale;
    m_ScaleKind = source.m_ScaleKind;
}

void Transform::SetLocalPositionDeferred(const Vector3f& position)
{
    if (SqrMagnitude(position - m_LocalPosition) <= kDeferredChangeEpsilonSquared)
        return;
    m_LocalPosition = position;
    AddPendingChangeBits(kPositionChanged);
}

void Transform::SetLocalRotationDeferred(const Quaternionf& rotation)
{
    Quaternionf negated(-rotation.x, -rotation.y, -rotation.z, -rotation.w);
    if (SquaredDistance(rotation, m_LocalRotation) <= kDeferredChangeEpsilonSquared ||
        SquaredDistance(negated, m_LocalRotation) <= kDeferredChangeEpsilonSquared)
        return;
    m_LocalRotation = rotation;
    AddPendingChangeBits(kRotationChanged);
}

void Transform::SetLocalScaleDeferred(const Vector3f& scale)
{
    if (SqrMagnitude(scale - m_LocalScale) <= kDeferredChangeEpsilonSquared)
        return;
    m_LocalScale = scale;
    AddPendingChangeBits(kScaleChanged);
    UpdateScaleKind();
}
