/*
 * Tracks which lightmap scale-offsets are in force and rewrites them only when the next renderer
 * needs others. The caller runs Set before each renderer's draw, and a change reaches both the
 * device and the batcher.
 */
#include "Runtime/rendering/loop/LightmapSTCache.h"

#include "Runtime/gfx_device/GfxDevice.h"
#include "Runtime/gfx_device/GfxDeviceGlobals.h"
#include "Runtime/gfx_device/PropertyNameIds.h"
#include "Runtime/rendering/loop/BuiltinValueIndices.h"
#include "Runtime/rendering/loop/DrawBatcher.h"
#include "Runtime/rendering/renderer/BaseRenderer.h"

namespace
{
const Vector4f kDefaultST(1.0f, 1.0f, 0.0f, 0.0f);

void SetVector(DrawBatcher& batcher, int32_t index, const Vector4f& value)
{
    GetGfxDevice().builtinValues.vectors[index] = value;
    batcher.GetProperties().AddVector(
        static_cast<int32_t>(kBuiltinPropertyNameIdBase | static_cast<uint32_t>(index)), value);
}
} // namespace

void LightmapSTCache::Set(const BaseRenderer& renderer, int32_t staticBatchMeshID)
{
    const bool lightmapped = renderer.HasAnyLightmap();
    if (staticBatchMeshID == 0 && lightmapped)
    {
        // Leaving the default state writes even when the renderer's own values happen to be (1, 1,
        // 0, 0).
        if (m_Default || !(m_StaticST == renderer.GetLightmapST()) ||
            !(m_RealtimeST == renderer.GetLightmapSTDynamic()))
            Write(renderer.GetLightmapST(), renderer.GetLightmapSTDynamic());
        m_Default = false;
        return;
    }
    // Consecutive renderers at the defaults cause no write, so their held-back draws are not
    // split.
    if (!m_Default)
        Write(kDefaultST, kDefaultST);
    m_Default = true;
}

void LightmapSTCache::Write(const Vector4f& staticST, const Vector4f& realtimeST)
{
    // Held-back draws belong to the old values, so they must go out before either store changes.
    if (m_Batcher.HasPendingDraws())
        m_Batcher.Flush();
    m_StaticST = staticST;
    m_RealtimeST = realtimeST;
    SetVector(m_Batcher, kBuiltinVectorLightmapST, staticST);
    SetVector(m_Batcher, kBuiltinVectorDynamicLightmapST, realtimeST);
}
