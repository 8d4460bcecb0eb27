/*
 * Keeps a PhysX sphere in step with a stored radius and centre. The setters store their field
 * first and touch the shape only while m_Shape is not null, so values set earlier take effect when
 * Create builds it. A new radius reaches the shape as new geometry, a new centre as a change of
 * pose. The scale is read from the transform at each use and not kept here.
 */
#include "Runtime/physics/colliders/SphereCollider.h"
#include "Platform/PhysX/PxShape.h"
#include "Runtime/objects/classes/ClassRecordInitializer.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/objects/transform/Transform.h"
#include "Runtime/physics/colliders/PrimitiveGeometry.h"
#include "Runtime/rendering/renderer/RendererBounds.h"
#include "Runtime/serialization/transfer/ImmediatePtrTransfer.h"
#include "Runtime/serialization/transfer/TransferEntryPoints.h"

#include <algorithm>

void SphereCollider::Reset()
{
    // The fields are written directly, so a live shape is not updated here; ResetOnAdd goes
    // through the setters, which do pass the values on.
    Super::Reset();
    m_Radius = 0.5f;
    m_Center = Vector3f(0.0f, 0.0f, 0.0f);
}

void SphereCollider::ResetOnAdd()
{
    AABB bounds;
    if (GetGameObject() != nullptr && GetRendererLocalBounds(*GetGameObject(), bounds))
    {
        // Extents are half sizes: (1, 0.25, 0.5) gives radius 1. The sphere reaches the faces of
        // the longest side, but corners of the box may lie outside it.
        SetRadius(std::max({bounds.m_Extent.x, bounds.m_Extent.y, bounds.m_Extent.z}));
        SetCenter(bounds.m_Center);
        return;
    }
    SetRadius(0.5f);
    SetCenter(Vector3f(0.0f, 0.0f, 0.0f));
}

void SphereCollider::AwakeFromLoad(AwakeFromLoadMode mode)
{
    if (m_Shape != nullptr)
    {
        // Handing each field to its own setter leaves the stored value as it is; the point is the
        // setter's second half, which brings the shape up to date before the base step runs.
        SetRadius(m_Radius);
        SetCenter(m_Center);
    }
    Super::AwakeFromLoad(mode);
}

template <typename TransferFunction> void SphereCollider::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(2);
    transfer.Transfer(m_Radius, "m_Radius", kSimpleEditorMetaFlag);
    transfer.Transfer(m_Center, "m_Center");
}

OXLEN_DEFINE_TRANSFER(SphereCollider)

AABB SphereCollider::GetBounds()
{
    if (m_Shape == nullptr)
        return Collider::GetBounds();
    const Transform& transform = GetOwnTransform();
    // Using the shape's own formula gives the bounds the same floor and largest-axis rule: radius
    // 0.5 under scale (1, -3, 2) is 1.5 in every direction.
    const float radius = SphereGeometryFromRadius(m_Radius, transform.GetLossyScale()).radius;
    return AABB(transform.TransformPoint(m_Center), Vector3f(radius, radius, radius));
}

void SphereCollider::Create(const Rigidbody* ignore)
{
    // Calling this again replaces the shape, so the old one has to go first.
    if (m_Shape != nullptr)
        Cleanup();
    CreateWithGeometry(SphereGeometryFromRadius(m_Radius, GetOwnTransform().GetLossyScale()), ignore);
}

void SphereCollider::ScaleChanged()
{
    if (m_Shape != nullptr)
        m_Shape->setGeometry(SphereGeometryFromRadius(m_Radius, GetOwnTransform().GetLossyScale()));
}

Matrix4x4f SphereCollider::CalculateShapeMatrix(const Transform& transform) const
{
    return PrimitiveShapeMatrix(transform, m_Center, Quaternionf::Identity());
}

void SphereCollider::TransformChanged(uint32_t changeBits)
{
    Collider::TransformChanged(changeBits);
    FollowTransformChange(changeBits);
}

void SphereCollider::UpdateStaticPose()
{
    SetStaticActorPose(PrimitiveWorldPose(m_Center, Quaternionf::Identity()));
}

void SphereCollider::SetRadius(float radius)
{
    m_Radius = radius;
    if (m_Shape == nullptr)
        return;
    // ScaleChanged reads m_Radius, so the field must be stored before this call. The mass update
    // follows once the shape has its new size.
    ScaleChanged();
    UpdateRigidbodyMass();
}

void SphereCollider::SetCenter(const Vector3f& center)
{
    m_Center = center;
    // The transform itself has not changed, so the change bits are supplied by hand to send the
    // new centre down the path a moved transform takes.
    if (m_Shape != nullptr)
        TransformChanged(kColliderOwnChange | kPositionChanged | kRotationChanged);
}

void RegisterSphereColliderClass()
{
    RegisterClassOf<SphereCollider>();
}
