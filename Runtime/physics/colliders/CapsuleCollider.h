#pragma once
#include "Runtime/physics/colliders/Collider.h"

// A capsule collider: a kit capsule of the radius and total height (local units) along the direction (0 X,
// 1 Y, 2 Z; any other value is stored as given and treated as X) around the centre, scaled by the
// transform's world scale: the radius by the larger of the two other axes, the height by the direction's
// axis.
//
// Stored form (version 1), after the collider part: "m_Radius", "m_Height" (meta 2048), "m_Direction",
// "m_Center".
class CapsuleCollider : public Collider
{
    OXLEN_CLASS(CapsuleCollider, Collider)

public:
    using Collider::Collider;

    // Radius 0.5, height 1, direction 1, centre 0.
    void Reset() override;
    // The renderer's local bounds standing along Y; the defaults without a renderer.
    void ResetOnAdd() override;
    // A live shape takes the stored radius, height, centre and direction again.
    void AwakeFromLoad(AwakeFromLoadMode mode) override;

    OXLEN_DECLARE_TRANSFER

    // The cylinder's ends turned into the world, widened by the radius; the base's answer without a shape.
    AABB GetBounds() override;
    void Create(const Rigidbody* ignore) override;
    void ScaleChanged() override;
    Matrix4x4f CalculateShapeMatrix(const Transform& transform) const override;
    void TransformChanged(uint32_t changeBits) override;
    void UpdateStaticPose() override;

    float GetRadius() const { return m_Radius; }
    float GetHeight() const { return m_Height; }
    int32_t GetDirection() const { return m_Direction; }
    const Vector3f& GetCenter() const { return m_Center; }
    // A live shape gets the new radius and keeps its half height.
    void SetRadius(float radius);
    // A live shape gets the new half height and keeps its radius.
    void SetHeight(float height);
    // Turns a live shape; its geometry follows at the next scale, radius or height change.
    void SetDirection(int32_t direction);
    // A live shape moves to the new centre.
    void SetCenter(const Vector3f& center);

private:
    float m_Radius = 0.5f;
    float m_Height = 1.0f;
    int32_t m_Direction = 1;
    Vector3f m_Center{0.0f, 0.0f, 0.0f};
};

void RegisterCapsuleColliderClass();
