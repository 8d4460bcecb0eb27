// World position, rotation and scale along the parent chain, point and direction conversion, and the world
// setters. None of these read or fill the matrix cache.
#include "Runtime/foundation/math/RotationConversion.h"
#include "Runtime/objects/transform/Transform.h"
#include "Runtime/objects/transform/TransformMath.h"

Vector3f Transform::GetPosition() const
{
    Vector3f position = m_LocalPosition;
    for (const Transform* ancestor = m_Father; ancestor != nullptr; ancestor = ancestor->m_Father)
        position = CarryPoint(position, ancestor->m_LocalRotation, ancestor->m_LocalPosition,
                              ancestor->m_LocalScale);
    return position;
}

Quaternionf Transform::GetRotation() const
{
    Quaternionf rotation = m_LocalRotation;
    for (const Transform* ancestor = m_Father; ancestor != nullptr; ancestor = ancestor->m_Father)
        rotation = ancestor->m_LocalRotation * rotation;
    return rotation;
}

void Transform::GetPositionAndRotation(Vector3f& position, Quaternionf& rotation) const
{
    position = m_LocalPosition;
    rotation = m_LocalRotation;
    for (const Transform* ancestor = m_Father; ancestor != nullptr; ancestor = ancestor->m_Father)
    {
        position = CarryPoint(position, ancestor->m_LocalRotation, ancestor->m_LocalPosition,
                              ancestor->m_LocalScale);
        rotation = ancestor->m_LocalRotation * rotation;
    }
}

TransformType Transform::GetPositionRotationAndType(Vector3f& position, Quaternionf& rotation) const
{
    position = m_LocalPosition;
    rotation = m_LocalRotation;
    uint8_t bits = m_ScaleKind;
    uint8_t mirrorParity = m_ScaleKind & 4;
    for (const Transform* ancestor = m_Father; ancestor != nullptr; ancestor = ancestor->m_Father)
    {
        position = CarryPoint(position, ancestor->m_LocalRotation, ancestor->m_LocalPosition,
                              ancestor->m_LocalScale);
        rotation = ancestor->m_LocalRotation * rotation;
        bits |= ancestor->m_ScaleKind;
        mirrorParity ^= ancestor->m_ScaleKind & 4;
    }
    return static_cast<TransformType>(NormalizeTransformTypeBits(bits, mirrorParity));
}

Matrix3x3f Transform::GetWorldRotationScaleMatrix() const
{
    Matrix3x3f rotationScale;
    QuaternionToMatrix(m_LocalRotation, rotationScale);
    for (int column = 0; column < 3; ++column)
    {
        for (int row = 0; row < 3; ++row)
            rotationScale.Get(row, column) *= m_LocalScale[column];
    }
    if (m_Father == nullptr)
        return rotationScale;
    return Multiply3x3(m_Father->GetWorldRotationScaleMatrix(), rotationScale);
}

Matrix3x3f Transform::GetWorldRotationAndScale() const
{
    Matrix3x3f inverseRotation;
    QuaternionToMatrix(Conjugate(GetRotation()), inverseRotation);
    return Multiply3x3(inverseRotation, GetWorldRotationScaleMatrix());
}

Vector3f Transform::GetLossyScale() const
{
    Matrix3x3f scale = GetWorldRotationAndScale();
    return Vector3f(scale.Get(0, 0), scale.Get(1, 1), scale.Get(2, 2));
}

Vector3f Transform::TransformPoint(const Vector3f& point) const
{
    Vector3f result = point;
    for (const Transform* transform = this; transform != nullptr; transform = transform->m_Father)
        result = CarryPoint(result, transform->m_LocalRotation, transform->m_LocalPosition,
                            transform->m_LocalScale);
    return result;
}

Vector3f Transform::InverseTransformPoint(const Vector3f& point) const
{
    Vector3f local = m_Father != nullptr ? m_Father->InverseTransformPoint(point) : point;
    local = RotateVectorByQuat(Conjugate(m_LocalRotation), local - m_LocalPosition);
    if (m_ScaleKind != 0)
    {
        Vector3f inverse = InverseScale(m_LocalScale);
        local = Vector3f(local.x * inverse.x, local.y * inverse.y, local.z * inverse.z);
    }
    return local;
}

Vector3f Transform::TransformDirection(const Vector3f& direction) const
{
    return RotateVectorByQuat(GetRotation(), direction);
}

Vector3f Transform::InverseTransformDirection(const Vector3f& direction) const
{
    return RotateVectorByQuat(Conjugate(GetRotation()), direction);
}

Vector3f Transform::WorldToLocalPosition(const Vector3f& position) const
{
    return m_Father != nullptr ? m_Father->InverseTransformPoint(position) : position;
}

Quaternionf Transform::WorldToLocalRotation(const Quaternionf& rotation) const
{
    return m_Father != nullptr ? Conjugate(m_Father->GetRotation()) * rotation : rotation;
}

void Transform::SetPosition(const Vector3f& position)
{
    SetLocalPosition(WorldToLocalPosition(position));
}

void Transform::SetRotation(const Quaternionf& rotation)
{
    SetLocalRotation(NormalizeSafe(WorldToLocalRotation(rotation)));
}

void Transform::SetRotationUnnormalized(const Quaternionf& rotation)
{
    SetLocalRotation(WorldToLocalRotation(rotation));
}

void Transform::SetPositionAndRotation(const Vector3f& position, const Quaternionf& rotation)
{
    SetPositionAndRotationWithoutNotification(position, rotation);
    SendTransformChanged(kPositionChanged | kRotationChanged);
}

void Transform::SetPositionWithoutNotification(const Vector3f& position)
{
    m_LocalPosition = WorldToLocalPosition(position);
}

void Transform::SetRotationWithoutNotification(const Quaternionf& rotation)
{
    m_LocalRotation = WorldToLocalRotation(rotation);
}

void Transform::SetPositionAndRotationWithoutNotification(const Vector3f& position,
                                                          const Quaternionf& rotation)
{
    m_LocalPosition = WorldToLocalPosition(position);
    m_LocalRotation = NormalizeSafe(WorldToLocalRotation(rotation));
}

void Transform::SetLocalScaleFromWorldMatrix(const Matrix3x3f& target)
{
    m_LocalScale = Vector3f(1.0f, 1.0f, 1.0f);
    Matrix3x3f inverseWorld = GetWorldRotationScaleMatrix();
    inverseWorld.Invert();
    Matrix3x3f local = Multiply3x3(inverseWorld, target);
    m_LocalScale = Vector3f(local.Get(0, 0), local.Get(1, 1), local.Get(2, 2));
    UpdateScaleKind();
}

void Transform::MoveLocalPointTo(const Vector3f& worldTarget, const Vector3f& localPoint)
{
    SetPosition(worldTarget - TransformPoint(localPoint) + GetPosition());
}
