/*
 * Keeps the realtime GI tables of several loaded scenes in one set of flat lists that refer to
 * each other by index, and answers lookups by renderer, system hash or terrain. Appending or
 * removing a scene changes the lists in whole blocks and then shifts the stored indices the change
 * has moved, so that the unchecked indexing in the lookups stays in range. Data just read is
 * tested against the same rules before use. The renderer lookup is derived from the renderer list
 * and has to be rebuilt whenever that list changes.
 */
#include "Runtime/lighting/settings/EnlightenSceneMapping.h"

#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/lighting/probes/Hash128Order.h"
#include "Runtime/rendering/renderer/BaseRenderer.h"

#include <algorithm>
#include <utility>

namespace
{
// The range is half open: last itself is kept, so equal bounds erase nothing.
template <typename Element> void EraseRange(dynamic_array<Element>& array, size_t first, size_t last)
{
    array.erase(array.begin() + static_cast<std::ptrdiff_t>(first),
                array.begin() + static_cast<std::ptrdiff_t>(last));
}

// The two arrays must be different objects, because push_back may move the storage that the loop
// is walking.
template <typename Element> void AppendAll(dynamic_array<Element>& array, const dynamic_array<Element>& other)
{
    for (const Element& element : other)
        array.push_back(element);
}
} // namespace

// The pointer is the start of a block within m_Renderers, to be read together with
// GetSystemRendererCount. For a system with no renderers it points at the next system's block or
// at the end of the list. Changing the list can invalidate it.
const EnlightenRendererInformation* EnlightenSceneMapping::GetSystemRenderers(int32_t systemIndex) const
{
    if (systemIndex < 0 || static_cast<size_t>(systemIndex) >= m_Systems.size())
        return nullptr;
    return m_Renderers.data() + m_Systems[static_cast<size_t>(systemIndex)].rendererIndex;
}

uint32_t EnlightenSceneMapping::GetSystemRendererCount(int32_t systemIndex) const
{
    if (systemIndex < 0 || static_cast<size_t>(systemIndex) >= m_Systems.size())
        return 0;
    return m_Systems[static_cast<size_t>(systemIndex)].rendererSize;
}

// Binary search over m_RendererLookup, so the answer is right only while that table is sorted and
// matches m_Renderers.
const EnlightenRendererInformation* EnlightenSceneMapping::FindRenderer(int32_t rendererInstanceID) const
{
    const auto found = std::lower_bound(m_RendererLookup.begin(), m_RendererLookup.end(), rendererInstanceID,
                                        [](const EnlightenRendererLookup& entry, int32_t id)
                                        { return entry.instanceID < id; });
    // lower_bound gives the first entry not below the ID, which may belong to a larger ID, hence
    // the second test.
    if (found == m_RendererLookup.end() || found->instanceID != rendererInstanceID)
        return nullptr;
    return &m_Renderers[static_cast<size_t>(found->rendererIndex)];
}

Hash128 EnlightenSceneMapping::GetInputSystemHashOfRenderer(int32_t rendererInstanceID) const
{
    const EnlightenRendererInformation* information = FindRenderer(rendererInstanceID);
    if (information == nullptr)
        return Hash128{};
    // systemId is used unchecked: HasValidIndices has matched it to a system on reading, and
    // AppendScene and RemoveScene shift it along with the systems.
    return m_Systems[static_cast<size_t>(information->systemId)].inputSystemHash;
}

void EnlightenSceneMapping::GetRadiositySystemHashes(dynamic_array<Hash128>& hashes) const
{
    hashes.resize(m_Systems.size());
    for (size_t i = 0; i < m_Systems.size(); ++i)
        hashes[i] = m_Systems[i].radiositySystemHash;
}

// A linear scan in table order, so when two scenes carry the same input hash the one appended
// earlier answers.
int32_t EnlightenSceneMapping::FindSystemIndex(const Hash128& inputSystemHash) const
{
    for (size_t i = 0; i < m_Systems.size(); ++i)
        if (Hash128Equal(m_Systems[i].inputSystemHash, inputSystemHash))
            return static_cast<int32_t>(i);
    return -1;
}

const EnlightenSystemInformation* EnlightenSceneMapping::FindSystem(const Hash128& inputSystemHash) const
{
    const int32_t index = FindSystemIndex(inputSystemHash);
    return index >= 0 ? &m_Systems[static_cast<size_t>(index)] : nullptr;
}

const EnlightenSystemAtlasInformation*
EnlightenSceneMapping::GetSystemAtlas(const EnlightenSystemInformation* system) const
{
    // A null system passes through as null, which lets FindSystemAtlas hand over a failed search
    // without testing it.
    return system != nullptr ? &m_SystemAtlases[static_cast<size_t>(system->atlasIndex)] : nullptr;
}

const EnlightenSystemAtlasInformation*
EnlightenSceneMapping::FindSystemAtlas(const Hash128& inputSystemHash) const
{
    return GetSystemAtlas(FindSystem(inputSystemHash));
}

// The outputs are written only on success, and the two counts are optional.
bool EnlightenSceneMapping::FindTerrainChunks(int32_t terrainInstanceID, int32_t& firstSystemId,
                                              int32_t* chunksInX, int32_t* chunksInY) const
{
    for (const EnlightenTerrainChunksInformation& terrain : m_TerrainChunks)
    {
        // A grid does not store its terrain's ID. The terrain is recognised as the first renderer
        // of the first chunk's system, which exists because HasValidIndices rejects a grid whose
        // first system has no renderers.
        const EnlightenSystemInformation& system = m_Systems[static_cast<size_t>(terrain.firstSystemId)];
        if (m_Renderers[system.rendererIndex].renderer.GetInstanceID() != terrainInstanceID)
            continue;
        firstSystemId = terrain.firstSystemId;
        if (chunksInX != nullptr)
            *chunksInX = terrain.numChunksInX;
        if (chunksInY != nullptr)
            *chunksInY = terrain.numChunksInY;
        return true;
    }
    return false;
}

bool EnlightenSceneMapping::GetTerrainChunkLightmapST(Vector4f& scaleOffset, int32_t terrainInstanceID,
                                                      const Hash128& inputSystemHash) const
{
    for (const EnlightenTerrainChunksInformation& terrain : m_TerrainChunks)
    {
        const EnlightenSystemInformation& first = m_Systems[static_cast<size_t>(terrain.firstSystemId)];
        if (m_Renderers[first.rendererIndex].renderer.GetInstanceID() != terrainInstanceID)
            continue;
        // The product fits, since a grid that passed HasValidIndices lies inside the system list.
        // A grid without chunks skips the loop, so the divisions below do not meet a zero count.
        // When no chunk has the hash, the search goes on with the next grid.
        const int32_t chunkCount = terrain.numChunksInX * terrain.numChunksInY;
        for (int32_t chunk = 0; chunk < chunkCount; ++chunk)
        {
            const size_t system = static_cast<size_t>(terrain.firstSystemId + chunk);
            if (!Hash128Equal(m_Systems[system].inputSystemHash, inputSystemHash))
                continue;
            const float x = static_cast<float>(terrain.numChunksInX);
            const float y = static_cast<float>(terrain.numChunksInY);
            // Chunks are numbered row by row, so the remainder is the column and the quotient the
            // row. In a grid of 4 by 2, chunk 6 is column 2 of row 1: scale (0.25, 0.5), offset
            // (0.5, 0.5).
            scaleOffset = Vector4f(1.0f / x, 1.0f / y, static_cast<float>(chunk % terrain.numChunksInX) / x,
                                   static_cast<float>(chunk / terrain.numChunksInX) / y);
            return true;
        }
    }
    return false;
}

bool EnlightenSceneMapping::GetTerrainChunkCounts(const Hash128& inputSystemHash, int32_t& chunksInX,
                                                  int32_t& chunksInY) const
{
    for (const EnlightenTerrainChunksInformation& terrain : m_TerrainChunks)
    {
        // Only a grid's first system is compared; the hash of a later chunk does not lead to its
        // grid.
        if (!Hash128Equal(m_Systems[static_cast<size_t>(terrain.firstSystemId)].inputSystemHash,
                          inputSystemHash))
            continue;
        chunksInX = terrain.numChunksInX;
        chunksInY = terrain.numChunksInY;
        return true;
    }
    return false;
}

// Shared by the system ranges here and the lightmap ranges of LightmapSettings. Removing a range
// moves the places of those behind it, so a place must not be kept across a removal.
int32_t FindSceneIndexRange(const dynamic_array<SceneIndexRange>& ranges, int32_t sceneHandle)
{
    for (size_t i = 0; i < ranges.size(); ++i)
        if (ranges[i].sceneHandle == sceneHandle)
            return static_cast<int32_t>(i);
    return -1;
}

int32_t EnlightenSceneMapping::FindSceneRange(int32_t sceneHandle) const
{
    return FindSceneIndexRange(m_SceneSystemRanges, sceneHandle);
}

void EnlightenSceneMapping::ResetSceneRanges(int32_t sceneHandle)
{
    // The old ranges go first, so a mapping without systems ends with no range instead of one from
    // an earlier scene.
    m_SceneSystemRanges.clear();
    if (!m_Systems.empty())
        m_SceneSystemRanges.push_back({sceneHandle, 0, static_cast<int32_t>(m_Systems.size())});
}

void EnlightenSceneMapping::AppendScene(int32_t sceneHandle, const EnlightenSceneMapping& other)
{
    // The sizes before appending are the shifts for the new entries. With 5 renderers, 3 systems
    // and 2 atlases present, an incoming system 1 with rendererIndex 2 and atlasIndex 0 becomes
    // system 4 with rendererIndex 7 and atlasIndex 2.
    const size_t rendererBase = m_Renderers.size();
    const size_t systemBase = m_Systems.size();
    const size_t atlasBase = m_SystemAtlases.size();
    const size_t terrainBase = m_TerrainChunks.size();
    const auto systemShift = static_cast<int32_t>(systemBase);
    m_SceneSystemRanges.push_back({sceneHandle, systemShift, static_cast<int32_t>(other.m_Systems.size())});
    AppendAll(m_Renderers, other.m_Renderers);
    AppendAll(m_Systems, other.m_Systems);
    AppendAll(m_SystemAtlases, other.m_SystemAtlases);
    AppendAll(m_TerrainChunks, other.m_TerrainChunks);
    // Each loop starts at the old size, as the entries already present keep their indices.
    for (size_t i = rendererBase; i < m_Renderers.size(); ++i)
        m_Renderers[i].systemId += systemShift;
    for (size_t i = systemBase; i < m_Systems.size(); ++i)
    {
        m_Systems[i].rendererIndex += static_cast<uint32_t>(rendererBase);
        m_Systems[i].atlasIndex += static_cast<int32_t>(atlasBase);
    }
    for (size_t i = atlasBase; i < m_SystemAtlases.size(); ++i)
        m_SystemAtlases[i].firstSystemId += systemShift;
    for (size_t i = terrainBase; i < m_TerrainChunks.size(); ++i)
        m_TerrainChunks[i].firstSystemId += systemShift;
    RebuildRendererLookup();
}

std::pair<uint32_t, int32_t> EnlightenSceneMapping::RemoveScene(int32_t rangeIndex)
{
    const std::pair<uint32_t, int32_t> nothingMoves{kNoLightmapIndexThreshold, 0};
    if (rangeIndex < 0 || static_cast<size_t>(rangeIndex) >= m_SceneSystemRanges.size())
        return nothingMoves;
    const auto k = static_cast<size_t>(rangeIndex);
    const bool lastRange = k + 1 == m_SceneSystemRanges.size();
    const SceneIndexRange range = m_SceneSystemRanges[k];
    if (range.count <= 0)
    {
        // A scene without systems owns nothing else.
        EraseRange(m_SceneSystemRanges, k, k + 1);
        return nothingMoves;
    }
    const auto first = static_cast<size_t>(range.firstIndex);
    const auto count = static_cast<size_t>(range.count);
    const auto shift = static_cast<int32_t>(count);
    // These references point into m_Systems, so the renderer and atlas bounds have to be worked
    // out before the erasing starts.
    const EnlightenSystemInformation& firstSystem = m_Systems[first];
    const EnlightenSystemInformation& lastSystem = m_Systems[first + count - 1];
    // One span covers the scene's renderers because the systems' blocks follow each other without
    // gaps: it runs from the first system's start to the last system's end. The atlas span relies
    // on atlas indices that do not go down from one system to the next.
    const size_t r0 = firstSystem.rendererIndex;
    const size_t r1 = size_t(lastSystem.rendererIndex) + lastSystem.rendererSize;
    const auto a0 = static_cast<size_t>(firstSystem.atlasIndex);
    const auto a1 = static_cast<size_t>(lastSystem.atlasIndex) + 1;

    EraseRange(m_Renderers, r0, r1);
    EraseRange(m_Systems, first, first + count);
    EraseRange(m_SceneSystemRanges, k, k + 1);
    EraseRange(m_SystemAtlases, a0, a1);

    // What now sits at r0 and beyond came from later scenes and still holds the old numbers. These
    // loops lower them by the number of entries taken out in front: removing systems 2 to 4 turns
    // a later renderer's systemId 6 into 3.
    for (size_t i = r0; i < m_Renderers.size(); ++i)
        m_Renderers[i].systemId -= shift;
    for (size_t i = first; i < m_Systems.size(); ++i)
    {
        m_Systems[i].rendererIndex -= static_cast<uint32_t>(r1 - r0);
        m_Systems[i].atlasIndex -= static_cast<int32_t>(a1 - a0);
    }
    for (size_t i = k; i < m_SceneSystemRanges.size(); ++i)
        m_SceneSystemRanges[i].firstIndex -= shift;
    for (size_t i = a0; i < m_SystemAtlases.size(); ++i)
        m_SystemAtlases[i].firstSystemId -= shift;

    // No block bounds are known for the terrain grids, so the list is filtered into a new one:
    // grids that start inside the removed systems are dropped, grids that start behind them move
    // down. Both tests use the old system numbers.
    dynamic_array<EnlightenTerrainChunksInformation> terrains(kMemDynamicArray);
    for (EnlightenTerrainChunksInformation terrain : m_TerrainChunks)
    {
        const auto firstSystemId = static_cast<size_t>(terrain.firstSystemId);
        if (firstSystemId >= first && firstSystemId < first + count)
            continue;
        if (firstSystemId >= first + count)
            terrain.firstSystemId -= shift;
        terrains.push_back(terrain);
    }
    m_TerrainChunks = std::move(terrains);
    RebuildRendererLookup();

    // Ranges stand in the order of their blocks, so behind the last one there is no atlas whose
    // index could change.
    if (lastRange)
        return nothingMoves;
    // The threshold is in the numbering before the removal, which the renderers still hold.
    // Removing atlases 2 to 4 answers {5, -3}: realtime index 6 has to become 3, and indices below
    // 5 stay.
    return {static_cast<uint32_t>(a1), -static_cast<int32_t>(a1 - a0)};
}

void EnlightenSceneMapping::RebuildRendererLookup()
{
    m_RendererLookup.clear();
    for (size_t i = 0; i < m_Renderers.size(); ++i)
        m_RendererLookup.push_back({m_Renderers[i].renderer.GetInstanceID(), static_cast<int32_t>(i)});
    // Stable, so that equal IDs stay in list order and unique keeps the one with the lowest index.
    // Renderers with the IDs 7, 3, 7 sort to (3, 1), (7, 0), (7, 2), and the last entry is
    // dropped.
    std::stable_sort(m_RendererLookup.begin(), m_RendererLookup.end(),
                     [](const EnlightenRendererLookup& a, const EnlightenRendererLookup& b)
                     { return a.instanceID < b.instanceID; });
    const auto last = std::unique(m_RendererLookup.begin(), m_RendererLookup.end(),
                                  [](const EnlightenRendererLookup& a, const EnlightenRendererLookup& b)
                                  { return a.instanceID == b.instanceID; });
    // unique only moves the kept entries forward; the leftovers behind them must be cut off, or
    // FindRenderer would search an unsorted tail.
    m_RendererLookup.resize(static_cast<size_t>(last - m_RendererLookup.begin()));
}

void EnlightenSceneMapping::Clear()
{
    m_Renderers.clear();
    m_Systems.clear();
    m_SceneSystemRanges.clear();
    m_SystemAtlases.clear();
    m_TerrainChunks.clear();
    m_RendererLookup.clear();
}

// An empty mapping passes. One with atlases or terrain grids but no systems fails, because their
// first system cannot exist.
bool EnlightenSceneMapping::HasValidIndices() const
{
    // The systems' renderer blocks tile the renderers in order, every renderer names the system of its block,
    // and the systems' atlases are atlas indices that never go back.
    size_t nextRenderer = 0;
    // Starting from 0 makes the comparison below reject negative atlas indices too, before the
    // cast to size_t.
    int32_t lastAtlas = 0;
    for (size_t system = 0; system < m_Systems.size(); ++system)
    {
        const EnlightenSystemInformation& information = m_Systems[system];
        // Compares the size with what is left instead of adding index and size, so a huge stored
        // size cannot wrap. nextRenderer does not exceed the list's size here, so the subtraction
        // cannot wrap either.
        if (information.rendererIndex != nextRenderer ||
            information.rendererSize > m_Renderers.size() - nextRenderer)
            return false;
        nextRenderer += information.rendererSize;
        for (size_t r = information.rendererIndex; r < nextRenderer; ++r)
            if (m_Renderers[r].systemId != static_cast<int32_t>(system))
                return false;
        if (information.atlasIndex < lastAtlas ||
            static_cast<size_t>(information.atlasIndex) >= m_SystemAtlases.size())
            return false;
        lastAtlas = information.atlasIndex;
    }
    // Renderers left over belong to no system's block, so their systemId has not been checked.
    if (nextRenderer != m_Renderers.size())
        return false;
    for (const EnlightenSystemAtlasInformation& atlas : m_SystemAtlases)
        if (atlas.firstSystemId < 0 || static_cast<size_t>(atlas.firstSystemId) >= m_Systems.size())
            return false;
    for (const EnlightenTerrainChunksInformation& terrain : m_TerrainChunks)
    {
        // The grid lies inside the systems and its first system has the terrain as a renderer.
        const int64_t chunks = int64_t(terrain.numChunksInX) * int64_t(terrain.numChunksInY);
        // The order matters: the first system's number is proved to be in range before it indexes
        // m_Systems. The end is compared in 64 bits because two 32-bit counts can multiply past 32
        // bits. A grid of 3 by 2 that starts at system 4 needs at least 10 systems.
        if (terrain.firstSystemId < 0 || terrain.numChunksInX < 0 || terrain.numChunksInY < 0 ||
            static_cast<size_t>(terrain.firstSystemId) >= m_Systems.size() ||
            int64_t(terrain.firstSystemId) + chunks > static_cast<int64_t>(m_Systems.size()) ||
            m_Systems[static_cast<size_t>(terrain.firstSystemId)].rendererSize == 0)
            return false;
    }
    return true;
}

void EnlightenSceneMapping::CheckStoredIndices()
{
    if (!HasValidIndices())
    {
        ErrorString("The scene's GI mapping refers to renderers, systems or atlases outside its lists; it is "
                    "left empty");
        // The whole mapping goes, not just the bad entry: the lists refer to one another by
        // position, so dropping one entry would put others out of step.
        Clear();
    }
    RebuildRendererLookup();
}

Vector4f GetRealtimeLightmapST(const BaseRenderer* renderer, const EnlightenRendererInformation& information)
{
    const Vector4f& st = information.dynamicLightmapSTInSystem;
    if (renderer == nullptr || renderer->GetStaticBatchMeshID() == 0)
        return st;
    const Vector4f& own = renderer->GetLightmapSTDynamic();
    // Solved so that applying own first and the result second equals st. With st.x 0.5, st.z 0.25,
    // own.x 0.25 and own.z 0.5 the scale is 2 and the offset 0.25 - 1 = -0.75; coordinate 0 goes
    // to 0.5 and then to 0.25, just as st takes it. The own scale is a divisor and must not be 0.
    return Vector4f(st.x / own.x, st.y / own.y, st.z - st.x * own.z / own.x, st.w - st.y * own.w / own.y);
}
