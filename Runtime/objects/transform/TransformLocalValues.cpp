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

// Treats the quaternions as plain 4-vectors, so q and -q come out far apart although they turn a
// vector the same way.
float SquaredDistance(const Quaternionf& a, const Quaternionf& b)
{
    Quaternionf d(a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w);
    return Dot(d, d);
}
} // namespace

void Transform::SetLocalPosition(const Vector3f& position)
{
    // An equal value leaves the subtree's cached matrices valid and sends no message.
    if (position == m_Node->localPosition)
        return;
    m_Node->localPosition = position;
    SendTransformChanged(kPositionChanged);
}

void Transform::SetLocalRotation(const Quaternionf& rotation)
{
    if (rotation == m_Node->localRotation)
        return;
    m_Node->localRotation = rotation;
    SendTransformChanged(kRotationChanged);
}

// SetLocalRotation stores its argument as given; this one normalises first, and a length below
// 1e-5 becomes the identity.
void Transform::SetLocalRotationSafe(const Quaternionf& rotation)
{
    SetLocalRotation(NormalizeSafe(rotation));
}

void Transform::SetLocalScale(const Vector3f& scale)
{
    if (scale == m_Node->localScale)
        return;
    m_Node->localScale = scale;
    // Must precede the notification: a listener may ask for the world matrix, and GetLocalMatrix
    // applies the scale only when scaleKind is not 0.
    UpdateScaleKind();
    SendTransformChanged(kPositionRotationScaleChanged);
}

void Transform::SetLocalEulerAngles(const Vector3f& degrees)
{
    SetLocalRotationSafe(EulerToQuaternion(degrees * kDeg2Rad));
}

Vector3f Transform::GetLocalEulerAngles() const
{
    // The stored rotation need not be unit length, since SetLocalRotation and the deferred setter
    // keep what they are given.
    return QuaternionToEuler(NormalizeSafe(m_Node->localRotation)) * kRad2Deg;
}

void Transform::SetLocalTRS(const Vector3f& position, const Quaternionf& rotation, const Vector3f& scale)
{
    Quaternionf normalized = NormalizeSafe(rotation);
    // Taken before the scale is overwritten, because it also picks the change bits sent below.
    bool sameScale = scale == m_Node->localScale;
    if (normalized == m_Node->localRotation && position == m_Node->localPosition && sameScale)
        return;
    m_Node->localRotation = normalized;
    m_Node->localPosition = position;
    if (!sameScale)
        m_Node->localScale = scale;
    UpdateScaleKind();
    SendTransformChanged(sameScale ? kPositionChanged | kRotationChanged : kPositionRotationScaleChanged);
}

// Stores values only: no message is sent, no pending bit is recorded and cacheValid is untouched,
// so a matrix cached earlier keeps being returned until a notification or invalidation arrives.
void Transform::CopyLocalValues(const Transform& source)
{
    m_Node->localRotation = source.m_Node->localRotation;
    m_Node->localPosition = source.m_Node->localPosition;
    m_Node->localScale = source.m_Node->localScale;
    m_Node->scaleKind = source.m_Node->scaleKind;
}

void Transform::SetLocalPositionDeferred(const Vector3f& position)
{
    // Measured from the stored value, which an ignored call leaves alone, so small steps add up:
    // 0.000006 is dropped, but 0.000012 from the same start is stored.
    if (SqrMagnitude(position - m_Node->localPosition) <= kDeferredChangeEpsilonSquared)
        return;
    m_Node->localPosition = position;
    // The cached matrix stays valid until the recorded bits are flushed or another notification
    // passes through this node.
    AddPendingChangeBits(kPositionChanged);
}

void Transform::SetLocalRotationDeferred(const Quaternionf& rotation)
{
    Quaternionf negated(-rotation.x, -rotation.y, -rotation.z, -rotation.w);
    // q and -q are the same rotation, so closeness to either counts as no change and the stored
    // sign stays.
    if (SquaredDistance(rotation, m_Node->localRotation) <= kDeferredChangeEpsilonSquared ||
        SquaredDistance(negated, m_Node->localRotation) <= kDeferredChangeEpsilonSquared)
        return;
    m_Node->localRotation = rotation;
    AddPendingChangeBits(kRotationChanged);
}

void Transform::SetLocalScaleDeferred(const Vector3f& scale)
{
    if (SqrMagnitude(scale - m_Node->localScale) <= kDeferredChangeEpsilonSquared)
        return;
    m_Node->localScale = scale;
    AddPendingChangeBits(kScaleChanged);
    UpdateScaleKind();
}
