#include "Runtime/foundation/memory/TLSAllocator.h"

#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/foundation/memory/StackAllocator.h"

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
    ++s_InstanceCount;
}

template <typename ThreadAllocator> TLSAllocator<ThreadAllocator>::~TLSAllocator()
{
    ScopedMutexLock lock(TableMutex());
    --s_InstanceCount;
}

template <typename ThreadAllocator> void TLSAllocator<ThreadAllocator>::AttachThread(BaseAllocator* allocator)
{
    auto* threadAllocator = static_cast<ThreadAllocator*>(allocator);
    t_ThreadAllocator = threadAllocator;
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
