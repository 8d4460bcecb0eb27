/*
 * Serves requests from TLSF heaps laid in pools of system memory, and falls back to a direct
 * system block when no pool can serve. Allocate picks the small or the large pool list by rounded
 * size, AllocateFromPools searches or extends that list, and AllocateDirect covers the rest. A
 * release finds its way back by address: PoolHolding tests the pool ranges first, then
 * DirectBlockFor walks the records of direct blocks. Allocate, TryDeallocate and Reallocate keep
 * the byte and block counts under one mutex, taken only when m_UseMutex asks for it.
 */
#include "Runtime/foundation/memory/DynamicHeapAllocator.h"

#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/threads/Thread.h"

#include <cstring>

// Holds the mutex for the scope only when use is true. The choice is fixed in m_Mutex at
// construction, so the destructor unlocks exactly when the constructor locked.
template <typename LowLevel> class DynamicHeapAllocator<LowLevel>::OptionalLock
{
public:
    OptionalLock(Mutex& mutex, bool use) : m_Mutex(use ? &mutex : nullptr)
    {
        if (m_Mutex != nullptr)
            m_Mutex->Lock();
    }
    ~OptionalLock()
    {
        if (m_Mutex != nullptr)
            m_Mutex->Unlock();
    }
    OptionalLock(const OptionalLock&) = delete;
    OptionalLock& operator=(const OptionalLock&) = delete;

private:
    Mutex* m_Mutex;
};

namespace
{
// alignment must be a power of two for the mask to work: 20 with alignment 16 gives 35 & ~15 = 32.
size_t AlignUp(size_t value, size_t alignment)
{
    return (value + alignment - 1) & ~(alignment - 1);
}

// The size class a TLSF search would look in: above 32 bytes, a multiple of 2^(highest bit - 5).
size_t RoundLikeTlsfSearch(size_t size)
{
    if (size <= 32)
        return size;
    // The leading bit sets the step: for 1000 it is bit 9, so the step is 2^4 = 16 and the result
    // 1008. Sizes up to 32 have returned already, so the shift cannot be negative.
    const int highest = 63 - __builtin_clzll(size);
    return AlignUp(size, size_t(1) << (highest - 5));
}
} // namespace

template <typename LowLevel>
DynamicHeapAllocator<LowLevel>::DynamicHeapAllocator(uint32_t poolSize, size_t smallBlockThreshold,
                                                     bool useMutex, const char* name)
    : BaseAllocator(name), m_SmallBlockThreshold(smallBlockThreshold), m_UseMutex(useMutex),
      m_PoolSize(poolSize)
{
    // Each list is a ring through its own head, a Pool without memory. An empty list points to
    // itself, so Unlink and PushFront need no null checks.
    m_SmallPools.previous = m_SmallPools.next = &m_SmallPools;
    m_LargePools.previous = m_LargePools.next = &m_LargePools;
}

template <typename LowLevel> DynamicHeapAllocator<LowLevel>::~DynamicHeapAllocator()
{
    for (Pool* list : {&m_SmallPools, &m_LargePools})
    {
        // ReleasePool unlinks the pool it is given, so list->next moves on until the ring holds
        // just its head.
        while (list->next != list)
            ReleasePool(list->next);
    }
}

template <typename LowLevel> void DynamicHeapAllocator<LowLevel>::Unlink(Pool* pool)
{
    pool->previous->next = pool->next;
    pool->next->previous = pool->previous;
}

template <typename LowLevel> void DynamicHeapAllocator<LowLevel>::PushFront(Pool& list, Pool* pool)
{
    pool->previous = &list;
    pool->next = list.next;
    list.next->previous = pool;
    list.next = pool;
}

template <typename LowLevel> void DynamicHeapAllocator<LowLevel>::ReleasePool(Pool* pool)
{
    Unlink(pool);
    TlsfHeap::Destroy(pool->heap);
    m_ReservedBytes -= pool->size;
    // Last, because the Pool record itself lies at the start of this memory and cannot be read
    // once it is freed.
    LowLevel::Free(pool->memory);
}

template <typename LowLevel>
void* DynamicHeapAllocator<LowLevel>::AllocateFromPool(Pool& list, Pool* pool, size_t size, size_t alignment)
{
    void* block = pool->heap->AllocateAligned(alignment, size);
    if (block == nullptr)
        return nullptr;
    if (list.next != pool)
    {
        Unlink(pool);
        PushFront(list, pool);
    }
    ++pool->liveBlocks;
    // Counts the heap's usable size rather than the requested one, so that TryDeallocate can
    // subtract the same figure from the block alone.
    m_UsedBytes += TlsfHeap::UsableSize(block);
    return block;
}

// A pool's record sits at the start of its memory; the TLSF heap covers the rest.
template <typename LowLevel>
typename DynamicHeapAllocator<LowLevel>::Pool* DynamicHeapAllocator<LowLevel>::CreatePool(Pool& list,
                                                                                          size_t request)
{
    // Halves the size when the system refuses, but stays above twice the request: with a pool size
    // of 1 MB and a request of 200 KB it tries 1 MB, then 512 KB, and gives up before 256 KB.
    for (size_t size = m_PoolSize; size > 2 * request; size /= 2)
    {
        auto* memory = static_cast<unsigned char*>(LowLevel::Allocate(size));
        if (memory == nullptr)
            continue;
        const size_t recordBytes = AlignUp(sizeof(Pool), TlsfHeap::kAlignment);
        TlsfHeap* heap = TlsfHeap::Create(memory + recordBytes, size - recordBytes);
        if (heap == nullptr)
        {
            LowLevel::Free(memory);
            return nullptr;
        }
        Pool* pool = reinterpret_cast<Pool*>(memory);
        *pool = Pool{nullptr, nullptr, heap, memory, static_cast<uint32_t>(size), 0};
        PushFront(list, pool);
        m_ReservedBytes += size;
        return pool;
    }
    return nullptr;
}

template <typename LowLevel>
void* DynamicHeapAllocator<LowLevel>::AllocateFromPools(Pool& list, size_t size, size_t alignment)
{
    // The limits narrow step by step. With a pool size of 1 MB, a request of 300 KB tries only the
    // front pool and then returns null, which sends Allocate to AllocateDirect. One of 200 KB goes
    // on to try the list from the back and at last a new pool.
    if (size < m_PoolSize && list.next != &list)
    {
        if (void* block = AllocateFromPool(list, list.next, size, alignment))
            return block;
    }
    if (size >= m_PoolSize / 4)
        return nullptr;
    for (Pool* pool = list.previous; pool != &list; pool = pool->previous)
    {
        if (void* block = AllocateFromPool(list, pool, size, alignment))
            return block;
    }
    if (2 * size >= m_PoolSize)
        return nullptr;
    Pool* pool = CreatePool(list, size);
    if (pool == nullptr)
        return nullptr;
    if (void* block = AllocateFromPool(list, pool, size, alignment))
        return block;
    // The new pool could not serve the block. It is dropped here because pools otherwise go back
    // when their last block is freed, and this one has had none.
    ReleasePool(pool);
    return nullptr;
}

template <typename LowLevel>
void* DynamicHeapAllocator<LowLevel>::AllocateDirect(size_t size, size_t alignment)
{
    const size_t obtained = AllocationHeader::SystemSize(size, alignment);
    void* memory = nullptr;
    // The waits grow with the probe: 0.05, 0.10, 0.15 and 0.20 in Sleep's unit, and the fifth
    // failure gives up. Allocate's lock, where used, is held throughout.
    for (int probe = 1; probe <= kDirectProbes; ++probe)
    {
        memory = LowLevel::Allocate(obtained);
        if (memory != nullptr)
            break;
        if (probe == kDirectProbes)
        {
            PrintToConsole(
                "DynamicHeapAllocator out of memory - Could not get memory for large allocation %llu!\n",
                static_cast<unsigned long long>(size));
            return nullptr;
        }
        PrintToConsole(
            "DynamicHeapAllocator allocation probe %d failed - Could not get memory for large allocation "
            "%llu.\n",
            probe, static_cast<unsigned long long>(size));
        Thread::Sleep(probe * 0.05);
    }
    // The record is a separate system allocation. Without it TryDeallocate could not find the
    // block again, so when it cannot be had the block is given back too.
    auto* record = static_cast<DirectBlock*>(LowLevel::Allocate(sizeof(DirectBlock)));
    if (record == nullptr)
    {
        LowLevel::Free(memory);
        return nullptr;
    }
    void* block = AllocationHeader::Write(memory, size, AllocationHeader::PaddingFor(memory, alignment));
    *record = DirectBlock{m_DirectBlocks, memory, block, obtained, size};
    m_DirectBlocks = record;
    m_ReservedBytes += size;
    m_UsedBytes += size;
    // The request counts as reserved and the rest as bookkeeping, so the two add up to what the
    // system gave: 1000 bytes obtained as 1040 add 1000 and 40.
    m_BookkeepingBytes += obtained - size;
    return block;
}

template <typename LowLevel> void* DynamicHeapAllocator<LowLevel>::Allocate(size_t size, int alignment)
{
    OptionalLock lock(m_Mutex, m_UseMutex);
    const size_t align = static_cast<size_t>(alignment);
    // Only the choice of list uses the rounded size; the pools get the size as requested. With a
    // threshold of 1004, a request of 1000 rounds to 1008 and goes to the large pools.
    const size_t rounded = RoundLikeTlsfSearch(AlignUp(size, align));
    Pool& list = rounded < m_SmallBlockThreshold ? m_SmallPools : m_LargePools;
    void* block = AllocateFromPools(list, size, align);
    if (block == nullptr)
        block = AllocateDirect(size, align);
    if (block == nullptr)
        return nullptr;
    ++m_AllocationCount;
    UpdatePeak();
    return block;
}

// Matches by address range, so an address anywhere in a pool's memory finds that pool, whether or
// not a block starts there.
template <typename LowLevel>
typename DynamicHeapAllocator<LowLevel>::Pool*
DynamicHeapAllocator<LowLevel>::PoolHolding(const void* block) const
{
    const auto* address = static_cast<const unsigned char*>(block);
    for (const Pool* list : {&m_SmallPools, &m_LargePools})
    {
        for (Pool* pool = list->next; pool != list; pool = pool->next)
        {
            if (address >= pool->memory && address < pool->memory + pool->size)
                return pool;
        }
    }
    return nullptr;
}

// Matches the exact block address only. link, where given, receives the pointer that leads to the
// record (the list head or the previous record's next), so that TryDeallocate can unlink it
// without a second walk.
template <typename LowLevel>
typename DynamicHeapAllocator<LowLevel>::DirectBlock*
DynamicHeapAllocator<LowLevel>::DirectBlockFor(const void* block, DirectBlock*** link) const
{
    DirectBlock* const* at = &m_DirectBlocks;
    for (; *at != nullptr; at = &(*at)->next)
    {
        if ((*at)->block == block)
        {
            if (link != nullptr)
                *link = const_cast<DirectBlock**>(at);
            return *at;
        }
    }
    return nullptr;
}

template <typename LowLevel> bool DynamicHeapAllocator<LowLevel>::TryDeallocate(void* block)
{
    // Null counts as released: the answer is true and no count changes.
    if (block == nullptr)
        return true;
    OptionalLock lock(m_Mutex, m_UseMutex);
    if (Pool* pool = PoolHolding(block))
    {
        // The size is read while the block is still live in its heap; after Free it could no
        // longer be asked for.
        m_UsedBytes -= TlsfHeap::UsableSize(block);
        --m_AllocationCount;
        --pool->liveBlocks;
        pool->heap->Free(block);
        if (pool->liveBlocks == 0)
            ReleasePool(pool);
        return true;
    }
    DirectBlock** link = nullptr;
    DirectBlock* record = DirectBlockFor(block, &link);
    if (record == nullptr)
        return false;
    m_UsedBytes -= record->size;
    m_BookkeepingBytes -= record->obtained - record->size;
    --m_AllocationCount;
    m_ReservedBytes -= record->size;
    *link = record->next;
    // The record names the memory, so the memory goes first and the record after it.
    LowLevel::Free(record->memory);
    LowLevel::Free(record);
    return true;
}

template <typename LowLevel>
void* DynamicHeapAllocator<LowLevel>::Reallocate(void* block, size_t size, int alignment)
{
    if (block == nullptr)
        return Allocate(size, alignment);
    if (size == 0)
    {
        Deallocate(block);
        return nullptr;
    }
    const size_t align = static_cast<size_t>(alignment);
    size_t oldSize = 0;
    {
        // The scope ends before the calls to Allocate and Deallocate below, which take the lock
        // themselves.
        OptionalLock lock(m_Mutex, m_UseMutex);
        if (Pool* pool = PoolHolding(block))
        {
            const size_t before = TlsfHeap::UsableSize(block);
            // The pool's own heap tries first. The block stays in the same pool even if it moves,
            // so the block counts hold and only the used bytes change.
            void* moved = pool->heap->Reallocate(block, align, AlignUp(size, align));
            if (moved != nullptr)
            {
                m_UsedBytes = m_UsedBytes - before + TlsfHeap::UsableSize(moved);
                UpdatePeak();
                return moved;
            }
            oldSize = before;
        }
        else
        {
            // A block outside the pools is taken for a direct one and its header is read, so block
            // must belong to this allocator.
            oldSize = AllocationHeader::Size(block);
        }
    }
    void* moved = Allocate(size, alignment);
    // On failure the old block is left untouched and still belongs to the caller.
    if (moved == nullptr)
        return nullptr;
    std::memcpy(moved, block, oldSize < size ? oldSize : size);
    Deallocate(block);
    return moved;
}

template <typename LowLevel> bool DynamicHeapAllocator<LowLevel>::NeedsLockForQuery() const
{
    return m_UseMutex || !Thread::CurrentThreadIsMainThread();
}

template <typename LowLevel> bool DynamicHeapAllocator<LowLevel>::Owns(const void* block) const
{
    OptionalLock lock(m_Mutex, NeedsLockForQuery());
    return PoolHolding(block) != nullptr || DirectBlockFor(block, nullptr) != nullptr;
}

template <typename LowLevel> size_t DynamicHeapAllocator<LowLevel>::BlockSize(const void* block) const
{
    OptionalLock lock(m_Mutex, NeedsLockForQuery());
    // Pool blocks carry no general-heap header, so the pool test decides where the size can be
    // read.
    if (PoolHolding(block) != nullptr)
        return TlsfHeap::UsableSize(block);
    return AllocationHeader::Size(block);
}

template <typename LowLevel> bool DynamicHeapAllocator<LowLevel>::CheckIntegrity()
{
    ScopedMutexLock lock(m_Mutex);
    bool consistent = true;
    for (const Pool* list : {&m_SmallPools, &m_LargePools})
    {
        // Check stands first in the expression so that it runs for each heap, even after one has
        // failed.
        for (Pool* pool = list->next; pool != list; pool = pool->next)
            consistent = pool->heap->Check() && consistent;
    }
    for (const Pool* list : {&m_SmallPools, &m_LargePools})
    {
        for (Pool* pool = list->next; pool != list; pool = pool->next)
        {
            uint32_t usedBlocks = 0;
            pool->heap->Walk([](void*, size_t, bool used, void* count)
                             { *static_cast<uint32_t*>(count) += used ? 1 : 0; },
                             &usedBlocks);
            // liveBlocks decides when a pool is released, so it must agree with the heap's own
            // count of used blocks.
            consistent = usedBlocks == pool->liveBlocks && consistent;
        }
    }
    return consistent;
}

template <typename LowLevel> int DynamicHeapAllocator<LowLevel>::PoolCount() const
{
    ScopedMutexLock lock(m_Mutex);
    int count = 0;
    for (const Pool* list : {&m_SmallPools, &m_LargePools})
    {
        for (Pool* pool = list->next; pool != list; pool = pool->next)
            ++count;
    }
    return count;
}

// The members are defined here and not in the header, so a LowLevel type used elsewhere needs its
// own instantiation at this spot.
template class DynamicHeapAllocator<LowLevelAllocator>;
