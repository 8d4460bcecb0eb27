#pragma once
#include "Runtime/objects/gameobject/Component.h"
#include "Runtime/rendering/particles/Particle.h"
#include "Runtime/serialization/transfer/BitField.h"

// The stored settings of a world particle collider, with their defaults.
struct WorldParticleColliderSettings
{
    // Factor applied to the velocity at a bounce.
    float bounceFactor = 0.5f;
    // Seconds of energy taken off a particle at each bounce.
    float collisionEnergyLoss = 0.0f;
    // Layers of the colliders the rays can hit.
    BitField collidesWith{0xFFFFFFFFu};
    bool sendCollisionMessage = false;
    // A bounced particle slower than this is removed.
    float minKillVelocity = 0.0f;
};

// The legacy particle system's optional collider (class 76): bounces the particles of the emitter on its
// game object off the physics world, one ray along each particle's step of the frame. Stepped by the emitter
// only. Without a physics module there is no ray cast, and it changes nothing.
//
// Stored form, after the component's: "m_BounceFactor", "m_CollisionEnergyLoss", "m_CollidesWith",
// "m_SendCollisionMessage" (align), "m_MinKillVelocity".
class WorldParticleCollider final : public Component
{
    OXLEN_CLASS(WorldParticleCollider, Component)

public:
    WorldParticleCollider(MemoryLabel label, ObjectCreationMode mode);

    OXLEN_DECLARE_TRANSFER

    void Reset() override;

    // The collision pass of one frame: each particle that moved is cast along its step; a hit puts it just
    // off the surface with its velocity scaled and reflected, optionally tells both game objects, takes
    // energy off and removes it when exhausted or slow (the last particle moved into its slot and tested as
    // well).
    void CollideParticles(ParticleArray& particles, ParticleFrameInfo& info, float deltaTime);

    WorldParticleColliderSettings& GetSettings() { return m_Settings; }

private:
    WorldParticleColliderSettings m_Settings;
};

void RegisterWorldParticleColliderClass();
