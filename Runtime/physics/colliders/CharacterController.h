#pragma once
#include "Runtime/physics/colliders/Collider.h"
#include "Runtime/physics/colliders/ControllerCallbacks.h"

namespace physx
{
class PxController;
}
struct RootMotionRecord;

// A character controller: the game object moves as an upright capsule that slides along walls, climbs steps
// and slopes and ignores forces. It wraps one kit controller made through the scene's controller manager;
// the collider's shape is the only shape of that controller's actor. Moves report every touched collider to
// the game object with "OnControllerColliderHit"; root motion moves it too.
//
// Scaled sizes under the world scale s: radius r = m_Radius x max(|s.x|, |s.z|) (at least 1e-5); cylinder
// height max(|m_Height x s.y|, 1e-5) - 2r (at least 1e-5).
//
// Stored form (version 2), after the collider part: "m_Height", "m_Radius", "m_SlopeLimit", "m_StepOffset",
// "m_SkinWidth" (meta 2048), "m_MinMoveDistance", "m_Center". Data of version 1 or older keeps the slope
// limit at 45 at most.
class CharacterController : public Collider
{
    OXLEN_CLASS(CharacterController, Collider)

public:
    CharacterController(MemoryLabel label, ObjectCreationMode mode);

    // Height 2, radius 0.3, slope limit 45, step offset 0.3, skin width 0.08, minimum move 0.001, centre 0.
    void Reset() override;
    // Radius and height from the renderer's local bounds (0.5 and 2 without a renderer); the centre stays.
    void ResetOnAdd() override;
    // Makes the controller on an active game object, then the collider's common awake.
    void AwakeFromLoad(AwakeFromLoadMode mode) override;

    OXLEN_DECLARE_TRANSFER

    // A controller is never a trigger: asking for one reports, and the flag stays false.
    void SetIsTrigger(bool trigger) override;
    // The capsule's box about the transformed centre; the base's answer without a shape.
    AABB GetBounds() override;
    // Makes the kit controller from the fields when the parameters allow it, else reports why not.
    void Create(const Rigidbody* ignore) override;
    void ScaleChanged() override;
    void Cleanup() override;
    Matrix4x4f CalculateShapeMatrix(const Transform& transform) const override;
    // A new scale resizes the capsule; a new position teleports it and ends the fall.
    void TransformChanged(uint32_t changeBits) override;
    void UpdateStaticPose() override;

    // Moves by the displacement and sends the hits; answers the collision flags (1 sides, 2 above, 4 below),
    // 0 without a kit controller.
    int32_t Move(const Vector3f& displacement);
    bool IsGrounded() const { return (m_CollisionFlags & kCollisionBelow) != 0; }
    // "OnAnimatorMoveBuiltin": the root motion's displacement, its fall weighted by the gravity weight.
    void ApplyRootMotion(RootMotionRecord& record);
    // Reports each parameter that keeps the controller from being made, in order; true when none does.
    bool CheckParameters();

    void SetRadius(float radius);
    void SetHeight(float height);
    float GetRadius() const { return m_Radius; }
    float GetHeight() const { return m_Height; }
    float GetSlopeLimit() const { return m_SlopeLimit; }
    float GetStepOffset() const { return m_StepOffset; }
    float GetSkinWidth() const { return m_SkinWidth; }
    float GetMinMoveDistance() const { return m_MinMoveDistance; }
    const Vector3f& GetCenter() const { return m_Center; }
    void SetSlopeLimit(float degrees) { m_SlopeLimit = degrees; }
    void SetStepOffset(float offset) { m_StepOffset = offset; }
    void SetSkinWidth(float width) { m_SkinWidth = width; }
    void SetCenter(const Vector3f& center) { m_Center = center; }
    float GetFallSpeed() const { return m_FallSpeed; }
    void SetFallSpeed(float speed) { m_FallSpeed = speed; }
    const Vector3f& GetVelocity() const { return m_Velocity; }
    int32_t GetCollisionFlags() const { return m_CollisionFlags; }
    physx::PxController* GetController() const { return m_Controller; }
    // The radius and the cylinder height under the world scale.
    void GetScaledSizes(float& radius, float& height) const;

    static constexpr int32_t kCollisionBelow = 4;

private:
    void ApplyScaledSizes();
    Vector3f WorldCenter() const;

    float m_Height = 2.0f;
    float m_Radius = 0.3f;
    float m_SlopeLimit = 45.0f;
    float m_StepOffset = 0.3f;
    float m_SkinWidth = 0.08f;
    float m_MinMoveDistance = 0.001f;
    Vector3f m_Center{0.0f, 0.0f, 0.0f};

    physx::PxController* m_Controller = nullptr;
    ControllerContactFilter m_ContactFilter;
    bool m_DetectCollisions = true;
    float m_FallSpeed = 0.0f;
    Vector3f m_Velocity{0.0f, 0.0f, 0.0f};
    int32_t m_CollisionFlags = 0;
    double m_LastMoveTime = 0.0;
};

// The class with its handler of "OnAnimatorMoveBuiltin".
void RegisterCharacterControllerClass();
