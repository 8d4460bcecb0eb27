#pragma once
#include "Runtime/foundation/containers/IntrusiveList.h"
#include "Runtime/foundation/math/Quaternion.h"
#include "Runtime/foundation/math/Vector3.h"
#include "Runtime/objects/classes/DeclareClass.h"
#include "Runtime/objects/gameobject/Component.h"

#include <cstdint>

namespace physx
{
class PxRigidDynamic;
}
class Rigidbody;
struct RootMotionRecord;

// A body's place in the physics manager's interpolation list, with the pose saved before the last step.
struct RigidbodyInterpolationRecord
{
    explicit RigidbodyInterpolationRecord(Rigidbody* owner) : node(this), body(owner) {}

    IntrusiveListNode<RigidbodyInterpolationRecord> node;
    Vector3f savedPosition{0.0f, 0.0f, 0.0f};
    Quaternionf savedRotation;
    Rigidbody* body;
    // 1: the body is not interpolated in the coming frame (it was placed since the last step).
    int32_t skip = 1;
};

// Constraint bits: frozen position and rotation axes.
enum RigidbodyConstraints : int32_t
{
    kFreezePositionX = 0x02,
    kFreezePositionY = 0x04,
    kFreezePositionZ = 0x08,
    kFreezeRotationX = 0x10,
    kFreezeRotationY = 0x20,
    kFreezeRotationZ = 0x40,
    kFreezeRotation = 0x70,
};

// The component that makes its game object a simulated body: one kit dynamic actor (its user data points
// back here) that carries the shapes of the colliders on the game object and below it that have no nearer
// body. The actor follows the fields and the transform; the physics manager writes the simulated pose back
// after each fixed step, parents before children.
//
// Stored form (version 2), after the component part: "m_Mass", "m_Drag", "m_AngularDrag", "m_UseGravity"
// (meta 2048), "m_IsKinematic", "m_Interpolate", alignment, "m_Constraints" (meta 0x400001),
// "m_CollisionDetection". Version 1 stored "m_FreezeRotation" (true: all rotation frozen).
class Rigidbody : public Component
{
    OXLEN_CLASS(Rigidbody, Component)

public:
    static constexpr float kMinimumMass = 1e-7f;
    static constexpr float kMaximumMass = 1e9f;

    Rigidbody(MemoryLabel label, ObjectCreationMode mode);
    ~Rigidbody() override;

    // Releases the actor; the colliders are not placed again.
    void CleanupBeforeDestroy() override;
    // Makes the actor (in the scene when the game object is active), applies the fields and the pose.
    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    // The mass at least the smallest allowed.
    void CheckConsistency() override;
    // The field defaults, applied to a live actor.
    void Reset() override;
    // The notify bits of every attached shape from the game object's message mask.
    void SupportedMessagesDidChange(int32_t mask) override;
    // The actor is made again outside the scene (unless the game object is being destroyed).
    void Deactivate(DeactivateOperation operation) override;

    OXLEN_DECLARE_TRANSFER

    // Makes or makes again the actor for the activity (in the scene or not); the old actor's motion and
    // explicit mass properties carry over.
    void Create(bool active);
    // Removes and releases the actor; the colliders on it are placed again, leaving out this body, when
    // asked.
    void ReleaseActor(bool reattachColliders);
    // The mass properties from the attached shapes (unless set explicitly), then the constraints.
    void RecomputeMassProperties();
    // Corrects the actor's state for the frozen axes: positions from the transform, velocities zeroed,
    // frozen rotation axes given infinite inertia.
    void EnforceConstraints();

    physx::PxRigidDynamic* GetActor() const { return m_Actor; }
    bool IsInScene() const { return m_InScene; }

    void SetMass(float mass);
    float GetMassField() const { return m_Mass; }
    float GetMass() const;
    void SetDrag(float drag);
    void SetAngularDrag(float drag);
    float GetDrag() const { return m_Drag; }
    float GetAngularDrag() const { return m_AngularDrag; }
    void SetConstraints(int32_t constraints);
    int32_t GetConstraints() const { return m_Constraints; }
    void SetIsKinematic(bool kinematic);
    bool GetIsKinematic() const { return m_IsKinematic; }
    void SetUseGravity(bool useGravity);
    bool GetUseGravity() const { return m_UseGravity; }
    void SetCollisionDetectionMode(int32_t mode);
    int32_t GetCollisionDetectionMode() const { return m_CollisionDetection; }
    int32_t GetAppliedCollisionDetectionMode() const { return m_AppliedCollisionDetection; }
    void SetDetectCollisions(bool detect);
    bool GetDetectCollisions() const { return m_DetectCollisions; }
    bool GetAppliedDetectCollisions() const { return m_AppliedDetectCollisions; }
    void SetInterpolation(uint8_t mode);
    uint8_t GetInterpolation() const { return m_Interpolate; }
    bool HasImplicitMassProperties() const { return m_ImplicitMass; }

    void SetCenterOfMass(const Vector3f& position);
    void SetInertiaTensorRotation(const Quaternionf& rotation);
    // Reported and left when a component is not above zero.
    void SetInertiaTensor(const Vector3f& tensor);

    // World-space motion; the setters zero the frozen axes and wake the body.
    Vector3f GetVelocity() const;
    void SetVelocity(const Vector3f& velocity);
    Vector3f GetAngularVelocity() const;
    void SetAngularVelocity(const Vector3f& velocity);

    Vector3f GetPosition() const;
    Quaternionf GetRotation() const;
    bool IsSleeping() const;
    void SetPosition(const Vector3f& position);
    // A rotation that is not of unit length is reported and changes nothing.
    void SetRotation(const Quaternionf& rotation);
    void MoveRotation(const Quaternionf& rotation);
    void SetKinematicTargetPosition(const Vector3f& position);
    void SetKinematicTargetRotation(const Quaternionf& rotation);

    // Forces in the engine's modes (0 force, 1 impulse, 2 velocity change, 5 acceleration); nothing for a
    // body outside the scene, a kinematic body or a zero vector.
    void AddForce(const Vector3f& force, int32_t mode);
    void AddRelativeForce(const Vector3f& force, int32_t mode);
    void AddTorque(const Vector3f& torque, int32_t mode);
    void AddRelativeTorque(const Vector3f& torque, int32_t mode);

    // "OnTransformChanged": the actor (or the kinematic target) follows the transform.
    void TransformChanged(uint32_t changeBits);
    // "OnAnimatorMoveBuiltin": the animation's root motion moves the body.
    void ApplyRootMotion(RootMotionRecord& record);

    void UpdateInterpolationRecord();
    void UpdateOrdering();
    RigidbodyInterpolationRecord* GetInterpolationRecord() const { return m_Interpolation; }
    IntrusiveListNode<Rigidbody>& GetOrderingNode() { return m_OrderingNode; }
    // Set while the transform drives the kinematic target: the manager does not write the pose back.
    bool IsTransformDriven() const { return (m_State & kTransformDrivenBit) != 0; }

private:
    static constexpr uint32_t kTransformDrivenBit = 1;

    void SetActorPose(const Vector3f& position, const Quaternionf& rotation);
    void SetKinematicTarget(const Vector3f& position, const Quaternionf& rotation);
    void RecreateAttachedColliders();
    void FreeInterpolationRecord();

    float m_Mass = 1.0f;
    float m_Drag = 0.0f;
    float m_AngularDrag = 0.05f;
    bool m_UseGravity = true;
    bool m_IsKinematic = false;
    uint8_t m_Interpolate = 0;
    int32_t m_Constraints = 0;
    int32_t m_CollisionDetection = 0;

    physx::PxRigidDynamic* m_Actor = nullptr;
    bool m_InScene = false;
    bool m_ImplicitMass = true;
    int32_t m_AppliedCollisionDetection = 0;
    bool m_DetectCollisions = true;
    bool m_AppliedDetectCollisions = true;
    uint32_t m_State = 0;
    IntrusiveListNode<Rigidbody> m_OrderingNode;
    RigidbodyInterpolationRecord* m_Interpolation = nullptr;
};

// Wakes a dynamic, non-kinematic actor that is in a scene.
void WakeUpActor(physx::PxRigidDynamic* actor);

// The class with its handlers of "OnTransformChanged" and "OnAnimatorMoveBuiltin".
void RegisterRigidbodyClass();
