#pragma once
#include "Runtime/objects/gameobject/Component.h"
#include "Runtime/rendering/particles/Particle.h"

#include <array>
#include <cstdint>

// The stored settings of a particle animator, with their defaults.
struct ParticleAnimatorSettings
{
    bool animateColor = true;
    // Keys from birth to death, evenly spaced over the life.
    std::array<ColorRGBA32, 5> colorAnimation = {
        ColorRGBA32(255, 255, 255, 10), ColorRGBA32(255, 255, 255, 180), ColorRGBA32(255, 255, 255, 255),
        ColorRGBA32(255, 255, 255, 180), ColorRGBA32(255, 255, 255, 10)};
    // Rotation of the velocity per second about these axes; the length is the rate in radians per second.
    Vector3f worldRotationAxis, localRotationAxis;
    // The size is multiplied by (1 + sizeGrow) every second.
    float sizeGrow = 0.0f;
    Vector3f rndForce, force;
    // Share of the velocity kept per second, in [0, 1].
    float damping = 1.0f;
    bool stopSimulation = false;
};

// The legacy particle system's optional animator: ages, colours, accelerates, moves, grows and spins the
// particles of the emitter on its game object, removes the dead ones and rebuilds their bounds; it can
// destroy its game object once the system has run out of particles. Stepped by the emitter only.
class ParticleAnimator final : public Component
{
    OXLEN_CLASS(ParticleAnimator, Component)

public:
    // The self-destruct state: off, armed, armed with particles seen.
    enum SelfDestructState : int32_t
    {
        kSelfDestructOff = 0,
        kSelfDestructArmed = 1,
        kSelfDestructSeenParticles = 2,
    };

    ParticleAnimator(MemoryLabel label, ObjectCreationMode mode);

    OXLEN_DECLARE_TRANSFER

    // Armed, and either particles were seen or the emitter has emitted and stopped emitting.
    bool WantsSelfDestruct(const ParticleFrameInfo& info) const;
    // The animator's frame: an empty array asks for the game object's destruction when wanted; the state
    // goes from armed to seen; unless the simulation is stopped, the bounds restart, the particles advance
    // and the largest grown size is set.
    void StepAnimator(ParticleArray& particles, ParticleFrameInfo& info, float deltaTime);
    // Ages (removing the dead by moving the last particle in), colours, forces, damps, rotates, moves, grows
    // and spins every particle.
    void AdvanceParticles(ParticleArray& particles, ParticleFrameInfo& info, float deltaTime);

    ParticleAnimatorSettings& GetSettings() { return m_Settings; }
    SelfDestructState GetSelfDestructState() const { return m_SelfDestruct; }
    // Arms or disarms the self-destruction as reading "autodestruct" does: off, or armed unless armed
    // already.
    void SetAutodestruct(bool autodestruct);

private:
    ParticleAnimatorSettings m_Settings;
    SelfDestructState m_SelfDestruct = kSelfDestructOff;
};

// Its class start and clean-up add and remove the force generator's reset in the scene-load-end callbacks.
void RegisterParticleAnimatorClass();
