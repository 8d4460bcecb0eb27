/*
 * Decides how many particles a legacy emitter creates per frame and drives everything that later
 * touches them. StepAllEmitters walks the list of active emitters; each StepEmitter refreshes the
 * frame info, emits, then passes the same particle array and info to the animator and the
 * collider, and finally notifies the renderer. Emission runs from EmitForFrame, which settles the
 * count, to EmitParticles, which grows the array and works out the inherited velocity, to the
 * derived class's InitNewParticles, which fills the new entries. Awake, deactivation and clearing
 * keep the list membership in step with the game object's activity.
 */
#include "Runtime/rendering/particles/ParticleEmitter.h"

#include "Runtime/foundation/math/RotationConversion.h"
#include "Runtime/foundation/math/ValueMetaFlags.h"
#include "Runtime/objects/callbacks/GlobalCallbacks.h"
#include "Runtime/objects/classes/ClassRecordInitializer.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/objects/transform/Transform.h"
#include "Runtime/rendering/particles/ParticleAnimator.h"
#include "Runtime/rendering/particles/ParticleRenderer.h"
#include "Runtime/rendering/particles/WorldParticleCollider.h"
#include "Runtime/rendering/particles/XorshiftRandom.h"
#include "Runtime/serialization/transfer/ImmediatePtrTransfer.h"
#include "Runtime/serialization/transfer/TransferEntryPoints.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

namespace
{
constexpr float kMinimumStepTime = 1e-4f;
constexpr float kEmitterMaxLife = 1e20f;
// Reserve estimates: above the limit the estimate is the limit (one-shot) or one more (continuous).
constexpr double kOneShotRounding = 0.5;
// Rounds a fractional estimate up without touching a whole one: 150.2 becomes 151, while 150 stays
// 150.
constexpr double kContinuousRounding = 0.99999994;
constexpr TransferMetaFlags kEmitterFieldFlags = 0x800;
// More than any frame can emit (the rate is at most 16251 a second), still far inside the integer's range.
constexpr int64_t kMaxCountOfAFrame = int64_t{1} << 40;

// The game object's transform when it has one.
Transform* TransformOf(const Component& component)
{
    GameObject* gameObject = component.GetGameObject();
    return gameObject != nullptr ? gameObject->GetTransformComponent() : nullptr;
}

bool IsActive(const Component& component)
{
    GameObject* gameObject = component.GetGameObject();
    return gameObject != nullptr && gameObject->IsActiveInHierarchy();
}

void RegisterEmissionReset()
{
    GetGlobalCallbacks().Register(kSceneLoadEndCallbacks, &ResetEmissionRandom);
}
void UnregisterEmissionReset()
{
    GetGlobalCallbacks().Unregister(kSceneLoadEndCallbacks, &ResetEmissionRandom);
}

// The whole part of a count: 0 below 1 and for values that are not numbers, at most the limit (the cast of a
// larger value or of NaN would be undefined).
int64_t WholeCount(double value, int64_t limit)
{
    // Written as a negated comparison so that NaN, for which every comparison is false, also ends
    // up here.
    if (!(value >= 1.0))
        return 0;
    return value >= static_cast<double>(limit) ? limit : static_cast<int64_t>(value);
}

// 1 / dt above 1e-5 s, else 1.
float InverseDeltaTime(float deltaTime)
{
    // The fallback keeps very small times from producing a huge emitter velocity.
    return deltaTime > 1e-5f ? 1.0f / deltaTime : 1.0f;
}
} // namespace

IntrusiveList<ParticleEmitter>& GetActiveEmitterList()
{
    // A function-local static is built at the first call, so the list is ready whichever source
    // file asks for it first.
    static IntrusiveList<ParticleEmitter> list;
    return list;
}

void StepAllEmitters(float deltaTime)
{
    if (deltaTime < kMinimumStepTime)
        return;
    IntrusiveList<ParticleEmitter>& list = GetActiveEmitterList();
    for (IntrusiveListNode<ParticleEmitter>* node = list.Begin(); node != list.End();)
    {
        // Stepping may unlink the emitter from the list, after which its node could no longer lead
        // to the next one.
        IntrusiveListNode<ParticleEmitter>* next = node->GetNext();
        node->GetOwner()->StepEmitter(deltaTime);
        node = next;
    }
}

ParticleEmitter::ParticleEmitter(MemoryLabel label, ObjectCreationMode mode) : Component(label, mode) {}

void ParticleEmitter::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    const bool active = IsActive(*this);
    // Both positions start at the present place, so a move made before the awake does not count as
    // emitter velocity.
    if (active)
        SnapEmitterPosition();
    if (m_Settings.oneShot)
        ClearParticles();
    // Joining is harmless when ClearParticles has linked the node already: SetInUpdateList tests
    // for that, and an emitter keeps its place in the order.
    SetInUpdateList(active);
}

void ParticleEmitter::Deactivate(DeactivateOperation operation)
{
    Super::Deactivate(operation);
    // An armed animator then needs a fresh emission before the end of emitting can trigger the
    // self-destruction.
    m_FrameInfo.hasEmitted = false;
    SetInUpdateList(false);
}

void ParticleEmitter::SetInUpdateList(bool inList)
{
    if (!inList)
        m_ListNode.Unlink();
    else if (!m_ListNode.IsLinked())
        GetActiveEmitterList().PushBack(m_ListNode);
}

void ParticleEmitter::ClearParticles()
{
    m_Particles.clear();
    SetInUpdateList(IsActive(*this));
}

void ParticleEmitter::SnapEmitterPosition()
{
    Transform* transform = TransformOf(*this);
    // In local space the emitter is the origin of its own simulation frame, hence zero.
    m_CurrentPosition = m_Settings.worldSpace && transform != nullptr ? transform->GetPosition() : Vector3f();
    m_PreviousPosition = m_CurrentPosition;
}

void ParticleEmitter::StepEmitter(float deltaTime)
{
    if (!IsActive(*this) || !m_Settings.enabled)
        return;
    // Refreshed before anything else, since WantsSelfDestruct, the animator and the collider all
    // receive this info in the same step.
    m_FrameInfo.maxSize = m_Settings.maxSize;
    // The value that stands when there is no animator, or when it returns before computing the
    // growth.
    m_FrameInfo.maxGrownSize = m_Settings.maxSize;
    // The animator uses this as an exponent for the largest grown size, so it must be neither
    // negative nor unbounded.
    m_FrameInfo.maxEnergy = std::clamp(m_Settings.maxEnergy, 0.0f, kEmitterMaxLife);
    m_FrameInfo.worldSpace = m_Settings.worldSpace;
    if (m_Settings.emit)
        m_FrameInfo.hasEmitted = true;
    m_FrameInfo.emitting = m_Settings.emit;

    auto* animator =
        static_cast<ParticleAnimator*>(GetGameObject()->FindComponentDerived(ClassID::ParticleAnimator));
    // Without this test an empty one-shot emitter would fire its next burst here, and the animator
    // would never find the empty array that makes it request the destruction.
    const bool exhaustedOneShot = animator != nullptr && m_Settings.oneShot && m_Particles.empty() &&
                                  animator->WantsSelfDestruct(m_FrameInfo);
    if (m_Settings.emit && !exhaustedOneShot)
        EmitForFrame(deltaTime);
    // Runs after the emission, so new particles are aged, moved and counted in the bounds within
    // the frame of their birth.
    if (animator != nullptr)
        animator->StepAnimator(m_Particles, m_FrameInfo, deltaTime);
    // Still usable if the animator has just asked for the destruction, because that request waits
    // for the manager's next pass.
    GameObject* gameObject = GetGameObject();
    if (auto* collider = static_cast<WorldParticleCollider*>(
            gameObject->FindComponentDerived(ClassID::WorldParticleCollider)))
        collider->CollideParticles(m_Particles, m_FrameInfo, deltaTime);
    if (auto* renderer =
            static_cast<ParticleRenderer*>(gameObject->FindComponentDerived(ClassID::ParticleRenderer)))
        renderer->QueueSceneUpdate(true);
}

void ParticleEmitter::EmitForFrame(float deltaTime)
{
    // The estimate in double precision: in single precision 150 + 0.99999994 would round up to 151.
    int64_t reserve = 0;
    // A one-shot emitter needs room for a single burst, whatever the life of its particles.
    if (m_Settings.oneShot)
    {
        const float estimate = m_Settings.maxEmission;
        reserve = estimate <= static_cast<float>(kMaxParticleCount)
                      ? WholeCount(static_cast<double>(estimate) + kOneShotRounding, kMaxParticleCount)
                      : kMaxParticleCount;
    }
    else
    {
        // Rate times life is the number alive at once: 50 a second living 3 seconds makes 150. A
        // product that is NaN fails the comparison below and gets the limit plus one.
        const float estimate = m_Settings.maxEmission * m_Settings.maxEnergy;
        reserve = estimate <= static_cast<float>(kMaxParticleCount)
                      ? WholeCount(static_cast<double>(estimate) + kContinuousRounding, kMaxParticleCount)
                      : kMaxParticleCount + 1;
    }
    // More than an optimisation: the capacity is the ceiling the count is cut to further down.
    m_Particles.reserve(static_cast<size_t>(reserve));

    const float r = GetEmissionRandom().GetFloat();
    // One draw per frame picks the rate between the two settings; r = 0 gives maxEmission, r = 1
    // gives minEmission.
    float rate = m_Settings.minEmission * r + m_Settings.maxEmission * (1.0f - r);
    rate = std::min(rate, static_cast<float>(reserve));

    int64_t count = 0;
    if (m_Settings.oneShot)
        count = m_Particles.empty() ? WholeCount(static_cast<double>(rate) + 0.5, reserve) : 0;
    else
    {
        // The fraction of a particle left over is carried to the next frame. At 50 a second and
        // 0.03 s due is 1.5: one particle, 0.5 carried; the next frame has 2.0 due and emits two.
        const float due = rate * deltaTime + m_EmissionCarry;
        count = WholeCount(due, kMaxCountOfAFrame);
        // A rate or time that is not a number would keep the carry from ever being one again.
        m_EmissionCarry = std::isnan(due) ? 0.0f : due - static_cast<float>(count);
    }
    // Particles that do not fit are dropped and not made up for later, as the carry has been
    // settled already.
    count = std::min<int64_t>(count, static_cast<int64_t>(m_Particles.capacity() - m_Particles.size()));

    // Done even when the count is 0, so the displacement seen by EmitParticles covers one frame
    // and not the whole time since the last particle.
    if (m_Settings.worldSpace)
    {
        m_PreviousPosition = m_CurrentPosition;
        Transform* transform = TransformOf(*this);
        m_CurrentPosition = transform != nullptr ? transform->GetPosition() : Vector3f();
    }
    else
    {
        m_CurrentPosition = Vector3f();
        m_PreviousPosition = Vector3f();
    }
    if (count >= 1)
        EmitParticles(static_cast<uint32_t>(count), InverseDeltaTime(deltaTime), deltaTime);
}

void ParticleEmitter::EmitParticles(uint32_t count, float inverseDeltaTime, float deltaTime)
{
    if (count == 0)
        return;
    // There is no earlier position to measure from yet, so a factor of 0 removes the emitter's own
    // velocity from the sum below.
    if (m_FirstEmission)
    {
        SnapEmitterPosition();
        m_FirstEmission = false;
        inverseDeltaTime = 0.0f;
    }
    const size_t oldCount = m_Particles.size();
    // With 16200 particles alive and a count of 100 the new size is 16250, so only 50 are added.
    const size_t newCount = std::min<size_t>(oldCount + count, kMaxParticleCount);
    if (newCount == oldCount)
        return;
    m_Particles.resize(newCount);
    // A resize that did not reach the wanted size ends the emission before uninitialised entries
    // are handed on.
    if (m_Particles.size() != newCount)
        return;

    Transform* transform = TransformOf(*this);
    // Stays the identity in local space, where the particles follow the emitter's rotation through
    // the simulation frame itself.
    Matrix3x3f rotation;
    rotation.SetIdentity();
    Vector3f emitVelocity;
    if (m_Settings.worldSpace)
    {
        if (transform != nullptr)
        {
            m_CurrentPosition = transform->GetPosition();
            QuaternionToMatrix(transform->GetRotation(), rotation);
        }
        // The local velocity is turned into world space and the emitter's own motion is added: 0.1
        // units in 0.02 s is 5 a second, of which a scale of 0.05 passes on 0.25.
        emitVelocity =
            rotation.MultiplyVector3(m_Settings.localVelocity) + m_Settings.worldVelocity +
            (m_CurrentPosition - m_PreviousPosition) * inverseDeltaTime * m_Settings.emitterVelocityScale;
    }
    else
    {
        // Here the world velocity has to come into the emitter's frame instead; the emitter's
        // motion is not inherited in this space.
        const Vector3f worldVelocity = transform != nullptr
                                           ? transform->InverseTransformDirection(m_Settings.worldVelocity)
                                           : m_Settings.worldVelocity;
        emitVelocity = m_Settings.localVelocity + worldVelocity;
    }
    // The derived class must fill the entries from oldCount on; the older ones before it are live
    // particles.
    InitNewParticles(m_Particles, emitVelocity, rotation, oldCount, deltaTime);
}

template <typename TransferFunction> void ParticleEmitter::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    // The reference visit has nothing beyond the component's fields.
    if constexpr (std::is_same_v<TransferFunction, ReferenceRemapTransfer>)
        return;
    else
    {
        // The number IsOldVersion is compared with below; raise it when the meaning of a stored
        // field changes.
        transfer.SetVersion(2);
        ParticleEmitterSettings& s = m_Settings;
        transfer.Transfer(s.enabled, "m_Enabled", kValuePartMetaFlag);
        transfer.Transfer(s.emit, "m_Emit", kEmitterFieldFlags);
        transfer.Align();
        transfer.Transfer(s.minSize, "minSize", kEmitterFieldFlags);
        transfer.Transfer(s.maxSize, "maxSize", kEmitterFieldFlags);
        transfer.Transfer(s.minEnergy, "minEnergy", kEmitterFieldFlags);
        transfer.Transfer(s.maxEnergy, "maxEnergy", kEmitterFieldFlags);
        transfer.Transfer(s.minEmission, "minEmission", kEmitterFieldFlags);
        transfer.Transfer(s.maxEmission, "maxEmission", kEmitterFieldFlags);
        transfer.Transfer(s.worldVelocity, "worldVelocity", kEmitterFieldFlags);
        transfer.Transfer(s.localVelocity, "localVelocity", kEmitterFieldFlags);
        transfer.Transfer(s.rndVelocity, "rndVelocity", kEmitterFieldFlags);
        transfer.Transfer(s.emitterVelocityScale, "emitterVelocityScale");
        // Version 1 stored the share forty times larger.
        if (transfer.IsOldVersion(1))
            s.emitterVelocityScale /= 40.0f;
        transfer.Transfer(s.tangentVelocity, "tangentVelocity");
        transfer.Transfer(s.angularVelocity, "angularVelocity", kEmitterFieldFlags);
        transfer.Transfer(s.rndAngularVelocity, "rndAngularVelocity", kEmitterFieldFlags);
        transfer.Transfer(s.rndRotation, "rndRotation", kEmitterFieldFlags);
        transfer.Transfer(s.worldSpace, "Simulate in Worldspace?");
        transfer.Transfer(s.oneShot, "m_OneShot");
    }
}

OXLEN_DEFINE_TRANSFER(ParticleEmitter)

// The emitter classes derived from this one run its routine from their own.
template void ParticleEmitter::Transfer(StreamWriteTransfer&);
// The template's body is defined in this source file, so a transfer kind left out here could leave
// a derived emitter with an unresolved symbol at link time.
template void ParticleEmitter::Transfer(StreamReadTransfer&);
template void ParticleEmitter::Transfer(ReferenceRemapTransfer&);
template void ParticleEmitter::Transfer(TypeTreeBuildTransfer&);
template void ParticleEmitter::Transfer(SwappedStreamReadTransfer&);
template void ParticleEmitter::Transfer(TypeTreeReadTransfer&);

void RegisterParticleEmitterClass()
{
    RegisterClassOf<ParticleEmitter>(&RegisterEmissionReset, nullptr, &UnregisterEmissionReset);
}
