/*
 * Couples a component to a Box2D body that its caller owns, and turns the stored mass, inertia,
 * centre and constraints into Box2D state. The mass setters only store; ResetMassData carries
 * their values to the body and ends in ApplyConstraints, which rebuilds the freeze joints around
 * the new centre of mass. Colliders also call ResetMassData after storing or destroying fixtures.
 */
#include "Runtime/physics2d/bodies/PhysicsBody2D.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/objects/transform/Transform.h"
#include "Runtime/physics2d/colliders/Collider2D.h"
#include "Runtime/physics2d/manager/Physics2DManager.h"
#include "Runtime/physics2d/manager/Physics2DWorld.h"

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_wheel_joint.h>
#include <box2d/b2_world.h>

namespace
{
int32_t CountTransformAncestors(const Transform& transform)
{
    int32_t depth = 0;
    for (const Transform* parent = transform.GetParent(); parent != nullptr; parent = parent->GetParent())
        ++depth;
    return depth;
}
} // namespace

PhysicsBody2D::PhysicsBody2D(MemoryLabel label, ObjectCreationMode mode)
    : Behaviour(label, mode), m_BucketNode(this), m_Interpolation2D(this)
{
}

PhysicsBody2D::~PhysicsBody2D() = default;

void PhysicsBody2D::AddToManager()
{
    Physics2DManager* manager = GetPhysics2DModule();
    if (manager == nullptr || GetGameObject() == nullptr)
        return;
    manager->AddBody(*this, CountTransformAncestors(*GetGameObject()->GetTransformComponent()));
}

void PhysicsBody2D::RemoveFromManager()
{
    m_BucketNode.Unlink();
    m_Interpolation2D.node.Unlink();
    if (Physics2DManager* manager = GetPhysics2DModule())
        manager->SetInterpolationListDirty();
}

void PhysicsBody2D::CleanupBeforeDestroy()
{
    // This comes before SetBody, which drops m_Body and with it the way to the user data.
    if (m_Body != nullptr)
        m_Body->GetUserData().pointer = 0;
    SetBody(nullptr);
    Super::CleanupBeforeDestroy();
}

void PhysicsBody2D::SetBody(b2Body* body)
{
    // The joints are destroyed through the world of m_Body, so this has to happen before the
    // pointer is overwritten.
    if (body == nullptr)
        DestroyFreezeJoints();
    m_Body = body;
    if (m_Body != nullptr)
        m_Body->GetUserData().pointer = reinterpret_cast<uintptr_t>(this);
}

void PhysicsBody2D::SetInterpolation(uint8_t mode)
{
    m_Interpolation = mode;
    if (Physics2DManager* manager = GetPhysics2DModule())
        manager->SetInterpolationListDirty();
}

void PhysicsBody2D::SetConstraints(uint8_t constraints)
{
    m_Constraints = constraints;
    // The rotation bit decides whether the body has inertia at all, so the mass is worked out
    // again too. Without a body the bits are only stored.
    ResetMassData();
}

void PhysicsBody2D::SetExplicitCenterOfMass(const Vector2f& center)
{
    m_ExplicitCenterOfMass = center;
    // The flag tells an explicit centre of (0, 0) from none.
    m_HasExplicitCenterOfMass = true;
}

void PhysicsBody2D::SetExplicitInertia(float inertia)
{
    m_ExplicitInertia = inertia;
    m_HasExplicitInertia = true;
}

void PhysicsBody2D::SetPendingLinearVelocity(const Vector2f& velocity)
{
    m_Interpolation2D.pendingLinearVelocity = velocity;
    m_Interpolation2D.hasPendingLinearVelocity = true;
}

void PhysicsBody2D::SetPendingAngularVelocity(float radiansPerSecond)
{
    m_Interpolation2D.pendingAngularVelocity = radiansPerSecond;
    m_Interpolation2D.hasPendingAngularVelocity = true;
}

void PhysicsBody2D::DestroyFreezeJoints()
{
    for (b2Joint*& joint : m_FreezeJoints)
    {
        if (joint != nullptr && m_Body != nullptr)
            m_Body->GetWorld()->DestroyJoint(joint);
        joint = nullptr;
    }
}

void PhysicsBody2D::ApplyConstraints(bool removeOnly)
{
    if (m_Body == nullptr)
        return;
    // Box2D recomputes the mass from densities when this flag flips and returns at once when it is
    // unchanged. ResetMassData settles the flag beforehand, so this call leaves the mass it has
    // just written alone.
    m_Body->SetFixedRotation((m_Constraints & kBody2DFreezeRotation) != 0);
    DestroyFreezeJoints();
    const Physics2DWorld* world = GetPhysics2DWorld();
    if (removeOnly || world == nullptr || world->GetGroundBody() == nullptr)
        return;
    const uint8_t axisBits[2] = {kBody2DFreezePositionX, kBody2DFreezePositionY};
    // A wheel joint keeps its anchor on a line along the axis, so freezing X takes (0, 1): y stays
    // free and x is held where the centre is now.
    const b2Vec2 axes[2] = {b2Vec2(0.0f, 1.0f), b2Vec2(1.0f, 0.0f)};
    for (int32_t axis = 0; axis < 2; ++axis)
    {
        if ((m_Constraints & axisBits[axis]) == 0)
            continue;
        b2WheelJointDef definition;
        definition.Initialize(world->GetGroundBody(), m_Body, m_Body->GetWorldCenter(), axes[axis]);
        definition.enableMotor = false;
        definition.stiffness = 0.0f;
        definition.damping = 0.7f;
        m_FreezeJoints[axis] = m_Body->GetWorld()->CreateJoint(&definition);
    }
}

void PhysicsBody2D::ResetMassData()
{
    if (m_Body == nullptr)
        return;
    // Box2D resets the mass data itself when fixed rotation changes, so the flag is settled first.
    m_Body->SetFixedRotation((m_Constraints & kBody2DFreezeRotation) != 0);
    // SetMassData ignores bodies that are not dynamic, so Box2D's own reset serves them.
    if (m_Body->GetType() != b2_dynamicBody)
    {
        m_Body->ResetMassData();
        ApplyConstraints(false);
        return;
    }
    // The fixtures' mass, centre and inertia about the body origin, leaving out colliders excluded from mass.
    float computedMass = 0.0f;
    b2Vec2 computedCenter(0.0f, 0.0f);
    float computedInertia = 0.0f;
    for (b2Fixture* fixture = m_Body->GetFixtureList(); fixture != nullptr; fixture = fixture->GetNext())
    {
        const auto* collider = reinterpret_cast<const Collider2D*>(fixture->GetUserData().pointer);
        if (fixture->GetDensity() == 0.0f || (collider != nullptr && collider->GetExcludedFromMass()))
            continue;
        b2MassData fixtureMass;
        fixture->GetMassData(&fixtureMass);
        computedMass += fixtureMass.mass;
        computedCenter += fixtureMass.mass * fixtureMass.center;
        computedInertia += fixtureMass.I;
    }
    if (computedMass > 0.0f)
        computedCenter *= 1.0f / computedMass;
    b2MassData mass;
    mass.mass = m_Mass;
    mass.center = m_HasExplicitCenterOfMass ? b2Vec2(m_ExplicitCenterOfMass.x, m_ExplicitCenterOfMass.y)
                                            : computedCenter;
    // The rules speak of the inertia about the centre; Box2D takes it about the body origin.
    const float computedCentralInertia =
        computedInertia - computedMass * b2Dot(computedCenter, computedCenter);
    // Masses 1 at x = 0 and 3 at x = 4, each with central inertia 0.5, give mass 4, centre 3 and
    // 0.5 + 48.5 = 49 about the origin, so 49 - 4 * 9 = 13 about the centre. With m_Mass 2 that
    // scales to 13 * 2 / 4 = 6.5.
    float centralInertia = 0.0f;
    if (!m_Body->IsFixedRotation())
    {
        if (m_HasExplicitInertia)
            centralInertia = m_ExplicitInertia;
        else if (computedCentralInertia > 0.0f && computedMass > 0.0f)
            centralInertia = computedCentralInertia * (m_Mass / computedMass);
        else
            centralInertia = 1.0f;
    }
    // The example gives 6.5 + 2 * 9 = 24.5. SetMassData subtracts the same term again, so an
    // explicit centre does not alter the central inertia.
    mass.I = centralInertia + mass.mass * b2Dot(mass.center, mass.center);
    m_Body->SetMassData(&mass);
    // The joints anchor at the world centre, which SetMassData may have moved, so they are rebuilt
    // last.
    ApplyConstraints(false);
}
