// World position, rotation and scale along the parent chain, point and direction conversion, and the world
// setters. None of these read or fill the matrix cache.
#include "Runtime/foundation/math/RotationConversion.h"
#include "Runtime/foundation/threads/ThreadOwnerCheck.h"
#include "Runtime/objects/transform/Transform.h"
#include "Runtime/objects/transform/TransformMath.h"

// Starts at the node's own local position and lets CarryPoint take it into each ancestor's space
// in turn, nearest parent first. The node's own rotation and scale play no part, and a root
// returns its local position unchanged because the loop never runs.
Vector3f Transform::GetPosition() const
{
    CheckNotOnMixingThread("Transform::GetPosition");
    Vector3f position = m_Node->localPosition;
    for (const TransformNode* ancestor = m_Node->parent; ancestor != nullptr; ancestor = ancestor->parent)
        position =
            CarryPoint(position, ancestor->localRotation, ancestor->localPosition, ancestor->localScale);
    return position;
}

Quaternionf Transform::GetRotation() const
{
    CheckNotOnMixingThread("Transform::GetRotation");
    Quaternionf rotation = m_Node->localRotation;
    for (const TransformNode* ancestor = m_Node->parent; ancestor != nullptr; ancestor = ancestor->parent)
        rotation = ancestor->localRotation * rotation;
    return rotation;
}

void Transform::GetPositionAndRotation(Vector3f& position, Quaternionf& rotation) const
{
    position = m_Node->localPosition;
    rotation = m_Node->localRotation;
    for (const TransformNode* ancestor = m_Node->parent; ancestor != nullptr; ancestor = ancestor->parent)
    {
        position =
            CarryPoint(position, ancestor->localRotation, ancestor->localPosition, ancestor->localScale);
        rotation = ancestor->localRotation * rotation;
    }
}

TransformType Transform::GetPositionRotationAndType(Vector3f& position, Quaternionf& rotation) const
{
    position = m_Node->localPosition;
    rotation = m_Node->localRotation;
    uint8_t bits = m_Node->scaleKind;
    // Mirroring needs a parity beside the OR of the kinds: with bit 4 set on a node and on its
    // parent, bits keeps the 4 while the parity is 4 ^ 4 = 0, so the two mirrors cancel.
    uint8_t mirrorParity = m_Node->scaleKind & 4;
    for (const TransformNode* ancestor = m_Node->parent; ancestor != nullptr; ancestor = ancestor->parent)
    {
        position =
            CarryPoint(position, ancestor->localRotation, ancestor->localPosition, ancestor->localScale);
        rotation = ancestor->localRotation * rotation;
        bits |= ancestor->scaleKind;
        mirrorParity ^= ancestor->scaleKind & 4;
    }
    return static_cast<TransformType>(NormalizeTransformTypeBits(bits, mirrorParity));
}

// Builds parent matrix * (rotation * scale) recursively up to the root. Unlike a separate rotation
// and scale, the product keeps the shear that an unevenly scaled ancestor gives a rotated child.
Matrix3x3f Transform::GetWorldRotationScaleMatrix() const
{
    Matrix3x3f rotationScale;
    QuaternionToMatrix(m_Node->localRotation, rotationScale);
    for (int column = 0; column < 3; ++column)
    {
        // Scaling whole columns applies the scale before the rotation, along the node's own axes.
        for (int row = 0; row < 3; ++row)
            rotationScale.Get(row, column) *= m_Node->localScale[column];
    }
    const Transform* parent = GetParent();
    if (parent == nullptr)
        return rotationScale;
    return Multiply3x3(parent->GetWorldRotationScaleMatrix(), rotationScale);
}

// Taking the world rotation off the left of the full matrix leaves the scale on the diagonal and
// shear in the other cells.
Matrix3x3f Transform::GetWorldRotationAndScale() const
{
    Matrix3x3f inverseRotation;
    QuaternionToMatrix(Conjugate(GetRotation()), inverseRotation);
    return Multiply3x3(inverseRotation, GetWorldRotationScaleMatrix());
}

// Keeps only the diagonal, so shear is lost. A unit-scale child turned 90 degrees about z under a
// parent scaled (2, 1, 1) reports (1, 2, 1), since its y axis lies along the parent's x.
Vector3f Transform::GetLossyScale() const
{
    Matrix3x3f scale = GetWorldRotationAndScale();
    return Vector3f(scale.Get(0, 0), scale.Get(1, 1), scale.Get(2, 2));
}

Vector3f Transform::TransformPoint(const Vector3f& point) const
{
    Vector3f result = point;
    // Begins at the node itself, not its parent, so its own scale and rotation count too; the
    // local origin therefore lands on GetPosition().
    for (const TransformNode* node = m_Node; node != nullptr; node = node->parent)
        result = CarryPoint(result, node->localRotation, node->localPosition, node->localScale);
    return result;
}

Vector3f Transform::InverseTransformPoint(const Vector3f& point) const
{
    const Transform* parent = GetParent();
    // The recursion undoes the root first and this node last, the reverse of TransformPoint.
    Vector3f local = parent != nullptr ? parent->InverseTransformPoint(point) : point;
    local = RotateVectorByQuat(Conjugate(m_Node->localRotation), local - m_Node->localPosition);
    // A kind of 0 skips the division by scale, so scaleKind has to be kept in step with
    // localScale.
    if (m_Node->scaleKind != 0)
    {
        Vector3f inverse = InverseScale(m_Node->localScale);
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

// Converts into the parent's space, where localPosition is stored, not into this node's own space.
Vector3f Transform::WorldToLocalPosition(const Vector3f& position) const
{
    const Transform* parent = GetParent();
    return parent != nullptr ? parent->InverseTransformPoint(position) : position;
}

Quaternionf Transform::WorldToLocalRotation(const Quaternionf& rotation) const
{
    const Transform* parent = GetParent();
    return parent != nullptr ? Conjugate(parent->GetRotation()) * rotation : rotation;
}

void Transform::SetPosition(const Vector3f& position)
{
    SetLocalPosition(WorldToLocalPosition(position));
}

void Transform::SetRotation(const Quaternionf& rotation)
{
    // Normalizing keeps rounding in the product from building up in the stored rotation.
    SetLocalRotation(NormalizeSafe(WorldToLocalRotation(rotation)));
}

void Transform::SetRotationUnnormalized(const Quaternionf& rotation)
{
    SetLocalRotation(WorldToLocalRotation(rotation));
}

void Transform::SetPositionAndRotation(const Vector3f& position, const Quaternionf& rotation)
{
    // Both values are stored before the single message goes out, so listeners never see the new
    // position with the old rotation.
    SetPositionAndRotationWithoutNotification(position, rotation);
    SendTransformChanged(kPositionChanged | kRotationChanged);
}

void Transform::SetPositionWithoutNotification(const Vector3f& position)
{
    m_Node->localPosition = WorldToLocalPosition(position);
}

void Transform::SetRotationWithoutNotification(const Quaternionf& rotation)
{
    m_Node->localRotation = WorldToLocalRotation(rotation);
}

void Transform::SetPositionAndRotationWithoutNotification(const Vector3f& position,
                                                          const Quaternionf& rotation)
{
    m_Node->localPosition = WorldToLocalPosition(position);
    m_Node->localRotation = NormalizeSafe(WorldToLocalRotation(rotation));
}

void Transform::SetLocalScaleFromWorldMatrix(const Matrix3x3f& target)
{
    // With a scale of one, the matrix read next holds just the ancestors and this node's rotation;
    // otherwise the old scale would be divided out of the result.
    m_Node->localScale = Vector3f(1.0f, 1.0f, 1.0f);
    Matrix3x3f inverseWorld = GetWorldRotationScaleMatrix();
    inverseWorld.Invert();
    Matrix3x3f local = Multiply3x3(inverseWorld, target);
    // A local scale has three numbers, so whatever shear the target leaves off the diagonal is
    // dropped.
    m_Node->localScale = Vector3f(local.Get(0, 0), local.Get(1, 1), local.Get(2, 2));
    UpdateScaleKind();
}

void Transform::MoveLocalPointTo(const Vector3f& worldTarget, const Vector3f& localPoint)
{
    // Moving the node does not change the offset from its position to the point. On one axis, with
    // the node at 10, the point at 12 and the target at 5, the node goes to 5 - 12 + 10 = 3 and
    // the point lands on 5.
    SetPosition(worldTarget - TransformPoint(localPoint) + GetPosition());
}
