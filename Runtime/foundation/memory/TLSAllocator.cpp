#include "Runtime/foundation/memory/TLSAllocator.h"

#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/foundation/memory/StackAllocator.h"

namespace
{
// The instance while it lives (changed under the table's mutex).
template <typename ThreadAllocator> TLSAllocator<ThreadAllocator>* g_LiveInstance = nullptr;

// Set on a thread's first attach, after the attached allocator's storage was obtained (so that the heap's
// own per-thread records, made by that allocation, end after it): a thread that ends still holding its
// allocator (it never detached: the main thread of a process that exits without stopping the foundation,
// a thread not started through Thread) gives it back.
struct ThreadEndRelease
{
    void (*release)() = nullptr;
    ~ThreadEndRelease()
    {
        if (release != nullptr)
            release();
    }
};

thread_local ThreadEndRelease t_ThreadEndRelease;
} // namespace

template <typename ThreadAllocator> Mutex& TLSAllocator<ThreadAllocator>::TableMutex()
{
    static Mutex mutex;
    return mutex;
}

template <typename ThreadAllocator>
TLSAllocator<ThreadAllocator>::TLSAllocator(const char* name, MemoryManager& manager)
    : BaseAllocator(name), m_Manager(manager)
{
    ScopedMutexLock lock(TableMutex());
    if (s_InstanceCount > 0)
        ReportStringAtLine("Only one instance of the TLS allocator is allowed because of TLS implementation",
                           kReportError, 19);
    if (++s_InstanceCount == 1)
        g_LiveInstance<ThreadAllocator> = this;
}

template <typename ThreadAllocator> TLSAllocator<ThreadAllocator>::~TLSAllocator()
{
    ScopedMutexLock lock(TableMutex());
    --s_InstanceCount;
    if (g_LiveInstance<ThreadAllocator> == this)
        g_LiveInstance<ThreadAllocator> = nullptr;
}

template <typename ThreadAllocator> void TLSAllocator<ThreadAllocator>::AttachThread(BaseAllocator* allocator)
{
    auto* threadAllocator = static_cast<ThreadAllocator*>(allocator);
    t_ThreadAllocator = threadAllocator;
    t_ThreadEndRelease.release = []
    {
        ThreadAllocator* attached = t_ThreadAllocator;
        if (attached == nullptr)
            return;
        // Under the table's lock, so that the instance cannot end meanwhile (the lock is recursive).
        ScopedMutexLock lock(TableMutex());
        TLSAllocator* live = g_LiveInstance<ThreadAllocator>;
        if (live != nullptr && live->m_Manager.FindOwningAllocator(attached) != nullptr)
        {
            live->DetachThread();
            return;
        }
        // The manager it came from was torn down while the thread ran: the allocator's own memory goes back;
        // its object's storage went with that manager's heap.
        t_ThreadAllocator = nullptr;
        attached->~ThreadAllocator();
    };
    ScopedMutexLock lock(TableMutex());
    for (ThreadAllocator*& slot : m_Threads)
    {
        if (slot == nullptr)
        {
            slot = threadAllocator;
            break;
        }
    }
}

template <typename ThreadAllocator> void TLSAllocator<ThreadAllocator>::DetachThread()
{
    ThreadAllocator* allocator = t_ThreadAllocator;
    if (allocator == nullptr)
        return;
    t_ThreadAllocator = nullptr;
    {
        ScopedMutexLock lock(TableMutex());
        for (ThreadAllocator*& slot : m_Threads)
        {
            if (slot == allocator)
            {
                slot = nullptr;
                break;
            }
        }
    }
    allocator->~ThreadAllocator();
    m_Manager.Deallocate(allocator, kMemManager);
}

template <typename ThreadAllocator>
template <typename Read>
size_t TLSAllocator<ThreadAllocator>::SumOverThreads(Read read) const
{
    ScopedMutexLock lock(TableMutex());
    size_t sum = 0;
    for (const ThreadAllocator* allocator : m_Threads)
    {
        if (allocator != nullptr)
            sum += read(*allocator);
    }
    return sum;
}

template <typename ThreadAllocator> size_t TLSAllocator<ThreadAllocator>::UsedBytes() const
{
    return SumOverThreads([](const ThreadAllocator& allocator) { return allocator.UsedBytes(); });
}

template <typename ThreadAllocator> size_t TLSAllocator<ThreadAllocator>::ReservedBytes() const
{
    return SumOverThreads([](const ThreadAllocator& allocator) { return allocator.ReservedBytes(); });
}

template <typename ThreadAllocator> size_t TLSAllocator<ThreadAllocator>::BookkeepingBytes() const
{
    return SumOverThreads([](const ThreadAllocator& allocator) { return allocator.BookkeepingBytes(); });
}

template class TLSAllocator<StackAllocator>;
