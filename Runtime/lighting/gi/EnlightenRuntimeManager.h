#pragma once
#include "Platform/Enlighten/GeoGuid.h"
#include "Platform/Enlighten/UpdateManager.h"
#include "Runtime/foundation/containers/DynamicArray.h"
#include "Runtime/foundation/hash/Hash128.h"
#include "Runtime/lighting/gi/GIOutputAtlases.h"
#include "Runtime/lighting/gi/HashedSortedSet.h"
#include "Runtime/lighting/gi/OxlenGPUTextures.h"
#include "Runtime/lighting/gi/RadiosityData.h"
#include "Runtime/lighting/probes/Hash128Order.h"
#include "Runtime/lighting/probes/LightProbes.h"
#include "Runtime/lighting/settings/EnlightenSceneMapping.h"
#include "Runtime/player/loop/ModuleInterfaces.h"

#include <cstdint>
#include <map>
#include <vector>

class HLRTManager;
class Texture2D;
struct GISettings;

// The share of the processors the GI workers may use: usage / 100 clamped to 0..1, times the processor count
// truncated (at most the count); below 2 gives 1.
int32_t CalculateGIWorkerCount(float usagePercent, int32_t processorCount);

// One input point of a system as the read-back copies it: the point's ID word with the top byte 1, its lit
// colour (alpha 1), then the first six words of its debug record (position, area, texel u, v).
struct GIInputLightingRecord
{
    uint32_t pointWord;
    float colour[4];
    uint32_t debugWords[6];
};

// The one engine object that drives realtime global illumination: it owns the kit's update manager, keeps
// the kit's systems and probe sets equal to the data the loaded scenes need, feeds it the scene's lights,
// environment, albedo and emission, and each frame uploads the kit's output atlases. Main thread only; the
// kit's update thread and workers run the queued commands.
class EnlightenRuntimeManager final : public IEnlighten
{
public:
    // A system or probe set in the kit: the hash its data is loaded under, its kit GUID and, for a probe
    // set, the first record of the probe output buffer it writes.
    struct KitEntry
    {
        Hash128 dataHash;
        Hash128 guid;
        int32_t probeOffset;
    };
    struct LightEntry
    {
        Hash128 key;
        int32_t instanceID;
    };

    EnlightenRuntimeManager();
    ~EnlightenRuntimeManager() override;
    EnlightenRuntimeManager(const EnlightenRuntimeManager&) = delete;
    EnlightenRuntimeManager& operator=(const EnlightenRuntimeManager&) = delete;

    // The process's manager (made by the lighting library's start), or null.
    static EnlightenRuntimeManager* Get();
    static bool Exists() { return Get() != nullptr; }

    bool SetEmissionColor(Renderer& renderer, const ColorRGBA& color) override;
    bool RequestAlbedoUpdate(int32_t rendererInstanceID) override;
    void LoadSceneGIData(int32_t sceneHandle) override;
    void UpdateSystems(const char* dataFolder) override;
    void RequestAllAlbedoUpdates() override;

    // Once per frame: worker count, albedo refresh, environment, lights, worker properties, albedo issue,
    // the kit's update, atlas uploads and releases. Nothing before the first UpdateSystems.
    void Update();
    // Every system and probe set out of the kit with their data, the atlases and inputs forgotten.
    void Clear();
    // A new update manager of the current worker count, with every loaded system and probe set added again.
    void RecreateUpdateManager();
    // Pushes the three solve settings when they changed (always when forced) and lets every object update.
    void UpdateWorkerProperties(bool force);
    // The kit's light falloff record (16 floats), made on the first request.
    const float* GetFalloffTable();
    // The data hash of a kit GUID; zero when unknown.
    Hash128 GetDataHash(const Hash128& guid) const;

    // The system's GI texture of the type as a new texture the caller owns; null when it cannot be made.
    Texture2D* CreateGITexture(const Hash128& systemGuid, int32_t type);
    Hash128 GetGITextureKey(const Hash128& systemGuid, int32_t type) const;
    // The input points of the system; -1 when the system or its data is unknown.
    int32_t GetInputPointCount(const Hash128& systemGuid);
    // One record per input point of the system, with the kit's current input lighting; false without the
    // system, its workspace or an update manager.
    bool CopyInputLighting(const Hash128& systemGuid, std::vector<GIInputLightingRecord>& out);
    // The system's output texture (0 irradiance, 1 directional, 2 normals), or null.
    Texture2D* GetSystemAtlasTexture(const Hash128& radiositySystemHash, int32_t textureIndex);

    HLRTManager* GetUpdateManager() const { return m_UpdateManager; }
    int32_t GetWorkerCount() const { return m_WorkerCount; }
    int32_t GetAlbedoUpdateCounter() const { return m_AlbedoUpdateCounter; }
    int32_t GetOutputTextureUpdateCounter() const { return m_OutputTextureUpdateCounter; }
    const Enlighten::UpdateManagerWorkerProperties& GetWorkerProperties() const { return m_WorkerProperties; }
    const Hash128& GetEnvironmentKey() const { return m_EnvironmentKey; }
    RadiosityData& GetRadiosityData() { return m_RadiosityData; }
    GIOutputAtlases& GetAtlases() { return m_Atlases; }
    const HashedSortedSet<KitEntry>& GetCurrentSystems() const { return m_CurrentSystems; }
    const HashedSortedSet<KitEntry>& GetCurrentProbeSets() const { return m_CurrentProbeSets; }
    const HashedSortedSet<LightEntry>& GetCurrentLights() const { return m_CurrentLights; }
    const dynamic_array<RealtimeProbeCoefficients>& GetProbeOutput() const { return m_ProbeOutput; }
    const std::vector<Hash128>& GetAlbedoRefreshRequests() const { return m_AlbedoRefreshRequests; }

    // The GUID the one environment is known by (words 0 and 8).
    static Geo::GeoGuid EnvironmentGuid();

private:
    struct HashOrder
    {
        bool operator()(const Hash128& a, const Hash128& b) const { return Hash128Less(a, b); }
    };

    // The active scene's mapping, or an empty one; the atlases read it from now on.
    const EnlightenSceneMapping& ActiveMapping();
    int32_t CalculateWorkerCount() const;
    void UpdateEnvironment(const GISettings& settings);
    void UpdateLights(const GISettings& settings);
    bool IssueAlbedoUpdate(const Hash128& guid);
    void UploadAndReleaseAtlases();

    // The kit's sets brought to the data store's loaded ones (the lookup gives probe offsets; null: none).
    void SyncKit(const LightProbes* lookup);
    void SyncSystems();
    void SyncProbeSets(const LightProbes* lookup);
    // Takes the kit entries out of the kit and the bookkeeping (not their data); true when any left.
    bool RemoveSystemsFromKit(const dynamic_array<KitEntry>& removed);
    bool RemoveProbeSetsFromKit(const dynamic_array<KitEntry>& removed);
    // The probe sets that write into the probe output buffer leave the kit, which is flushed, when the buffer
    // must change (or a staying set's offset did); the buffer is then sized and zeroed.
    void PrepareProbeOutput(const LightProbes* probes, HashedSortedSet<Hash128>& wantedProbeSets);
    void BindAtlasTextures(const EnlightenSceneMapping& mapping);
    void FlushKit();
    void ReleaseUpdateManager();
    bool FillChunkPixels(const Hash128& guid, int32_t type, int32_t width, int32_t height, uint32_t* pixels);

    static void AddSorted(std::vector<Hash128>& guids, const Hash128& guid);
    static dynamic_array<KitEntry> CopyEntries(const HashedSortedSet<KitEntry>& set);

    std::vector<Hash128> m_AlbedoRefreshRequests;
    std::vector<Hash128> m_AlbedoIssueList;
    int32_t m_AlbedoUpdateCounter = 0;
    int32_t m_OutputTextureUpdateCounter = 0;
    RadiosityData m_RadiosityData;
    int32_t m_WorkerCount = 1;
    HLRTManager* m_UpdateManager = nullptr;
    Enlighten::UpdateManagerWorkerProperties m_WorkerProperties;
    OxlenGPUTextureAllocator m_TextureAllocator;

    std::map<Hash128, Hash128, HashOrder> m_GuidToDataHash;
    std::map<Hash128, Enlighten::CpuSystem*, HashOrder> m_Systems;
    std::map<Hash128, Enlighten::ProbeSet, HashOrder> m_ProbeSets;
    HashedSortedSet<KitEntry> m_CurrentSystems{kMemDefault};
    HashedSortedSet<KitEntry> m_CurrentProbeSets{kMemDefault};
    dynamic_array<RealtimeProbeCoefficients> m_ProbeOutput{kMemDynamicArray};

    EnlightenSceneMapping m_EmptyMapping;
    GIOutputAtlases m_Atlases;
    HashedSortedSet<LightEntry> m_CurrentLights{kMemDefault};
    Hash128 m_EnvironmentKey = {};
    int32_t m_EnvironmentResolution = 8;
    float* m_EnvironmentTexels = nullptr;
    size_t m_EnvironmentBytes = 0;
    int32_t m_ProcessorCount;
    float* m_FalloffTable = nullptr;
};

// The module's entry points: the lighting library's start makes the manager, publishes it as the process's
// IEnlighten, registers the clean-up before the player's object clean-up and fills the loop's GI hook; the
// clean-up undoes all of it (also run by the library's stop when the player did not).
void InitializeEnlighten();
void CleanupEnlighten();
void EnlightenUpdateHook();
