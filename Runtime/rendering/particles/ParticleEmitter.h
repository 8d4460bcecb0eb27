#pragma once
#include "Runtime/foundation/containers/IntrusiveList.h"
#include "Runtime/foundation/math/Matrix3x3.h"
#include "Runtime/objects/gameobject/Component.h"
#include "Runtime/rendering/particles/Particle.h"

#include <cstdint>

// The stored emission settings of a legacy particle emitter, with their defaults.
struct ParticleEmitterSettings
{
    bool enabled = true;
    bool emit = true;
    float minSize = 0.1f, maxSize = 0.1f;
    float minEnergy = 3.0f, maxEnergy = 3.0f;
    float minEmission = 50.0f, maxEmission = 50.0f;
    Vector3f worldVelocity, localVelocity, rndVelocity;
    float emitterVelocityScale = 0.05f;
    Vector3f tangentVelocity;
    // Degrees per second.
    float angularVelocity = 0.0f, rndAngularVelocity = 0.0f;
    bool rndRotation = false;
    bool worldSpace = true;
    bool oneShot = false;
};

// The abstract emitter of the legacy particle system: owns the particles and the frame info, decides each
// frame how many particles to emit and with which inherited velocity, and is stepped (with the animator on
// its game object) while it is in the active emitter list: from its awake with its game object active until
// it is deactivated. Main thread only.
class ParticleEmitter : public Component
{
    OXLEN_ABSTRACT_CLASS(ParticleEmitter, Component)

public:
    ParticleEmitter(MemoryLabel label, ObjectCreationMode mode);

    // The component's awake; then, with the game object active, the emitter position snapped; a one-shot
    // emitter starts empty; joins the list when its game object is active.
    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    // "has emitted" cleared, out of the list; the particles stay.
    void Deactivate(DeactivateOperation operation) override;

    OXLEN_DECLARE_TRANSFER

    // One frame: nothing without an active game object or while disabled; else the frame info refreshed,
    // emission (unless an exhausted one-shot system is about to destroy itself), the animator, the world
    // collider and the renderer's scene update queued.
    void StepEmitter(float deltaTime);
    // The emission of one frame: the capacity reserved from rate and life, the rate drawn, the count of the
    // frame (bursts only into an empty array, or the continuous rate with its carry) within the capacity.
    void EmitForFrame(float deltaTime);
    // Appends up to `count` particles (at most 16250 in all) and initialises them; the first emission
    // snaps the emitter position and inherits no emitter velocity.
    void EmitParticles(uint32_t count, float inverseDeltaTime, float deltaTime);
    // Empties the array and joins or leaves the list by the game object's activity.
    void ClearParticles();
    void SetInUpdateList(bool inList);
    // Both emitter positions := the transform's world position (world space) or zero (local space).
    void SnapEmitterPosition();

    ParticleEmitterSettings& GetSettings() { return m_Settings; }
    ParticleArray& GetParticles() { return m_Particles; }
    const ParticleArray& GetParticles() const { return m_Particles; }
    ParticleFrameInfo& GetFrameInfo() { return m_FrameInfo; }
    const ParticleFrameInfo& GetFrameInfo() const { return m_FrameInfo; }
    float GetEmissionCarry() const { return m_EmissionCarry; }
    bool IsInUpdateList() const { return m_ListNode.IsLinked(); }

protected:
    // Initialises the particles from `first` to the end with the emit velocity and the emitter's rotation.
    virtual void InitNewParticles(ParticleArray& particles, const Vector3f& emitVelocity,
                                  const Matrix3x3f& rotation, size_t first, float deltaTime) = 0;

    Vector3f GetCurrentEmitterPosition() const { return m_CurrentPosition; }
    Vector3f GetPreviousEmitterPosition() const { return m_PreviousPosition; }

private:
    ParticleEmitterSettings m_Settings;
    ParticleArray m_Particles{kMemParticles};
    ParticleFrameInfo m_FrameInfo;
    float m_EmissionCarry = 0.0f;
    Vector3f m_CurrentPosition;
    Vector3f m_PreviousPosition;
    bool m_FirstEmission = true;
    IntrusiveListNode<ParticleEmitter> m_ListNode{this};
};

// The emitters stepped every frame, in the order they joined.
IntrusiveList<ParticleEmitter>& GetActiveEmitterList();

// One frame of every emitter in the list with that delta time; below 0.0001 s nothing at all happens.
// Each emitter's next node is read before the emitter is stepped.
void StepAllEmitters(float deltaTime);

// The abstract class's registration: its class start and clean-up add and remove the emission generator's
// reset in the scene-load-end callbacks.
void RegisterParticleEmitterClass();
