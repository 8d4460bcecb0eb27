/*
 * Skips GL texture and sampler binds whose result a unit already holds. Bind makes the unit
 * active, then settles the sampler, then the texture, comparing with the unit's entry and updating
 * it on the way. The entries hold true while binds go through here; after others, Reset or
 * ForgetUnit has to drop them.
 */
#include "Runtime/gfx_device/opengles/TextureUnitCacheGLES.h"

#include "Runtime/gfx_device/GfxCaps.h"
#include "Runtime/gfx_device/opengles/CallLayerGLES.h"

namespace
{
constexpr int32_t kWrapRepeat = 0;
constexpr int32_t kWrapClamp = 1;
} // namespace

void TextureUnitCacheGLES::Reset()
{
    // m_Samplers is left alone: those objects outlive a reset and go in ReleaseSamplers.
    for (Unit& unit : m_Units)
        unit = Unit();
    m_UnitsUsed = 0;
    m_ActiveUnit = -1;
}

void TextureUnitCacheGLES::ForgetUnit(int32_t unit)
{
    if (unit >= 0 && unit < kTextureUnitCacheSize)
        m_Units[unit] = Unit();
}

uint32_t TextureUnitCacheGLES::BuiltinSampler(CallLayerGLES& callLayer, int32_t kind)
{
    uint32_t& sampler = m_Samplers[kind];
    if (sampler == 0)
    {
        // Bit 0 picks the filter: kind 1 is linear and clamped, kind 2 nearest and repeated.
        const int32_t filter = kind & 1;
        const int32_t wrap = kind < 2 ? kWrapClamp : kWrapRepeat;
        sampler = callLayer.CreateSampler(filter, wrap, 0);
    }
    return sampler;
}

void TextureUnitCacheGLES::Bind(CallLayerGLES& callLayer, uint32_t name, int32_t dimension, int32_t unit,
                                int32_t samplerKind)
{
    if (unit < 0 || unit >= kTextureUnitCacheSize)
        return;
    if (m_ActiveUnit != unit)
    {
        callLayer.SetActiveTextureUnit(unit);
        m_ActiveUnit = unit;
    }
    Unit& cached = m_Units[unit];
    if (GetGfxCaps().hasComputeShaders && cached.samplerKind != samplerKind)
    {
        const bool builtin = samplerKind >= 0 && samplerKind < kSamplerKindCount;
        callLayer.BindSampler(unit, builtin ? BuiltinSampler(callLayer, samplerKind) : 0);
        cached.samplerKind = samplerKind;
    }
    // A unit past the used range binds without the name test: unit 5 after a reset makes the range
    // 6.
    if (unit >= m_UnitsUsed)
        m_UnitsUsed = unit + 1;
    else if (cached.name == name)
        return;
    callLayer.BindTexture(name, dimension);
    cached.name = name;
    cached.target = callLayer.Translation().TextureTarget(dimension);
}

void TextureUnitCacheGLES::ReleaseSamplers(CallLayerGLES& callLayer)
{
    for (uint32_t& sampler : m_Samplers)
    {
        if (sampler != 0)
            callLayer.DeleteSampler(sampler);
        sampler = 0;
    }
}
