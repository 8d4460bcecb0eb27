/*
 * Runs load operations on a preload thread and finishes them on the main thread. Enqueue retains
 * an operation and signals the thread, which takes the one with the highest priority, moves it in
 * flight and marks it loaded when its part is done. IntegrateStep works on the oldest operation in
 * flight, finishes it and drops the queue's reference. One lock guards both lists, and a second
 * semaphore holds the thread back for operations that must finish first. Shutdown ends the thread
 * and cancels what was never started.
 */
#include "Runtime/serialization/loading/PreloadQueue.h"

#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/foundation/threads/AbsoluteTime.h"
#include "Runtime/objects/callbacks/GlobalCallbacks.h"
#include "Runtime/serialization/loading/PreloadManagerOperation.h"
#include "Runtime/serialization/loading/PreloadServices.h"
#include "Runtime/serialization/loading/ProceduralTextureWork.h"

#include <atomic>
#include <limits>

namespace
{
PreloadQueue* g_PreloadQueue = nullptr;

constexpr int32_t kWholeRun = std::numeric_limits<int32_t>::max();

uint64_t MonotonicNanoseconds()
{
    return AbsoluteTimeToNanoseconds(GetAbsoluteTime());
}

int32_t ElapsedMs(uint64_t start, uint64_t now)
{
    // Cuts to whole milliseconds: 1999999 ns counts as 1.
    return static_cast<int32_t>((now - start) / 1000000);
}
} // namespace

PreloadQueue::PreloadQueue()
    : m_Queue(kMemDynamicArray), m_InFlight(kMemDynamicArray), m_Clock(&MonotonicNanoseconds)
{
    SetName("OxlenPreload");
    SetPriority(kBelowNormalPriority);
}

PreloadQueue::~PreloadQueue()
{
    // The thread uses the members of this object, so it has to be joined before they are
    // destroyed.
    Shutdown();
}

void PreloadQueue::Enqueue(PreloadManagerOperation& operation)
{
    ScopedMutexLock lock(m_Lock);
    // This reference belongs to the queue and stays with the operation as it moves in flight;
    // IntegrateStep or Shutdown releases it.
    operation.Retain();
    m_Queue.push_back(&operation);
    m_QueueSemaphore.Signal();
}

bool PreloadQueue::HasWork()
{
    ScopedMutexLock lock(m_Lock);
    return !m_Queue.empty() || !m_InFlight.empty();
}

int32_t PreloadQueue::FrameBudgetMs(int32_t priority)
{
    switch (priority)
    {
    case kLowPriority:
        return 2;
    case kNormalPriority:
        return 10;
    case kHighPriority:
        return 50;
    default: // BelowNormal, 3 and any other value
        return 4;
    }
}

PreloadManagerOperation* PreloadQueue::TakeNext()
{
    ScopedMutexLock lock(m_Lock);
    if (m_Queue.empty())
        return nullptr;
    size_t taken = 0;
    for (size_t i = 1; i < m_Queue.size(); ++i)
    {
        // The strict comparison keeps the earliest of equal priorities: for 0, 2, 2 the second
        // entry is taken.
        if (m_Queue[i]->GetPriority() > m_Queue[taken]->GetPriority())
            taken = i;
    }
    PreloadManagerOperation* operation = m_Queue[taken];
    m_Queue.erase(m_Queue.begin() + static_cast<std::ptrdiff_t>(taken));
    // Leaving one list and joining the other happens under one lock, so HasWork cannot miss an
    // operation between them.
    m_InFlight.push_back(operation);
    return operation;
}

void* PreloadQueue::ThreadEntry(void* queue)
{
    static_cast<PreloadQueue*>(queue)->ThreadMain();
    return nullptr;
}

void PreloadQueue::ThreadMain()
{
    GetMemoryManager().SetThreadTempAllocatorSize(kThreadTempAllocatorSize);
    PreloadScriptDomain* scripting = ServiceSlot<PreloadScriptDomain>::Get();
    // The exchange takes the domain and leaves null behind, so one stored domain is attached by
    // one thread run at most.
    void* domain = m_ScriptDomain.exchange(nullptr);
    const bool attached = scripting != nullptr && domain != nullptr;
    if (attached)
        scripting->AttachCurrentThread(domain);
    for (;;)
    {
        m_QueueSemaphore.Wait();
        GetGlobalCallbacks().Run(kPreloadThreadCallbacks);
        // Quit is tested after the wait and before taking work, so the signal from Shutdown ends
        // the thread even with operations still queued.
        if (IsQuitRequested())
        {
            if (attached)
                scripting->DetachCurrentThread();
            return;
        }
        RunNext();
        GetMemoryManager().ThreadPerFrameUpdate();
    }
}

void PreloadQueue::RunNext()
{
    PreloadManagerOperation* operation = TakeNext();
    if (operation == nullptr)
        return;
    operation->RunOnPreloadThread();
    // This is asked before the status is set: once the operation is loaded, the main thread may
    // finish and release it, so it must not be touched afterwards.
    const bool letsThreadContinue = operation->LetsThreadContinue();
    // A sequentially consistent store: what the operation did is visible once the status is.
    operation->SetStatus(kPreloadLoaded);
    // Waits for the signal that IntegrateStep gives after FinishOnMainThread, so the next
    // operation cannot start before this one is finished.
    if (!letsThreadContinue)
        m_IntegrationSemaphore.Wait();
}

void PreloadQueue::EnsureThreadRunning(int32_t flags)
{
    // A stopping step must not start the thread again while Shutdown waits for it to end.
    if ((flags & kStoppingStep) != 0 || IsRunning())
        return;
    {
        ScopedMutexLock lock(m_Lock);
        if (m_Queue.empty())
            return;
    }
    PreloadScriptDomain* scripting = ServiceSlot<PreloadScriptDomain>::Get();
    // The domain is stored before Run, as the new thread picks it up when it starts.
    m_ScriptDomain.store(scripting != nullptr ? scripting->GetDomain() : nullptr);
    Run(&PreloadQueue::ThreadEntry, this, kThreadStackSize);
}

bool PreloadQueue::IntegrateStep(int32_t flags, int32_t timeSliceMs)
{
    EnsureThreadRunning(flags);
    if (PreloadTextureServices* textures = ServiceSlot<PreloadTextureServices>::Get())
        textures->ProcessPendingTextureUploads();
    ProceduralTextureWork* procedural = ServiceSlot<ProceduralTextureWork>::Get();
    if (procedural != nullptr && procedural->IsProceduralWorkPending())
        procedural->UpdateProceduralWork((flags & kStoppingStep) != 0);

    PreloadManagerOperation* operation;
    {
        ScopedMutexLock lock(m_Lock);
        if (m_InFlight.empty())
            return false;
        operation = m_InFlight[0];
    }
    // The status is read before integrating on purpose. If it was loaded already, the thread had
    // pushed its last object, so an empty queue afterwards means nothing is left. Read later, it
    // could turn to loaded just after the drain and hide objects pushed in between.
    const PreloadOperationStatus status = operation->GetStatus();
    if (!operation->IntegrateSliced(timeSliceMs))
        return false;
    const bool allowActivation = operation->GetAllowSceneActivation();
    // A held-back scene activation keeps the operation at the front, and those behind it wait too.
    // Stopping and completing steps ignore the hold, or they would never end.
    if (status != kPreloadLoaded || ((flags & (kStoppingStep | kCompletingStep)) == 0 && !allowActivation))
        return false;

    {
        ScopedMutexLock lock(m_Lock);
        // The front entry is still this operation: the thread only appends to the list.
        m_InFlight.erase(m_InFlight.begin());
    }
    operation->FinishOnMainThread();
    // Has to follow the finish, which the waiting thread depends on, and come before the release,
    // which may destroy the operation.
    if (!operation->LetsThreadContinue())
        m_IntegrationSemaphore.Signal();
    // Done is set before the callback, so a resumed coroutine already sees a finished operation.
    operation->SetStatus(kPreloadDone);
    operation->InvokeCoroutineCallback();
    operation->Release();
    return true;
}

void PreloadQueue::IntegrateFrame()
{
    bool demandsCompletion = false;
    {
        ScopedMutexLock lock(m_Lock);
        for (PreloadManagerOperation* operation : m_Queue)
            demandsCompletion |= operation->DemandsCompletion();
        for (PreloadManagerOperation* operation : m_InFlight)
            demandsCompletion |= operation->DemandsCompletion();
    }
    if (demandsCompletion)
    {
        // Called with the lock released, since HasWork and IntegrateStep take it themselves.
        CompleteAll();
        return;
    }
    const int32_t budget = FrameBudgetMs(GetPriority());
    const uint64_t start = m_Clock();
    int32_t remaining = budget;
    // The slice shrinks with each finished operation: from a budget of 10 ms, 4 ms spent leave 6
    // for the next. A step that finishes nothing ends the loop for this frame.
    while (IntegrateStep(0, remaining))
    {
        remaining = budget - ElapsedMs(start, m_Clock());
        if (remaining < 1)
            break;
    }
}

void PreloadQueue::CompleteAll()
{
    const ThreadPriority remembered = GetPriority();
    // The thread gets high priority while the caller is blocked on it, and its former priority
    // afterwards.
    SetPriority(kHighPriority);
    while (HasWork())
    {
        // The loop also covers operations enqueued by callbacks along the way, as HasWork is asked
        // anew each round. The sleeps leave the preload thread time to work.
        IntegrateStep(kCompletingStep, kWholeRun);
        Thread::Sleep(0.010);
        Thread::Sleep(0.001);
    }
    SetPriority(remembered);
}

void PreloadQueue::Shutdown()
{
    // Quit is requested before the signal, so the thread finds the request when it wakes.
    RequestQuit();
    m_QueueSemaphore.Signal();
    for (;;)
    {
        bool inFlight;
        {
            ScopedMutexLock lock(m_Lock);
            inFlight = !m_InFlight.empty();
        }
        if (!IsRunning() && !inFlight)
            break;
        // Integration goes on while the thread ends, because the thread may be waiting for its
        // current operation to finish; joining at once would then block forever.
        IntegrateStep(kStoppingStep, kWholeRun);
        Thread::Sleep(0.010);
    }
    Join();
    // Drops the signals of operations that never ran, which are removed from the queue below.
    m_QueueSemaphore.Reset();

    ScopedMutexLock lock(m_Lock);
    for (PreloadManagerOperation* operation : m_Queue)
    {
        // These operations never started, so their waiters get the clean-up without the
        // completion, and the queue's reference is given back.
        operation->CancelCoroutineCallback();
        operation->Release();
    }
    m_Queue.clear();
    m_ScriptDomain.store(nullptr);
}

PreloadQueue& GetPreloadQueue()
{
    // Made on first use, and made anew if asked for after DestroyPreloadQueue has cleared the
    // pointer.
    if (g_PreloadQueue == nullptr)
        g_PreloadQueue = OXLEN_NEW(PreloadQueue, kMemSerialization);
    return *g_PreloadQueue;
}

void StopPreloadQueue()
{
    // Stops the thread but keeps the object, so references from GetPreloadQueue stay valid.
    if (g_PreloadQueue != nullptr)
        g_PreloadQueue->Shutdown();
}

void DestroyPreloadQueue()
{
    if (g_PreloadQueue == nullptr)
        return;
    // The destructor calls Shutdown once more, which then finds no thread and empty lists.
    g_PreloadQueue->Shutdown();
    OXLEN_DELETE(g_PreloadQueue, kMemSerialization);
    g_PreloadQueue = nullptr;
}
