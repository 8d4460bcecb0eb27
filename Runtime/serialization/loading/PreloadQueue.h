#pragma once
#include "Runtime/foundation/containers/DynamicArray.h"
#include "Runtime/foundation/threads/Mutex.h"
#include "Runtime/foundation/threads/Semaphore.h"
#include "Runtime/foundation/threads/Thread.h"

#include <atomic>
#include <cstdint>

class PreloadManagerOperation;

// The preload manager: the thread "OxlenPreload" (this object is its thread object) takes queued operations
// one at a time, highest priority first, and runs their preload-thread part; the main thread finishes them,
// strictly in the order the thread took them, within a per-frame budget set by the thread's priority.
//
// The main thread calls Enqueue, IntegrateFrame, IntegrateStep, CompleteAll and Shutdown; the preload thread
// runs the rest. The lock guards both lists and is held during an operation's calls only for GetPriority
// and DemandsCompletion.
class PreloadQueue : public Thread
{
public:
    // A monotonic clock in nanoseconds; tests give their own.
    using NanosecondClock = uint64_t (*)();

    static constexpr int32_t kStoppingStep = 1;
    static constexpr int32_t kCompletingStep = 2;
    static constexpr size_t kThreadStackSize = 131072;
    static constexpr size_t kThreadTempAllocatorSize = 262144;

    PreloadQueue();
    ~PreloadQueue();

    // Retains the operation and queues it. The thread starts with the next integration step, not here.
    void Enqueue(PreloadManagerOperation& operation);
    // Once a frame: every operation when one demands completion, else steps within the frame's budget.
    void IntegrateFrame();
    // One main-thread step (flags: kStoppingStep, kCompletingStep); true when an operation was finished.
    bool IntegrateStep(int32_t flags, int32_t timeSliceMs);
    // Returns when nothing is queued or in flight (the thread runs at High priority meanwhile).
    void CompleteAll();
    // Stops the thread, finishing what is in flight; queued operations are released unrun with their
    // coroutine cleaned up. A later step starts the thread again when work is queued.
    void Shutdown();
    bool HasWork();

    // The frame's budget in milliseconds for a thread priority.
    static int32_t FrameBudgetMs(int32_t priority);
    void SetClock(NanosecondClock clock) { m_Clock = clock; }

private:
    static void* ThreadEntry(void* queue);
    void ThreadMain();
    PreloadManagerOperation* TakeNext();
    void RunNext();
    void EnsureThreadRunning(int32_t flags);

    Semaphore m_QueueSemaphore;
    Semaphore m_IntegrationSemaphore;
    Mutex m_Lock;
    dynamic_array<PreloadManagerOperation*> m_Queue;
    dynamic_array<PreloadManagerOperation*> m_InFlight;
    std::atomic<void*> m_ScriptDomain{nullptr};
    NanosecondClock m_Clock;
};

// The process-wide manager, created on first use (its thread is not started then).
PreloadQueue& GetPreloadQueue();
// Shutdown of the manager when it exists.
void StopPreloadQueue();
// Shutdown, then deletes the manager.
void DestroyPreloadQueue();
