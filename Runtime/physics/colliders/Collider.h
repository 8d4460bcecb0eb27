#pragma once
#include "Runtime/foundation/containers/DynamicArray.h"
#include "Runtime/foundation/math/AABB.h"
#include "Runtime/foundation/math/Matrix4x4.h"
#include "Runtime/foundation/math/Quaternion.h"
#include "Runtime/objects/classes/DeclareClass.h"
#include "Runtime/objects/gameobject/Component.h"
#include "Runtime/objects/registry/PPtr.h"
#include "Runtime/physics/materials/PhysicMaterial.h"
#include "Runtime/serialization/transfer/PPtrTransfer.h"

#include <cstdint>

namespace physx
{
class PxTransform;
class PxGeometry;
class PxRigidActor;
class PxShape;
} // namespace physx
class Rigidbody;
class Transform;
struct RaycastHit;

// The change bit the colliders add to "OnTransformChanged"'s bits when their own centre or direction
// changed.
constexpr uint32_t kColliderOwnChange = 0x80000000u;

// The base of every 3D collider. A collider owns at most one kit shape: it has one exactly while its game
// object is active in the hierarchy, it is enabled and the last creation succeeded. The shape sits on the
// actor of the nearest active rigid body on the game object or up its parents, else on a static actor the
// collider makes and owns; its user data points back at the collider. The concrete
// classes give the geometry and the pose; this class keeps flags, material, filter words and the life of
// the shape.
//
// Filter words of the shape: word 0 the game object's layer (bits 0-7) with the notify bits (0x21C00 when a
// component there handles "OnCollisionStay", else 0x21400 for "OnCollisionEnter" or "OnCollisionExit"),
// words 1 and 3 the halves of the collider's address, word 2 of the simulation record the actor kind (1
// static, 2 dynamic) with the continuous-detection bits (4, 12) and 0x10 for collisions disabled; word 2 of
// the query record is 0.
//
// Stored form, after the component part: "m_Material" and "m_IsTrigger" (meta 2048, each only when the
// class supports it), "m_Enabled" (meta 257), alignment; the concrete classes append theirs.
class Collider : public Component
{
    OXLEN_ABSTRACT_CLASS(Collider, Component)

public:
    // Enabled, not a trigger, no material; the contact offset is the physics manager's default (0 without
    // a manager).
    Collider(MemoryLabel label, ObjectCreationMode mode);

    // An inactive or disabled collider ends its shape; a live shape takes the material and the trigger
    // flag again; then the shape is made when it is missing.
    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    // Ends the shape and empties the ignore lists both ways.
    void Deactivate(DeactivateOperation operation) override;
    // The notify bits of the static shape's simulation word 0 from the game object's message mask.
    void SupportedMessagesDidChange(int32_t mask) override;
    // A collider destroyed with a shape (without deactivation first) leaves no shape pointing back at it.
    void CleanupBeforeDestroy() override;

    // Stores the flag and makes or ends the shape; the same value does nothing.
    virtual void SetEnabled(bool enabled);
    virtual bool SupportsMaterial() const { return true; }
    virtual bool SupportsIsTrigger() const { return true; }
    // Stores the flag and rewrites a live shape's flags: a trigger is a trigger and scene-query shape only.
    virtual void SetIsTrigger(bool trigger);
    virtual bool GetIsTrigger() const { return m_IsTrigger; }
    // The rigid body whose actor carries the shape; null for none or the collider's own static actor.
    virtual Rigidbody* GetRigidbody() const;
    // The world box around the shape (the kit's bounds, inflation 1); without a shape a zero box at the
    // transform's position.
    virtual AABB GetBounds();
    // Makes the shape anew from the fields (a live one is ended first).
    virtual void Create(const Rigidbody* ignore) = 0;
    // Gives the live shape the geometry of the current world scale.
    virtual void ScaleChanged() = 0;
    // Ends the shape: the own static actor is released with it.
    virtual void Cleanup();
    // Ends and makes again a live shape; nothing without one.
    virtual void ReCreate();
    // Makes the shape when there is none and the collider is enabled on an active game object.
    virtual void CreateIfNeeded();
    // The world pose of the shape (translation and rotation; the scale is in the geometry).
    virtual Matrix4x4f CalculateShapeMatrix(const Transform& transform) const = 0;
    // The common step of a transform change; the concrete classes do the rest after it.
    virtual void TransformChanged(uint32_t changeBits);
    // Places the own static actor at the collider's world pose.
    virtual void UpdateStaticPose() = 0;

    bool GetEnabled() const { return m_Enabled; }
    int32_t GetMaterial() const { return m_Material.GetInstanceID(); }
    // Stores the material (a class without materials reports, and still takes it) and gives a live shape
    // the material's kit material, else kit material 0.
    void SetMaterial(int32_t materialInstanceID);
    physx::PxShape* GetShape() const { return m_Shape; }
    float GetContactOffset() const { return m_ContactOffset; }

    // "OnLayersChanged": word 0 of both filter records takes the game object's layer; words 1 and 3 are
    // written again from the collider's address.
    void UpdateLayer();
    // A ray against this collider's shape alone; a hit at distance 0 (a ray starting inside) is none.
    bool Raycast(const Vector3f& origin, const Vector3f& direction, RaycastHit& hit, float maxDistance);
    // Whether the other collider is on the ignore list (kept sorted by address, symmetric).
    bool IgnoresCollisionWith(const Collider* other) const;
    dynamic_array<Collider*>& GetIgnoredColliders() { return m_IgnoredColliders; }
    // The body whose actor the shape belongs on: the nearest active one on the game object or up its
    // parents, other than the one left out; null for a static collider.
    Rigidbody* FindNewAttachedRigidbody(const Rigidbody* ignore) const;
    // The body recomputes its mass properties from its shapes.
    void UpdateRigidbodyMass();
    // Makes the shape again, leaving out the body, when the collider is enabled on an active game object.
    void RecreateIgnoring(const Rigidbody* body);
    // The shape's pose relative to the body's transform (rotation and position, scale left out); false,
    // with a report, when it is not finite.
    bool GetRelativeMatrix(const Transform& bodyTransform, Matrix4x4f& out) const;
    // The local pose from the matrix; an awake-able dynamic actor in a scene is woken.
    static void ApplyLocalPose(physx::PxShape& shape, physx::PxRigidActor& actor, const Matrix4x4f& matrix);
    // Sets or clears the disabled bit 0x10 of the simulation word 2.
    void SetCollisionsDisabled(bool disabled);

    template <typename TransferFunction> void Transfer(TransferFunction& transfer)
    {
        Super::Transfer(transfer);
        if (SupportsMaterial())
            transfer.Transfer(m_Material, "m_Material", kSimpleEditorMetaFlag);
        if (SupportsIsTrigger())
            transfer.Transfer(m_IsTrigger, "m_IsTrigger", kSimpleEditorMetaFlag);
        transfer.Transfer(m_Enabled, "m_Enabled", kEnabledFieldMetaFlags);
        transfer.Align();
    }

protected:
    // Meta flag of the fields shown in the simple editor view.
    static constexpr TransferMetaFlags kSimpleEditorMetaFlag = 0x800;
    static constexpr TransferMetaFlags kEnabledFieldMetaFlags = 257;

    // Places the shape: on the body's actor at the pose relative to the body, or on a static actor of its
    // own at the collider's pose, added to the scene. Reports and leaves no shape when there is no actor.
    void CreateWithGeometry(const physx::PxGeometry& geometry, const Rigidbody* ignore);
    Transform& GetOwnTransform() const;
    // What a primitive does after the common step of a transform change: a new scale gives the shape new
    // geometry, then the own static actor follows the transform, or the shape its place on the body (whose
    // mass follows when the size or centre changed or the body is on another game object).
    void FollowTransformChange(uint32_t changeBits);
    // The world pose of a primitive: its centre carried by the transform, the world rotation followed by
    // the primitive's own rotation.
    physx::PxTransform PrimitiveWorldPose(const Vector3f& center, const Quaternionf& ownRotation) const;
    Matrix4x4f PrimitiveShapeMatrix(const Transform& transform, const Vector3f& center,
                                    const Quaternionf& ownRotation) const;
    void SetStaticActorPose(const physx::PxTransform& pose);

    physx::PxShape* m_Shape = nullptr;

private:
    void CreateShape(const physx::PxGeometry& geometry, physx::PxRigidActor& actor,
                     int32_t collisionDetectionMode, bool collisionsDisabled);
    // The layer with the notify bits of the message mask.
    uint32_t FilterWordZero(int32_t messageMask) const;
    void WriteShapeFlags();
    bool IsActiveAndEnabled() const;

    PPtr<PhysicMaterial> m_Material;
    bool m_IsTrigger = false;
    bool m_Enabled = true;
    dynamic_array<Collider*> m_IgnoredColliders;
    float m_ContactOffset = 0.0f;
};

// The collider a filter record names in its words 1 (low half) and 3 (high half); null for none.
Collider* ColliderFromFilterWords(uint32_t lowHalf, uint32_t highHalf);

// The abstract class with its handlers of "OnTransformChanged", "OnLayersChanged" and
// "ForceRecreateCollider".
void RegisterColliderClass();
