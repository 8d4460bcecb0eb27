// The runtime manager's systems and probe sets from the loaded scenes' data: loading and releasing their
// data, keeping the kit's sets equal to it, routing the probe output into the light probes and binding the
// atlas textures for rendering.
#include "Platform/Enlighten/KitHeaders.h"
#include "Runtime/foundation/files/PathUtilities.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/strings/Format.h"
#include "Runtime/lighting/gi/EnlightenRuntimeManager.h"
#include "Runtime/lighting/gi/GIGuids.h"
#include "Runtime/lighting/gi/GISystemAlbedo.h"
#include "Runtime/lighting/gi/HLRTManager.h"
#include "Runtime/lighting/settings/LightmapSettings.h"
#include "Runtime/rendering/renderer/Renderer.h"
#include "Runtime/serialization/scenes/SceneManager.h"
#include "Runtime/textures/Texture2D.h"

#include <cstring>

namespace
{
// The data store's bare hashes as kit entries, for the difference against the kit's sets (keys only count).
HashedSortedSet<EnlightenRuntimeManager::KitEntry> AsEntries(const HashedSortedSet<Hash128>& hashes)
{
    HashedSortedSet<EnlightenRuntimeManager::KitEntry> entries(kMemTempAlloc);
    for (const Hash128& hash : hashes)
        entries.Append({hash, {}, -1});
    return entries;
}

bool SameHash(HashedSortedSet<Hash128>& a, HashedSortedSet<Hash128>& b)
{
    // Compares the sets by their 128-bit hashes instead of element by element; both halves must
    // agree.
    uint64_t a1 = 0, a2 = 0, b1 = 0, b2 = 0;
    a.GetHash(a1, a2);
    b.GetHash(b1, b2);
    return a1 == b1 && a2 == b2;
}

bool Holds(HashedSortedSet<Hash128>& set, const Hash128& hash)
{
    // The binary search needs the order of Hash128Less, and appended hashes may not be in it yet.
    // This is why the set is taken by non-const reference.
    set.Sort();
    const Hash128* found = std::lower_bound(set.begin(), set.end(), hash, Hash128Less);
    return found != set.end() && Hash128Equal(*found, hash);
}
} // namespace

// The data folder is derived from the level's path: "Levels/Town.lvl" leads to "Levels/GI/Town".
// An unknown scene handle changes nothing.
void EnlightenRuntimeManager::LoadSceneGIData(int32_t sceneHandle)
{
    const LoadedScene* scene = GetSceneManager().FindScene(sceneHandle);
    if (scene == nullptr)
        return;
    const EngineString& path = scene->levelPath;
    const EngineString folder =
        JoinPath(JoinPath(ParentPath(path.c_str()).c_str(), "GI").c_str(),
                 RemovePathExtension(LastPathComponent(path.c_str()).c_str()).c_str());
    UpdateSystems(folder.c_str());
}

// Brings the data store and the kit in line with the active mapping and the light probes. Missing
// data is loaded first, then whatever is no longer wanted leaves the kit, then its data is
// dropped, and at last SyncKit adds what is new. Data must not go before the kit has let go of it,
// since kit systems are created on the stored cores and workspaces.
void EnlightenRuntimeManager::UpdateSystems(const char* dataFolder)
{
    const EnlightenSceneMapping& mapping = ActiveMapping();
    LightProbes* probes = GetLightProbes();

    HashedSortedSet<Hash128> wantedProbeSets(kMemTempAlloc);
    if (probes != nullptr)
    {
        for (const ProbeSetIndex& set : probes->GetData().m_ProbeSets)
            wantedProbeSets.Append(set.m_Hash);
        // Has to come before PrepareProbeOutput and SyncProbeSets, which both ask the probes for
        // the offsets of their sets.
        probes->BuildProbeSetLookup();
    }
    HashedSortedSet<Hash128> wantedSystems(kMemTempAlloc);
    for (const EnlightenSystemInformation& system : mapping.m_Systems)
        wantedSystems.Append(system.radiositySystemHash);

    wantedSystems.Sort();
    // A system that fails to load is reported and passed over; the others still load. SyncSystems
    // works from what the store holds, so the failed one is not added to the kit.
    for (const Hash128& hash : wantedSystems)
        if (m_RadiosityData.FindSystem(hash) == nullptr && !m_RadiosityData.LoadSystem(dataFolder, hash))
            ErrorString(
                Format("Failed loading system data for hash: 0x%s", Hash128ToString(hash).c_str()).c_str());
    wantedProbeSets.Sort();
    for (const Hash128& hash : wantedProbeSets)
        if (m_RadiosityData.FindProbeSet(hash) == nullptr)
            m_RadiosityData.LoadProbeSet(dataFolder, hash);

    PrepareProbeOutput(probes, wantedProbeSets);
    m_RadiosityData.CommitNew();

    dynamic_array<KitEntry> leavingSystems(kMemTempAlloc);
    for (const KitEntry& entry : m_CurrentSystems)
        if (!Holds(wantedSystems, entry.dataHash))
            leavingSystems.push_back(entry);
    dynamic_array<KitEntry> leavingProbeSets(kMemTempAlloc);
    for (const KitEntry& entry : m_CurrentProbeSets)
        if (!Holds(wantedProbeSets, entry.dataHash))
            leavingProbeSets.push_back(entry);
    // Both removals run into their own variable before the test. Written as one || expression, the
    // second would be skipped whenever the first removed something.
    const bool systemsLeft = RemoveSystemsFromKit(leavingSystems);
    const bool probeSetsLeft = RemoveProbeSetsFromKit(leavingProbeSets);
    // The flush stands between leaving the kit and the removal of the data below, so that the
    // removals are carried out while the data still exists.
    if (systemsLeft || probeSetsLeft)
        FlushKit();
    m_RadiosityData.RemoveSystemsNotIn(wantedSystems);
    m_RadiosityData.RemoveProbeSetsNotIn(wantedProbeSets);

    SyncKit(probes);
    // Passes the address of the container, not of its elements, so it stays valid when
    // PrepareProbeOutput resizes the buffer later.
    if (probes != nullptr)
        probes->SetRealtimeCoefficients(&m_ProbeOutput);
    std::memset(m_EnvironmentKey.bytes, 0xFF, sizeof(m_EnvironmentKey.bytes));
    BindAtlasTextures(mapping);
}

// Makes the output buffer fit the wanted probe sets. The kit holds raw pointers into it, so all
// current sets leave the kit before it is resized, and also when only an offset changed. Without
// light probes the wanted size is 0 and every current set counts as moved.
void EnlightenRuntimeManager::PrepareProbeOutput(const LightProbes* probes,
                                                 HashedSortedSet<Hash128>& wantedProbeSets)
{
    const size_t probeCount = probes != nullptr ? size_t(probes->GetProbeCount()) : 0;
    const bool resize =
        probeCount != m_ProbeOutput.size() || !SameHash(m_RadiosityData.GetAllProbeSets(), wantedProbeSets);
    bool offsetMoved = false;
    // Catches sets that were only reordered. If A with 8 probes at 0 and B with 4 at 8 become B at
    // 0 and A at 4, the count stays 12 and the sets stay the same, yet both pointers held by the
    // kit are out of date.
    for (const KitEntry& entry : m_CurrentProbeSets)
        offsetMoved |= probes == nullptr || probes->FindProbeSetOffset(entry.dataHash) != entry.probeOffset;
    if (!resize && !offsetMoved)
        return;
    // The kit's probe sets write into the buffer at their offsets: they leave it before the buffer changes
    // and the next sync adds them again at their new places.
    if (RemoveProbeSetsFromKit(CopyEntries(m_CurrentProbeSets)))
        FlushKit();
    // When only offsets moved, the buffer keeps its size and its old values.
    if (!resize)
        return;
    m_ProbeOutput.resize(probeCount);
    // A changed buffer is zeroed as a whole, since old coefficients would now belong to other
    // probes.
    if (probeCount != 0)
        std::memset(m_ProbeOutput.data(), 0, probeCount * sizeof(RealtimeProbeCoefficients));
}

// Takes entries out of the kit and out of the lookup tables, and tells the caller whether a flush
// is due. The list must not be m_CurrentSystems itself, because the loop erases from that set
// while it walks the list. The radiosity data stays loaded. Without an update manager only the
// tables are cleaned.
bool EnlightenRuntimeManager::RemoveSystemsFromKit(const dynamic_array<KitEntry>& removed)
{
    for (const KitEntry& entry : removed)
    {
        if (m_UpdateManager != nullptr)
            m_UpdateManager->RemoveSystem(ToGeoGuid(entry.guid), 0);
        m_GuidToDataHash.erase(entry.guid);
        m_Systems.erase(entry.guid);
        m_CurrentSystems.Erase(entry.dataHash);
    }
    if (!removed.empty() && m_UpdateManager != nullptr)
        m_UpdateManager->SetUpdateCounter(Enlighten::CpuSystem::kUnlimitedUpdates);
    return !removed.empty();
}

// The same for probe sets, with the same condition on the list: PrepareProbeOutput passes a copy
// of m_CurrentProbeSets for this reason.
bool EnlightenRuntimeManager::RemoveProbeSetsFromKit(const dynamic_array<KitEntry>& removed)
{
    for (const KitEntry& entry : removed)
    {
        if (m_UpdateManager != nullptr)
            m_UpdateManager->RemoveProbeSet(ToGeoGuid(entry.guid));
        m_GuidToDataHash.erase(entry.guid);
        m_ProbeSets.erase(entry.guid);
        m_CurrentProbeSets.Erase(entry.dataHash);
    }
    if (!removed.empty() && m_UpdateManager != nullptr)
        m_UpdateManager->SetUpdateCounter(Enlighten::CpuSystem::kUnlimitedUpdates);
    return !removed.empty();
}

// The two syncs below use the update manager without testing it, so they may run only once it
// exists.
void EnlightenRuntimeManager::SyncKit(const LightProbes* lookup)
{
    if (m_UpdateManager == nullptr)
    {
        // Making the update manager syncs the kit itself.
        RecreateUpdateManager();
        return;
    }
    SyncSystems();
    SyncProbeSets(lookup);
}

void EnlightenRuntimeManager::SyncSystems()
{
    HashedSortedSet<KitEntry> loaded = AsEntries(m_RadiosityData.GetAllSystems());
    dynamic_array<KitEntry> added(kMemTempAlloc);
    dynamic_array<KitEntry> removed(kMemTempAlloc);
    // Splits the two sets by data hash: with A and B in the kit and B and C loaded, C is added and
    // A is removed. Zero differences leave the kit untouched.
    if (HashedSortedSet<KitEntry>::Difference(m_CurrentSystems, loaded, added, removed) == 0)
        return;
    RemoveSystemsFromKit(removed);
    // These entries come from AsEntries and carry nothing but the data hash; the GUID is read from
    // the core further down. An entry skipped by one of the checks is not recorded as current, so
    // the next sync finds it as added again and retries.
    for (const KitEntry& entry : added)
    {
        SystemRadiosityData* data = m_RadiosityData.FindSystem(entry.dataHash);
        if (data == nullptr || data->systemCore == nullptr)
            continue;
        const Hash128 guid = ToHash128(Enlighten::GetSystemGuid(*data->systemCore));
        Enlighten::CpuSystem* system =
            m_UpdateManager->CreateSystem(*data->systemCore, data->inputWorkspace, data->visibilityData, 1);
        if (system == nullptr)
        {
            ErrorString("Error adding system: Failed to allocate system.");
            continue;
        }
        if (!m_UpdateManager->AddSystem(system))
        {
            m_UpdateManager->RemoveSystem(ToGeoGuid(guid), 0);
            ErrorString("Error adding system: Failed to add system to manager.");
            continue;
        }
        m_UpdateManager->SetEnvironmentGuid(ToGeoGuid(guid), EnvironmentGuid());
        // Recorded only after the manager has accepted the system. m_CurrentSystems is keyed by
        // data hash and the two maps by GUID; RemoveSystemsFromKit relies on finding the same
        // system in all three.
        m_CurrentSystems.Append({entry.dataHash, guid, -1});
        m_Systems[guid] = system;
        m_GuidToDataHash[guid] = entry.dataHash;
        // A system new to the kit gets its albedo requested right away, without waiting for a
        // change to a renderer.
        AddSorted(m_AlbedoRefreshRequests, guid);
    }
    m_UpdateManager->SetUpdateCounter(Enlighten::CpuSystem::kUnlimitedUpdates);
    for (const KitEntry& entry : removed)
    {
        // Flushed before the data goes, so that the removal queued above is done with it.
        m_UpdateManager->Flush();
        m_RadiosityData.RemoveSystem(entry.dataHash);
    }
}

// Follows the same steps as SyncSystems, but a probe set also needs a place in m_ProbeOutput. The
// buffer must therefore already have its final size, which UpdateSystems ensures by calling
// PrepareProbeOutput first.
void EnlightenRuntimeManager::SyncProbeSets(const LightProbes* lookup)
{
    HashedSortedSet<KitEntry> loaded = AsEntries(m_RadiosityData.GetAllProbeSets());
    dynamic_array<KitEntry> added(kMemTempAlloc);
    dynamic_array<KitEntry> removed(kMemTempAlloc);
    if (HashedSortedSet<KitEntry>::Difference(m_CurrentProbeSets, loaded, added, removed) == 0)
        return;
    RemoveProbeSetsFromKit(removed);
    for (const KitEntry& entry : added)
    {
        Enlighten::RadProbeSetCore* core = m_RadiosityData.FindProbeSet(entry.dataHash);
        // Without light probes, or for a set they do not know, the offset is negative and the set
        // stays out of the kit.
        const int32_t offset = lookup != nullptr ? lookup->FindProbeSetOffset(entry.dataHash) : -1;
        if (core == nullptr || offset < 0)
            continue;
        Enlighten::RadProbeSetCoreHeader header;
        std::memcpy(&header, core->header, sizeof(header));
        // The set's records must lie inside the buffer: its count comes from a file.
        if (header.probeCount < 0 || size_t(offset) + size_t(header.probeCount) > m_ProbeOutput.size())
            continue;
        // Past the check above, the set's whole range lies in the buffer: at offset 90 with 20
        // probes it would need 110 records and be skipped in a buffer of 100. The kit is then
        // given a raw pointer to the first record, so the buffer must not be resized while the set
        // is in the kit.
        const Hash128 guid = ToHash128(header.probeSetGuid);
        Enlighten::ProbeSet probeSet = {header.probeSetGuid, EnvironmentGuid(), header.probeCount,
                                        m_ProbeOutput[size_t(offset)].values};
        if (!m_UpdateManager->AddProbeSet(probeSet))
        {
            ErrorString("Error adding probe set: Failed to add probe set to manager.");
            continue;
        }
        m_UpdateManager->SetEnvironmentGuid(ToGeoGuid(guid), EnvironmentGuid());
        m_ProbeSets[guid] = probeSet;
        m_GuidToDataHash[guid] = entry.dataHash;
        // The offset is stored with the entry so that PrepareProbeOutput can later tell whether
        // the set has moved.
        m_CurrentProbeSets.Append({entry.dataHash, guid, offset});
    }
    m_UpdateManager->SetUpdateCounter(Enlighten::CpuSystem::kUnlimitedUpdates);
    for (const KitEntry& entry : removed)
    {
        m_UpdateManager->Flush();
        m_RadiosityData.RemoveProbeSet(entry.dataHash);
    }
}

void EnlightenRuntimeManager::BindAtlasTextures(const EnlightenSceneMapping& mapping)
{
    LightmapSettings* settings = GetLightmapSettings();
    if (settings == nullptr)
        return;
    dynamic_array<LightmapTextureIDs> textures(kMemTempAlloc);
    for (const EnlightenSystemAtlasInformation& atlas : mapping.m_SystemAtlases)
    {
        if (atlas.firstSystemId < 0 || size_t(atlas.firstSystemId) >= mapping.m_Systems.size())
            continue;
        // One system is enough to find the textures, because the systems of an atlas share its
        // record.
        const EnlightenSystemInformation& system = mapping.m_Systems[size_t(atlas.firstSystemId)];
        Texture2D* output[3];
        for (int32_t index = 0; index < 3; ++index)
            output[index] = GetSystemAtlasTexture(system.radiositySystemHash, index);
        // Only a missing irradiance texture is reported. The entry is added all the same, with
        // black in place of what is missing, so the atlases after it keep their positions in the
        // list.
        if (output[0] == nullptr)
            WarningString(Format("GI output for inputsystem: %s (%s) is missing.",
                                 Hash128ToString(system.inputSystemHash).c_str(),
                                 Hash128ToString(system.radiositySystemHash).c_str())
                              .c_str());
        textures.push_back(
            {GetTextureIDOrBlack(output[0]), GetTextureIDOrBlack(output[1]), GetTextureIDOrBlack(output[2])});
    }
    settings->SetRealtimeLightmapTextureIDs(textures.data(), textures.size());
}

Texture2D* EnlightenRuntimeManager::GetSystemAtlasTexture(const Hash128& radiositySystemHash,
                                                          int32_t textureIndex)
{
    // Called for its effect, not its result: the atlas table searches the mapping it was last
    // given.
    ActiveMapping();
    return m_Atlases.GetSystemAtlasTexture(radiositySystemHash, textureIndex);
}

bool EnlightenRuntimeManager::SetEmissionColor(Renderer& renderer, const ColorRGBA& color)
{
    const EnlightenSceneMapping& mapping = ActiveMapping();
    const EnlightenRendererInformation* information = mapping.FindRenderer(renderer.GetInstanceID());
    // The system index is checked at both ends because it is used directly as an index into the
    // mapping's systems.
    if (information == nullptr || information->systemId < 0 ||
        size_t(information->systemId) >= mapping.m_Systems.size())
        return false;
    const EnlightenSystemInformation& system = mapping.m_Systems[size_t(information->systemId)];
    SystemRadiosityData* data = m_RadiosityData.FindSystem(system.radiositySystemHash);
    if (data == nullptr || !SetRendererEmissiveColor(information->instanceHash, data, color))
        return false;
    // Queued only after the colour was really written to the system's data; AddSorted keeps the
    // list in order.
    AddSorted(m_AlbedoIssueList, system.inputSystemHash);
    return true;
}

bool EnlightenRuntimeManager::RequestAlbedoUpdate(int32_t rendererInstanceID)
{
    const Hash128 guid = ActiveMapping().GetInputSystemHashOfRenderer(rendererInstanceID);
    // A default hash is the answer for a renderer without an input system, so nothing is requested
    // for it.
    if (Hash128Equal(guid, Hash128{}))
        return false;
    AddSorted(m_AlbedoRefreshRequests, guid);
    return true;
}

void EnlightenRuntimeManager::RequestAllAlbedoUpdates()
{
    for (const auto& [guid, system] : m_Systems)
        AddSorted(m_AlbedoRefreshRequests, guid);
}
