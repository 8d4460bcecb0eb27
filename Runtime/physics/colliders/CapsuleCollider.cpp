/*
 * Keeps a capsule shape in step with a radius, a total height, a direction, a centre and the
 * transform's scale. Radius and height feed the geometry, the centre feeds the pose, and the
 * direction feeds both. Create and ScaleChanged build the whole geometry from the fields, while
 * SetRadius and SetHeight read the shape's present capsule, replace one number and write it back.
 */
#include "Runtime/physics/colliders/CapsuleCollider.h"
#include "Platform/PhysX/PxShape.h"
#include "Runtime/objects/classes/ClassRecordInitializer.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/objects/transform/Transform.h"
#include "Runtime/physics/colliders/PrimitiveGeometry.h"
#include "Runtime/rendering/renderer/RendererBounds.h"
#include "Runtime/serialization/transfer/ImmediatePtrTransfer.h"
#include "Runtime/serialization/transfer/TransferEntryPoints.h"

#include <algorithm>
#include <cmath>

void CapsuleCollider::Reset()
{
    Super::Reset();
    m_Radius = 0.5f;
    m_Height = 1.0f;
    m_Direction = 1;
    m_Center = Vector3f(0.0f, 0.0f, 0.0f);
}

void CapsuleCollider::ResetOnAdd()
{
    AABB bounds;
    if (GetGameObject() != nullptr && GetRendererLocalBounds(*GetGameObject(), bounds))
    {
        // The capsule is to stand along Y, so the wider of X and Z gives the radius: extents (0.3,
        // 1, 0.5) give radius 0.5 and height 2. The radius goes first because SetHeight reads
        // m_Radius.
        SetRadius(std::max(bounds.m_Extent.x, bounds.m_Extent.z));
        SetHeight(bounds.m_Extent.y * 2.0f);
        SetCenter(bounds.m_Center);
    }
    else
    {
        SetRadius(0.5f);
        SetHeight(1.0f);
        SetCenter(Vector3f(0.0f, 0.0f, 0.0f));
    }
    m_Direction = 1;
    TransformChanged(kColliderOwnChange);
}

void CapsuleCollider::AwakeFromLoad(AwakeFromLoadMode mode)
{
    if (m_Shape != nullptr)
    {
        SetRadius(m_Radius);
        SetHeight(m_Height);
        SetCenter(m_Center);
        TransformChanged(kColliderOwnChange);
    }
    Super::AwakeFromLoad(mode);
}

template <typename TransferFunction> void CapsuleCollider::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(1);
    transfer.Transfer(m_Radius, "m_Radius", kSimpleEditorMetaFlag);
    transfer.Transfer(m_Height, "m_Height", kSimpleEditorMetaFlag);
    transfer.Transfer(m_Direction, "m_Direction");
    transfer.Transfer(m_Center, "m_Center");
}

OXLEN_DEFINE_TRANSFER(CapsuleCollider)

AABB CapsuleCollider::GetBounds()
{
    physx::PxCapsuleGeometry capsule;
    if (m_Shape == nullptr || !m_Shape->getCapsuleGeometry(capsule))
        return Collider::GetBounds();
    const Transform& transform = GetOwnTransform();
    Vector3f halfCylinder(0.0f, 0.0f, 0.0f);
    // The shape's half height already includes the scale and leaves out the round ends, so it only
    // has to be turned into the world.
    halfCylinder[CapsuleAxis(m_Direction)] = capsule.halfHeight;
    const Vector3f turned = transform.TransformDirection(halfCylinder);
    // A turned axis may point the negative way, hence the absolute values. Unrotated along Y,
    // radius 0.5 and half height 1 give half sizes (0.5, 1.5, 0.5).
    return AABB(transform.TransformPoint(m_Center),
                Vector3f(capsule.radius + std::fabs(turned.x), capsule.radius + std::fabs(turned.y),
                         capsule.radius + std::fabs(turned.z)));
}

void CapsuleCollider::Create(const Rigidbody* ignore)
{
    if (m_Shape != nullptr)
        Cleanup();
    CreateWithGeometry(
        CapsuleGeometryFromFields(m_Radius, m_Height, m_Direction, GetOwnTransform().GetLossyScale()),
        ignore);
}

void CapsuleCollider::ScaleChanged()
{
    if (m_Shape != nullptr)
        m_Shape->setGeometry(
            CapsuleGeometryFromFields(m_Radius, m_Height, m_Direction, GetOwnTransform().GetLossyScale()));
}

Matrix4x4f CapsuleCollider::CalculateShapeMatrix(const Transform& transform) const
{
    // The kit's capsule lies along its own X axis, so the direction is expressed as a rotation of
    // the shape.
    return PrimitiveShapeMatrix(transform, m_Center, CapsuleDirectionRotation(m_Direction));
}

void CapsuleCollider::TransformChanged(uint32_t changeBits)
{
    Collider::TransformChanged(changeBits);
    FollowTransformChange(changeBits);
}

void CapsuleCollider::UpdateStaticPose()
{
    SetStaticActorPose(PrimitiveWorldPose(m_Center, CapsuleDirectionRotation(m_Direction)));
}

void CapsuleCollider::SetRadius(float radius)
{
    m_Radius = radius;
    physx::PxCapsuleGeometry capsule;
    if (m_Shape == nullptr || !m_Shape->getCapsuleGeometry(capsule))
        return;
    // The scale comes from the two axes across the direction: with direction 1 and scale (2, 5,
    // 3), a radius of 0.5 becomes 1.5.
    capsule.radius = CapsuleRadiusFromFields(m_Radius, m_Direction, GetOwnTransform().GetLossyScale());
    m_Shape->setGeometry(capsule);
    UpdateRigidbodyMass();
}

void CapsuleCollider::SetHeight(float height)
{
    m_Height = height;
    physx::PxCapsuleGeometry capsule;
    if (m_Shape == nullptr || !m_Shape->getCapsuleGeometry(capsule))
        return;
    // The radius takes part because the stored height includes both round ends: at scale 1, height
    // 2 and radius 0.5 leave a half height of 0.5.
    capsule.halfHeight =
        CapsuleHalfHeightFromFields(m_Radius, m_Height, m_Direction, GetOwnTransform().GetLossyScale());
    m_Shape->setGeometry(capsule);
    UpdateRigidbodyMass();
}

void CapsuleCollider::SetDirection(int32_t direction)
{
    m_Direction = direction;
    TransformChanged(kColliderOwnChange);
}

void CapsuleCollider::SetCenter(const Vector3f& center)
{
    m_Center = center;
    // The transform has not moved, but passing the position and rotation bits sends the new centre
    // down the same path as a real move.
    if (m_Shape != nullptr)
        TransformChanged(kColliderOwnChange | kPositionChanged | kRotationChanged);
}

void RegisterCapsuleColliderClass()
{
    RegisterClassOf<CapsuleCollider>();
}
