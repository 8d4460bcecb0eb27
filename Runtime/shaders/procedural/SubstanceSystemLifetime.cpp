// Making, starting and ending the Substance system: the kit context and its callbacks, the processing
// thread's loop, and what is left in the queues when it ends.
#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/shaders/procedural/ProceduralMaterialData.h"
#include "Runtime/shaders/procedural/SubstanceMemory.h"
#include "Runtime/shaders/procedural/SubstanceSystem.h"

namespace
{
SubstanceSystem* s_System = nullptr;

// The generation pass calls plain functions that take no system argument, so this one and the next
// reach the system through the global pointer.
void PostErrorToSystem(const char* message, int32_t materialID, uint32_t errorCode)
{
    if (SubstanceSystem* system = GetSubstanceSystem())
        system->PostError(message, materialID, errorCode);
}

void UseMemoryBudgetOfSystem(SubstanceLinkedData& linkedData)
{
    if (SubstanceSystem* system = GetSubstanceSystem())
        system->UseMemoryBudgetFor(linkedData);
}

// These kinds own the snapshot in their payload. A new kind that carries one must be added here,
// or its snapshot leaks when a queue is discarded; a kind without one must stay out, as its
// payload would be deleted as a pointer.
bool CarriesSnapshot(int32_t kind)
{
    return kind == kCommandDropPackageBudget || kind == kCommandGenerate || kind == kCommandAddLinkRequest ||
           kind == kCommandLinkedThenGenerate || kind == kCommandApplyResult;
}

void DiscardCommands(SubstanceSystem::CommandQueue& queue)
{
    for (const SubstanceCommand& command : queue)
    {
        if (CarriesSnapshot(command.kind))
            OXLEN_DELETE(command.payload.snapshot, kMemSubstance);
        else if (command.kind == kCommandOutputReady)
            FreeSubstanceBuffer(command.block.result.pixels);
    }
    queue.clear();
}
} // namespace

SubstanceSystem::SubstanceSystem(int32_t processorUsage) : m_ProcessorUsage(processorUsage)
{
    m_Pass.postError = &PostErrorToSystem;
    m_Pass.useMemoryBudget = &UseMemoryBudgetOfSystem;
    m_ProcessingThread.SetName("Substance");
}

SubstanceSystem::~SubstanceSystem()
{
    // The thread must be gone before the queues are emptied, since it works on the back queue and
    // the pending links without a lock.
    Stop();
    DiscardCommands(m_FrontQueue);
    DiscardCommands(m_BackQueue);
    DiscardCommands(m_MainQueue);
    for (ProceduralMaterialData* snapshot : m_PendingLinks)
        OXLEN_DELETE(snapshot, kMemSubstance);
    for (auto& entry : m_ReadyOutputs)
        for (auto& output : entry.second)
            FreeSubstanceBuffer(output.second.pixels);
    // Null when Start failed or was not called. The context goes after the snapshots have been
    // deleted.
    if (m_KitContext != nullptr)
        SubstanceKit::ReleaseEngineContext(m_KitContext);
}

bool SubstanceSystem::Start()
{
    const SubstanceKit::Callbacks callbacks = {this, &OnMalloc, &OnOutputComputed, &OnInputImage};
    if (SubstanceKit::CreateEngineContext(&m_KitContext, callbacks) != kSubstanceOk)
        return false;
    // Waits in the front queue as its first command until the first Update hands it over.
    SubstanceCommand accept;
    accept.kind = kCommandAcceptResults;
    QueueFront(accept);
    m_ProcessingThread.Run(&ProcessingThreadLoop, this);
    return true;
}

void SubstanceSystem::Stop()
{
    if (!m_ProcessingThread.IsRunning())
        return;
    // The quit request must precede the signal, so that the woken thread sees it. A batch that was
    // handed over but not begun is left in the back queue, where the destructor discards it.
    m_ProcessingThread.RequestQuit();
    m_WakeSemaphore.Signal();
    m_ProcessingThread.Join(false);
}

void* SubstanceSystem::ProcessingThreadLoop(void* data)
{
    auto* system = static_cast<SubstanceSystem*>(data);
    for (;;)
    {
        system->m_WakeSemaphore.Wait();
        if (system->m_ProcessingThread.IsQuitRequested())
            return nullptr;
        system->ProcessCommands(system->m_BackQueue);
        // Cleared only after the back queue is empty, because the main thread may swap the queues
        // from this moment on.
        system->m_HandOverBusy.store(0);
    }
}

SubstanceSystem* GetSubstanceSystem()
{
    return s_System;
}

SubstanceSystem* CreateSubstanceSystem(int32_t processorUsage)
{
    if (s_System != nullptr)
        return s_System;
    auto* system = OXLEN_NEW(SubstanceSystem, kMemSubstance, processorUsage);
    if (!system->Start())
    {
        OXLEN_DELETE(system, kMemSubstance);
        return nullptr;
    }
    // Published only once started. Until then the new thread just sleeps, as its first wake-up
    // comes from an Update or a Stop.
    s_System = system;
    return s_System;
}

void DestroySubstanceSystem()
{
    SubstanceSystem* system = s_System;
    if (system == nullptr)
        return;
    // Must come before Stop, because the remaining commands need the processing thread.
    if (Thread::CurrentThreadIsMainThread())
        system->WaitForCompletion();
    system->Stop();
    // Cleared after Stop, so the thread's last callbacks still find the system, and before the
    // deletion, so that requests made during it find none.
    s_System = nullptr;
    OXLEN_DELETE(system, kMemSubstance);
}
