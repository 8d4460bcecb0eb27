/*
 * Keeps the kit's lighting solve in step with the scene. InitializeEnlighten makes the one manager
 * and hooks it into the player loop; Update then compares settings, environment and lights with
 * what the kit was last given, sends what changed, and commits and uploads the solved atlases
 * under the output lock. Lights and environment already sent are remembered by hash, so those
 * records are reset whenever the kit manager is replaced or cleared. In teardown, systems and
 * probe sets leave the kit before their data and the atlases are freed, and the update manager
 * goes after that.
 */
#include "Runtime/lighting/gi/EnlightenRuntimeManager.h"

#include "Platform/Device/DeviceFacts.h"
#include "Platform/Enlighten/HLRTThreadGroup.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/gfx_device/GfxDevice.h"
#include "Runtime/gfx_device/GfxDeviceGlobals.h"
#include "Runtime/lighting/gi/GIChangeHashes.h"
#include "Runtime/lighting/gi/GIDebugDisplay.h"
#include "Runtime/lighting/gi/GIDebugDrawing.h"
#include "Runtime/lighting/gi/GIEnvironment.h"
#include "Runtime/lighting/gi/GIGuids.h"
#include "Runtime/lighting/gi/GILightInput.h"
#include "Runtime/lighting/gi/GISystemAlbedo.h"
#include "Runtime/lighting/gi/HLRTManager.h"
#include "Runtime/lighting/lights/Light.h"
#include "Runtime/lighting/lights/LightAttenuation.h"
#include "Runtime/lighting/settings/GISettings.h"
#include "Runtime/lighting/settings/LightmapSettings.h"
#include "Runtime/objects/callbacks/GlobalCallbacks.h"
#include "Runtime/objects/registry/PPtr.h"
#include "Runtime/player/loop/ModuleHooks.h"
#include "Runtime/rendering/loop/PerObjectShaderValues.h"

#include <algorithm>
#include <cstring>
#include <mutex>

namespace
{
EnlightenRuntimeManager* g_Manager = nullptr;

constexpr int32_t kEnvironmentResolution = 8;
constexpr int32_t kFalloffTableFloats = 16;
// The squared distances of the falloff table's entries 2 to 14 are the squares of these.
constexpr float kFalloffDistances[] = {0.68138516f, 0.53452247f, 0.44320264f, 0.37796447f, 0.32732683f,
                                       0.2857143f,  0.25f,       0.21821789f, 0.18898223f, 0.1611646f,
                                       0.13363062f, 0.10482848f, 0.07142857f};
constexpr float kAlbedoKitValue = 97.0f;

const GISettings& ActiveGISettings()
{
    // Without a settings object the defaults of a plain GISettings apply, so callers need no null
    // check.
    static const GISettings kDefaults;
    const GISettings* settings = GetGISettings();
    return settings != nullptr ? *settings : kDefaults;
}

// Starting values only: UpdateWorkerProperties overwrites the bounce, indirect and threshold
// values with those of the settings before it sends anything.
Enlighten::UpdateManagerWorkerProperties InitialWorkerProperties()
{
    Enlighten::UpdateManagerWorkerProperties properties = {};
    properties.mode = 1;
    properties.indirectOutputScale = 1.0f;
    properties.bounceScale = 1.0f;
    properties.reserved0 = 0.75f;
    properties.temporalCoherenceThreshold = 1.0f;
    properties.fixedPointTwo = 0.2f;
    properties.outputScale = 1.0f;
    const uint8_t flags[6] = {0, 0, 1, 1, 1, 0};
    std::memcpy(properties.flags, flags, sizeof(flags));
    return properties;
}
} // namespace

int32_t CalculateGIWorkerCount(float usagePercent, int32_t processorCount)
{
    // 25 percent of 8 processors gives 2 workers; of 6 it gives 1.5, cut to 1. Usage above 100
    // percent counts as 100, and the result is at least 1 even for 0 percent or a processor count
    // of 0.
    const float share = std::clamp(usagePercent / 100.0f, 0.0f, 1.0f);
    const int32_t workers = std::min(static_cast<int32_t>(float(processorCount) * share), processorCount);
    return workers >= 2 ? workers : 1;
}

EnlightenRuntimeManager::EnlightenRuntimeManager()
    : m_WorkerProperties(InitialWorkerProperties()), m_Atlases(m_EmptyMapping, m_RadiosityData),
      m_ProcessorCount(GetProcessorCount())
{
}

EnlightenRuntimeManager::~EnlightenRuntimeManager()
{
    // The probes may point at this object's m_ProbeOutput, so the pointer is taken back before the
    // member goes, but not if other coefficients have replaced it.
    if (LightProbes* probes = GetLightProbes();
        probes != nullptr && probes->GetRealtimeCoefficients() == &m_ProbeOutput)
        probes->SetRealtimeCoefficients(nullptr);
    // Clear still needs the update manager for its flush and last update, so it comes before the
    // release.
    Clear();
    ReleaseUpdateManager();
    OXLEN_FREE(kMemGI, m_EnvironmentTexels);
    OXLEN_FREE(kMemGI, m_FalloffTable);
}

EnlightenRuntimeManager* EnlightenRuntimeManager::Get()
{
    return g_Manager;
}

Geo::GeoGuid EnlightenRuntimeManager::EnvironmentGuid()
{
    const uint64_t words[2] = {0, 8};
    Geo::GeoGuid guid;
    std::memcpy(guid.bytes, words, sizeof(words));
    return guid;
}

const EnlightenSceneMapping& EnlightenRuntimeManager::ActiveMapping()
{
    const LightmapSettings* settings = GetLightmapSettings();
    const EnlightenSceneMapping& mapping =
        settings != nullptr ? settings->GetEnlightenSceneMapping() : m_EmptyMapping;
    // Handed to the atlases on every call, which is why Clear and RecreateUpdateManager call this
    // method and ignore its result.
    m_Atlases.SetMapping(mapping);
    return mapping;
}

int32_t EnlightenRuntimeManager::CalculateWorkerCount() const
{
    const LightmapSettings* settings = GetLightmapSettings();
    const float usage = settings != nullptr ? float(settings->GetRuntimeCPUUsage()) : 25.0f;
    return CalculateGIWorkerCount(usage, m_ProcessorCount);
}

void EnlightenRuntimeManager::FlushKit()
{
    if (m_UpdateManager != nullptr)
        m_UpdateManager->Flush();
}

void EnlightenRuntimeManager::ReleaseUpdateManager()
{
    if (m_UpdateManager == nullptr)
        return;
    // Flush and stop come before the release, and the null pointer then tells Update and FlushKit
    // that there is no kit manager.
    m_UpdateManager->Flush();
    m_UpdateManager->Stop();
    m_UpdateManager->Release();
    m_UpdateManager = nullptr;
}

void EnlightenRuntimeManager::RecreateUpdateManager()
{
    ActiveMapping();
    // Copies are passed, so that a removal can shrink the current set without disturbing the list
    // being walked.
    RemoveSystemsFromKit(CopyEntries(m_CurrentSystems));
    RemoveProbeSetsFromKit(CopyEntries(m_CurrentProbeSets));
    ReleaseUpdateManager();
    // The new kit manager knows no lights and no environment; with the old records kept,
    // UpdateLights and UpdateEnvironment would see no difference and send nothing.
    m_CurrentLights.Clear();
    m_EnvironmentKey = {};

    Enlighten::UpdateManagerProperties properties = {};
    properties.textureAllocator = &m_TextureAllocator;
    properties.irradianceOutputFormat = 6;
    properties.cubemapOutputFormat = 6;
    properties.outputFormatByteOrder = 1;
    properties.solveType = 1;
    properties.dynamicObjectFlags = 4;
    properties.workerThreadAffinity = -1;
    m_WorkerCount = CalculateWorkerCount();
    properties.threadGroup = HLRTThreadGroup::Create(m_WorkerCount);
    m_UpdateManager = HLRTManager::Create(properties, m_Atlases);
    if (m_UpdateManager == nullptr)
    {
        // No manager took the thread group over, so it is released here. Update does nothing while
        // the pointer is null.
        if (properties.threadGroup != nullptr)
            properties.threadGroup->Release();
        return;
    }
    // The kit encodes its output for the decoding the realtime lightmaps are drawn with.
    m_UpdateManager->SetOutputDecodeExponent(RealtimeLightmapDecodeValues().y);
    // Forced, because the stored properties may equal the settings although this manager has never
    // received them.
    UpdateWorkerProperties(true);
    SyncKit(GetLightProbes());
}

void EnlightenRuntimeManager::UpdateWorkerProperties(bool force)
{
    if (m_UpdateManager == nullptr)
        return;
    const LightmapSettings* lightmapSettings = GetLightmapSettings();
    const GISettings* settings = lightmapSettings != nullptr ? &lightmapSettings->GetGISettings() : nullptr;
    const float bounce = settings != nullptr ? settings->m_BounceScale : 1.0f;
    const float indirect = settings != nullptr ? settings->m_IndirectOutputScale : 1.0f;
    const float threshold = settings != nullptr ? settings->m_TemporalCoherenceThreshold : 1.0f;
    if (!force && bounce == m_WorkerProperties.bounceScale &&
        indirect == m_WorkerProperties.indirectOutputScale &&
        threshold == m_WorkerProperties.temporalCoherenceThreshold)
        return;
    m_WorkerProperties.bounceScale = bounce;
    m_WorkerProperties.indirectOutputScale = indirect;
    m_WorkerProperties.temporalCoherenceThreshold = threshold;
    m_WorkerProperties.fixedPointTwo = 0.2f;
    m_WorkerProperties.flags[0] = 0;
    m_UpdateManager->SetWorkerProperties(m_WorkerProperties);
    m_UpdateManager->SetUpdateCounter(Enlighten::CpuSystem::kUnlimitedUpdates);
}

void EnlightenRuntimeManager::Update()
{
    if (m_UpdateManager == nullptr)
        return;
    const EnlightenSceneMapping& mapping = ActiveMapping();
    // The number of workers is given when the thread group is created, so a changed CPU usage
    // setting means replacing the whole kit manager.
    if (CalculateWorkerCount() != m_WorkerCount)
        RecreateUpdateManager();
    // RecreateUpdateManager may have failed and left no manager.
    if (m_UpdateManager == nullptr)
        return;
    const GISettings& settings = ActiveGISettings();

    // Only systems whose albedo and emission update returns true go on to the kit; AddSorted lists
    // each one once.
    for (const Hash128& guid : m_AlbedoRefreshRequests)
        if (UpdateSystemAlbedoAndEmission(mapping, m_RadiosityData, guid, settings.m_EnableRealtimeLightmaps,
                                          !settings.m_EnableBakedLightmaps))
            AddSorted(m_AlbedoIssueList, guid);
    m_AlbedoRefreshRequests.clear();

    UpdateEnvironment(settings);
    UpdateLights(settings);
    UpdateWorkerProperties(false);

    if (!m_AlbedoIssueList.empty())
    {
        for (const Hash128& guid : m_AlbedoIssueList)
            if (!IssueAlbedoUpdate(guid))
                ErrorString("Failed to issue albedo update.");
        // Counts batches, not systems, and goes up even if some could not be issued.
        ++m_AlbedoUpdateCounter;
        m_AlbedoIssueList.clear();
    }

    // The kit's solve writes the atlases' pixel memory: its commit and the uploads run while it cannot.
    const std::lock_guard output(m_UpdateManager->GetOutputMutex());
    m_UpdateManager->Update();
    UploadAndReleaseAtlases();
}

void EnlightenRuntimeManager::UploadAndReleaseAtlases()
{
    if (m_Atlases.UploadPendingTextures())
    {
        ++m_OutputTextureUpdateCounter;
        // A threaded device reads the pixels on its worker: the kit may write them again only once it did.
        if (IsGfxDeviceCreated())
        {
            GfxDevice& device = GetGfxDevice();
            device.WaitOnCPUFence(device.InsertCPUFence());
        }
    }
    // After the fence, so that a device worker no longer reads the pixels of an atlas released
    // here.
    m_Atlases.ReleaseUnusedAtlases();
}

bool EnlightenRuntimeManager::IssueAlbedoUpdate(const Hash128& guid)
{
    const Hash128 dataHash = GetDataHash(guid);
    // A guid without a data hash looks up the zero hash; when no system is found the result is
    // false, which Update logs.
    SystemRadiosityData* system = m_RadiosityData.FindSystem(dataHash);
    if (system == nullptr || m_UpdateManager == nullptr)
        return false;
    Enlighten::SystemAlbedoData albedo = {};
    albedo.albedo = RadiosityData::GetOrCreateAlbedoTextureData(*system);
    albedo.emission = RadiosityData::GetOrCreateEmissiveTextureData(*system);
    albedo.kitValue = kAlbedoKitValue;
    m_UpdateManager->SetAlbedoData(ToGeoGuid(guid), albedo);
    return true;
}

void EnlightenRuntimeManager::UpdateEnvironment(const GISettings& settings)
{
    // Live with baked lightmaps off, or with mode 0 and realtime lightmaps on. Mode 1 with both
    // kinds on, for instance, leaves the zero key, which stands for no environment.
    const bool live = (settings.m_EnvironmentLightingMode == 0 && settings.m_EnableRealtimeLightmaps) ||
                      !settings.m_EnableBakedLightmaps;
    const Hash128 key = live ? ComputeEnvironmentLightingHash() : Hash128{};
    if (Hash128Equal(key, m_EnvironmentKey))
        return;
    const Geo::GeoGuid environment = EnvironmentGuid();
    if (!Hash128Equal(key, Hash128{}))
    {
        // 6 x 8 x 8 texels of four 4-byte floats, 6144 bytes. The resolution is constant, so the
        // block is allocated once and reused.
        const size_t bytes = size_t(6) * kEnvironmentResolution * kEnvironmentResolution * 4 * sizeof(float);
        if (m_EnvironmentBytes != bytes)
        {
            OXLEN_FREE(kMemGI, m_EnvironmentTexels);
            m_EnvironmentTexels = static_cast<float*>(OXLEN_MALLOC_ALIGNED(kMemGI, bytes, 16));
            m_EnvironmentBytes = bytes;
        }
        m_EnvironmentResolution = kEnvironmentResolution;
        if (RenderEnvironmentForGI(m_EnvironmentResolution, m_EnvironmentTexels))
            m_UpdateManager->UpdateEnvironment(environment, m_EnvironmentResolution, m_EnvironmentTexels);
        else
            m_UpdateManager->RemoveEnvironment(environment);
    }
    else
        m_UpdateManager->RemoveEnvironment(environment);
    m_UpdateManager->MarkAllForRelighting();
    // Stored even if rendering failed, so the next attempt waits until the hash changes.
    m_EnvironmentKey = key;
}

void EnlightenRuntimeManager::UpdateLights(const GISettings& settings)
{
    const int32_t mask = !settings.m_EnableBakedLightmaps ? 7 : (settings.m_EnableRealtimeLightmaps ? 4 : 0);
    std::vector<Light*> lights;
    CollectGILightsByMask(lights, mask);
    HashedSortedSet<LightEntry> wanted(kMemTempAlloc);
    // The hash is also the light's kit identifier, so a light whose hash changes appears as one
    // removal and one addition: hash A goes, hash B comes. A light with the same hash is not sent
    // again.
    for (const Light* light : lights)
        wanted.Append({ComputeLightHash(*light), light->GetInstanceID()});
    dynamic_array<LightEntry> added(kMemTempAlloc);
    dynamic_array<LightEntry> removed(kMemTempAlloc);
    if (HashedSortedSet<LightEntry>::Difference(m_CurrentLights, wanted, added, removed) == 0)
        return;
    for (const LightEntry& light : removed)
    {
        m_UpdateManager->RemoveLight(ToGeoGuid(light.key));
        m_CurrentLights.Erase(light.key);
    }
    const float* falloff = GetFalloffTable();
    for (const LightEntry& entry : added)
    {
        // Recorded before the conversion, so a light that cannot be converted is not tried again
        // each frame; it gets another try when its hash changes.
        m_CurrentLights.Append(entry);
        const Light* light = DereferencePPtr<Light>(entry.instanceID);
        Enlighten::InputLight record = {};
        record.type = -1;
        record.flag = 1;
        if (light != nullptr && ConvertLightForGI(*light, falloff, record))
            m_UpdateManager->UpdateLight(ToGeoGuid(entry.key), record);
    }
}

const float* EnlightenRuntimeManager::GetFalloffTable()
{
    if (m_FalloffTable == nullptr)
    {
        m_FalloffTable =
            static_cast<float*>(OXLEN_MALLOC_ALIGNED(kMemGI, kFalloffTableFloats * sizeof(float), 16));
        // Entries 0, 1 and 15 stay zero; the 13 distances fill 2 to 14. Entry 8 uses distance
        // 0.25, so its falloff is taken at 0.0625.
        std::fill(m_FalloffTable, m_FalloffTable + kFalloffTableFloats, 0.0f);
        for (size_t entry = 0; entry < std::size(kFalloffDistances); ++entry)
        {
            const float distance = kFalloffDistances[entry];
            m_FalloffTable[entry + 2] = LightAttenuationFalloff(distance * distance);
        }
    }
    return m_FalloffTable;
}

void EnlightenRuntimeManager::Clear()
{
    ActiveMapping();
    RemoveSystemsFromKit(CopyEntries(m_CurrentSystems));
    RemoveProbeSetsFromKit(CopyEntries(m_CurrentProbeSets));
    // The kit is flushed after the removals and before the radiosity data behind them is dropped.
    FlushKit();
    HashedSortedSet<Hash128> none(kMemTempAlloc);
    m_RadiosityData.RemoveSystemsNotIn(none);
    m_RadiosityData.RemoveProbeSetsNotIn(none);
    if (m_UpdateManager != nullptr)
    {
        // A last update before the atlases are released; the lock keeps the solve out of their
        // pixel memory meanwhile.
        const std::lock_guard output(m_UpdateManager->GetOutputMutex());
        m_UpdateManager->Update();
    }
    m_AlbedoRefreshRequests.clear();
    m_AlbedoIssueList.clear();
    m_Atlases.ReleaseAllAtlases();
    m_CurrentLights.Clear();
    m_EnvironmentKey = {};
}

dynamic_array<EnlightenRuntimeManager::KitEntry>
EnlightenRuntimeManager::CopyEntries(const HashedSortedSet<KitEntry>& set)
{
    dynamic_array<KitEntry> entries(kMemTempAlloc);
    entries.assign(set.begin(), set.end());
    return entries;
}

void EnlightenRuntimeManager::AddSorted(std::vector<Hash128>& guids, const Hash128& guid)
{
    // Binary search keeps the list sorted and free of duplicates: adding B to A, C gives A, B, C,
    // and adding B again changes nothing.
    const auto place = std::lower_bound(guids.begin(), guids.end(), guid, Hash128Less);
    if (place == guids.end() || !Hash128Equal(*place, guid))
        guids.insert(place, guid);
}

Hash128 EnlightenRuntimeManager::GetDataHash(const Hash128& guid) const
{
    const auto found = m_GuidToDataHash.find(guid);
    return found != m_GuidToDataHash.end() ? found->second : Hash128{};
}

void InitializeEnlighten()
{
    if (g_Manager != nullptr)
        return;
    // The manager exists before the hook is set, so the first call of the hook finds it.
    g_Manager = OXLEN_NEW(EnlightenRuntimeManager, kMemGI);
    SetEnlightenRuntimeManager(g_Manager);
    GetGlobalCallbacks().Register(kBeforeObjectCleanupCallbacks, &CleanupEnlighten);
    GetModuleHooks().Set(kHookGlobalIllumination, &EnlightenUpdateHook);
    GIDebugDisplay::Create();
}

void CleanupEnlighten()
{
    if (g_Manager == nullptr)
        return;
    // The hook goes first, so that the player loop starts no update during the teardown.
    GetModuleHooks().Clear(kHookGlobalIllumination, &EnlightenUpdateHook);
    GetGlobalCallbacks().Unregister(kBeforeObjectCleanupCallbacks, &CleanupEnlighten);
    GIDebugDisplay::Destroy();
    ForgetGIDebugMaterials();
    // Another manager may have been registered since; only this one is withdrawn.
    if (GetEnlightenRuntimeManager() == g_Manager)
        SetEnlightenRuntimeManager(nullptr);
    EnlightenRuntimeManager* manager = g_Manager;
    // Cleared before the delete, so Get returns null while the destructor runs.
    g_Manager = nullptr;
    OXLEN_DELETE(manager, kMemGI);
}

void EnlightenUpdateHook()
{
    if (g_Manager != nullptr)
        g_Manager->Update();
}
