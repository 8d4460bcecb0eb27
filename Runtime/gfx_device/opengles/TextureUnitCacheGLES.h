#pragma once
#include <cstdint>

class CallLayerGLES;

// Sampler kinds of a texture unit: 0 nearest filtering clamped to the edge, 1 linear clamped, 2 nearest
// repeated, 3 linear repeated (these four only for compute dispatches), 4 no sampler object (the texture's
// own parameters apply).
constexpr int32_t kSamplerKindCount = 4;
constexpr int32_t kSamplerKindTexture = 4;

constexpr int32_t kTextureUnitCacheSize = 32;

// What the OpenGL ES device last bound on each texture unit, so that a bind of what a unit holds reaches no
// GL call.
class TextureUnitCacheGLES
{
public:
    struct Unit
    {
        uint32_t name = 0xFFFFFFFF;
        int32_t samplerKind = kSamplerKindTexture;
        uint32_t target = 0;
    };

    // Forgets every unit (the next bind of each reaches GL) and the active unit.
    void Reset();
    // Forgets one unit, so that its next bind reaches GL.
    void ForgetUnit(int32_t unit);
    // Binds the GL texture to the unit as a texture of the dimension, with the sampler object of the kind
    // where compute shaders exist.
    void Bind(CallLayerGLES& callLayer, uint32_t name, int32_t dimension, int32_t unit, int32_t samplerKind);
    // Deletes the built-in sampler objects.
    void ReleaseSamplers(CallLayerGLES& callLayer);

    const Unit& UnitAt(int32_t unit) const { return m_Units[unit]; }
    // One past the highest unit bound since the last reset.
    int32_t UnitsUsed() const { return m_UnitsUsed; }
    int32_t ActiveUnit() const { return m_ActiveUnit; }

private:
    uint32_t BuiltinSampler(CallLayerGLES& callLayer, int32_t kind);

    Unit m_Units[kTextureUnitCacheSize];
    int32_t m_UnitsUsed = 0;
    int32_t m_ActiveUnit = -1;
    uint32_t m_Samplers[kSamplerKindCount] = {};
};
