/*
 * Keeps a particle renderer's settings, texture-sheet table, bounds and scene membership in step
 * with the emitter on the same game object. Transfer fills the settings and AwakeFromLoad then
 * derives the frame table from them, so the table itself is not stored. UpdateSceneRegistration
 * switches the renderable state by whether particles exist and marks the bounds dirty;
 * UpdateTransformInfo turns the emitter's particle box into world and local bounds. Both look the
 * emitter up afresh instead of holding a pointer to it. The table is a raw allocation owned by the
 * renderer.
 */
#include "Runtime/rendering/particles/ParticleRenderer.h"

#include "Runtime/foundation/math/AABBTransforms.h"
#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/objects/classes/ClassRecordInitializer.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/objects/transform/Transform.h"
#include "Runtime/rendering/particles/ParticleEmitter.h"
#include "Runtime/serialization/transfer/ImmediatePtrTransfer.h"
#include "Runtime/serialization/transfer/TransferEntryPoints.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <type_traits>

namespace
{
constexpr TransferMetaFlags kParticleRendererFieldFlags = 0x800;
// Compared with a squared speed, so slow particles are rejected without a square root; the limit
// is a speed of about 0.0032.
constexpr float kRendererMovingSpeedSquared = 1e-5f;

// `value` when above 0, else 0 (NaN included).
float NotBelowZero(float value)
{
    return value > 0.0f ? value : 0.0f;
}
} // namespace

template <typename TransferFunction> void UVAnimation::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(xTile, "x Tile", kParticleRendererFieldFlags);
    transfer.Transfer(yTile, "y Tile", kParticleRendererFieldFlags);
    transfer.Transfer(cycles, "cycles", kParticleRendererFieldFlags);
}

ParticleRenderer::ParticleRenderer(MemoryLabel label, ObjectCreationMode mode)
    : Renderer(kRendererParticle, label, mode)
{
    // Not renderable until UpdateSceneRegistration finds an emitter with particles.
    SetRenderable(false);
}

ParticleRenderer::~ParticleRenderer()
{
    FreeUVFrames();
}

void ParticleRenderer::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    RebuildUVFrames();
}

void ParticleRenderer::CheckConsistency()
{
    Super::CheckConsistency();
    m_Settings.maxParticleSize = NotBelowZero(m_Settings.maxParticleSize);
    m_Settings.uvAnimation.xTile = std::max(m_Settings.uvAnimation.xTile, 1);
    m_Settings.uvAnimation.yTile = std::max(m_Settings.uvAnimation.yTile, 1);
    m_Settings.uvAnimation.cycles = NotBelowZero(m_Settings.uvAnimation.cycles);
}

void ParticleRenderer::Reset()
{
    Super::Reset();
    m_Settings = ParticleRendererSettings();
}

ParticleEmitter* ParticleRenderer::FindEmitter() const
{
    GameObject* gameObject = GetGameObject();
    return gameObject != nullptr
               ? static_cast<ParticleEmitter*>(gameObject->FindComponentDerived(ClassID::ParticleEmitter))
               : nullptr;
}

void ParticleRenderer::FreeUVFrames()
{
    if (m_UVFrames != nullptr)
        OXLEN_FREE(GetMemoryLabel(), m_UVFrames);
    // Pointer and count are cleared together, so a second call frees nothing and a loop bounded by
    // the count cannot reach the freed table.
    m_UVFrames = nullptr;
    m_UVFrameCount = 0;
}

bool ParticleRenderer::ResizeUVFrames(int64_t count)
{
    // The old table goes first, so a failure below leaves an empty table, not one cut for earlier
    // tile counts.
    FreeUVFrames();
    // A frame is four floats, 16 bytes, which puts the limit at 134217727 frames.
    constexpr int64_t kMaxFrames = static_cast<int64_t>(std::numeric_limits<int32_t>::max()) /
                                   static_cast<int64_t>(sizeof(ParticleUVFrame));
    if (count <= 0 || count > kMaxFrames)
        return false;
    const size_t bytes = static_cast<size_t>(count) * sizeof(ParticleUVFrame);
    m_UVFrames = static_cast<ParticleUVFrame*>(
        OXLEN_TRY_MALLOC_ALIGNED(GetMemoryLabel(), bytes, alignof(ParticleUVFrame)));
    if (m_UVFrames == nullptr)
        return false;
    m_UVFrameCount = static_cast<int32_t>(count);
    return true;
}

bool ParticleRenderer::RebuildUVFrames()
{
    UVAnimation& sheet = m_Settings.uvAnimation;
    // GetSettings hands out a mutable reference, so the tiles may have changed since
    // CheckConsistency ran. The divisions and the remainder below need them to be at least 1.
    sheet.xTile = std::max(sheet.xTile, 1);
    sheet.yTile = std::max(sheet.yTile, 1);
    // Widened before multiplying: 65536 by 65536 tiles would overflow 32 bits, and ResizeUVFrames
    // must see the true product to refuse it.
    int64_t count = static_cast<int64_t>(sheet.xTile) * sheet.yTile;
    // A single tile covers the whole texture and needs no table; passing 0 makes ResizeUVFrames
    // drop the old one and answer false.
    if (count == 1)
        count = 0;
    if (!ResizeUVFrames(count))
        return false;
    const float width = 1.0f / static_cast<float>(sheet.xTile);
    const float height = 1.0f / static_cast<float>(sheet.yTile);
    // Frames run left to right, then down from the top row, while v grows upwards. On a 4 by 2
    // sheet, width is 0.25 and height 0.5: frame 0 has its corner at (0, 0.5), and frame 5 is
    // column 1 of row 1, at (0.25, 0).
    for (int32_t i = 0; i < m_UVFrameCount; ++i)
    {
        ParticleUVFrame& frame = m_UVFrames[i];
        frame.u = width * static_cast<float>(i % sheet.xTile);
        frame.v = 1.0f - height - height * static_cast<float>(i / sheet.xTile);
        frame.width = width;
        frame.height = height;
    }
    return true;
}

void ParticleRenderer::AddStretchToBounds(const ParticleEmitter& emitter, MinMaxAABB& box) const
{
    for (const Particle& particle : emitter.GetParticles())
    {
        const float speedSquared = SqrMagnitude(particle.velocity);
        // Written as a negated comparison so that a NaN speed is skipped too; it also keeps the
        // division below away from zero.
        if (!(speedSquared > kRendererMovingSpeedSquared))
            continue;
        // Dividing by the speed makes the length share independent of it once k multiplies the
        // velocity. With speed 4, size 0.5, length scale 2 and velocity scale 0.1, k is 0.1 + 1 /
        // 4 = 0.35, so the tail lies 1.4 behind: 0.4 from speed and 1 from size.
        const float k =
            m_Settings.velocityScale + m_Settings.lengthScale * particle.size / std::sqrt(speedSquared);
        box.Encapsulate(particle.position - particle.velocity * k);
    }
}

const TransformInfo& ParticleRenderer::UpdateTransformInfo()
{
    Transform* transform = GetRenderTransform();
    // The matrix is refreshed before the bounds test, so a moved transform is picked up even when
    // the bounds are clean.
    if (transform != nullptr && m_TransformDirty)
        m_TransformInfo.transformType =
            static_cast<int32_t>(transform->GetLocalToWorldMatrix(m_TransformInfo.worldMatrix));
    if (!m_BoundsDirty)
        return m_TransformInfo;

    ParticleEmitter* emitter = FindEmitter();
    if (emitter == nullptr)
    {
        m_TransformInfo.worldAABB = AABB();
        m_TransformInfo.localAABB = AABB();
        return m_TransformInfo;
    }
    MinMaxAABB box = emitter->GetFrameInfo().bounds;
    if (m_Settings.stretchParticles == kParticleStretchBehind)
        AddStretchToBounds(*emitter, box);
    // The box holds particle centres, and a quad turned to any angle reaches at most half its
    // diagonal from its centre. A largest size of 2 pads each side by about 1.41.
    const float pad = emitter->GetFrameInfo().maxGrownSize * kHalfDiagonal;
    box.m_Min = box.m_Min - Vector3f(pad, pad, pad);
    box.m_Max = box.m_Max + Vector3f(pad, pad, pad);
    // AABB takes centre and half extents: a side from -1 to 3 becomes centre 1, extent 2.
    const AABB bounds((box.m_Min + box.m_Max) * 0.5f, (box.m_Max - box.m_Min) * 0.5f);

    const Vector3f position = transform != nullptr ? transform->GetPosition() : Vector3f();
    const Quaternionf rotation = transform != nullptr ? transform->GetRotation() : Quaternionf::Identity();
    // The padded box is already in the emitter's simulation space, so it is stored directly as one
    // of the two bounds and the other is derived from it. Only position and rotation take part;
    // the transform's scale is left out.
    if (emitter->GetFrameInfo().worldSpace)
    {
        m_TransformInfo.worldAABB = bounds;
        InverseTransformAABBByPositionRotation(bounds, position, rotation, m_TransformInfo.localAABB);
    }
    else
    {
        m_TransformInfo.localAABB = bounds;
        TransformAABBByPositionRotation(bounds, position, rotation, m_TransformInfo.worldAABB);
    }
    return m_TransformInfo;
}

void ParticleRenderer::UpdateSceneRegistration()
{
    if (ParticleEmitter* emitter = FindEmitter())
    {
        const bool hasParticles = !emitter->GetParticles().empty();
        SetRenderable(hasParticles);
        if (hasParticles)
            SetBoundsDirty();
    }
    else
        QueueSceneUpdate(false);
    // Runs last, so the base registration works with the renderable state and dirty bounds set
    // above.
    Super::UpdateSceneRegistration();
}

template <typename TransferFunction> void ParticleRenderer::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    // The reference visit is the renderer's.
    if constexpr (std::is_same_v<TransferFunction, ReferenceRemapTransfer>)
        return;
    else
    {
        // Must come before IsCurrentVersion, which decides below how the sheet is read.
        transfer.SetVersion(2);
        ParticleRendererSettings& s = m_Settings;
        transfer.Transfer(s.cameraVelocityScale, "m_CameraVelocityScale");
        transfer.Transfer(s.stretchParticles, "m_StretchParticles", kParticleRendererFieldFlags);
        transfer.Transfer(s.lengthScale, "m_LengthScale", kParticleRendererFieldFlags);
        transfer.Transfer(s.velocityScale, "m_VelocityScale");
        transfer.Transfer(s.maxParticleSize, "m_MaxParticleSize");
        // Data of another version has only a frame count, so the rows and cycles keep the values
        // they had. With the default single row, a count of 8 becomes an 8 by 1 strip.
        if (transfer.IsCurrentVersion())
            transfer.Transfer(s.uvAnimation, "UV Animation");
        else
            transfer.Transfer(s.uvAnimation.xTile, "m_AnimatedTextureCount");
    }
}

OXLEN_DEFINE_TRANSFER(ParticleRenderer)

void RegisterParticleRendererClass()
{
    RegisterClassOf<ParticleRenderer>();
}
