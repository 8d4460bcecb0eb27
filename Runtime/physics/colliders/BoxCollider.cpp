/*
 * Keeps a box shape in step with a full size, a centre and the transform's scale. The geometry
 * comes from the size and the lossy scale, both when Create makes the shape and when ScaleChanged
 * replaces its geometry, while the centre goes only into the pose. The setters store their field
 * before looking for a shape, so a value set without one is used by the next Create.
 */
#include "Runtime/physics/colliders/BoxCollider.h"
#include "Platform/PhysX/PxShape.h"
#include "Runtime/objects/classes/ClassRecordInitializer.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/objects/transform/Transform.h"
#include "Runtime/physics/colliders/PrimitiveGeometry.h"
#include "Runtime/rendering/renderer/RendererBounds.h"
#include "Runtime/serialization/transfer/ImmediatePtrTransfer.h"
#include "Runtime/serialization/transfer/TransferEntryPoints.h"

void BoxCollider::Reset()
{
    Super::Reset();
    m_Center = Vector3f(0.0f, 0.0f, 0.0f);
    m_Size = Vector3f(1.0f, 1.0f, 1.0f);
}

void BoxCollider::ResetOnAdd()
{
    AABB bounds;
    if (GetGameObject() != nullptr && GetRendererLocalBounds(*GetGameObject(), bounds))
    {
        // The bounds hold half sizes: an extent of (0.5, 1, 2) gives a size of (1, 2, 4).
        SetSize(bounds.m_Extent * 2.0f);
        SetCenter(bounds.m_Center);
        return;
    }
    SetSize(Vector3f(1.0f, 1.0f, 1.0f));
    SetCenter(Vector3f(0.0f, 0.0f, 0.0f));
}

void BoxCollider::AwakeFromLoad(AwakeFromLoadMode mode)
{
    // Loading writes the fields directly, so a shape that already exists learns of them only
    // through the setters.
    if (m_Shape != nullptr)
    {
        SetSize(m_Size);
        SetCenter(m_Center);
    }
    Super::AwakeFromLoad(mode);
}

template <typename TransferFunction> void BoxCollider::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(2);
    if (transfer.IsOldVersion(1))
    {
        // Extents of (1, 2, 3) become a size of (2, 4, 6).
        Vector3f extents = m_Size * 0.5f;
        transfer.Transfer(extents, "m_Extents");
        m_Size = extents * 2.0f;
    }
    else
        transfer.Transfer(m_Size, "m_Size", kSimpleEditorMetaFlag);
    transfer.Transfer(m_Center, "m_Center");
}

OXLEN_DEFINE_TRANSFER(BoxCollider)

void BoxCollider::Create(const Rigidbody* ignore)
{
    if (m_Shape != nullptr)
        Cleanup();
    CreateWithGeometry(BoxGeometryFromSize(m_Size, GetOwnTransform().GetLossyScale()), ignore);
}

void BoxCollider::ScaleChanged()
{
    if (m_Shape != nullptr)
        m_Shape->setGeometry(BoxGeometryFromSize(m_Size, GetOwnTransform().GetLossyScale()));
}

Matrix4x4f BoxCollider::CalculateShapeMatrix(const Transform& transform) const
{
    return PrimitiveShapeMatrix(transform, m_Center, Quaternionf::Identity());
}

void BoxCollider::TransformChanged(uint32_t changeBits)
{
    Collider::TransformChanged(changeBits);
    FollowTransformChange(changeBits);
}

void BoxCollider::UpdateStaticPose()
{
    SetStaticActorPose(PrimitiveWorldPose(m_Center, Quaternionf::Identity()));
}

void BoxCollider::SetSize(const Vector3f& size)
{
    m_Size = size;
    if (m_Shape == nullptr)
        return;
    // ScaleChanged reads m_Size, so the field is stored first; the mass update comes last, when
    // the shape already has its new geometry.
    ScaleChanged();
    UpdateRigidbodyMass();
}

void BoxCollider::SetCenter(const Vector3f& center)
{
    m_Center = center;
    if (m_Shape != nullptr)
        TransformChanged(kColliderOwnChange | kPositionChanged | kRotationChanged);
}

void RegisterBoxColliderClass()
{
    RegisterClassOf<BoxCollider>();
}
