#pragma once
#include "Runtime/rendering/particles/ParticleEmitter.h"

// The legacy emitter that places each new particle in an ellipsoid shell around the emitter and gives it its
// random life, velocity, spin and size from the set-up generator (11 values a particle, 12 with random
// rotation).
class EllipsoidParticleEmitter final : public ParticleEmitter
{
    OXLEN_CLASS(EllipsoidParticleEmitter, ParticleEmitter)

public:
    EllipsoidParticleEmitter(MemoryLabel label, ObjectCreationMode mode);

    OXLEN_DECLARE_TRANSFER

    // Half-axes of the spawn ellipsoid in the emitter's axes (world units).
    Vector3f& GetEllipsoid() { return m_Ellipsoid; }
    // The inner limit of the shell: the cube of its relative radius lies between this and 1.
    float& GetMinEmitterRange() { return m_MinEmitterRange; }

    // One new particle: life, birth time along the emitter's path, shell offset, random velocity, rotation,
    // spin, tangent velocity, white, size.
    void InitParticle(Particle& particle, const Vector3f& emitVelocity, const Matrix3x3f& rotation,
                      float deltaTime);

protected:
    void InitNewParticles(ParticleArray& particles, const Vector3f& emitVelocity, const Matrix3x3f& rotation,
                          size_t first, float deltaTime) override;

private:
    Vector3f m_Ellipsoid{1.0f, 1.0f, 1.0f};
    float m_MinEmitterRange = 0.0f;
};

void RegisterEllipsoidParticleEmitterClass();
