/*
 * Keeps one live LightmapSettings in step with the loaded scenes through two scene callbacks. An
 * additive load shifts the lightmap indices of the renderers just loaded, appends the scene's
 * lightmaps and GI mapping behind the present ones, and destroys the settings object that came
 * with the scene. An unload cuts the scene's blocks out and moves the indices of renderers that
 * pointed behind them. Renderers refer to lightmaps and atlases by position, so a change to the
 * lists needs the matching index change.
 */
#include "Runtime/lighting/settings/LightmapSceneMerging.h"

#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/strings/Format.h"
#include "Runtime/lighting/settings/LightmapSettings.h"
#include "Runtime/objects/callbacks/GlobalCallbacks.h"
#include "Runtime/objects/classes/ClassDerivation.h"
#include "Runtime/objects/classes/ClassIDs.h"
#include "Runtime/objects/classes/DynamicCast.h"
#include "Runtime/objects/loading/PostLoadQueue.h"
#include "Runtime/objects/registry/ObjectDestruction.h"
#include "Runtime/objects/registry/ObjectRegistry.h"
#include "Runtime/player/loop/ModuleInterfaces.h"
#include "Runtime/rendering/renderer/Renderer.h"
#include "Runtime/rendering/scene/SceneRendererList.h"

#include <algorithm>

namespace
{
// The two load modes that merge; OnSceneLoaded treats other values as a scene that stands alone.
constexpr int32_t kLoadAdditive = 1;
constexpr int32_t kLoadAdditiveToo = 5;
// At most this many lightmaps: indices 0 to 65532, the two above them markers.
constexpr int32_t kMaxLightmaps = 65533;
// This is 65533, one past the highest index of a full list. MoveIndices leaves the two values
// above it, 0xFFFE and 0xFFFF, untouched.
constexpr uint16_t kLastLightmapIndex = 0xFFFD;

bool g_LoadedRegistered = false;
bool g_UnloadedRegistered = false;

// A real index moved by the delta; a sum past the last real index stays there (past the end of the lists, so
// it binds the empty entry) rather than wrapping onto a marker or onto another scene's lightmaps.
uint16_t Rebased(uint16_t index, int32_t delta)
{
    // The sum is formed in 32 bits, so it cannot wrap before the clamp: 65530 moved by 10 gives
    // 65533, not 4.
    return static_cast<uint16_t>(std::clamp<int32_t>(index + delta, 0, kLastLightmapIndex));
}

// The static index counts lightmaps and the dynamic one GI atlases, so each has its own threshold
// and delta. Threshold 0 moves every real index; kNoLightmapIndexThreshold lies above all 16-bit
// values and moves none.
void MoveIndices(BaseRenderer& renderer, uint32_t staticThreshold, int32_t staticDelta,
                 uint32_t dynamicThreshold, int32_t dynamicDelta)
{
    const uint16_t index = renderer.GetLightmapIndex();
    if (index <= kLastLightmapIndex && index >= staticThreshold)
        renderer.SetLightmapIndex(Rebased(index, staticDelta));
    const uint16_t dynamicIndex = renderer.GetLightmapIndexDynamic();
    if (dynamicIndex <= kLastLightmapIndex && dynamicIndex >= dynamicThreshold)
        renderer.SetLightmapIndexDynamic(Rebased(dynamicIndex, dynamicDelta));
}

LightmapSettings* FindLoadedSettings(const PostLoadQueue& queue)
{
    for (size_t k = 0; k < queue.GetBucketSize(kManagersPostLoadBucket); ++k)
    {
        const PostLoadQueueEntry entry = queue.GetBucketEntry(kManagersPostLoadBucket, k);
        if (auto* settings = DynamicCast<LightmapSettings>(DereferencePPtr(entry.instanceID)))
            return settings;
    }
    return nullptr;
}
} // namespace

int32_t LightmapSettings::FindSceneRange(int32_t sceneHandle) const
{
    return FindSceneIndexRange(m_SceneLightmapRanges, sceneHandle);
}

void LightmapSettings::SetSingleScene(int32_t sceneHandle)
{
    // Done before the early return, since a scene can have GI systems without having lightmaps.
    m_EnlightenSceneMapping.ResetSceneRanges(sceneHandle);
    if (m_Lightmaps.empty())
        return;
    m_SceneLightmapRanges.clear();
    m_SceneLightmapRanges.push_back({sceneHandle, 0, static_cast<int32_t>(m_Lightmaps.size())});
}

void LightmapSettings::MergeLoadedScene(int32_t sceneHandle, PostLoadQueue& queue)
{
    LightmapSettings* loaded = FindLoadedSettings(queue);
    // When the queue holds the live object itself there is nothing to merge, and going on would
    // destroy it at the end.
    if (loaded == nullptr || loaded == this)
        return;
    const EnlightenSceneMapping& loadedMapping = loaded->GetEnlightenSceneMapping();
    if (!loaded->m_Lightmaps.empty() || !loadedMapping.m_Systems.empty())
    {
        // A different mode only brings a warning; the live mode stays and the lightmaps are still
        // appended.
        if (loaded->m_LightmapsMode != m_LightmapsMode)
            WarningString(
                Format("The loaded level has a different lightmaps mode than the current one. Current: "
                       "%d. Loaded: %d. Will use: %d.",
                       m_LightmapsMode, loaded->m_LightmapsMode, m_LightmapsMode)
                    .c_str());
        // Taken before anything is appended: these sizes are the positions where the loaded
        // scene's first lightmap and first atlas will land. With 4 lightmaps present, the scene's
        // index 1 becomes 5.
        const int32_t lightmapShift = static_cast<int32_t>(m_Lightmaps.size());
        const int32_t atlasShift = static_cast<int32_t>(m_EnlightenSceneMapping.m_SystemAtlases.size());
        if (lightmapShift != 0 || atlasShift != 0)
        {
            // Walks the load queue and not the scene's renderer list, so renderers of scenes
            // loaded earlier keep their indices.
            for (size_t k = 0; k < queue.GetBucketSize(kGameObjectsPostLoadBucket); ++k)
            {
                const PostLoadQueueEntry entry = queue.GetBucketEntry(kGameObjectsPostLoadBucket, k);
                if (entry.classID != ClassID::Renderer && !IsDerivedFrom(entry.classID, ClassID::Renderer))
                    continue;
                if (!IsInstanceIDRegistered(entry.instanceID))
                    continue;
                if (auto* renderer = DynamicCast<Renderer>(DereferencePPtr(entry.instanceID)))
                    MoveIndices(*renderer, 0, lightmapShift, 0, atlasShift);
            }
        }
        AppendLightmaps(sceneHandle, loaded->m_Lightmaps);
        // Skipped for an empty mapping, which would otherwise leave a scene range with no systems.
        if (!loadedMapping.m_Systems.empty())
            m_EnlightenSceneMapping.AppendScene(sceneHandle, loadedMapping);
    }
    // Probes are replaced, not joined; a scene without any leaves the current ones in place.
    if (loaded->GetLightProbes() != nullptr)
        m_LightProbes = loaded->m_LightProbes;
    // Comes last, because loadedMapping refers to data inside this object.
    DestroySingleObject(loaded);
}

void LightmapSettings::AppendLightmaps(int32_t sceneHandle, const dynamic_array<LightmapData>& lightmaps)
{
    const int32_t added = static_cast<int32_t>(lightmaps.size());
    const int32_t current = static_cast<int32_t>(m_Lightmaps.size());
    if (added < 1)
        return;
    // All or nothing: past the limit neither a lightmap nor a range is added. With 65530 present,
    // 3 more are accepted and 4 are refused.
    if (added + current >= kMaxLightmaps + 1)
    {
        ErrorString(Format("Can't append %i lightmaps, since that would exceed the %i lightmaps limit. ",
                           added, kMaxLightmaps)
                        .c_str());
        return;
    }
    for (const LightmapData& lightmap : lightmaps)
        m_Lightmaps.push_back(lightmap);
    m_SceneLightmapRanges.push_back({sceneHandle, current, added});
    UpdateLightmapTextureIDs();
}

// Answers in the same form as EnlightenSceneMapping::RemoveScene, so that OnSceneUnloaded can pass
// both pairs to MoveIndices.
std::pair<uint32_t, int32_t> LightmapSettings::RemoveLightmaps(int32_t sceneHandle)
{
    const int32_t rangeIndex = FindSceneRange(sceneHandle);
    if (rangeIndex < 0)
        return {EnlightenSceneMapping::kNoLightmapIndexThreshold, 0};
    // A copy, because the entry is erased below while its values are still needed.
    const SceneIndexRange range = m_SceneLightmapRanges[static_cast<size_t>(rangeIndex)];
    m_Lightmaps.erase(m_Lightmaps.begin() + range.firstIndex,
                      m_Lightmaps.begin() + range.firstIndex + range.count);
    m_SceneLightmapRanges.erase(m_SceneLightmapRanges.begin() + rangeIndex);
    // Tested after the erase: the removed place equals the new size only if no range stood behind
    // it.
    const bool wasLast = static_cast<size_t>(rangeIndex) == m_SceneLightmapRanges.size();
    for (size_t k = static_cast<size_t>(rangeIndex); k < m_SceneLightmapRanges.size(); ++k)
        m_SceneLightmapRanges[k].firstIndex -= range.count;
    UpdateLightmapTextureIDs();
    if (wasLast)
        return {EnlightenSceneMapping::kNoLightmapIndexThreshold, 0};
    // Given in the old numbering. With blocks of 2, 3 and 4 lightmaps, removing the middle one
    // answers {5, -3}: index 6 becomes 3, and the last block now starts at 2.
    return {static_cast<uint32_t>(range.firstIndex + range.count), -range.count};
}

void OnSceneLoaded(int32_t sceneHandle, PostLoadQueue& queue, int32_t loadMode)
{
    if (LightmapSettings* settings = GetLightmapSettings())
    {
        if (loadMode == kLoadAdditive || loadMode == kLoadAdditiveToo)
            settings->MergeLoadedScene(sceneHandle, queue);
        else
            settings->SetSingleScene(sceneHandle);
    }
    // Runs after the ranges and lists are up to date, and also when there are no lightmap
    // settings.
    if (IEnlighten* gi = GetEnlightenRuntimeManager())
        gi->LoadSceneGIData(sceneHandle);
}

void OnSceneUnloaded(int32_t sceneHandle)
{
    LightmapSettings* settings = GetLightmapSettings();
    if (settings == nullptr)
        return;
    EnlightenSceneMapping& mapping = settings->GetEnlightenSceneMapping();
    std::pair<uint32_t, int32_t> atlasShift{EnlightenSceneMapping::kNoLightmapIndexThreshold, 0};
    const int32_t systemRange = mapping.FindSceneRange(sceneHandle);
    if (systemRange != -1)
    {
        // The mapping loses the scene's systems before UpdateSystems is called on the GI runtime.
        atlasShift = mapping.RemoveScene(systemRange);
        if (IEnlighten* gi = GetEnlightenRuntimeManager())
            gi->UpdateSystems("");
    }
    const std::pair<uint32_t, int32_t> lightmapShift = settings->RemoveLightmaps(sceneHandle);
    // Two zero deltas mean that no remaining index has to change, which spares the walk over the
    // renderers.
    if (lightmapShift.second == 0 && atlasShift.second == 0)
        return;
    SceneRendererList* renderers = GetSceneRendererList();
    if (renderers == nullptr)
        return;
    SceneNode* nodes = renderers->GetNodes();
    // Both shifts are applied in one pass, and only once per unload, since a repeated pass would
    // move indices again.
    for (size_t k = 0; k < renderers->GetNodeCount(); ++k)
        if (nodes[k].renderer != nullptr)
            MoveIndices(*nodes[k].renderer, lightmapShift.first, lightmapShift.second, atlasShift.first,
                        atlasShift.second);
}

void RegisterLightmapSceneCallbacks()
{
    GlobalCallbackSet& callbacks = GetGlobalCallbacks();
    // The results are kept so that UnregisterLightmapSceneCallbacks takes back only what was
    // registered.
    g_LoadedRegistered = callbacks.Register(kSceneAwokenCallbacks, &OnSceneLoaded);
    g_UnloadedRegistered = callbacks.Register(kSceneUnloadedCallbacks, &OnSceneUnloaded);
}

void UnregisterLightmapSceneCallbacks()
{
    GlobalCallbackSet& callbacks = GetGlobalCallbacks();
    if (g_LoadedRegistered)
        callbacks.Unregister(kSceneAwokenCallbacks, &OnSceneLoaded);
    if (g_UnloadedRegistered)
        callbacks.Unregister(kSceneUnloadedCallbacks, &OnSceneUnloaded);
    // Cleared so that a second call unregisters nothing.
    g_LoadedRegistered = false;
    g_UnloadedRegistered = false;
}
