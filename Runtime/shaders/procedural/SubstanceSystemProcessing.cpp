// The Substance system's processing-thread side: linking the collected requests, computing generations,
// the memory budget, the integration lock and what the kit's callbacks feed into the system.
#include "Runtime/shaders/procedural/SubstanceSystem.h"

#include "Platform/Device/DeviceFacts.h"
#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/objects/managers/ManagerTable.h"
#include "Runtime/serialization/downloadcache/DownloadCacheManager.h"
#include "Runtime/shaders/procedural/ProceduralMaterialData.h"
#include "Runtime/shaders/procedural/SubstanceLinkedData.h"
#include "Runtime/shaders/procedural/SubstanceLinking.h"
#include "Runtime/shaders/procedural/SubstanceMemory.h"
#include "Runtime/shaders/procedural/SubstanceMemoryBudget.h"

namespace
{
// These behaviours are linked without a generation while the world plays, unless the snapshot
// carries kSubstanceGenerateOnRequest.
bool IsLazy(const ProceduralMaterialData& snapshot)
{
    return snapshot.m_LoadingBehavior == kSubstanceLoadNothing ||
           snapshot.m_LoadingBehavior == kSubstanceLoadCachedOnRequest;
}

// kSubstanceLoadCachedOnRequest belongs to this group and to IsLazy's: such a material waits for a
// request, yet its pass is still given the cache.
bool UsesOutputCache(const ProceduralMaterialData& snapshot)
{
    return snapshot.m_LoadingBehavior == kSubstanceLoadCached ||
           snapshot.m_LoadingBehavior == kSubstanceLoadCachedOnRequest;
}

} // namespace

void SubstanceSystem::LockIntegration()
{
    for (;;)
    {
        // Set to 0 again for each try, because a failed exchange writes the value it found into
        // `free`; with a leftover 1 the next exchange would succeed on a lock that another thread
        // holds.
        int32_t free = 0;
        if (m_IntegrationLock.compare_exchange_strong(free, 1))
            return;
        m_LockWaiter.store(1);
        // Waking does not pass the lock on; the loop still has to win the exchange.
        m_IntegrationSemaphore.Wait();
    }
}

// The caller holds the integration lock, so commands appended under one lock stay together in the
// queue.
void SubstanceSystem::AppendToMain(const SubstanceCommand& command)
{
    m_MainQueue.push_back(command);
    m_CommandsInFlight.fetch_add(1);
}

// For a caller that does not hold the lock: LockIntegration is not re-entrant and would wait for
// its own thread.
void SubstanceSystem::PostToMain(const SubstanceCommand& command)
{
    LockIntegration();
    AppendToMain(command);
    UnlockIntegration();
}

void SubstanceSystem::PostError(const char* message, int32_t materialID, uint32_t errorCode)
{
    SubstanceCommand command = SubstanceCommand::Material(kCommandReportError, materialID);
    command.payload.values.second = int32_t(errorCode);
    command.block.message = message;
    PostToMain(command);
}

void SubstanceSystem::LinkPending()
{
    if (m_PendingLinks.empty())
        return;
    PackSubstances(m_PendingLinks, m_KitContext);
    const bool playing = IsWorldPlaying();
    bool packageGenerates = false;
    // Read before the loop, since posting gives the last snapshot to the main queue and this
    // thread leaves it alone from then on.
    const int32_t lastMaterialID = m_PendingLinks.back()->materialID;
    for (ProceduralMaterialData* snapshot : m_PendingLinks)
    {
        const bool lazy = IsLazy(*snapshot);
        // For example, a kSubstanceLoadNothing snapshot without the flag is only linked while the
        // world plays, but goes on to a generation when it does not.
        const bool generates = !lazy || snapshot->HasFlag(kSubstanceGenerateOnRequest) || !playing;
        if (snapshot->HasFlag(kSubstanceBroken) && generates)
            PostBrokenLink(snapshot);
        else if (!generates)
            PostToMain(SubstanceCommand::Snapshot(kCommandApplyResult, snapshot));
        else
        {
            PostToMain(SubstanceCommand::Snapshot(kCommandLinkedThenGenerate, snapshot));
            // Neither a lazy snapshot generated on request nor a broken one counts, so a batch of
            // only these posts no kCommandPackageGenerated.
            packageGenerates = packageGenerates || !lazy;
        }
    }
    // Posted once, behind the results of the whole batch; it carries the last material's ID even
    // when another material set the flag.
    if (packageGenerates)
        PostToMain(SubstanceCommand::Material(kCommandPackageGenerated, lastMaterialID));
    m_PendingLinks.clear();
}

// A broken snapshot that would have gone on to a generation counts as a generation without output, so that
// the request which asked for the link ends as a generated one would.
void SubstanceSystem::PostBrokenLink(ProceduralMaterialData* snapshot)
{
    const int32_t materialID = snapshot->materialID;
    LockIntegration();
    AppendToMain(SubstanceCommand::Snapshot(kCommandApplyResult, snapshot));
    AppendToMain(SubstanceCommand::Material(kCommandNoOutput, materialID));
    UnlockIntegration();
}

// A pass that hands results on but computed none (a broken snapshot, a kit that refused the outputs) counts
// as one without output, so that the material's request ends. Results a pass that hands nothing on may hold
// (outputs read from the cache before it found nothing to compute) are freed, not left to the next pass.
void SubstanceSystem::StartComputation(ProceduralMaterialData* snapshot)
{
    // This method owns the snapshot: it either frees it here, with no command posted, or hands it
    // to the main queue below.
    if (m_AcceptResults.load() < 1)
    {
        OXLEN_DELETE(snapshot, kMemSubstance);
        return;
    }
    // Set before the generation because OnInputImage finds the image inputs through it.
    m_CurrentSnapshot = snapshot;
    m_Pass.computedOutputs.clear();
    m_Pass.cache = UsesOutputCache(*snapshot) ? GetDownloadCacheManager().GetCurrentCache() : nullptr;
    const bool handedOn = GenerateSubstanceOutputs(*snapshot, m_Pass) && !m_Pass.computedOutputs.empty();
    const int32_t materialID = snapshot->materialID;
    // Taken only after the generation, so the lock is not held while outputs are computed. The
    // snapshot goes first and its outputs follow under the same lock: three outputs make four
    // adjacent commands.
    LockIntegration();
    AppendToMain(SubstanceCommand::Snapshot(kCommandApplyResult, snapshot));
    if (handedOn)
        for (const auto& [textureID, result] : m_Pass.computedOutputs)
        {
            SubstanceCommand command = SubstanceCommand::Material(kCommandOutputReady, materialID);
            command.payload.values.second = textureID;
            command.block.result = result;
            AppendToMain(command);
        }
    else
        AppendToMain(SubstanceCommand::Material(kCommandNoOutput, materialID));
    UnlockIntegration();
    // Results that were handed on now belong to their commands, so only the others are freed; the
    // clear below then drops the entries in both cases.
    if (!handedOn)
        for (const auto& entry : m_Pass.computedOutputs)
            FreeSubstanceBuffer(entry.second.pixels);
    m_Pass.computedOutputs.clear();
    m_CurrentSnapshot = nullptr;
}

// Consumes the snapshot, whether or not it has linked data. The budget lock is released before the
// delete.
void SubstanceSystem::DropPackageBudget(ProceduralMaterialData* snapshot)
{
    if (snapshot->linkedData != nullptr)
    {
        ScopedMutexLock lock(m_BudgetLock);
        SetMemoryBudget(*snapshot->linkedData, false);
    }
    OXLEN_DELETE(snapshot, kMemSubstance);
}

void SubstanceSystem::SetMemoryBudget(SubstanceLinkedData& linkedData, bool raised)
{
    SetSubstanceMemoryBudget(linkedData, raised, m_ProcessorUsage, GetProcessorCount());
}

// Moves the raised budget to this linked data: the former holder is lowered first, then the new
// one raised, all under one lock.
void SubstanceSystem::UseMemoryBudgetFor(SubstanceLinkedData& linkedData)
{
    ScopedMutexLock lock(m_BudgetLock);
    SubstanceLinkedData* holder = m_BudgetHolder.exchange(nullptr);
    // Compared by handle, not by address: a second SubstanceLinkedData on the same handle takes
    // over without the budget being lowered in between.
    if (holder != nullptr && holder->handle != linkedData.handle)
        SetMemoryBudget(*holder, false);
    SetMemoryBudget(linkedData, true);
    m_BudgetHolder.exchange(&linkedData);
}

// Call it while the linked data is still alive, as its handle is the key to erase. The two locks
// are taken one after the other, never nested.
void SubstanceSystem::ForgetLinkedData(SubstanceLinkedData& linkedData)
{
    {
        ScopedMutexLock lock(m_HandleUsersLock);
        m_HandleUsers.erase(linkedData.handle);
    }
    ScopedMutexLock lock(m_BudgetLock);
    SubstanceLinkedData* expected = &linkedData;
    // Clears the holder only if it is this linked data; another holder keeps its place.
    m_BudgetHolder.compare_exchange_strong(expected, nullptr);
}

void SubstanceSystem::AddHandleUser(SubstanceKit::Handle* handle, int32_t materialID)
{
    ScopedMutexLock lock(m_HandleUsersLock);
    m_HandleUsers[handle].insert(materialID);
}

// An unknown handle is ignored. A set that becomes empty stays in the map until ForgetLinkedData
// erases its handle.
void SubstanceSystem::RemoveHandleUser(SubstanceKit::Handle* handle, int32_t materialID)
{
    ScopedMutexLock lock(m_HandleUsersLock);
    const auto users = m_HandleUsers.find(handle);
    if (users != m_HandleUsers.end())
        users->second.erase(materialID);
}

// Returns a copy, so the caller can walk it after the lock is released.
SubstanceSystem::MaterialIDSet SubstanceSystem::GetHandleUsers(SubstanceKit::Handle* handle)
{
    ScopedMutexLock lock(m_HandleUsersLock);
    const auto users = m_HandleUsers.find(handle);
    return users != m_HandleUsers.end() ? users->second : MaterialIDSet();
}

void SubstanceSystem::FetchTextureInput(int32_t materialID, int32_t textureID, PixelImage& image)
{
    m_TextureInputRequest.materialID = materialID;
    m_TextureInputRequest.textureID = textureID;
    m_TextureInputRequest.image = &image;
    // Stored last: whoever sees pending at 1 also sees the three fields above. This thread then
    // sleeps until the semaphore is signalled, and `image` must stay valid until then.
    m_TextureInputRequest.pending.store(1);
    m_IntegrationSemaphore.Wait();
}

void* SubstanceSystem::OnMalloc(void*, size_t size, size_t alignment)
{
    return AllocateSubstanceBuffer(size, alignment);
}

// Outputs gather in m_Pass, which StartComputation reads once the generation has returned.
void SubstanceSystem::OnOutputComputed(void* system, SubstanceKit::Handle*,
                                       const SubstanceKit::ComputedOutput& output)
{
    ReceiveComputedOutput(static_cast<SubstanceSystem*>(system)->m_Pass, output);
}

// The kit names the image input by its handle index: the snapshot's image input of that index gives the
// texture. An input without a texture is an empty image.
bool SubstanceSystem::OnInputImage(void* user, SubstanceKit::Handle*, uint32_t inputIndex, const uint8_t*,
                                   SubstanceKit::InputImage& image)
{
    auto* system = static_cast<SubstanceSystem*>(user);
    const ProceduralMaterialData* snapshot = system->m_CurrentSnapshot;
    if (snapshot == nullptr)
        return false;
    // Counts image inputs only, since imageInputs has no entries for the other types. With a
    // non-image input, then images of index 4 and 5, a request for index 5 stops at position 1.
    // Without a match the count runs past the last image input and the range test below refuses
    // it.
    size_t imagePosition = 0;
    for (const SubstanceInput& input : snapshot->m_Inputs)
    {
        if (input.internalType != kInternalTypeImage)
            continue;
        if (input.internalIndex == inputIndex)
            break;
        ++imagePosition;
    }
    if (imagePosition >= snapshot->imageInputs.size() || snapshot->imageInputs[imagePosition].textureID == 0)
        return false;
    system->FetchTextureInput(snapshot->materialID, snapshot->imageInputs[imagePosition].textureID,
                              system->m_InputImage);
    // The kit gets a pointer into m_InputImage, which the next fetched input uses again.
    image.pixels = system->m_InputImage.GetImageData();
    image.width = uint32_t(system->m_InputImage.GetWidth());
    image.height = uint32_t(system->m_InputImage.GetHeight());
    return true;
}
