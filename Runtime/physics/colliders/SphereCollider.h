#pragma once
#include "Runtime/physics/colliders/Collider.h"

// A sphere collider: a kit sphere of the radius (local units) around the centre, scaled by the largest axis
// of the transform's world scale.
//
// Stored form (version 2), after the collider part: "m_Radius" (meta 2048), "m_Center".
class SphereCollider : public Collider
{
    OXLEN_CLASS(SphereCollider, Collider)

public:
    using Collider::Collider;

    // Radius 0.5, centre 0.
    void Reset() override;
    // The largest extent of the renderer's local bounds around their centre; the defaults without one.
    void ResetOnAdd() override;
    // A live shape takes the stored radius and centre again.
    void AwakeFromLoad(AwakeFromLoadMode mode) override;

    OXLEN_DECLARE_TRANSFER

    // The scaled radius around the centre in the world; the base's answer without a shape.
    AABB GetBounds() override;
    void Create(const Rigidbody* ignore) override;
    void ScaleChanged() override;
    Matrix4x4f CalculateShapeMatrix(const Transform& transform) const override;
    void TransformChanged(uint32_t changeBits) override;
    void UpdateStaticPose() override;

    float GetRadius() const { return m_Radius; }
    const Vector3f& GetCenter() const { return m_Center; }
    // A live shape gets the radius at the current scale.
    void SetRadius(float radius);
    // A live shape moves to the new centre.
    void SetCenter(const Vector3f& center);

private:
    float m_Radius = 0.5f;
    Vector3f m_Center{0.0f, 0.0f, 0.0f};
};

void RegisterSphereColliderClass();
