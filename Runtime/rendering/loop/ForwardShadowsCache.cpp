/*
 * Reuses shadow maps across one camera's render through that camera's shadow map cache, keyed by
 * light instance ID. A lookup fills the entry from a cached map; an insert offers a newly drawn
 * one. Without a camera both do nothing.
 */
#include "Runtime/rendering/camera/Camera.h"
#include "Runtime/rendering/culling/ActiveLights.h"
#include "Runtime/rendering/loop/ForwardShadows.h"
#include "Runtime/rendering/loop/RenderLoopContext.h"
#include "Runtime/rendering/shadows/ShadowMapCache.h"
#include "Runtime/rendering/shadows/ShadowMapJob.h"

bool ForwardShadows::TakeCachedMap(ForwardShadowEntry& entry)
{
    if (m_Context.camera == nullptr)
        return false;
    const CachedShadowData* cached =
        ShadowMapCache::Find(m_Context.camera->GetShadowMapCache(), entry.light->lightInstanceID);
    if (cached == nullptr)
        return false;
    const ShadowMapTarget& map = cached->shadowMap;
    entry.cube = map.cube;
    entry.textureID = map.cube ? map.colorTextureID : map.depthTextureID;
    entry.width = map.width;
    entry.height = map.height;
    // Only the first cascade's matrix is taken; entry.setup and entry.cascades stay as they were.
    entry.worldToShadow = cached->shadowMatrices[0];
    return true;
}

void ForwardShadows::CacheMap(ForwardShadowEntry& entry)
{
    if (m_Context.camera == nullptr)
        return;
    ShadowMapJobHeader& header = *entry.setup;
    const CachedShadowData data = MakeCachedShadowData(header);
    // The header gives up its target only after a successful insert; otherwise it still holds the
    // map.
    if (ShadowMapCache::Insert(m_Context.camera->GetShadowMapCache(), entry.light->lightInstanceID, data))
        header.target = ShadowMapTarget{};
}
