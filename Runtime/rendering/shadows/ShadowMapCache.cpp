/*
 * Holds the shadow maps drawn during a camera render in a map keyed by light instance ID.
 * MakeCachedShadowData builds an entry from a drawn job header, Insert stores it and Find hands it
 * to later passes. Clear has to run before Destroy if the surfaces are to be destroyed with the
 * cache.
 */
#include "Runtime/rendering/shadows/ShadowMapCache.h"

#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/gfx_device/GfxDevice.h"
#include "Runtime/gfx_device/GfxDeviceGlobals.h"
#include "Runtime/rendering/culling/ActiveLights.h"
#include "Runtime/rendering/shadows/ShadowMapJob.h"

#include <algorithm>
#include <iterator>

ShadowMapCache* ShadowMapCache::Create()
{
    return OXLEN_NEW(ShadowMapCache, kMemShadow);
}

void ShadowMapCache::Destroy(ShadowMapCache* cache)
{
    if (cache != nullptr)
        OXLEN_DELETE(cache, kMemShadow);
}

const CachedShadowData* ShadowMapCache::Find(const ShadowMapCache& cache, int32_t lightInstanceID)
{
    const auto found = cache.m_Entries.find(lightInstanceID);
    // Points into the map itself, so it holds until Clear or Destroy; inserting other lights does
    // not move it.
    return found != cache.m_Entries.end() ? &found->second : nullptr;
}

bool ShadowMapCache::Insert(ShadowMapCache& cache, int32_t lightInstanceID, const CachedShadowData& data)
{
    return cache.m_Entries.emplace(lightInstanceID, data).second;
}

void ShadowMapCache::Clear(ShadowMapCache& cache)
{
    // Without a device the surfaces are left alone, but the entries are still dropped.
    for (auto& [light, data] : cache.m_Entries)
        if ((data.shadowMap.color != nullptr || data.shadowMap.depth != nullptr) && IsGfxDeviceCreated())
            DestroyShadowMapTarget(GetGfxDevice(), data.shadowMap);
    cache.m_Entries.clear();
}

CachedShadowData MakeCachedShadowData(const ShadowMapJobHeader& header)
{
    CachedShadowData data;
    // Copies the surface pointers, not the surfaces: header and entry then name the same map.
    data.shadowMap = header.target;
    data.cascadeCount = header.plan.splits.count;
    std::copy(std::begin(header.plan.splits.distances), std::end(header.plan.splits.distances),
              data.splitDistances);
    if (header.light.lightType == kLightDirectional)
        std::copy(std::begin(header.directional.shadowMatrices), std::end(header.directional.shadowMatrices),
                  data.shadowMatrices);
    else
        data.shadowMatrices[0] = header.spotShadowMatrix;
    return data;
}
