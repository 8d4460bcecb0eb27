#include "Runtime/rendering/shadows/ShadowMapCache.h"

#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/gfx_device/GfxDevice.h"
#include "Runtime/gfx_device/GfxDeviceGlobals.h"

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
    return found != cache.m_Entries.end() ? &found->second : nullptr;
}

bool ShadowMapCache::Insert(ShadowMapCache& cache, int32_t lightInstanceID, const CachedShadowData& data)
{
    return cache.m_Entries.emplace(lightInstanceID, data).second;
}

void ShadowMapCache::Clear(ShadowMapCache& cache)
{
    for (auto& [light, data] : cache.m_Entries)
        if ((data.shadowMap.color != nullptr || data.shadowMap.depth != nullptr) && IsGfxDeviceCreated())
            DestroyShadowMapTarget(GetGfxDevice(), data.shadowMap);
    cache.m_Entries.clear();
}
