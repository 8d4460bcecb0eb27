#pragma once
#include "Runtime/foundation/math/AABB.h"
#include "Runtime/rendering/renderer/Renderer.h"

#include <cstdint>

class ParticleEmitter;

// How each particle becomes a quad ("m_StretchParticles").
enum ParticleStretchMode : int32_t
{
    // A square facing the camera, turned by the particle's rotation.
    kParticleBillboard = 0,
    // Stretched ahead of the particle along its velocity, widened in the screen's directions.
    kParticleStretchScreen = 1,
    // As the billboard, after sorting the particles back to front.
    kParticleSortedBillboard = 2,
    // Stretched behind the particle along its velocity, widened across the line of sight.
    kParticleStretchBehind = 3,
    // A square in the X-Z directions of simulation space, turned by the rotation.
    kParticleHorizontal = 4,
    // An upright square (Y up) turned about Y towards the camera, turned by the rotation.
    kParticleVertical = 5,
};

// The texture-sheet animation ("UV Animation"): the sheet's columns and rows and how often it plays over a
// particle's life.
struct UVAnimation
{
    int32_t xTile = 1;
    int32_t yTile = 1;
    float cycles = 1.0f;

    static const char* GetTypeString() { return "UVAnimation"; }
    template <typename TransferFunction> void Transfer(TransferFunction& transfer);
};

// The stored settings of a particle renderer, with their defaults.
struct ParticleRendererSettings
{
    // Share of the camera's velocity taken off a particle's velocity before stretching.
    float cameraVelocityScale = 0.0f;
    int32_t stretchParticles = kParticleBillboard;
    // Stretched length added per unit of particle size, and per unit of speed (seconds).
    float lengthScale = 2.0f;
    float velocityScale = 0.0f;
    // Largest drawn size as a share of the view's width at the particle's depth.
    float maxParticleSize = 0.25f;
    UVAnimation uvAnimation;
};

// One tile of the texture sheet: its lower-left corner and its size in texture coordinates.
struct ParticleUVFrame
{
    float u = 0.0f;
    float v = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
};

// The renderer of the legacy particle system (class 26): draws the particles of the first emitter on its game
// object as one quad each with its materials. It is in the renderer scene exactly while that emitter has
// particles; its bounds are the emitter's particle box padded by the largest particle's half diagonal.
//
// Stored form, after the renderer's, under version 2: "m_CameraVelocityScale", "m_StretchParticles",
// "m_LengthScale", "m_VelocityScale", "m_MaxParticleSize", "UV Animation" ("x Tile", "y Tile", "cycles").
// Data of another version holds "m_AnimatedTextureCount" in place of the sheet, read into "x Tile".
class ParticleRenderer final : public Renderer
{
    OXLEN_CLASS(ParticleRenderer, Renderer)

public:
    // Half the diagonal of a unit square.
    static constexpr float kHalfDiagonal = 0.70710677f;

    ParticleRenderer(MemoryLabel label, ObjectCreationMode mode);
    ~ParticleRenderer() override;

    OXLEN_DECLARE_TRANSFER

    // The renderer's step, then the frame table rebuilt.
    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    // The renderer's step; the size share and the cycles at least 0 (NaN becomes 0), the tiles at least 1.
    void CheckConsistency() override;
    void Reset() override;

    // The world matrix when the transform is dirty; when the bounds are dirty, both bounds from the emitter's
    // particle box (zero without an emitter). Clean bounds are left as they are; the flags stay set.
    const TransformInfo& UpdateTransformInfo() override;
    // Renderable exactly while the emitter has particles (bounds dirty then); without an emitter the
    // renderable value is kept and the renderer leaves the pending list. Then the renderer's registration.
    void UpdateSceneRegistration() override;
    // Draws every particle of the emitter as a quad in camera space through the device's dynamic vertex
    // buffer; the slot is not used.
    void Render(int32_t subsetIndex, const VertexInputMap& channels) override;

    // The tiles raised to at least 1 and the frame table made for them: none for a single tile. False when
    // the table is empty.
    bool RebuildUVFrames();
    // Frees the table and makes room for `count` frames; 0, a negative count or one whose bytes do not fit a
    // 32-bit size leaves no table (count 0) and answers false.
    bool ResizeUVFrames(int64_t count);
    // Grows the box by the rear end of every moving particle's stretched quad.
    void AddStretchToBounds(const ParticleEmitter& emitter, MinMaxAABB& box) const;

    ParticleRendererSettings& GetSettings() { return m_Settings; }
    int32_t GetUVFrameCount() const { return m_UVFrameCount; }
    const ParticleUVFrame* GetUVFrames() const { return m_UVFrames; }
    // The first component of the game object derived from the emitter class, or null.
    ParticleEmitter* FindEmitter() const;

private:
    void FreeUVFrames();

    ParticleRendererSettings m_Settings;
    int32_t m_UVFrameCount = 0;
    ParticleUVFrame* m_UVFrames = nullptr;
};

void RegisterParticleRendererClass();
