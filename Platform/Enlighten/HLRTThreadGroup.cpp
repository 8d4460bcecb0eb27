/*
 * Runs the kit's task processors on threads that stay alive between phases and wait on a semaphore
 * while idle. StartWorkers builds a thread and a slot per worker, RunTaskProcessors hands work
 * through the slots and blocks until it is finished, and StopWorkers tears both down. The slots'
 * plain fields have no lock: the start and done signals decide which side may touch them.
 */
#include "Platform/Enlighten/HLRTThreadGroup.h"

#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/memory/MemoryManager.h"

#include <new>

namespace
{
constexpr size_t kGroupAlignment = 16;
constexpr const char* kWorkerThreadName = "EnlightenWorker";

template <typename T> T* NewInGI()
{
    return new (OXLEN_NEW_BYTES(kMemGI, sizeof(T), kGroupAlignment)) T();
}

template <typename T> void DeleteInGI(T* object)
{
    object->~T();
    OXLEN_FREE(kMemGI, object);
}
} // namespace

HLRTThreadGroup* HLRTThreadGroup::Create(int32_t threadCount)
{
    return new (OXLEN_NEW_BYTES(kMemGI, sizeof(HLRTThreadGroup), kGroupAlignment))
        HLRTThreadGroup(threadCount);
}

HLRTThreadGroup::HLRTThreadGroup(int32_t threadCount) : m_ThreadCount(threadCount) {}

HLRTThreadGroup::~HLRTThreadGroup()
{
    StopWorkers();
    m_Threads.clear();
    m_Slots.clear();
}

void HLRTThreadGroup::Release()
{
    // Create built the group in place in kMemGI bytes, so destroying and freeing are separate
    // steps; the pointer is dead afterwards.
    this->~HLRTThreadGroup();
    OXLEN_FREE(kMemGI, this);
}

void HLRTThreadGroup::StartWorkers()
{
    StopWorkers();
    m_Threads.resize(static_cast<size_t>(m_ThreadCount), nullptr);
    m_Slots.resize(static_cast<size_t>(m_ThreadCount), nullptr);
    for (size_t index = 0; index < m_Threads.size(); ++index)
    {
        m_Threads[index] = NewInGI<Thread>();
        m_Slots[index] = NewInGI<HLRTWorkerSlot>();
    }
    PrintToConsole("Setting up %d worker threads for Enlighten.\n", m_ThreadCount);
    for (size_t index = 0; index < m_Threads.size(); ++index)
    {
        HLRTWorkerSlot& slot = *m_Slots[index];
        slot.task = nullptr;
        slot.thread = m_Threads[index];
        slot.start.Reset();
        slot.thread->SetName(kWorkerThreadName);
        // Given before the start, the thread's own start applies it: a running thread's priority cannot be
        // changed from the thread itself while its start is still storing the thread's state.
        slot.thread->SetPriority(kBelowNormalPriority);
        slot.thread->Run(&HLRTThreadGroup::WorkerMain, &slot);
    }
}

void HLRTThreadGroup::StopWorkers()
{
    for (size_t index = 0; index < m_Threads.size(); ++index)
    {
        Thread* thread = m_Threads[index];
        if (thread == nullptr)
            continue;
        // The flag must be up before the signal: a worker woken too early would miss it and wait
        // again, and Join would not return.
        thread->RequestQuit();
        m_Slots[index]->start.Signal();
        thread->Join();
    }
    // Freeing waits for the joins above, since a worker uses its slot and thread until it leaves
    // its loop.
    for (Thread*& thread : m_Threads)
    {
        if (thread != nullptr)
            DeleteInGI(thread);
        thread = nullptr;
    }
    for (HLRTWorkerSlot*& slot : m_Slots)
    {
        if (slot != nullptr)
            DeleteInGI(slot);
        slot = nullptr;
    }
}

// The array needs one processor per slot and must stay valid until the call returns.
void HLRTThreadGroup::RunTaskProcessors(Enlighten::TaskProcessor* processors, const char*)
{
    for (size_t index = 0; index < m_Slots.size(); ++index)
    {
        HLRTWorkerSlot& slot = *m_Slots[index];
        slot.task = &processors[index];
        // A quick worker may signal done at once, so a reset after the start signal could wipe it
        // and leave the wait below hanging.
        slot.done.Reset();
        slot.start.Signal();
    }
    for (HLRTWorkerSlot* slot : m_Slots)
        slot->done.Wait();
}

void* HLRTThreadGroup::WorkerMain(void* argument)
{
    HLRTWorkerSlot& slot = *static_cast<HLRTWorkerSlot*>(argument);
    PrintToConsole("  Thread -> id: %lx -> priority: %d \n",
                   static_cast<unsigned long>(Thread::CurrentThreadId()), int(kBelowNormalPriority));
    while (true)
    {
        slot.start.Wait();
        if (slot.thread->IsQuitRequested())
            break;
        if (slot.task != nullptr)
            RunTaskProcessor(*slot.task);
        slot.task = nullptr;
        // Reset before done is signalled: the waiting thread may then signal start for the next
        // phase, and a later reset would lose that wake-up.
        slot.start.Reset();
        slot.done.Signal();
    }
    return nullptr;
}

void HLRTThreadGroup::RunTaskProcessor(const Enlighten::TaskProcessor& processor)
{
    // The limiter is asked only after a step that returned true, so one step runs even when it
    // would stop at once.
    while (Enlighten::ExecuteWorkerStep(*processor.worker, processor.threadIndex))
        if (processor.limiter != nullptr && processor.limiter->ShouldStop())
            break;
}
