/*
 * Runs one simulation step over an emitter's particles and can end the whole system after the last
 * of them. StepAnimator is entered after the emitter has appended the frame's new particles; it
 * updates the self-destruct state, restarts the bounds and lets AdvanceParticles change the array
 * in place. ParticleFrameInfo carries data both ways: the space, life and emission values must be
 * filled in beforehand, while the bounds and the largest grown size are written here. The random
 * pushes come from a shared generator whose reset is hooked to the end of a scene load.
 */
#include "Runtime/rendering/particles/ParticleAnimator.h"

#include "Runtime/foundation/math/ValueMetaFlags.h"
#include "Runtime/objects/callbacks/GlobalCallbacks.h"
#include "Runtime/objects/classes/ClassRecordInitializer.h"
#include "Runtime/objects/gameobject/DestroyObject.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/objects/transform/Transform.h"
#include "Runtime/rendering/particles/XorshiftRandom.h"
#include "Runtime/serialization/transfer/ImmediatePtrTransfer.h"
#include "Runtime/serialization/transfer/TransferEntryPoints.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <type_traits>

namespace
{
constexpr TransferMetaFlags kAnimatorFieldFlags = 0x800;
// "At the manager's next pass".
constexpr float kDestroyAtOnce = -100.0f;
// Just under 4, so truncation yields key 3 at most and keys[key + 1] stays inside the five keys.
constexpr float kLastColorPosition = 3.99999f;

void RegisterForceReset()
{
    GetGlobalCallbacks().Register(kSceneLoadEndCallbacks, &ResetForceRandom);
}
void UnregisterForceReset()
{
    GetGlobalCallbacks().Unregister(kSceneLoadEndCallbacks, &ResetForceRandom);
}

// The colour f/256 of the way from c0 to c1, each byte on its own, computed on the packed words.
uint32_t BlendPackedColors(uint32_t c0, uint32_t c1, uint32_t f)
{
    // Bytes 0 and 2 go through one multiplication. A negative difference wraps in unsigned
    // arithmetic and comes out right after the addition; the fractions land in the bytes between,
    // which the mask clears. From 10 to 180 with f = 128 a byte becomes 10 + (128 * 170 >> 8) =
    // 95.
    const uint32_t lo =
        ((c0 & 0x00FF00FFu) + ((f * ((c1 & 0x00FF00FFu) - (c0 & 0x00FF00FFu))) >> 8)) & 0x00FF00FFu;
    // Bytes 1 and 3 are moved down by 8 before the subtraction, so the product with f already
    // stands in their own place and needs no shift back.
    const uint32_t hi =
        ((c0 & 0xFF00FF00u) + f * (((c1 >> 8) & 0x00FF00FFu) - ((c0 & 0xFF00FF00u) >> 8))) & 0xFF00FF00u;
    return lo | hi;
}

// A value in [-half, half] from one random draw r: half (1 - r) - half r.
float SymmetricRandom(float half, float r)
{
    return half * (1.0f - r) - half * r;
}
} // namespace

ParticleAnimator::ParticleAnimator(MemoryLabel label, ObjectCreationMode mode) : Component(label, mode) {}

void ParticleAnimator::SetAutodestruct(bool autodestruct)
{
    // A repeated true leaves kSelfDestructSeenParticles alone, so a system that has already shown
    // particles still ends when it runs empty.
    if (!autodestruct)
        m_SelfDestruct = kSelfDestructOff;
    else if (m_SelfDestruct == kSelfDestructOff)
        m_SelfDestruct = kSelfDestructArmed;
}

bool ParticleAnimator::WantsSelfDestruct(const ParticleFrameInfo& info) const
{
    // An armed system whose emitter has not emitted yet gives false, which keeps it alive while
    // its array is still empty.
    return m_SelfDestruct != kSelfDestructOff &&
           (m_SelfDestruct == kSelfDestructSeenParticles || (info.hasEmitted && !info.emitting));
}

void ParticleAnimator::StepAnimator(ParticleArray& particles, ParticleFrameInfo& info, float deltaTime)
{
    // Particles that die in AdvanceParticles below are noticed here in the next step at the
    // earliest, so the destruction is requested after the step of the last death.
    if (particles.empty())
    {
        if (WantsSelfDestruct(info))
            DestroyObjectDelayed(GetGameObject(), kDestroyAtOnce);
        return;
    }
    // Stands before the stop test, so a stopped system also remembers that it had particles.
    if (m_SelfDestruct == kSelfDestructArmed)
        m_SelfDestruct = kSelfDestructSeenParticles;
    // The bounds of the last running step stay in place, since nothing has moved.
    if (m_Settings.stopSimulation)
        return;
    info.bounds = MinMaxAABB();
    AdvanceParticles(particles, info, deltaTime);
    // The largest size at birth grown over the longest life: 0.1 with sizeGrow 1 over 3 seconds
    // gives 0.1 * 2^3 = 0.8. With negative growth the size at birth is already the largest.
    info.maxGrownSize = m_Settings.sizeGrow >= 0.0f
                            ? info.maxSize * std::pow(1.0f + m_Settings.sizeGrow, info.maxEnergy)
                            : info.maxSize;
}

void ParticleAnimator::AdvanceParticles(ParticleArray& particles, ParticleFrameInfo& info, float deltaTime)
{
    const ParticleAnimatorSettings& s = m_Settings;
    GameObject* gameObject = GetGameObject();
    const Transform* transform = gameObject != nullptr ? gameObject->GetTransformComponent() : nullptr;
    Vector3f axis;
    // Both axes are brought into the space the velocities are stored in before they are added.
    if (info.worldSpace)
        axis =
            s.worldRotationAxis +
            (transform != nullptr ? transform->TransformDirection(s.localRotationAxis) : s.localRotationAxis);
    else
        axis = (transform != nullptr ? transform->InverseTransformDirection(s.worldRotationAxis)
                                     : s.worldRotationAxis) +
               s.localRotationAxis;
    const Vector3f turn = axis * deltaTime;
    // Turns the share per second into a share per step: damping 0.25 over half a second keeps 0.5,
    // and two such steps keep 0.25 again, so the frame rate does not change the result.
    const float keep = std::pow(s.damping, deltaTime);
    const float grow = std::pow(1.0f + s.sizeGrow, deltaTime);
    const Vector3f force = s.force * deltaTime;
    const Vector3f randomForce = s.rndForce * deltaTime;
    // In reverse order, because the index below grows with the life left: keys[0] is the colour at
    // death, keys[4] the one at birth.
    const uint32_t keys[5] = {
        std::bit_cast<uint32_t>(s.colorAnimation[4]), std::bit_cast<uint32_t>(s.colorAnimation[3]),
        std::bit_cast<uint32_t>(s.colorAnimation[2]), std::bit_cast<uint32_t>(s.colorAnimation[1]),
        std::bit_cast<uint32_t>(s.colorAnimation[0])};
    XorshiftRandom& random = GetForceRandom();

    size_t index = 0;
    while (index < particles.size())
    {
        Particle& p = particles[index];
        p.energy -= deltaTime;
        if (p.energy <= 0.0f)
        {
            // The last particle fills the gap and the index stays, since the moved particle has
            // not been aged in this step yet.
            p = particles.back();
            particles.pop_back();
            continue;
        }
        if (s.animateColor)
        {
            // A division by zero or an invalid quotient counts as the last position, and so does a negative
            // one (a start energy of -0), which would otherwise index before the keys.
            const float quotient = p.energy * 4.0f / p.startEnergy;
            const float t = quotient >= 0.0f && quotient < kLastColorPosition ? quotient : kLastColorPosition;
            // With 1.5 of 3 seconds left t is 2, so key is 2, f is 0 and the colour is exactly
            // colorAnimation[2]. A newborn's 4 is capped to 3.99999: key 3, f 255, almost
            // colorAnimation[0].
            const int32_t key = static_cast<int32_t>(t);
            const uint32_t f = static_cast<uint32_t>((t - static_cast<float>(key)) * 255.0f + 0.5f);
            p.color = std::bit_cast<ColorRGBA32>(BlendPackedColors(keys[key], keys[key + 1], f));
        }
        // Separate statements fix which draw goes to which component; as constructor arguments
        // their order could vary. The draws happen even with a zero rndForce, so that setting does
        // not shift the generator's sequence.
        const float rx = random.GetFloat();
        const float ry = random.GetFloat();
        const float rz = random.GetFloat();
        const Vector3f push(SymmetricRandom(randomForce.x, rx), SymmetricRandom(randomForce.y, ry),
                            SymmetricRandom(randomForce.z, rz));
        const Vector3f v = force + p.velocity * keep + push;
        // A first-order rotation, good for small angles; each step lengthens the part of v across
        // the axis slightly.
        p.velocity = v + Cross(turn, v);
        // Uses the velocity just updated, not the one the step began with.
        p.position = p.position + p.velocity * deltaTime;
        p.size *= grow;
        info.bounds.Encapsulate(p.position);
        p.rotation += p.angularVelocity * deltaTime;
        ++index;
    }
}

template <typename TransferFunction> void ParticleAnimator::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    ParticleAnimatorSettings& s = m_Settings;
    // The reference visit has nothing beyond the component's fields.
    if constexpr (!std::is_same_v<TransferFunction, ReferenceRemapTransfer>)
    {
        transfer.Transfer(s.animateColor, "Does Animate Color?");
        transfer.Align();
        static constexpr const char* kKeyNames[5] = {"colorAnimation[0]", "colorAnimation[1]",
                                                     "colorAnimation[2]", "colorAnimation[3]",
                                                     "colorAnimation[4]"};
        for (size_t key = 0; key < s.colorAnimation.size(); ++key)
            transfer.Transfer(s.colorAnimation[key], kKeyNames[key], kAnimatorFieldFlags);
        transfer.Transfer(s.worldRotationAxis, "worldRotationAxis");
        transfer.Transfer(s.localRotationAxis, "localRotationAxis");
        transfer.Transfer(s.sizeGrow, "sizeGrow", kAnimatorFieldFlags);
        transfer.Transfer(s.rndForce, "rndForce", kAnimatorFieldFlags);
        transfer.Transfer(s.force, "force", kAnimatorFieldFlags);
        transfer.Transfer(s.damping, "damping", kAnimatorFieldFlags);
        transfer.Transfer(s.stopSimulation, "stopSimulation", kValuePartMetaFlag);
        // Only on or off is stored; whether particles were seen is run-time state and is not
        // written.
        bool autodestruct = m_SelfDestruct != kSelfDestructOff;
        transfer.Transfer(autodestruct, "autodestruct");
        if (transfer.IsReading())
            SetAutodestruct(autodestruct);
    }
    // Every kind keeps the share in [0, 1], NaN included (it becomes 0).
    s.damping = s.damping >= 0.0f ? std::min(s.damping, 1.0f) : 0.0f;
}

OXLEN_DEFINE_TRANSFER(ParticleAnimator)

void RegisterParticleAnimatorClass()
{
    RegisterClassOf<ParticleAnimator>(&RegisterForceReset, nullptr, &UnregisterForceReset);
}
