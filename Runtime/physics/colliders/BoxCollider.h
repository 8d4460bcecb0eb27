#pragma once
#include "Runtime/physics/colliders/Collider.h"

// A box collider: a kit box of the size (full edge lengths in local units) around the centre, scaled by the
// transform's world scale.
//
// Stored form (version 2), after the collider part: "m_Size" (meta 2048), "m_Center"; version 1 stored the
// half sizes as "m_Extents".
class BoxCollider : public Collider
{
    OXLEN_CLASS(BoxCollider, Collider)

public:
    using Collider::Collider;

    // Size (1, 1, 1), centre 0.
    void Reset() override;
    // Fits the renderer's local bounds; the defaults without a renderer.
    void ResetOnAdd() override;
    // A live shape takes the stored size and centre again.
    void AwakeFromLoad(AwakeFromLoadMode mode) override;

    OXLEN_DECLARE_TRANSFER

    void Create(const Rigidbody* ignore) override;
    void ScaleChanged() override;
    Matrix4x4f CalculateShapeMatrix(const Transform& transform) const override;
    void TransformChanged(uint32_t changeBits) override;
    void UpdateStaticPose() override;

    const Vector3f& GetSize() const { return m_Size; }
    const Vector3f& GetCenter() const { return m_Center; }
    // A live shape gets the half extents of the size at the current scale.
    void SetSize(const Vector3f& size);
    // A live shape moves to the new centre.
    void SetCenter(const Vector3f& center);

private:
    Vector3f m_Center{0.0f, 0.0f, 0.0f};
    Vector3f m_Size{1.0f, 1.0f, 1.0f};
};

void RegisterBoxColliderClass();
