#pragma once
#include "Platform/Enlighten/KitObjects.h"
#include "Runtime/foundation/hash/Hash128.h"
#include "Runtime/lighting/gi/HashedSortedSet.h"
#include "Runtime/lighting/gi/IntegerGrid2D.h"
#include "Runtime/lighting/gi/RadiosityNormalTexture.h"
#include "Runtime/lighting/probes/Hash128Order.h"

#include <cstdint>
#include <map>

// What the data files of one GI system hold in memory, plus the CPU albedo and emissive buffers made when
// the system's albedo is first refreshed. Every member is null until loaded.
struct SystemRadiosityData
{
    Enlighten::InputWorkspace* inputWorkspace = nullptr;
    void* visibilityData = nullptr;
    Enlighten::RadSystemCore* systemCore = nullptr;
    Enlighten::TextureAlbedoWorkspaceMaterialData* albedoMaterialData = nullptr;
    RadiosityNormalTexture* normalTexture = nullptr;
    IntegerGrid2D* grid = nullptr;
    uint8_t* albedoTextureData = nullptr;
    uint8_t* emissiveTextureData = nullptr;
};

// The precomputed GI data of the loaded scenes, by system and probe-set hash, with the sets of hashes
// committed to the kit and of those loaded since the last commit. Owns every object it holds; main thread
// only.
class RadiosityData
{
public:
    RadiosityData() = default;
    RadiosityData(const RadiosityData&) = delete;
    RadiosityData& operator=(const RadiosityData&) = delete;
    ~RadiosityData();

    // Each reads one file of the system (reporting failures) and stores it in the system's record, made
    // when absent; false, and no record made, when the file does not read.
    bool LoadInputWorkspace(const char* dataFolder, const Hash128& hash);
    bool LoadVisibilityData(const char* dataFolder, const Hash128& hash);
    bool LoadAlbedoMaterialData(const char* dataFolder, const Hash128& hash);
    // The system core, its normal texture and its grid; the system is new only when all three read, and is
    // removed when the texture or the grid does not.
    bool LoadSystemCoreGroup(const char* dataFolder, const Hash128& hash);
    // Tries the input workspace, the visibility data, the core group and the material data in that order;
    // when any of them fails the system is removed, so a later load tries it again. True when all read.
    bool LoadSystem(const char* dataFolder, const Hash128& hash);
    bool LoadProbeSet(const char* dataFolder, const Hash128& hash);

    // Moves the systems and probe sets loaded since the last commit into the committed sets.
    void CommitNew();

    // Frees what the system or probe set holds and drops it from every set; an unknown hash does nothing. The
    // hash is taken by value: a caller may pass the record's own key, which the removal frees.
    void RemoveSystem(Hash128 hash);
    void RemoveProbeSet(Hash128 hash);
    // Removes every committed system (probe set) whose hash the wanted set lacks.
    void RemoveSystemsNotIn(HashedSortedSet<Hash128>& wanted);
    void RemoveProbeSetsNotIn(HashedSortedSet<Hash128>& wanted);

    SystemRadiosityData* FindSystem(const Hash128& hash);
    Enlighten::RadProbeSetCore* FindProbeSet(const Hash128& hash);

    // The albedo texture size of the system's core; false without a core.
    static bool GetAlbedoTextureSize(const SystemRadiosityData& system, int32_t& width, int32_t& height);
    // The buffer, made on first request together with the other one, both zeroed at the albedo texture
    // size; null without a core or when the memory is not there.
    static uint8_t* GetOrCreateAlbedoTextureData(SystemRadiosityData& system);
    static uint8_t* GetOrCreateEmissiveTextureData(SystemRadiosityData& system);

    HashedSortedSet<Hash128>& GetAllSystems() { return m_AllSystems; }
    HashedSortedSet<Hash128>& GetNewSystems() { return m_NewSystems; }
    HashedSortedSet<Hash128>& GetAllProbeSets() { return m_AllProbeSets; }
    HashedSortedSet<Hash128>& GetNewProbeSets() { return m_NewProbeSets; }
    size_t GetSystemRecordCount() const { return m_Systems.size(); }

private:
    struct HashOrder
    {
        bool operator()(const Hash128& a, const Hash128& b) const { return Hash128Less(a, b); }
    };

    HashedSortedSet<Hash128> m_AllSystems{kMemDefault};
    HashedSortedSet<Hash128> m_NewSystems;
    std::map<Hash128, SystemRadiosityData, HashOrder> m_Systems;
    HashedSortedSet<Hash128> m_AllProbeSets;
    HashedSortedSet<Hash128> m_NewProbeSets;
    std::map<Hash128, Enlighten::RadProbeSetCore*, HashOrder> m_ProbeSets;
};
