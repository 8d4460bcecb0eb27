#pragma once
#include "Runtime/foundation/containers/IntrusiveList.h"
#include "Runtime/foundation/math/Quaternion.h"
#include "Runtime/foundation/math/Vector2.h"
#include "Runtime/foundation/math/Vector3.h"
#include "Runtime/objects/behaviours/Behaviour.h"
#include "Runtime/objects/classes/DeclareClass.h"

#include <cstdint>

class b2Body;
class b2Joint;
class PhysicsBody2D;

// A pose of a 2D body as its transform holds it.
struct Body2DPose
{
    Vector3f position{0.0f, 0.0f, 0.0f};
    Quaternionf rotation;
};

// A body's place in the 2D manager's interpolation list, with the poses around the last step and the
// velocities waiting for the next write-back.
struct Body2DInterpolationRecord
{
    explicit Body2DInterpolationRecord(PhysicsBody2D* owner) : node(this), body(owner) {}

    IntrusiveListNode<Body2DInterpolationRecord> node;
    PhysicsBody2D* body;
    Body2DPose previous;
    Body2DPose current;
    Body2DPose written;
    bool hasPrevious = false;
    bool writing = false;
    bool hasPendingLinearVelocity = false;
    bool hasPendingAngularVelocity = false;
    Vector2f pendingLinearVelocity;
    // Radians per second.
    float pendingAngularVelocity = 0.0f;
};

// Constraint bits of a 2D body.
enum Body2DConstraints : uint8_t
{
    kBody2DFreezePositionX = 0x1,
    kBody2DFreezePositionY = 0x2,
    kBody2DFreezeRotation = 0x4,
};

// Interpolation modes of a 2D body.
enum Body2DInterpolation : uint8_t
{
    kBody2DInterpolateNone = 0,
    kBody2DInterpolate = 1,
    kBody2DExtrapolate = 2,
};

// The 2D rigid body as the 2D core reads and writes it: its Box2D body (whose user data points back here),
// the interpolation record, pending velocities, dampings, constraints with their freeze joints, the mass
// properties the mass rules take, and its node in a body bucket of the 2D manager. The class is not
// registered by the player: its stored form and the making of its Box2D body belong to a component this
// game does not use; tests hand it a body with SetBody.
class PhysicsBody2D : public Behaviour
{
    OXLEN_CLASS(PhysicsBody2D, Behaviour)

public:
    PhysicsBody2D(MemoryLabel label, ObjectCreationMode mode);
    ~PhysicsBody2D() override;

    // Files the body into the 2D manager's bucket of its hierarchy depth.
    void AddToManager() override;
    // Takes the body out of its bucket and the interpolation list.
    void RemoveFromManager() override;
    // Forgets the Box2D body as SetBody(nullptr) does, first clearing its user data: the body stays with its
    // owner, and the colliders whose fixtures it holds no longer reach this component through it.
    void CleanupBeforeDestroy() override;

    b2Body* GetBody() const { return m_Body; }
    // Takes the Box2D body (its user data pointed here) or, with null, forgets it after destroying the
    // freeze joints; the caller owns the Box2D body.
    void SetBody(b2Body* body);

    uint8_t GetInterpolation() const { return m_Interpolation; }
    // Marks the manager's interpolation list for rebuilding.
    void SetInterpolation(uint8_t mode);
    uint8_t GetConstraints() const { return m_Constraints; }
    void SetConstraints(uint8_t constraints);
    float GetMass() const { return m_Mass; }
    void SetMass(float mass) { m_Mass = mass; }
    bool HasExplicitCenterOfMass() const { return m_HasExplicitCenterOfMass; }
    const Vector2f& GetExplicitCenterOfMass() const { return m_ExplicitCenterOfMass; }
    void SetExplicitCenterOfMass(const Vector2f& center);
    bool HasExplicitInertia() const { return m_HasExplicitInertia; }
    float GetExplicitInertia() const { return m_ExplicitInertia; }
    void SetExplicitInertia(float inertia);
    float GetLinearDamping() const { return m_LinearDamping; }
    void SetLinearDamping(float damping) { m_LinearDamping = damping; }
    float GetAngularDamping() const { return m_AngularDamping; }
    void SetAngularDamping(float damping) { m_AngularDamping = damping; }
    // Applied to the Box2D body at the next write-back.
    void SetPendingLinearVelocity(const Vector2f& velocity);
    void SetPendingAngularVelocity(float radiansPerSecond);
    b2Joint* GetFreezeJoint(int32_t axis) const { return m_FreezeJoints[axis]; }

    // Fixed rotation from bit 2; the freeze joints destroyed and, unless only removing, made again: a wheel
    // joint from the ground body along (0, 1) for bit 0 and along (1, 0) for bit 1, anchored at the body's
    // world centre of mass, without motor, stiffness 0 (rigid along the axis) and damping 0.7.
    void ApplyConstraints(bool removeOnly);
    // The body's mass data by the engine's rules: the component's mass; inertia 0 with fixed rotation, else
    // the explicit inertia, else Box2D's computed inertia scaled by mass / computed mass (1 without
    // any); the explicit centre when there is one; then the constraints.
    void ResetMassData();

    Body2DInterpolationRecord& GetInterpolationRecord() { return m_Interpolation2D; }
    IntrusiveListNode<PhysicsBody2D>& GetBucketNode() { return m_BucketNode; }

private:
    b2Body* m_Body = nullptr;
    uint8_t m_Interpolation = kBody2DInterpolateNone;
    uint8_t m_Constraints = 0;
    float m_Mass = 1.0f;
    bool m_HasExplicitCenterOfMass = false;
    bool m_HasExplicitInertia = false;
    Vector2f m_ExplicitCenterOfMass;
    float m_ExplicitInertia = 0.0f;
    b2Joint* m_FreezeJoints[2] = {nullptr, nullptr};
    float m_LinearDamping = 0.0f;
    float m_AngularDamping = 0.05f;
    IntrusiveListNode<PhysicsBody2D> m_BucketNode;
    Body2DInterpolationRecord m_Interpolation2D;

    void DestroyFreezeJoints();
};

// A 2D joint component as the fixed step re-creates it after its body's pose was reset; its Box2D joint's
// user data points here. No joint class is registered by the player.
class PhysicsJoint2D
{
public:
    virtual ~PhysicsJoint2D() = default;
    // Destroys the Box2D joint.
    virtual void CleanupJoint() = 0;
    // Makes the Box2D joint.
    virtual void CreateJoint() = 0;
    // Whether the joint's game object is active and the joint enabled.
    virtual bool IsJointActive() const = 0;
};
