#pragma once
#include "Platform/Enlighten/ThreadGroup.h"
#include "Runtime/foundation/containers/DynamicArray.h"
#include "Runtime/foundation/threads/Semaphore.h"
#include "Runtime/foundation/threads/Thread.h"

#include <cstdint>

// One worker's hand-off: the update thread stores the task and signals start; the worker runs it, clears the
// task, resets start and signals done.
struct HLRTWorkerSlot
{
    Thread* thread = nullptr;
    Enlighten::TaskProcessor* task = nullptr;
    Semaphore start;
    Semaphore done;
};

// The engine's thread group for the kit: a fixed number of "EnlightenWorker" threads below normal priority,
// made when the kit's update thread begins and joined when it ends. Each phase gives processor i to worker
// i and waits for every worker; the calling thread runs no item itself.
class HLRTThreadGroup final : public Enlighten::IThreadGroup
{
public:
    // An empty group that will run the count of workers; no thread starts yet.
    static HLRTThreadGroup* Create(int32_t threadCount);

    void Release() override;
    // Stops a running group first; prints "Setting up %d worker threads for Enlighten." once per start.
    void StartWorkers() override;
    // Raises each worker's quit flag, wakes and joins it; a worker asked to quit runs no further task.
    // Nothing happens on a stopped group.
    void StopWorkers() override;
    int32_t GetNumThreads() const override { return m_ThreadCount; }
    void RunTaskProcessors(Enlighten::TaskProcessor* processors, const char* phaseName) override;

    // The threads while running (null entries once stopped).
    const dynamic_array<Thread*>& GetThreads() const { return m_Threads; }

private:
    explicit HLRTThreadGroup(int32_t threadCount);
    ~HLRTThreadGroup() override;

    static void* WorkerMain(void* slot);
    static void RunTaskProcessor(const Enlighten::TaskProcessor& processor);

    int32_t m_ThreadCount = 1;
    dynamic_array<Thread*> m_Threads{kMemDynamicArray};
    dynamic_array<HLRTWorkerSlot*> m_Slots{kMemDynamicArray};
};
