// The Substance system's main-thread side: the frame update, the requests of materials, the commands the
// processing thread sends back and the service of texture inputs.
#include "Runtime/shaders/procedural/SubstanceSystem.h"

#include "Runtime/foundation/image/TextureFormat.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/foundation/strings/Format.h"
#include "Runtime/gfx_device/GfxDevice.h"
#include "Runtime/gfx_device/GfxDeviceGlobals.h"
#include "Runtime/objects/managers/ManagerTable.h"
#include "Runtime/objects/registry/PPtr.h"
#include "Runtime/player/time/TimeManager.h"
#include "Runtime/shaders/procedural/ProceduralMaterial.h"
#include "Runtime/shaders/procedural/ProceduralTexture.h"
#include "Runtime/shaders/procedural/SubstanceLinkedData.h"
#include "Runtime/shaders/procedural/SubstanceMemory.h"
#include "Runtime/textures/Texture2D.h"

#include <algorithm>

namespace
{
// Counts materials, not textures: with 100 materials ready and no more arriving, three updates
// upload 40, 40 and 20.
constexpr size_t kMaterialsUploadedPerUpdate = 40;
constexpr size_t kQueueCapacityKept = 32;
constexpr double kCompletionPollSeconds = 0.001;

// Resolves an id to an object, so it belongs to the main thread. A material that is already gone
// still gives a printable name for the message.
const char* MaterialNameOf(int32_t materialID)
{
    const ProceduralMaterial* material = DereferencePPtr<ProceduralMaterial>(materialID);
    return material != nullptr ? material->GetName() : "INVALID";
}

// Copies the data, so the processing thread works on its own object while the material goes on
// changing. The snapshot is deleted at the end of its way under the same memory label.
ProceduralMaterialData* NewSnapshot(const ProceduralMaterial& material)
{
    return OXLEN_NEW(ProceduralMaterialData, kMemSubstance, material.GetData());
}

void DestroySnapshot(ProceduralMaterialData* snapshot)
{
    OXLEN_DELETE(snapshot, kMemSubstance);
}

double GameClockTime()
{
    const Object* manager = FindManagerInTable(kTimeManagerSlot);
    return manager != nullptr ? static_cast<const TimeManager*>(manager)->GetCurTime() : 0.0;
}
} // namespace

void SubstanceSystem::Update(bool skipAnimation)
{
    // One link command serves all requests since the last update: three requests read as 3, the
    // counter returns to 0 and one command is queued. It stands behind those requests in the front
    // queue, so their snapshots are in the pending list when it is handled.
    if (m_NewLinkRequests.exchange(0) > 0)
    {
        SubstanceCommand command;
        command.kind = kCommandLinkPending;
        QueueFront(command);
    }
    int32_t free = 0;
    // Only tries the lock: if it is held elsewhere, the results stay in the main queue for a later
    // update and the frame does not stall. This comes before the hand-over below, so a follow-up
    // such as the generation after a link can leave in the same update.
    if (m_IntegrationLock.compare_exchange_strong(free, 1))
    {
        ProcessCommands(m_MainQueue);
        UnlockIntegration();
        // Turning 1 into 0 gives a registered waiter exactly one signal. It comes after the
        // unlock, so the woken thread can take the lock.
        int32_t waiting = 1;
        if (m_LockWaiter.compare_exchange_strong(waiting, 0))
            m_IntegrationSemaphore.Signal();
    }
    int32_t idle = 0;
    // The queues may be swapped only while the flag is 0. The processing thread empties the back
    // queue before it clears the flag, so the front queue always gets an empty one in return.
    // While a batch is running, commands gather here for a later update. The swap must precede the
    // signal, or the woken thread would find the old queue.
    if (!m_FrontQueue.empty() && m_HandOverBusy.compare_exchange_strong(idle, 1))
    {
        std::swap(m_FrontQueue, m_BackQueue);
        m_WakeSemaphore.Signal();
    }
    // Depends on neither the lock nor the hand-over: the processing thread can be blocked in the
    // middle of a batch waiting for these pixels, and the busy flag then cannot clear until they
    // are served.
    ServeTextureInput();
    if (!m_WaitingForCompletion && !skipAnimation && IsWorldPlaying())
        UpdateAnimatedMaterials();
    UploadReadyOutputs();
}

void SubstanceSystem::UpdateAnimatedMaterials()
{
    const float time = float(GameClockTime());
    for (size_t i = 0; i < m_AnimatedMaterials.size();)
    {
        ProceduralMaterial* material = DereferencePPtr<ProceduralMaterial>(m_AnimatedMaterials[i]);
        if (material == nullptr)
        {
            // The index stays where it is, because the next id has moved into the gap.
            m_AnimatedMaterials.erase(m_AnimatedMaterials.begin() + ptrdiff_t(i));
            continue;
        }
        material->UpdateAnimation(time);
        ++i;
    }
}

void SubstanceSystem::UploadReadyOutputs()
{
    const size_t count = std::min(m_ReadyOutputs.size(), kMaterialsUploadedPerUpdate);
    for (size_t n = 0; n < count; ++n)
    {
        // The map is ordered by id, so the lowest ids are uploaded first. Each pass erases its
        // entry, which is why the beginning is read anew.
        const auto entry = m_ReadyOutputs.begin();
        ProceduralMaterial* material = DereferencePPtr<ProceduralMaterial>(entry->first);
        if (material != nullptr)
        {
            ReadyOutputs uploaded;
            // An output whose texture is gone has its buffer freed at once, while uploaded buffers
            // are freed after the loop. Both leave the pending count, or the system would never
            // become idle.
            for (auto& [textureID, result] : entry->second)
            {
                if (ProceduralTexture* texture = DereferencePPtr<ProceduralTexture>(textureID))
                {
                    texture->UploadGenerated(result);
                    uploaded.emplace_back(textureID, result);
                }
                else
                    FreeSubstanceBuffer(result.pixels);
                m_PendingOutputs.fetch_sub(1);
            }
            ProceduralMaterialData& data = material->GetData();
            // The flag is cleared with the first upload after a link, so later uploads do not
            // lower the package's pending count again.
            if (data.HasFlag(kSubstanceNewlyLinked))
            {
                data.m_Flags &= ~uint32_t(kSubstanceNewlyLinked);
                if (data.linkedData != nullptr)
                    data.linkedData->pendingCount.fetch_sub(1);
            }
            // One step for the whole entry: a material with three textures is lowered by 1, not by
            // 3.
            material->AdjustProcessingCount(-1);
            for (auto& kept : uploaded)
                FreeSubstanceBuffer(kept.second.pixels);
        }
        else
        {
            for (auto& output : entry->second)
                FreeSubstanceBuffer(output.second.pixels);
            m_PendingOutputs.fetch_sub(int32_t(entry->second.size()));
        }
        m_ReadyOutputs.erase(entry);
    }
    // One fence covers a run of uploads, as it is inserted only in the update that brings the
    // pending outputs to 0; an update that uploaded nothing adds none. Without a device the
    // command still goes out, with 0, because its handler is what lowers the fence count again.
    if (count >= 1 && m_PendingOutputs.load() == 0)
    {
        m_PendingFenceWaits.fetch_add(1);
        SubstanceCommand command;
        command.kind = kCommandWaitDeviceFence;
        command.payload.values.first = IsGfxDeviceCreated() ? int32_t(GetGfxDevice().InsertCPUFence()) : 0;
        QueueFront(command);
    }
}

bool SubstanceSystem::IsProcessing() const
{
    return m_CommandsInFlight.load() > 0 || m_PendingOutputs.load() > 0 || m_PendingFenceWaits.load() > 0;
}

void SubstanceSystem::WaitForCompletion()
{
    // Holds back the animation ticks in Update, since any work they queued would prolong the wait.
    m_WaitingForCompletion = true;
    // Results, uploads and texture inputs advance only in Update, so the main thread must run it
    // here or it would wait for itself. A wait on another thread ends only if the main thread goes
    // on updating.
    while (IsProcessing())
    {
        if (Thread::CurrentThreadIsMainThread())
            Update(false);
        Thread::Sleep(kCompletionPollSeconds);
    }
    m_WaitingForCompletion = false;
}

void SubstanceSystem::QueueFront(const SubstanceCommand& command)
{
    m_FrontQueue.push_back(command);
    m_CommandsInFlight.fetch_add(1);
}

// Sees only commands that have not been handed over; a request already with the processing thread
// does not match. The kind is compared first because the predicate reads the snapshot, which other
// kinds do not carry.
bool SubstanceSystem::FrontQueueHolds(const CommandQueue& queue, int32_t kind,
                                      const std::function<bool(const SubstanceCommand&)>& matches)
{
    return std::any_of(queue.begin(), queue.end(),
                       [&](const SubstanceCommand& command)
                       { return command.kind == kind && matches(command); });
}

void SubstanceSystem::QueueGeneration(ProceduralMaterial& material, bool forPackage)
{
    ProceduralMaterialData& data = material.GetData();
    if (data.HasFlag(kSubstanceBroken))
        return;
    if (data.linkedData == nullptr)
    {
        // The flag must be set before QueueLink, whose snapshot copies the material's data.
        if (IsWorldPlaying() && (data.m_LoadingBehavior == kSubstanceLoadNothing ||
                                 data.m_LoadingBehavior == kSubstanceLoadCachedOnRequest))
            data.m_Flags |= kSubstanceGenerateOnRequest;
        QueueLink(material);
        return;
    }
    const int32_t materialID = data.materialID;
    if (forPackage)
    {
        // GetHandleUsers returns a set of its own, so no lock is held during the loop. Ids of
        // materials that no longer exist are skipped.
        for (int32_t userID : GetHandleUsers(data.linkedData->handle))
            if (ProceduralMaterial* user = DereferencePPtr<ProceduralMaterial>(userID))
                user->GetData().ReleaseImageCopies();
        const SubstanceLinkedData* linkedData = data.linkedData;
        // Materials of one package share its linked data, so a single waiting command is enough
        // for all of them.
        if (FrontQueueHolds(m_FrontQueue, kCommandDropPackageBudget,
                            [linkedData](const SubstanceCommand& c)
                            { return c.payload.snapshot->linkedData == linkedData; }))
            return;
        QueueFront(SubstanceCommand::Snapshot(kCommandDropPackageBudget, NewSnapshot(material)));
        return;
    }
    if (FrontQueueHolds(m_FrontQueue, kCommandGenerate,
                        [materialID](const SubstanceCommand& c)
                        { return c.payload.snapshot->materialID == materialID; }))
    {
        // The waiting command stands for both requests and will finish once, so this request's
        // share of the processing count is given back here.
        material.AdjustProcessingCount(-1);
        return;
    }
    QueueFront(SubstanceCommand::Snapshot(kCommandGenerate, NewSnapshot(material)));
}

void SubstanceSystem::QueueLink(ProceduralMaterial& material)
{
    const ProceduralMaterialData& data = material.GetData();
    if (data.HasFlag(kSubstanceBroken) || data.linkedData != nullptr)
        return;
    const int32_t materialID = data.materialID;
    if (FrontQueueHolds(m_FrontQueue, kCommandAddLinkRequest,
                        [materialID](const SubstanceCommand& c)
                        { return c.payload.snapshot->materialID == materialID; }))
        return;
    QueueFront(SubstanceCommand::Snapshot(kCommandAddLinkRequest, NewSnapshot(material)));
    // Makes the next update add the link command; without it the snapshot would only lie in the
    // pending list.
    m_NewLinkRequests.fetch_add(1);
}

void SubstanceSystem::AddAnimatedMaterial(ProceduralMaterial& material)
{
    const int32_t materialID = material.GetInstanceID();
    // An id is listed at most once, so a material is ticked once per update however often it is
    // added.
    if (!material.GetData().HasFlag(kSubstanceAnimated) ||
        std::find(m_AnimatedMaterials.begin(), m_AnimatedMaterials.end(), materialID) !=
            m_AnimatedMaterials.end())
        return;
    m_AnimatedMaterials.push_back(materialID);
}

void SubstanceSystem::ReleaseKitHandle(SubstanceKit::Handle* handle)
{
    // The batch may still be using the handle. The front queue is handed over only after that
    // batch has ended, so a queued release cannot overtake it.
    if (Thread::CurrentThreadIsMainThread() && m_HandOverBusy.load() > 0)
    {
        SubstanceCommand command;
        command.kind = kCommandReleaseHandle;
        command.payload.handle = handle;
        QueueFront(command);
        return;
    }
    SubstanceKit::ReleaseHandle(handle);
}

// The snapshot ends here and is deleted whether or not its material still exists. The command
// queued below therefore carries copies of the handle and the id, not the snapshot.
void SubstanceSystem::ApplyResult(ProceduralMaterialData* snapshot)
{
    if (ProceduralMaterial* material = DereferencePPtr<ProceduralMaterial>(snapshot->materialID))
    {
        material->ApplyWorkerData(*snapshot);
        // The material now uses the snapshot's handle: the processing thread records it among its users.
        if (snapshot->linkedData != nullptr && snapshot->linkedData->handle != nullptr)
        {
            SubstanceCommand command;
            command.kind = kCommandAddHandleUser;
            command.payload.handle = snapshot->linkedData->handle;
            command.block.materialID = snapshot->materialID;
            QueueFront(command);
        }
    }
    DestroySnapshot(snapshot);
}

void SubstanceSystem::ReportError(const SubstanceCommand& command)
{
    const int32_t materialID = command.payload.values.first;
    // The error of a deleted material is still printed, but with 0 in place of an id that leads to
    // no object.
    const bool alive = DereferencePPtr<ProceduralMaterial>(materialID) != nullptr;
    ErrorStringObject(Format("%s Material(%s) Error Code (%u)", command.block.message,
                             MaterialNameOf(materialID), uint32_t(command.payload.values.second))
                          .c_str(),
                      alive ? materialID : 0);
}

void SubstanceSystem::AddReadyOutput(const SubstanceCommand& command)
{
    // The first output of a material creates its entry; further ones join it and are uploaded
    // together.
    m_ReadyOutputs[command.payload.values.first].emplace_back(command.payload.values.second,
                                                              command.block.result);
    m_PendingOutputs.fetch_add(1);
}

// Runs on both threads: the back queue is handled by the processing thread, the main queue by the
// main thread. The queue chosen by the sender decides the thread, so kinds that resolve object ids
// must go to the main queue.
void SubstanceSystem::HandleCommand(const SubstanceCommand& command)
{
    switch (command.kind)
    {
    case kCommandAddHandleUser:
        AddHandleUser(command.payload.handle, command.block.materialID);
        break;
    case kCommandDropPackageBudget:
        DropPackageBudget(command.payload.snapshot);
        break;
    case kCommandReportError:
        ReportError(command);
        break;
    case kCommandLinkPending:
        LinkPending();
        break;
    case kCommandAcceptResults:
        m_AcceptResults.store(1);
        break;
    case kCommandGenerate:
        StartComputation(command.payload.snapshot);
        break;
    case kCommandPackageGenerated:
        if (ProceduralMaterial* material = DereferencePPtr<ProceduralMaterial>(command.payload.values.first))
            QueueGeneration(*material, true);
        break;
    case kCommandAddLinkRequest:
        // The list owns the snapshot from here on; the destructor deletes those still in it.
        m_PendingLinks.push_back(command.payload.snapshot);
        break;
    case kCommandLinkedThenGenerate:
    {
        // The id is read first because ApplyResult deletes the snapshot. The result must be
        // applied before the generation is queued, since QueueGeneration answers missing linked
        // data with another link request.
        const int32_t materialID = command.payload.snapshot->materialID;
        ApplyResult(command.payload.snapshot);
        if (ProceduralMaterial* material = DereferencePPtr<ProceduralMaterial>(materialID))
            QueueGeneration(*material, false);
        break;
    }
    case kCommandReleaseHandle:
        SubstanceKit::ReleaseHandle(command.payload.handle);
        break;
    case kCommandApplyResult:
        ApplyResult(command.payload.snapshot);
        break;
    case kCommandOutputReady:
        AddReadyOutput(command);
        break;
    case kCommandWaitDeviceFence:
        if (IsGfxDeviceCreated())
            GetGfxDevice().WaitOnCPUFence(uint32_t(command.payload.values.first));
        // Lowered even without a device, to match the unconditional raise in UploadReadyOutputs.
        m_PendingFenceWaits.fetch_sub(1);
        break;
    case kCommandNoOutput:
        if (ProceduralMaterial* material = DereferencePPtr<ProceduralMaterial>(command.payload.values.first))
            material->AdjustProcessingCount(-1);
        break;
    default:
        break;
    }
}

void SubstanceSystem::ProcessCommands(CommandQueue& queue)
{
    for (size_t i = 0; i < queue.size(); ++i)
    {
        HandleCommand(queue[i]);
        // Lowered only after handling, when follow-up commands and ready outputs are already
        // counted, so IsProcessing does not report idle between the two.
        m_CommandsInFlight.fetch_sub(1);
    }
    if (queue.capacity() > kQueueCapacityKept)
        queue.clear();
    else
        queue.resize(0);
}

void SubstanceSystem::ServeTextureInput()
{
    int32_t pending = 1;
    // Taking the flag from 1 to 0 claims the request. Its fields stay unchanged meanwhile, as the
    // requester waits on the semaphore. Every path from here must signal exactly once, or the
    // processing thread stays blocked.
    if (!m_TextureInputRequest.pending.compare_exchange_strong(pending, 0))
        return;
    PixelImage& image = *m_TextureInputRequest.image;
    const Texture2D* texture = DereferencePPtr<Texture2D>(m_TextureInputRequest.textureID);
    if (texture != nullptr)
    {
        // A texture that reports 0 by 0 still gives a 1 by 1 image. The size is set before the
        // view is made, because the view takes the row size and pixel address of the resized
        // image.
        image.SetImageSize(std::max(1, texture->GetDataWidth()), std::max(1, texture->GetDataHeight()),
                           kTexFormatRGBA32, false);
        const SharedTextureData* pixels = texture->GetTextureData();
        const bool inMemory = pixels != nullptr && pixels->GetData() != nullptr;
        ImageView view = {image.GetWidth(), image.GetHeight(), image.GetRowBytes(),
                          uint32_t(image.GetFormat()), image.GetImageData()};
        if (inMemory && texture->ExtractImage(view, 0))
        {
            image.FlipImageY();
            m_IntegrationSemaphore.Signal();
            return;
        }
        const char* materialName = MaterialNameOf(m_TextureInputRequest.materialID);
        // Pixels in memory mean that the extraction itself failed; otherwise there was nothing to
        // extract from.
        const EngineString message =
            inMemory
                ? Format(
                      "ProceduralMaterial(%s): Texture input is compressed in undecompressable format, you "
                      "should switch it to RAW, then reimport the material",
                      materialName)
                : Format("ProceduralMaterial(%s): Unexpected error (Texture input is not in RAM), try a "
                         "reimport",
                         materialName);
        ErrorStringObject(message.c_str(), texture->GetInstanceID());
    }
    else
        image.SetImageSize(1, 1, kTexFormatRGBA32, false);
    // On failure the kit still gets a valid image, opaque red: in the texture's size if the
    // texture exists, 1 by 1 if not.
    image.ClearImage(ColorRGBA32(255, 0, 0, 255), 3);
    m_IntegrationSemaphore.Signal();
}
