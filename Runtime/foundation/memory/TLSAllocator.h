#pragma once
#include "Runtime/foundation/memory/BaseAllocator.h"
#include "Runtime/foundation/threads/Mutex.h"

class MemoryManager;

// Serves the TempAlloc label from the calling thread's own allocator, found through a thread-local
// slot. Only one instance may exist at a time: the slot is shared by the whole process. The attached
// allocators are also kept in a table (for the statistics), changed under a process-wide mutex.
template <typename ThreadAllocator> class TLSAllocator final : public BaseAllocator
{
public:
    static constexpr int kMaxThreads = 128;

    TLSAllocator(const char* name, MemoryManager& manager);
    ~TLSAllocator() override;

    void* Allocate(size_t size, int alignment) override
    {
        ThreadAllocator* allocator = t_ThreadAllocator;
        return allocator != nullptr ? allocator->Allocate(size, alignment) : nullptr;
    }
    void* Reallocate(void* block, size_t size, int alignment) override
    {
        ThreadAllocator* allocator = t_ThreadAllocator;
        return allocator != nullptr ? allocator->Reallocate(block, size, alignment) : nullptr;
    }
    void Deallocate(void* block) override { TryDeallocate(block); }
    bool TryDeallocate(void* block) override
    {
        ThreadAllocator* allocator = t_ThreadAllocator;
        return allocator != nullptr && allocator->TryDeallocate(block);
    }
    bool Owns(const void* block) const override
    {
        ThreadAllocator* allocator = t_ThreadAllocator;
        return allocator != nullptr && allocator->Owns(block);
    }
    size_t BlockSize(const void* block) const override { return ThreadAllocator::HeaderSize(block); }
    bool IsUsableOnThisThread() const override { return t_ThreadAllocator != nullptr; }
    void PerFrameUpdate() override
    {
        if (ThreadAllocator* allocator = t_ThreadAllocator)
            allocator->PerFrameUpdate();
    }

    size_t UsedBytes() const override;
    size_t ReservedBytes() const override;
    size_t BookkeepingBytes() const override;

    // Makes allocator the calling thread's own.
    void AttachThread(BaseAllocator* allocator) override;
    // Takes the calling thread's allocator away, destroys it and releases it with the Manager label.
    void DetachThread() override;

    // The calling thread's allocator, or null.
    static ThreadAllocator* ThreadAllocatorOfThisThread() { return t_ThreadAllocator; }

private:
    template <typename Read> size_t SumOverThreads(Read read) const;

    static Mutex& TableMutex();

    static inline thread_local ThreadAllocator* t_ThreadAllocator = nullptr;
    static inline int s_InstanceCount = 0;

    ThreadAllocator* m_Threads[kMaxThreads] = {};
    MemoryManager& m_Manager;
};
