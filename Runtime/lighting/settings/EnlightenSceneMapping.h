#pragma once
#include "Runtime/foundation/containers/DynamicArray.h"
#include "Runtime/foundation/hash/Hash128.h"
#include "Runtime/foundation/math/Vector4.h"
#include "Runtime/objects/registry/PPtr.h"

#include <cstdint>

// The block of a list that one loaded scene contributed: the scene, the first index and the count.
struct SceneIndexRange
{
    int32_t sceneHandle = 0;
    int32_t firstIndex = 0;
    int32_t count = 0;
};

// A renderer (or terrain) of a realtime GI system and where its second texture coordinates lie in the
// system's output.
struct EnlightenRendererInformation
{
    PPtr<Object> renderer;
    Vector4f dynamicLightmapSTInSystem;
    int32_t systemId = 0;
    Hash128 instanceHash = {};
};

// A realtime GI system: its block of renderers, its place in an output atlas, its data files' hashes.
struct EnlightenSystemInformation
{
    uint32_t rendererIndex = 0;
    uint32_t rendererSize = 0;
    int32_t atlasIndex = 0;
    int32_t atlasOffsetX = 0;
    int32_t atlasOffsetY = 0;
    Hash128 inputSystemHash = {};
    Hash128 radiositySystemHash = {};
};

struct EnlightenSystemAtlasInformation
{
    int32_t atlasSize = 0;
    Hash128 atlasHash = {};
    int32_t firstSystemId = 0;
};

// A terrain's grid of chunk systems, stored consecutively row by row from the first.
struct EnlightenTerrainChunksInformation
{
    int32_t firstSystemId = 0;
    int32_t numChunksInX = 0;
    int32_t numChunksInY = 0;
};

// A renderer's instance ID and its index in the renderer list, sorted by ID.
struct EnlightenRendererLookup
{
    int32_t instanceID = 0;
    int32_t rendererIndex = 0;
};

// The table that ties a scene's renderers to its realtime GI systems; every list starts empty under the
// DynamicArray label. Its operations come with the GI runtime.
struct EnlightenSceneMapping
{
    dynamic_array<EnlightenRendererInformation> m_Renderers{kMemDynamicArray};
    dynamic_array<EnlightenSystemInformation> m_Systems{kMemDynamicArray};
    // Which block of systems each loaded scene contributed; not stored.
    dynamic_array<SceneIndexRange> m_SceneSystemRanges{kMemDynamicArray};
    dynamic_array<EnlightenSystemAtlasInformation> m_SystemAtlases{kMemDynamicArray};
    dynamic_array<EnlightenTerrainChunksInformation> m_TerrainChunks{kMemDynamicArray};
    // Rebuilt after every change; not stored.
    dynamic_array<EnlightenRendererLookup> m_RendererLookup{kMemDynamicArray};
};
