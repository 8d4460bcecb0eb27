/*
 * Gathers the lights one deferred camera draws and pairs each with either cached shadows or a
 * newly prepared shadow map. BuildDeferredLightList fills the list, and ReleaseDeferredLightList
 * must follow once the lights are drawn, because the records hold the set-ups to be released.
 */
#include "Runtime/rendering/deferred/DeferredLightList.h"

#include "Runtime/foundation/math/AABB.h"
#include "Runtime/gfx_device/GfxCaps.h"
#include "Runtime/gfx_device/GfxDevice.h"
#include "Runtime/gfx_device/GfxDeviceGlobals.h"
#include "Runtime/player/settings/QualitySettings.h"
#include "Runtime/rendering/culling/ActiveLights.h"
#include "Runtime/rendering/shadows/ShadowMapCache.h"
#include "Runtime/rendering/shadows/ShadowMapJob.h"

#include <algorithm>

namespace
{
DeferredLightRecord MakeRecord(const ActiveLight& light, CullResults& results,
                               const ShadowMapCache* shadowCache, const MinMaxAABB& receiverBounds,
                               const QualitySetting* quality)
{
    DeferredLightRecord record;
    // Points into the active light array, which must stay alive and unmoved while the list is in
    // use.
    record.light = &light;
    if (shadowCache != nullptr)
        record.cachedShadow = ShadowMapCache::Find(*shadowCache, light.lightInstanceID);
    const bool casts = light.shadowType != 0 && light.shadowResult != nullptr;
    // A cached shadow makes a set-up unnecessary. Without quality settings no set-up is made.
    if (record.cachedShadow == nullptr && casts && quality != nullptr && quality->shadows != 0)
        record.shadowSetup = PrepareShadowMap(results, light, receiverBounds, *quality, GetGfxCaps(),
                                              GetGfxDevice().frameStats.renderTextureBytes);
    return record;
}
} // namespace

bool IsLitDeferred(const ActiveLight& light)
{
    return !light.outsideView;
}

void BuildDeferredLightList(DeferredLightList& list, const ActiveLights& activeLights, CullResults& results,
                            const ShadowMapCache* shadowCache, const MinMaxAABB& receiverBounds)
{
    const QualitySettings* settings = FindQualitySettings();
    const QualitySetting* quality = settings != nullptr ? &settings->GetCurrent() : nullptr;
    // Clearing releases no shadow set-up, so a filled list must go through
    // ReleaseDeferredLightList before it is built again.
    list.lights.clear();
    list.mainLight = DeferredLightRecord{};
    const size_t first = activeLights.hasMainLight ? 1 : 0;
    // The minimum keeps the unsigned subtraction from wrapping: with the main light flag set and
    // no lights it gives 0 - 0, not 0 - 1.
    list.lights.reserve(activeLights.lights.size() - std::min(first, activeLights.lights.size()));
    for (size_t index = first; index < activeLights.lights.size(); ++index)
        if (IsLitDeferred(activeLights.lights[index]))
            list.lights.push_back(
                MakeRecord(activeLights.lights[index], results, shadowCache, receiverBounds, quality));
    // The main light is taken without the IsLitDeferred test.
    if (activeLights.hasMainLight && !activeLights.lights.empty())
        list.mainLight = MakeRecord(activeLights.lights[0], results, shadowCache, receiverBounds, quality);
}

void ReleaseDeferredLightList(DeferredLightList& list, GfxDevice& device)
{
    for (DeferredLightRecord& record : list.lights)
        ReleaseShadowMap(record.shadowSetup, device);
    ReleaseShadowMap(list.mainLight.shadowSetup, device);
    // Emptied after the releases, so no record keeps a pointer to a released set-up.
    list.lights.clear();
    list.mainLight = DeferredLightRecord{};
}
