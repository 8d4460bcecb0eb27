/*
 * Loads, tracks and frees the precomputed GI objects, keyed by hash. A load puts the objects into
 * a record and lists the hash as new; CommitNew moves new hashes to the committed sets, and the
 * RemoveNotIn methods compare those sets with a wanted set to drop what is no longer needed.
 * Freeing goes through RemoveSystem and RemoveProbeSet, which keep records and sets in step. The
 * CPU albedo and emissive buffers are made on demand, as a pair, once a system core is there to
 * give their size.
 */
#include "Runtime/lighting/gi/RadiosityData.h"

#include "Platform/Enlighten/GeoMemory.h"
#include "Platform/Enlighten/KitQueries.h"
#include "Runtime/foundation/containers/DynamicArray.h"
#include "Runtime/lighting/gi/GIDataReaders.h"

#include <cstring>

namespace
{
// The solver variant the object readers are asked for: whichever the file holds.
constexpr int32_t kAnyVariant = -1;
constexpr const char* kTextureDataText = "width*height*4 16";

// Also called with null pointers: on the first request for the buffers, and when a system is
// removed that never had them. Nulling the pointer is what makes a later request allocate again.
void FreeTextureData(uint8_t*& data)
{
    Geo::AlignedFree(data, kTextureDataText);
    data = nullptr;
}

// Appends the new set's hashes, in order, to the committed set and empties the new set.
void CommitSet(HashedSortedSet<Hash128>& newSet, HashedSortedSet<Hash128>& allSet)
{
    // Sorted before the copy, so the hashes reach the committed set in sorted order and not in
    // load order.
    newSet.Sort();
    allSet.AppendRange(newSet.begin(), newSet.end());
    newSet.Clear();
}

// The committed hashes the wanted set lacks.
dynamic_array<Hash128> CommittedNotIn(HashedSortedSet<Hash128>& committed, HashedSortedSet<Hash128>& wanted)
{
    dynamic_array<Hash128> added(kMemTempAlloc);
    dynamic_array<Hash128> removed(kMemTempAlloc);
    HashedSortedSet<Hash128>::Difference(committed, wanted, added, removed);
    return removed;
}

// The member pointer picks which of the two buffers is answered; both are made either way, so a
// request for the other one afterwards finds it ready and does not clear what was written to the
// first.
uint8_t* GetOrCreateTextureData(SystemRadiosityData& system, uint8_t* SystemRadiosityData::*requested)
{
    if (system.*requested != nullptr)
        return system.*requested;
    int32_t width = 0;
    int32_t height = 0;
    if (!RadiosityData::GetAlbedoTextureSize(system, width, height))
        return nullptr;
    // Drops the other buffer should it exist alone, so the pair is always allocated at the same
    // size.
    FreeTextureData(system.albedoTextureData);
    FreeTextureData(system.emissiveTextureData);
    // Widened before multiplying, so the product is not formed in 32 bits; a 64 x 32 texture takes
    // 8192 bytes per buffer.
    const size_t size = size_t(width) * size_t(height) * 4;
    system.albedoTextureData = static_cast<uint8_t*>(Geo::AlignedMalloc(size, 16, kTextureDataText));
    system.emissiveTextureData = static_cast<uint8_t*>(Geo::AlignedMalloc(size, 16, kTextureDataText));
    // Both or neither: a lone buffer would make the early return above answer it while its partner
    // is missing.
    if (system.albedoTextureData == nullptr || system.emissiveTextureData == nullptr)
    {
        FreeTextureData(system.albedoTextureData);
        FreeTextureData(system.emissiveTextureData);
        return nullptr;
    }
    std::memset(system.albedoTextureData, 0, size);
    std::memset(system.emissiveTextureData, 0, size);
    return system.*requested;
}
} // namespace

RadiosityData::~RadiosityData()
{
    // Ends because each removal erases the record it was given; begin is taken anew each time, as
    // the erased iterator is no longer valid.
    while (!m_Systems.empty())
        RemoveSystem(m_Systems.begin()->first);
    while (!m_ProbeSets.empty())
        RemoveProbeSet(m_ProbeSets.begin()->first);
}

bool RadiosityData::LoadInputWorkspace(const char* dataFolder, const Hash128& hash)
{
    // Read into a local first: indexing the map creates the record, which must not happen for a
    // file that fails to read.
    Enlighten::InputWorkspace* workspace = nullptr;
    if (!ReadGIInputWorkspace(workspace, dataFolder, hash, false, kAnyVariant))
        return false;
    m_Systems[hash].inputWorkspace = workspace;
    return true;
}

bool RadiosityData::LoadVisibilityData(const char* dataFolder, const Hash128& hash)
{
    void* visibilityData = nullptr;
    if (!ReadGIVisibilityData(visibilityData, dataFolder, hash, false))
        return false;
    m_Systems[hash].visibilityData = visibilityData;
    return true;
}

bool RadiosityData::LoadAlbedoMaterialData(const char* dataFolder, const Hash128& hash)
{
    Enlighten::TextureAlbedoWorkspaceMaterialData* materialData = nullptr;
    if (!ReadGIAlbedoWorkspace(materialData, dataFolder, hash, false))
        return false;
    m_Systems[hash].albedoMaterialData = materialData;
    return true;
}

bool RadiosityData::LoadSystemCoreGroup(const char* dataFolder, const Hash128& hash)
{
    Enlighten::RadSystemCore* core = nullptr;
    if (!ReadGISystemCore(core, dataFolder, hash, false, kAnyVariant))
        return false;
    SystemRadiosityData& system = m_Systems[hash];
    // Stored before the other two reads, so that RemoveSystem frees the core when one of them
    // fails.
    system.systemCore = core;
    if (!ReadGINormalTexture(system.normalTexture, dataFolder, hash, false) ||
        !ReadGIGrid(system.grid, dataFolder, hash, false))
    {
        // Takes the whole record, including an input workspace or visibility data loaded for this
        // hash earlier.
        RemoveSystem(hash);
        return false;
    }
    // The one place a system becomes new: a record holding only a workspace, visibility or
    // material data is not committed.
    m_NewSystems.Append(hash);
    return true;
}

bool RadiosityData::LoadSystem(const char* dataFolder, const Hash128& hash)
{
    // Each result is kept in its own variable, not chained with &&, so every file is tried, and
    // its failure reported, even after an earlier one failed.
    const bool workspaceRead = LoadInputWorkspace(dataFolder, hash);
    const bool visibilityRead = LoadVisibilityData(dataFolder, hash);
    const bool coreGroupRead = LoadSystemCoreGroup(dataFolder, hash);
    const bool materialDataRead = LoadAlbedoMaterialData(dataFolder, hash);
    if (workspaceRead && visibilityRead && coreGroupRead && materialDataRead)
        return true;
    // Needed even when the core group has already removed the system, because the material data
    // read after it may have created the record again.
    RemoveSystem(hash);
    return false;
}

bool RadiosityData::LoadProbeSet(const char* dataFolder, const Hash128& hash)
{
    Enlighten::RadProbeSetCore* core = nullptr;
    if (!ReadGIProbeSetCore(core, dataFolder, hash, false, kAnyVariant))
        return false;
    // A new hash gives a null entry here; for a hash loaded before, this is the former core,
    // released before the new one replaces it.
    Enlighten::RadProbeSetCore*& stored = m_ProbeSets[hash];
    Enlighten::ReleaseRadProbeSetCore(stored);
    stored = core;
    m_NewProbeSets.Append(hash);
    return true;
}

void RadiosityData::CommitNew()
{
    CommitSet(m_NewSystems, m_AllSystems);
    CommitSet(m_NewProbeSets, m_AllProbeSets);
}

void RadiosityData::RemoveSystem(Hash128 hash)
{
    const auto found = m_Systems.find(hash);
    if (found != m_Systems.end())
    {
        // A partly loaded system gets here too, so any of these members may be null.
        SystemRadiosityData& system = found->second;
        Enlighten::ReleaseInputWorkspace(system.inputWorkspace);
        Enlighten::ReleaseVisibilityData(system.visibilityData);
        Enlighten::ReleaseRadSystemCore(system.systemCore);
        Enlighten::ReleaseTextureAlbedoWorkspaceMaterialData(system.albedoMaterialData);
        ReleaseRadiosityNormalTexture(system.normalTexture);
        IntegerGrid2D::Destroy(system.grid);
        FreeTextureData(system.albedoTextureData);
        FreeTextureData(system.emissiveTextureData);
        m_Systems.erase(found);
    }
    // Outside the branch above, so a hash is dropped from both sets even when it has no record.
    m_AllSystems.Erase(hash);
    m_NewSystems.Erase(hash);
}

void RadiosityData::RemoveProbeSet(Hash128 hash)
{
    const auto found = m_ProbeSets.find(hash);
    if (found != m_ProbeSets.end())
    {
        Enlighten::ReleaseRadProbeSetCore(found->second);
        m_ProbeSets.erase(found);
    }
    m_AllProbeSets.Erase(hash);
    m_NewProbeSets.Erase(hash);
}

void RadiosityData::RemoveSystemsNotIn(HashedSortedSet<Hash128>& wanted)
{
    // The list is a separate copy, so RemoveSystem can erase from the committed set while the loop
    // runs. Systems loaded since the last commit are not in that set and stay, wanted or not.
    for (const Hash128& hash : CommittedNotIn(m_AllSystems, wanted))
        RemoveSystem(hash);
}

void RadiosityData::RemoveProbeSetsNotIn(HashedSortedSet<Hash128>& wanted)
{
    for (const Hash128& hash : CommittedNotIn(m_AllProbeSets, wanted))
        RemoveProbeSet(hash);
}

SystemRadiosityData* RadiosityData::FindSystem(const Hash128& hash)
{
    // Looked up with find, so asking for an unknown hash creates no record. The pointer stays
    // valid while other systems come and go, until this one is removed.
    const auto found = m_Systems.find(hash);
    return found == m_Systems.end() ? nullptr : &found->second;
}

Enlighten::RadProbeSetCore* RadiosityData::FindProbeSet(const Hash128& hash)
{
    const auto found = m_ProbeSets.find(hash);
    return found == m_ProbeSets.end() ? nullptr : found->second;
}

bool RadiosityData::GetAlbedoTextureSize(const SystemRadiosityData& system, int32_t& width, int32_t& height)
{
    return system.systemCore != nullptr && Enlighten::GetTextureAlbedoSize(system.systemCore, width, height);
}

uint8_t* RadiosityData::GetOrCreateAlbedoTextureData(SystemRadiosityData& system)
{
    return GetOrCreateTextureData(system, &SystemRadiosityData::albedoTextureData);
}

uint8_t* RadiosityData::GetOrCreateEmissiveTextureData(SystemRadiosityData& system)
{
    return GetOrCreateTextureData(system, &SystemRadiosityData::emissiveTextureData);
}
