/*
 * Turns an object's lighting data into shader values along two routes. Spherical harmonics and
 * reflection probes go with a draw: each vector is written into the device's built-in table and
 * added to the batcher's per-draw properties, once the draws held back have been flushed with the
 * old values. Lightmap keywords, lightmap textures and decode values go through the global shader
 * state service, and are left alone when it is not installed. The caller keeps the last probe
 * blend, which UpdateReflectionProbes compares against to leave out sends that would change
 * nothing.
 */
#include "Runtime/rendering/loop/PerObjectShaderValues.h"

#include "Runtime/foundation/math/ColorSpace.h"
#include "Runtime/foundation/utility/ServiceSlot.h"
#include "Runtime/gfx_device/GfxDevice.h"
#include "Runtime/gfx_device/GfxDeviceGlobals.h"
#include "Runtime/gfx_device/PropertyNameIds.h"
#include "Runtime/player/settings/QualitySettings.h"
#include "Runtime/rendering/culling/CullResults.h"
#include "Runtime/rendering/loop/BuiltinKeywords.h"
#include "Runtime/rendering/loop/BuiltinValueIndices.h"
#include "Runtime/rendering/loop/DrawBatcher.h"
#include "Runtime/rendering/loop/ReflectionProbeBlend.h"
#include "Runtime/rendering/loop/RenderQueueEntry.h"
#include "Runtime/rendering/renderer/BaseRenderer.h"
#include "Runtime/rendering/services/GlobalShaderStateServices.h"
#include "Runtime/rendering/services/RenderLoopLightingServices.h"

namespace
{
constexpr int32_t kTexture2D = 2;
constexpr int32_t kTextureCube = 4;
// Only this one value means no realtime lightmap, while for the static index both 0xFFFE and
// 0xFFFF do, as they lie above kLastStaticLightmap.
constexpr uint16_t kNoRealtimeLightmap = 0xFFFF;
constexpr uint16_t kLastStaticLightmap = 0xFFFD;
constexpr uint32_t kBuiltinTexturePropertyTag = 0xC0000000u;
constexpr uint32_t kSoftVegetationOption = 1;

// The property name ids of the device's built-in values carry the table index under their kind's tag.
int32_t BuiltinVectorNameId(int32_t index)
{
    return static_cast<int32_t>(kBuiltinPropertyNameIdBase | static_cast<uint32_t>(index));
}

// Index 3 gives 0xC0000003, a negative int32_t. The index must stay clear of the tag's two top
// bits, or the OR would no longer keep the two apart.
int32_t BuiltinTextureNameId(int32_t index)
{
    return static_cast<int32_t>(kBuiltinTexturePropertyTag | static_cast<uint32_t>(index));
}

// The device's table changes at once, not at the next draw, so draws the batcher still holds must
// be flushed before the first call; both public setters that lead here do so.
void SetPerDrawVector(DrawBatcher& batcher, GfxDevice& device, int32_t index, const Vector4f& value)
{
    device.builtinValues.vectors[index] = value;
    batcher.GetProperties().AddVector(BuiltinVectorNameId(index), value);
}

// Without the shader state service the cube still joins the per-draw properties; only the global
// built-in slot stays as it was.
void SetPerDrawCube(DrawBatcher& batcher, GlobalShaderStateServices* shaders, int32_t index,
                    int32_t textureID)
{
    if (shaders != nullptr)
        shaders->SetBuiltinTexture(index, textureID, kTextureCube);
    batcher.GetProperties().AddTexture(BuiltinTextureNameId(index), kTextureCube, textureID);
}

// The fourth component of the box minimum is free for the caller: the first probe carries the
// blend there, the second a plain 1.
void SetProbeValues(DrawBatcher& batcher, GfxDevice& device, GlobalShaderStateServices* shaders,
                    const ReflectionProbeData& probe, int32_t cubeIndex, int32_t vectorIndex, float boxMinW)
{
    // The four vectors of a probe are "_HDR", "_BoxMax", "_BoxMin", "_ProbePosition"; they are set in the
    // order cube, decode values, box minimum, box maximum, position.
    const Vector3f minimum = probe.boxCenter - probe.boxExtents;
    // Extents are half sizes: centre (0, 1, 0) with extents (5, 2, 5) gives a box from (-5, -1,
    // -5) to (5, 3, 5).
    const Vector3f maximum = probe.boxCenter + probe.boxExtents;
    SetPerDrawCube(batcher, shaders, cubeIndex, probe.cubeTextureID);
    SetPerDrawVector(batcher, device, vectorIndex, probe.decodeValues);
    SetPerDrawVector(batcher, device, vectorIndex + 2, Vector4f(minimum.x, minimum.y, minimum.z, boxMinW));
    SetPerDrawVector(batcher, device, vectorIndex + 1, Vector4f(maximum.x, maximum.y, maximum.z, 1.0f));
    SetPerDrawVector(batcher, device, vectorIndex + 3, probe.position);
}

// An index past the end, or any index into an empty list, gives the default entry, so a renderer
// with a stale index still gets textures bound. The result refers into the settings and must not
// outlive them.
const LightmapTextureIDs& LightmapEntry(const LightmapTextureIDs* entries, size_t count,
                                        const LightmapTextureIDs& defaultEntry, uint16_t index)
{
    return index < count ? entries[index] : defaultEntry;
}
} // namespace

// Rearranges nine coefficients per channel into seven vectors: three with the constant and linear
// terms, three with four of the quadratic terms, and a last one that gathers the remaining
// quadratic term of all channels.
void SetSHConstants(DrawBatcher& batcher, const float coefficients[27])
{
    if (batcher.HasPendingDraws())
        batcher.Flush();
    GfxDevice& device = GetGfxDevice();
    const float* c = coefficients;
    for (int32_t channel = 0; channel < 3; ++channel)
    {
        // Channel 1 starts at coefficient 9, so its first vector is (c[12], c[10], c[11], c[9] -
        // c[15]).
        const float* k = c + 9 * channel;
        // The quadratic z term has the form 3z² - 1. Its constant part, -k[6], is folded into w
        // here and its factor 3 goes into the next vector, so the two lines must change together.
        SetPerDrawVector(batcher, device, kBuiltinVectorSHAr + channel,
                         Vector4f(k[3], k[1], k[2], k[0] - k[6]));
        SetPerDrawVector(batcher, device, kBuiltinVectorSHAr + 3 + channel,
                         Vector4f(k[4], k[5], 3.0f * k[6], k[7]));
    }
    // The ninth coefficient of each channel, at 8, 17 and 26, shares one vector.
    SetPerDrawVector(batcher, device, kBuiltinVectorSHAr + 6, Vector4f(c[8], c[17], c[26], 1.0f));
}

// The caller's current blend has to match what was last sent. Code that calls
// SetReflectionProbeValues directly must update it too, or an equal result here would be skipped
// although the device holds other values.
void UpdateReflectionProbes(RenderLoopLightingServices* lighting, const RenderQueueEntry& entry,
                            ReflectionProbeBlend& current, DrawBatcher& batcher)
{
    if (lighting == nullptr)
        return;
    ReflectionProbeBlend probes;
    lighting->ComputeReflectionProbes(*entry.node->renderer, entry.node->transformInfo.worldAABB, probes);
    // The blend factor takes part in the comparison, so a move from 0.5 to 0.6 between the same
    // two probes sends both cubes and all eight vectors again.
    if (probes == current)
        return;
    current = probes;
    SetReflectionProbeValues(batcher, current);
}

// Flushes once for both probes, before the first value is written; after that nothing is pending
// that could pick up a half-changed set.
void SetReflectionProbeValues(DrawBatcher& batcher, const ReflectionProbeBlend& probes)
{
    if (batcher.HasPendingDraws())
        batcher.Flush();
    GfxDevice& device = GetGfxDevice();
    GlobalShaderStateServices* shaders = ServiceSlot<GlobalShaderStateServices>::Get();
    SetProbeValues(batcher, device, shaders, probes.probes[0], kBuiltinTextureSpecCube0,
                   kBuiltinVectorSpecCube0HDR, probes.blend);
    SetProbeValues(batcher, device, shaders, probes.probes[1], kBuiltinTextureSpecCube1,
                   kBuiltinVectorSpecCube1HDR, 1.0f);
}

const LightmapSettingsView& GetCurrentLightmapSettings()
{
    // Static because a reference is returned: the fallback has to outlive the call.
    static const LightmapSettingsView kNoLightmaps;
    RenderLoopLightingServices* lighting = ServiceSlot<RenderLoopLightingServices>::Get();
    return lighting != nullptr ? lighting->GetLightmapSettings() : kNoLightmaps;
}

// Has no batcher to flush, so draws held back under other lightmap indices are for the caller to
// submit first. Each keyword is set on or off explicitly, so nothing carries over from the
// previous object.
void SetLightmapKeywordsAndTextures(const LightmapSettingsView& settings, uint32_t lightmapIndices)
{
    GlobalShaderStateServices* shaders = ServiceSlot<GlobalShaderStateServices>::Get();
    if (shaders == nullptr)
        return;
    const auto staticIndex = static_cast<uint16_t>(lightmapIndices & 0xFFFFu);
    const auto realtimeIndex = static_cast<uint16_t>(lightmapIndices >> 16);

    int32_t directional = kKeywordDirLightmapOff;
    // Directional mode needs at least one lightmap. With lightmapsMode 2, indices 0xFFFE and
    // 0xFFFF leave it off, while static index 3 alone turns the separate keyword on.
    if ((staticIndex <= kLastStaticLightmap || realtimeIndex != kNoRealtimeLightmap) &&
        settings.unstoredMode != 2)
    {
        if (settings.lightmapsMode == 2)
            directional = kKeywordDirLightmapSeparate;
        else if (settings.lightmapsMode == 1)
            directional = kKeywordDirLightmapCombined;
    }
    // Exactly one of the three ends up on, since directional holds one of these same values.
    for (int32_t keyword : {kKeywordDirLightmapOff, kKeywordDirLightmapCombined, kKeywordDirLightmapSeparate})
        shaders->SetGlobalKeyword(keyword, keyword == directional);

    const bool staticLightmap = staticIndex <= kLastStaticLightmap;
    shaders->SetGlobalKeyword(kKeywordLightmapOff, !staticLightmap);
    shaders->SetGlobalKeyword(kKeywordLightmapOn, staticLightmap);
    // Without a static lightmap the two texture slots keep their earlier contents; only the
    // keywords tell the difference.
    if (staticLightmap)
    {
        const LightmapTextureIDs& entry =
            LightmapEntry(settings.lightmaps, settings.lightmapCount, settings.defaultEntry, staticIndex);
        shaders->SetBuiltinTexture(kBuiltinTextureLightmap, entry.color, kTexture2D);
        shaders->SetBuiltinTexture(kBuiltinTextureLightmapInd, entry.directional, kTexture2D);
    }

    const bool realtimeLightmap = realtimeIndex != kNoRealtimeLightmap;
    shaders->SetGlobalKeyword(kKeywordDynamicLightmapOff, !realtimeLightmap);
    shaders->SetGlobalKeyword(kKeywordDynamicLightmapOn, realtimeLightmap);
    if (!realtimeLightmap)
        return;
    const LightmapTextureIDs& entry = LightmapEntry(
        settings.realtimeLightmaps, settings.realtimeLightmapCount, settings.defaultEntry, realtimeIndex);
    shaders->SetBuiltinTexture(kBuiltinTextureDynamicLightmap, entry.color, kTexture2D);
    // The extra realtime textures are bound by mode: directionality for 1 and 2, the normal
    // texture for 2 only. The static directional texture above is bound in every mode.
    if (settings.lightmapsMode == 1 || settings.lightmapsMode == 2)
        shaders->SetBuiltinTexture(kBuiltinTextureDynamicDirectionality, entry.directional, kTexture2D);
    if (settings.lightmapsMode == 2)
        shaders->SetBuiltinTexture(kBuiltinTextureDynamicNormal, entry.normal, kTexture2D);
}

void SetLightmapHDRDecodeValues(const LightmapSettingsView& settings)
{
    GlobalShaderStateServices* shaders = ServiceSlot<GlobalShaderStateServices>::Get();
    if (shaders == nullptr)
        return;
    // These are global values rather than per-draw ones, so they bypass the batcher.
    shaders->SetGlobalVector("oxlen_Lightmap_HDR", settings.decodeValues);
    shaders->SetGlobalVector("oxlen_DynamicLightmap_HDR", RealtimeLightmapDecodeValues());
}

Vector4f RealtimeLightmapDecodeValues()
{
    // The colour space is asked for on each call, so after a change SetLightmapHDRDecodeValues has
    // to run again for shaders to see the new value.
    const bool gamma = GetActiveColorSpace() == kGammaColorSpace;
    return Vector4f(5.0f, gamma ? 0.45454547f : 1.0f, 0.0f, 0.0f);
}

void SetWorldMatrixFromNode(GfxDevice& device, const VisibleNode& node)
{
    device.SetWorldMatrixAndType(node.transformInfo.worldMatrix,
                                 static_cast<uint32_t>(node.transformInfo.transformType));
}

// The settings are looked up on every call, so a changed quality level counts from the next call
// on.
bool IsSoftVegetationEnabled()
{
    const QualitySettings* quality = FindQualitySettings();
    return quality != nullptr && quality->GetCurrent().softVegetation;
}

uint32_t GetQualityPassOptions()
{
    return IsSoftVegetationEnabled() ? kSoftVegetationOption : 0;
}
