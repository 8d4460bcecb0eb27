/*
 * Bounces an emitter's particles off the physics world after they have been moved for the frame.
 * CollideParticles takes each particle from simulation space to world space, casts a ray along the
 * step it just made, and writes the bounced position and velocity back in simulation space.
 * SimulationSpace hides whether the emitter simulates in world or local space. The particle array
 * and the frame's bounds belong to the caller and are changed in place: particles may be removed,
 * and the bounds only grow.
 */
#include "Runtime/rendering/particles/WorldParticleCollider.h"

#include "Runtime/foundation/math/Matrix4x4.h"
#include "Runtime/objects/classes/ClassRecordInitializer.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/objects/messages/EngineMessages.h"
#include "Runtime/objects/transform/Transform.h"
#include "Runtime/player/loop/ModuleInterfaces.h"
#include "Runtime/player/loop/RaycastInterface.h"
#include "Runtime/serialization/transfer/ImmediatePtrTransfer.h"
#include "Runtime/serialization/transfer/TransferEntryPoints.h"

#include <cmath>
#include <type_traits>

namespace
{
// Shorter steps are not cast; this also keeps the ray direction, step / length, from dividing by
// zero.
constexpr float kMinStepLength = 1e-5f;
// How far off the surface a bounced particle is put, per unit of its size.
constexpr float kSurfaceOffset = 0.51f;

// Simulation space to world space and back: identity for a world-space emitter, else the transform's
// rotation and translation without scale.
class SimulationSpace
{
public:
    SimulationSpace(const ParticleFrameInfo& info, const Component& collider)
    {
        GameObject* gameObject = collider.GetGameObject();
        Transform* transform = gameObject != nullptr ? gameObject->GetTransformComponent() : nullptr;
        // When this is false the conversions return their input and m_World is never read.
        m_Local = !info.worldSpace && transform != nullptr;
        if (m_Local)
            m_World = transform->GetWorldMatrixNoScale();
    }

    Vector3f PointToWorld(const Vector3f& p) const { return m_Local ? m_World.MultiplyPoint3(p) : p; }
    Vector3f DirectionToWorld(const Vector3f& v) const { return m_Local ? m_World.MultiplyVector3(v) : v; }
    Vector3f PointFromWorld(const Vector3f& p) const
    {
        return m_Local ? TransposedRotation(p - m_World.GetPosition()) : p;
    }
    Vector3f DirectionFromWorld(const Vector3f& v) const { return m_Local ? TransposedRotation(v) : v; }

private:
    // Dotting with the three axes multiplies by the transposed rotation. That equals the inverse
    // only because the matrix carries no scale, so no full matrix inversion is needed.
    Vector3f TransposedRotation(const Vector3f& v) const
    {
        return Vector3f(Dot(m_World.GetAxisX(), v), Dot(m_World.GetAxisY(), v), Dot(m_World.GetAxisZ(), v));
    }

    bool m_Local = false;
    Matrix4x4f m_World;
};

void SendParticleCollision(Component& receiver, GameObject* argument)
{
    MessageData data(static_cast<Object*>(argument), ClassID::GameObject);
    receiver.SendMessage(Messages::OnParticleCollision, data);
}
} // namespace

WorldParticleCollider::WorldParticleCollider(MemoryLabel label, ObjectCreationMode mode)
    : Component(label, mode)
{
}

void WorldParticleCollider::Reset()
{
    Super::Reset();
    m_Settings = WorldParticleColliderSettings();
}

void WorldParticleCollider::CollideParticles(ParticleArray& particles, ParticleFrameInfo& info,
                                             float deltaTime)
{
    // Squared once here to match SqrMagnitude in the loop. The sign of the setting is lost, so -2
    // acts like 2.
    const float killSpeedSquared = m_Settings.minKillVelocity * m_Settings.minKillVelocity;
    const SimulationSpace space(info, *this);
    size_t i = 0;
    while (i < particles.size())
    {
        Particle& particle = particles[i];
        const Vector3f worldVelocity = space.DirectionToWorld(particle.velocity);
        const Vector3f step = worldVelocity * deltaTime;
        const float length = Magnitude(step);
        IRaycast* raycaster = GetRaycastInterface();
        RaycastHit hit;
        // The particle has already moved, so the ray starts one step back, where the frame began,
        // and reaches half a size past the present position. At speed 10 over 0.02 s with size
        // 0.1, the step is 0.2 and the ray 0.25 long. The negated comparison also turns away a NaN
        // length. Without a hit the particle stays as it is.
        if (!(length >= kMinStepLength) || raycaster == nullptr ||
            !raycaster->Raycast(Ray(space.PointToWorld(particle.position) - step, step / length),
                                particle.size * 0.5f + length, m_Settings.collidesWith.m_Bits, 0, hit))
        {
            ++i;
            continue;
        }
        const Vector3f scaled = worldVelocity * m_Settings.bounceFactor;
        // Mirrors the scaled velocity about the surface, given a unit normal. Velocity (3, -4, 0)
        // on a floor with normal (0, 1, 0) and factor 0.5 scales to (1.5, -2, 0) and leaves as
        // (1.5, 2, 0).
        const Vector3f bounced = scaled - hit.normal * (2.0f * Dot(hit.normal, scaled));
        // An offset of 0.51 sizes is slightly more than the half size, so a particle of size 1
        // rests 0.01 clear of the surface.
        const Vector3f position = hit.point + hit.normal * (particle.size * kSurfaceOffset);
        particle.position = space.PointFromWorld(position);
        particle.velocity = space.DirectionFromWorld(bounced);

        // Each side receives the other's game object. This comes before the removal test, so a
        // particle that dies on this hit is still reported.
        if (m_Settings.sendCollisionMessage && hit.collider != nullptr)
        {
            SendParticleCollision(*this, hit.collider->GetGameObject());
            SendParticleCollision(*hit.collider, GetGameObject());
        }
        particle.energy -= m_Settings.collisionEnergyLoss;
        // The speed test is strict, so the default minimum of 0 removes nothing for being slow,
        // not even a particle stopped by a bounce factor of 0.
        if (particle.energy <= 0.0f || SqrMagnitude(bounced) < killSpeedSquared)
        {
            // Filling the gap with the last particle avoids shifting the rest but changes their
            // order. The index stays put so the moved particle gets its own test.
            particles[i] = particles.back();
            particles.pop_back();
            continue;
        }
        // The bounce may have put the particle outside the box; the bounds are in simulation
        // space, as is the position by now.
        info.bounds.Encapsulate(particle.position);
        ++i;
    }
}

template <typename TransferFunction> void WorldParticleCollider::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    // The reference visit has nothing beyond the component's fields.
    if constexpr (!std::is_same_v<TransferFunction, ReferenceRemapTransfer>)
    {
        transfer.Transfer(m_Settings.bounceFactor, "m_BounceFactor");
        transfer.Transfer(m_Settings.collisionEnergyLoss, "m_CollisionEnergyLoss");
        transfer.Transfer(m_Settings.collidesWith, "m_CollidesWith");
        transfer.Transfer(m_Settings.sendCollisionMessage, "m_SendCollisionMessage");
        // Pads after the lone bool so the next float starts aligned; the stored layout depends on
        // it.
        transfer.Align();
        transfer.Transfer(m_Settings.minKillVelocity, "m_MinKillVelocity");
    }
}

OXLEN_DEFINE_TRANSFER(WorldParticleCollider)

void RegisterWorldParticleColliderClass()
{
    RegisterClassOf<WorldParticleCollider>();
}
