/*
 * Redraws a system's albedo and emissive byte buffers from its renderers, and can rewrite one
 * renderer's emissive colour in place. The refresh finds the system through two lookups, draws
 * into one scratch buffer and copies that out after each draw that succeeds, so a failed draw
 * leaves its target buffer as it was. The colour path draws nothing: it relies on the albedo
 * material data already held by the system and lets the kit write straight into the emissive
 * buffer.
 */
#include "Runtime/lighting/gi/GISystemAlbedo.h"

#include "Platform/Enlighten/GeoGuid.h"
#include "Platform/Enlighten/KitQueries.h"
#include "Runtime/foundation/math/ColorSpace.h"
#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/lighting/gi/GIMetaPass.h"
#include "Runtime/lighting/gi/RadiosityData.h"
#include "Runtime/lighting/settings/EnlightenSceneMapping.h"
#include "Runtime/meshes/renderers/MeshRenderer.h"
#include "Runtime/objects/registry/PPtr.h"
#include "Runtime/rendering/renderer/BaseRenderer.h"

#include <cstring>
#include <vector>

namespace
{
constexpr int32_t kAlbedoDilationPasses = 1;

// The renderers the mapping lists for the system, placed in its texture.
std::vector<MetaPassObject> SystemRenderers(const EnlightenSceneMapping& mapping, int32_t systemIndex)
{
    std::vector<MetaPassObject> objects;
    const EnlightenRendererInformation* renderers = mapping.GetSystemRenderers(systemIndex);
    const uint32_t count = mapping.GetSystemRendererCount(systemIndex);
    for (uint32_t index = 0; index < count && renderers != nullptr; ++index)
    {
        const EnlightenRendererInformation& information = renderers[index];
        MetaPassObject object;
        object.instanceID = information.renderer.GetInstanceID();
        const MeshRenderer* meshRenderer = GetMeshRendererByInstanceID(object.instanceID);
        // A renderer whose ID resolves to no mesh renderer still gets an entry, placed by the
        // scale and offset stored in the mapping.
        object.scaleOffset =
            meshRenderer != nullptr
                ? GetRealtimeLightmapST(static_cast<const BaseRenderer*>(meshRenderer), information)
                : information.dynamicLightmapSTInSystem;
        objects.push_back(object);
    }
    return objects;
}
} // namespace

bool UpdateSystemAlbedoAndEmission(const EnlightenSceneMapping& mapping, RadiosityData& store,
                                   const Hash128& inputSystemHash, bool renderEmission, bool bakedEmission)
{
    const int32_t systemIndex = mapping.FindSystemIndex(inputSystemHash);
    if (systemIndex < 0)
        return false;
    // The store is keyed by the radiosity hash, not by the input hash, so the mapping entry has to
    // be found first.
    SystemRadiosityData* system =
        store.FindSystem(mapping.m_Systems[size_t(systemIndex)].radiositySystemHash);
    if (system == nullptr)
        return false;
    // Both buffers are needed even without emission, because the emissive one is then cleared.
    uint8_t* albedo = RadiosityData::GetOrCreateAlbedoTextureData(*system);
    uint8_t* emissive = RadiosityData::GetOrCreateEmissiveTextureData(*system);
    int32_t width = 0;
    int32_t height = 0;
    if (albedo == nullptr || emissive == nullptr ||
        !RadiosityData::GetAlbedoTextureSize(*system, width, height))
        return false;
    // Four bytes per texel at the albedo size, not the drawn size: a 64 x 32 albedo is drawn at
    // 128 x 64 but takes 8192 bytes here.
    const size_t size = size_t(width) * size_t(height) * 4;
    uint8_t* scratch = static_cast<uint8_t*>(OXLEN_TRY_MALLOC_ALIGNED(kMemTempAlloc, size, 16));
    if (scratch == nullptr)
        return false;
    const std::vector<MetaPassObject> objects = SystemRenderers(mapping, systemIndex);
    const IntegerGrid2D* grid = system->grid;
    // A grid of any other size cannot be matched to the drawn texels, so the draw then goes ahead
    // with a null chart map.
    const int32_t* chartMap =
        grid != nullptr && grid->width == 2 * width && grid->height == 2 * height ? grid->values : nullptr;
    bool refreshed = RenderGIAlbedo(2 * width, 2 * height, objects, scratch, 1, kAlbedoDilationPasses,
                                    kMetaPassAlbedo, true, chartMap);
    if (refreshed)
        std::memcpy(albedo, scratch, size);
    if (refreshed && !renderEmission)
        std::memset(emissive, 0, size);
    else if (refreshed)
    {
        const int32_t flags =
            bakedEmission ? kMetaPassRealtimeEmission | kMetaPassBakedEmission : kMetaPassRealtimeEmission;
        // The scratch buffer is free for reuse because the albedo has been copied out. If this
        // draw fails, the result is false although the new albedo is already in place.
        refreshed = RenderGIEmission(2 * width, 2 * height, objects, scratch, 1, kAlbedoDilationPasses, flags,
                                     true, chartMap);
        if (refreshed)
            std::memcpy(emissive, scratch, size);
    }
    // Failed draws fall through to this point instead of returning early, so that the scratch
    // buffer is released.
    OXLEN_FREE(kMemTempAlloc, scratch);
    return refreshed;
}

bool SetRendererEmissiveColor(const Hash128& instanceHash, SystemRadiosityData* system,
                              const ColorRGBA& colour)
{
    int32_t width = 0;
    int32_t height = 0;
    // The null test must come first, as the size query dereferences the system.
    if (system == nullptr || !RadiosityData::GetAlbedoTextureSize(*system, width, height))
        return false;
    uint8_t* emissive = RadiosityData::GetOrCreateEmissiveTextureData(*system);
    if (emissive == nullptr || system->albedoMaterialData == nullptr)
        return false;
    const float linear[4] = {GammaToLinearSpace(colour.r), GammaToLinearSpace(colour.g),
                             GammaToLinearSpace(colour.b), colour.a};
    const size_t workspaceSize = Enlighten::CalcMaterialGuidsLookupWorkspaceSize(system->albedoMaterialData);
    // A workspace size of 0 is no failure: the kit is then called with a null workspace. Only a
    // refused allocation ends the call.
    void* workspace = workspaceSize > 0 ? OXLEN_TRY_MALLOC_ALIGNED(kMemTempAlloc, workspaceSize, 8) : nullptr;
    if (workspaceSize > 0 && workspace == nullptr)
        return false;
    // The bytes of the instance hash serve unchanged as the material GUID, so the kit's lookup
    // goes by renderer instance.
    Geo::GeoGuid material;
    std::memcpy(material.bytes, instanceHash.bytes, sizeof(material.bytes));
    const bool written = Enlighten::UpdateMaterialInAlbedoTextures(
        system->albedoMaterialData, emissive, width, height, material, linear, workspace, workspaceSize);
    if (workspace != nullptr)
        OXLEN_FREE(kMemTempAlloc, workspace);
    return written;
}
