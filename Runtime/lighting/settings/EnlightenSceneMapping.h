#pragma once
#include "Runtime/foundation/containers/DynamicArray.h"
#include "Runtime/foundation/hash/Hash128.h"
#include "Runtime/foundation/math/ValueMetaFlags.h"
#include "Runtime/foundation/math/Vector4.h"
#include "Runtime/objects/registry/PPtr.h"
#include "Runtime/serialization/transfer/PPtrTransfer.h"

#include <cstdint>
#include <utility>

class BaseRenderer;

// The block of a list that one loaded scene contributed: the scene, the first index and the count.
struct SceneIndexRange
{
    int32_t sceneHandle = 0;
    int32_t firstIndex = 0;
    int32_t count = 0;
};

// The place of the scene's range among the ranges; -1 when it has none.
int32_t FindSceneIndexRange(const dynamic_array<SceneIndexRange>& ranges, int32_t sceneHandle);

// A renderer (or terrain) of a realtime GI system and where its second texture coordinates lie in the
// system's output.
struct EnlightenRendererInformation
{
    PPtr<Object> renderer;
    Vector4f dynamicLightmapSTInSystem;
    int32_t systemId = 0;
    Hash128 instanceHash = {};

    static const char* GetTypeString() { return "EnlightenRendererInformation"; }
    template <typename TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(renderer, "renderer");
        transfer.Transfer(dynamicLightmapSTInSystem, "dynamicLightmapSTInSystem", kCompactValueMetaFlag);
        transfer.Transfer(systemId, "systemId");
        transfer.Transfer(instanceHash, "instanceHash");
    }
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

    static const char* GetTypeString() { return "EnlightenSystemInformation"; }
    template <typename TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(rendererIndex, "rendererIndex");
        transfer.Transfer(rendererSize, "rendererSize");
        transfer.Transfer(atlasIndex, "atlasIndex");
        transfer.Transfer(atlasOffsetX, "atlasOffsetX");
        transfer.Transfer(atlasOffsetY, "atlasOffsetY");
        transfer.Transfer(inputSystemHash, "inputSystemHash");
        transfer.Transfer(radiositySystemHash, "radiositySystemHash");
    }
};

struct EnlightenSystemAtlasInformation
{
    int32_t atlasSize = 0;
    Hash128 atlasHash = {};
    int32_t firstSystemId = 0;

    static const char* GetTypeString() { return "EnlightenSystemAtlasInformation"; }
    template <typename TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(atlasSize, "atlasSize");
        transfer.Transfer(atlasHash, "atlasHash");
        transfer.Transfer(firstSystemId, "firstSystemId");
    }
};

// A terrain's grid of chunk systems, stored consecutively row by row from the first.
struct EnlightenTerrainChunksInformation
{
    int32_t firstSystemId = 0;
    int32_t numChunksInX = 0;
    int32_t numChunksInY = 0;

    static const char* GetTypeString() { return "EnlightenTerrainChunksInformation"; }
    template <typename TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(firstSystemId, "firstSystemId");
        transfer.Transfer(numChunksInX, "numChunksInX");
        transfer.Transfer(numChunksInY, "numChunksInY");
    }
};

// A renderer's instance ID and its index in the renderer list, sorted by ID.
struct EnlightenRendererLookup
{
    int32_t instanceID = 0;
    int32_t rendererIndex = 0;
};

// The table that ties a scene's renderers to its realtime GI systems, their output atlases and terrain chunk
// grids; every list starts empty under the DynamicArray label. A system's renderers are consecutive and name
// it, the systems' blocks follow each other, and each scene's systems use consecutive atlases. Every read
// checks the stored indices against these rules and empties a mapping that breaks them, with an error, so
// that no lookup or removal leaves the lists.
//
// Stored form: "m_Renderers", "m_Systems", "m_SystemAtlases", "m_TerrainChunks"; the scene ranges and the
// renderer lookup are not stored, the lookup is rebuilt after every read, append and removal.
struct EnlightenSceneMapping
{
    static constexpr uint32_t kNoLightmapIndexThreshold = 0xFFFFFFFFu;

    dynamic_array<EnlightenRendererInformation> m_Renderers{kMemDynamicArray};
    dynamic_array<EnlightenSystemInformation> m_Systems{kMemDynamicArray};
    // Which block of systems each loaded scene contributed; not stored.
    dynamic_array<SceneIndexRange> m_SceneSystemRanges{kMemDynamicArray};
    dynamic_array<EnlightenSystemAtlasInformation> m_SystemAtlases{kMemDynamicArray};
    dynamic_array<EnlightenTerrainChunksInformation> m_TerrainChunks{kMemDynamicArray};
    // One entry per distinct renderer ID (its lowest index), by ascending ID; not stored.
    dynamic_array<EnlightenRendererLookup> m_RendererLookup{kMemDynamicArray};

    // The system's first renderer; null for an index outside the systems.
    const EnlightenRendererInformation* GetSystemRenderers(int32_t systemIndex) const;
    // The system's renderer count; 0 for an index outside the systems.
    uint32_t GetSystemRendererCount(int32_t systemIndex) const;
    const EnlightenRendererInformation* FindRenderer(int32_t rendererInstanceID) const;
    // The input hash of the renderer's system; all zero when the renderer is absent.
    Hash128 GetInputSystemHashOfRenderer(int32_t rendererInstanceID) const;
    // Every system's radiosity hash in table order.
    void GetRadiositySystemHashes(dynamic_array<Hash128>& hashes) const;
    // The first system with the input hash; -1 (null) when none.
    int32_t FindSystemIndex(const Hash128& inputSystemHash) const;
    const EnlightenSystemInformation* FindSystem(const Hash128& inputSystemHash) const;
    const EnlightenSystemAtlasInformation* GetSystemAtlas(const EnlightenSystemInformation* system) const;
    const EnlightenSystemAtlasInformation* FindSystemAtlas(const Hash128& inputSystemHash) const;
    // The first terrain grid whose first chunk system starts with the terrain.
    bool FindTerrainChunks(int32_t terrainInstanceID, int32_t& firstSystemId, int32_t* chunksInX = nullptr,
                           int32_t* chunksInY = nullptr) const;
    // The scale-offset of the terrain's chunk whose system has the input hash.
    bool GetTerrainChunkLightmapST(Vector4f& scaleOffset, int32_t terrainInstanceID,
                                   const Hash128& inputSystemHash) const;
    // The grid of the first terrain whose first chunk system has the input hash.
    bool GetTerrainChunkCounts(const Hash128& inputSystemHash, int32_t& chunksInX, int32_t& chunksInY) const;

    // The scene's range of systems; -1 when it has none.
    int32_t FindSceneRange(int32_t sceneHandle) const;
    // One range of every system for the scene (none without systems).
    void ResetSceneRanges(int32_t sceneHandle);
    // Appends another scene's mapping behind this one, its indices moved past the current entries.
    void AppendScene(int32_t sceneHandle, const EnlightenSceneMapping& other);
    // Removes a scene's range with its systems, renderers, atlases and terrain grids; answers the realtime
    // lightmap index from which indices move and by how much (kNoLightmapIndexThreshold, 0: none move).
    std::pair<uint32_t, int32_t> RemoveScene(int32_t rangeIndex);
    void RebuildRendererLookup();

    // Empties every list.
    void Clear();

    static const char* GetTypeString() { return "EnlightenSceneMapping"; }
    template <typename TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_Renderers, "m_Renderers");
        transfer.Transfer(m_Systems, "m_Systems");
        transfer.Transfer(m_SystemAtlases, "m_SystemAtlases");
        transfer.Transfer(m_TerrainChunks, "m_TerrainChunks");
        if constexpr (TransferFunction::IsReading())
            CheckStoredIndices();
    }

private:
    bool HasValidIndices() const;
    // Empties a mapping whose indices break the rules, with an error, then rebuilds the lookup.
    void CheckStoredIndices();
};

// A renderer's realtime lightmap scale-offset in its system; for a renderer drawn from a combined
// static-batch mesh corrected by the renderer's own realtime scale-offset.
Vector4f GetRealtimeLightmapST(const BaseRenderer* renderer, const EnlightenRendererInformation& information);
