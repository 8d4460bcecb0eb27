#pragma once
#include "Platform/Substance/SubstanceKit.h"
#include "Runtime/foundation/containers/DynamicArray.h"
#include "Runtime/foundation/containers/LabelledAllocator.h"
#include "Runtime/foundation/image/TextureFormat.h"
#include "Runtime/foundation/threads/Mutex.h"
#include "Runtime/foundation/threads/Semaphore.h"
#include "Runtime/foundation/threads/Thread.h"
#include "Runtime/shaders/procedural/SubstanceCommand.h"
#include "Runtime/shaders/procedural/SubstanceGeneration.h"
#include "Runtime/textures/image/PixelImage.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <utility>
#include <vector>

class ProceduralMaterial;
struct ProceduralMaterialData;
struct SubstanceLinkedData;

// Moves procedural-material work between the main thread and one processing thread. Materials ask, on the
// main thread, for links and generations; each request carries a snapshot of the material's data. The
// processing thread links packages and computes outputs with the kit, and its results come back as commands
// that the main thread applies in Update: snapshots return to their materials, computed images are uploaded
// into their textures, animated materials keep ticking. The system also holds the kit's memory budget,
// serves the kit's requests for the pixels of input textures and reports kit errors.
//
// Threads: the front queue, the main queue's handling, the ready outputs, the animated materials and every
// object access are the main thread's; the back queue, the pending links and the generation pass the
// processing thread's. The handle users are reached from both, under their own lock.
class SubstanceSystem
{
public:
    using CommandQueue = dynamic_array<SubstanceCommand>;
    // The images computed for one material that wait for their upload: texture id and result.
    using ReadyOutputs =
        std::vector<std::pair<int32_t, SubstanceOutputResult>,
                    StaticLabelAllocator<std::pair<int32_t, SubstanceOutputResult>, kMemSubstance>>;
    using MaterialIDSet = std::set<int32_t, std::less<int32_t>, StaticLabelAllocator<int32_t, kMemSubstance>>;

    // Processor usage: 1 one processor, 2 half of them (at least one), any other value all of them.
    explicit SubstanceSystem(int32_t processorUsage);
    ~SubstanceSystem();
    SubstanceSystem(const SubstanceSystem&) = delete;
    SubstanceSystem& operator=(const SubstanceSystem&) = delete;

    // Makes the kit context with the system's callbacks, queues the acceptance of generation requests and
    // starts the processing thread; false (nothing started) when the kit refuses the context.
    bool Start();
    // Stops the processing thread after the batch in its hands (nothing when it does not run).
    void Stop();

    // Main thread, once per frame (and from the loading integration and WaitForCompletion): hands new link
    // requests and the front queue to the processing thread, applies its results, serves a texture input,
    // ticks the animated materials unless skipAnimation (or while waiting for completion), and uploads the
    // outputs of at most 40 materials.
    void Update(bool skipAnimation);
    // True while commands, outputs to upload or fence waits are pending.
    bool IsProcessing() const;
    // Returns once the system is idle; on the main thread it keeps updating meanwhile, elsewhere it only
    // waits.
    void WaitForCompletion();

    void QueueGeneration(ProceduralMaterial& material, bool forPackage);
    void QueueLink(ProceduralMaterial& material);
    void AddAnimatedMaterial(ProceduralMaterial& material);
    void RemoveHandleUser(SubstanceKit::Handle* handle, int32_t materialID);
    // The last release of a linked package: its handle leaves the handle users and it no longer holds the
    // raised budget. Any thread.
    void ForgetLinkedData(SubstanceLinkedData& linkedData);
    // Any thread: released at once, unless on the main thread while a batch is in the processing thread's
    // hands, when the release is queued behind that batch.
    void ReleaseKitHandle(SubstanceKit::Handle* handle);

    // Processing thread: queues the report of a kit failure for the main thread.
    void PostError(const char* message, int32_t materialID, uint32_t errorCode);
    // Processing thread: the package about to compute takes the raised budget from the one that held it.
    void UseMemoryBudgetFor(SubstanceLinkedData& linkedData);
    void SetMemoryBudget(SubstanceLinkedData& linkedData, bool raised);
    // Processing thread (or any thread not holding the lock): appends a command to the main queue.
    void PostToMain(const SubstanceCommand& command);
    // Handles the queue's commands in order, then empties it (freeing its storage above 32 commands).
    void ProcessCommands(CommandQueue& queue);

    // Processing thread: asks the main thread for the pixels of the texture into the image and waits until
    // the next Update has served them.
    void FetchTextureInput(int32_t materialID, int32_t textureID, PixelImage& image);

    // Raised by each asynchronous load; new procedural materials take its value.
    void CountLoad() { m_LoadCounter.fetch_add(1); }
    int32_t GetLoadCounter() const { return m_LoadCounter.load(); }

    SubstanceKit::EngineContext* GetKitContext() const { return m_KitContext; }
    int32_t GetCommandsInFlight() const { return m_CommandsInFlight.load(); }
    int32_t GetPendingOutputs() const { return m_PendingOutputs.load(); }
    int32_t GetPendingFenceWaits() const { return m_PendingFenceWaits.load(); }
    const CommandQueue& GetFrontQueue() const { return m_FrontQueue; }
    MaterialIDSet GetHandleUsers(SubstanceKit::Handle* handle);
    const SubstanceLinkedData* GetBudgetHolder() const { return m_BudgetHolder.load(); }

private:
    struct TextureInputRequest
    {
        int32_t materialID = 0;
        int32_t textureID = 0;
        PixelImage* image = nullptr;
        std::atomic<int32_t> pending{0};
    };

    static void* ProcessingThreadLoop(void* system);
    void HandleCommand(const SubstanceCommand& command);
    void QueueFront(const SubstanceCommand& command);
    void LockIntegration();
    void UnlockIntegration() { m_IntegrationLock.store(0); }
    void AppendToMain(const SubstanceCommand& command);

    void LinkPending();
    void PostBrokenLink(ProceduralMaterialData* snapshot);
    void StartComputation(ProceduralMaterialData* snapshot);
    void ApplyResult(ProceduralMaterialData* snapshot);
    void DropPackageBudget(ProceduralMaterialData* snapshot);
    void ReportError(const SubstanceCommand& command);
    void AddReadyOutput(const SubstanceCommand& command);
    void ServeTextureInput();
    void UpdateAnimatedMaterials();
    void UploadReadyOutputs();
    void AddHandleUser(SubstanceKit::Handle* handle, int32_t materialID);
    static bool FrontQueueHolds(const CommandQueue& queue, int32_t kind,
                                const std::function<bool(const SubstanceCommand&)>& matches);

    static void* OnMalloc(void* system, size_t size, size_t alignment);
    static void OnOutputComputed(void* system, SubstanceKit::Handle* handle,
                                 const SubstanceKit::ComputedOutput& output);
    static bool OnInputImage(void* system, SubstanceKit::Handle* handle, uint32_t inputIndex,
                             const uint8_t* block, SubstanceKit::InputImage& image);

    SubstanceKit::EngineContext* m_KitContext = nullptr;
    std::atomic<int32_t> m_LoadCounter{0};
    Semaphore m_WakeSemaphore;
    Semaphore m_IntegrationSemaphore;
    std::atomic<int32_t> m_CommandsInFlight{0};
    std::atomic<int32_t> m_HandOverBusy{0};
    CommandQueue m_FrontQueue{kMemSubstance};
    CommandQueue m_BackQueue{kMemSubstance};
    CommandQueue m_MainQueue{kMemSubstance};
    std::atomic<int32_t> m_IntegrationLock{0};
    std::atomic<int32_t> m_LockWaiter{0};
    std::atomic<int32_t> m_NewLinkRequests{0};
    std::vector<ProceduralMaterialData*> m_PendingLinks;
    ProceduralMaterialData* m_CurrentSnapshot = nullptr;
    SubstanceGenerationPass m_Pass;
    std::map<int32_t, ReadyOutputs, std::less<int32_t>,
             StaticLabelAllocator<std::pair<const int32_t, ReadyOutputs>, kMemSubstance>>
        m_ReadyOutputs;
    std::atomic<int32_t> m_PendingOutputs{0};
    std::atomic<int32_t> m_PendingFenceWaits{0};
    std::atomic<int32_t> m_AcceptResults{0};
    TextureInputRequest m_TextureInputRequest;
    std::vector<int32_t, StaticLabelAllocator<int32_t, kMemSubstance>> m_AnimatedMaterials;
    std::atomic<SubstanceLinkedData*> m_BudgetHolder{nullptr};
    int32_t m_ProcessorUsage;
    // Set by a wait on any thread, read by the main thread's update.
    std::atomic<bool> m_WaitingForCompletion{false};
    // Guards the handle users, and the budget holder together with the budget calls on its handle, so that
    // the last release of a linked package never frees the holder while its budget is being lowered.
    Mutex m_HandleUsersLock;
    Mutex m_BudgetLock;
    // The pixels the kit receives for an image input, refilled for each request.
    PixelImage m_InputImage{1, 1, kTexFormatRGBA32};
    std::map<SubstanceKit::Handle*, MaterialIDSet, std::less<SubstanceKit::Handle*>,
             StaticLabelAllocator<std::pair<SubstanceKit::Handle* const, MaterialIDSet>, kMemSubstance>>
        m_HandleUsers;
    Thread m_ProcessingThread;
};

// The one system, or null.
SubstanceSystem* GetSubstanceSystem();
// Makes and starts the system (nothing when one exists); null when it cannot start. The engine never makes
// one: its users do.
SubstanceSystem* CreateSubstanceSystem(int32_t processorUsage);
// Waits for the system's work (on the main thread), stops its thread and destroys it. Materials linked under
// it must be gone first: their handles compute under its kit context.
void DestroySubstanceSystem();
