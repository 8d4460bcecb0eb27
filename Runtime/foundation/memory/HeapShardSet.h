#pragma once
#include "Runtime/foundation/memory/HeapShard.h"
#include "Runtime/foundation/threads/Mutex.h"

#include <atomic>
#include <cstddef>
#include <cstdint>

// The shards of one general heap, one per thread that used it. A thread finds its shard through a small
// thread-local table indexed by the heap's identifier (one load and one compare); the first use creates
// the shard or adopts one whose thread ended. The owner of a small block is its segment's shard; other
// blocks are looked up in each shard's map. When a thread ends, its shards give back their cached blocks
// and wait, unowned, for adoption: their blocks stay owned and can still be released from any thread.
//
// The statistics are sums over the shards, read without a lock. Each shard counts what its thread
// allocated and released; a block released by another thread is counted into its own shard's remote
// counters at once. The sums are therefore exact whenever nothing allocates or releases meanwhile (a quiet
// point such as the end of a frame); read while other threads work they are a mix of counters from slightly
// different moments. The peak is the sum of every shard's own highest balance: exact while one thread
// allocates (others may release), otherwise never below the true peak.
class HeapShardSet
{
public:
    using FreeFunction = void (*)(void*);

    // `freeSystemMemory` releases the system memory of a block (its start), e.g. the cached ones.
    explicit HeapShardSet(FreeFunction freeSystemMemory);
    ~HeapShardSet();
    HeapShardSet(const HeapShardSet&) = delete;
    HeapShardSet& operator=(const HeapShardSet&) = delete;

    // The calling thread's shard; null only when one could not be created (out of memory).
    HeapShard* ThisThreadShard()
    {
        const ThreadSlot& slot = t_Slots[m_Slot];
        return slot.id == m_Id ? slot.shard : AttachThisThread();
    }
    // The calling thread's shard, or null when it has none yet.
    HeapShard* ThisThreadShardIfAttached() const
    {
        const ThreadSlot& slot = t_Slots[m_Slot];
        return slot.id == m_Id ? slot.shard : nullptr;
    }
    // The calling thread's shard remembered under a small key (the memory manager keys its general heaps'
    // shards by label): one thread-local read. Null when none is remembered, the thread gave its shards up
    // or any shard set ended since it was remembered.
    static HeapShard* ShardOfKey(uint32_t key)
    {
        const KeyedShards& keyed = t_Keyed;
        return key < kKeyCount && keyed.generation == s_KeyGeneration.load(std::memory_order_relaxed)
                   ? keyed.shards[key]
                   : nullptr;
    }
    static void RememberShardOfKey(uint32_t key, HeapShard* shard);
    // The calling thread gives its shards up (it ends): it no longer finds them by set or by key.
    static void ForgetThisThreadsShards();

    // The shard, other than `except`, for which the block is live; null when there is none.
    HeapShard* FindOwner(const void* block, const HeapShard* except) const;
    bool Owns(const void* block) const { return FindOwner(block, nullptr) != nullptr; }

    void FreeSystemMemory(void* start) const { m_Free(start); }
    // Counts the 4 GB region (address bits 32-47) a shard starts recording; false when out of memory.
    bool RecordRegion(uint32_t region);
    int RegionCount() const;
    // Regions beyond the first five added since the last call.
    int TakeUnreportedRegions();

    size_t UsedBytes() const;
    size_t PeakUsedBytes() const;
    int64_t AllocationCount() const;
    size_t MapBytes() const;
    // The memory of empty pages kept for reuse, and giving it back down to each shard's few kept pages
    // (any thread; on a memory warning).
    size_t RetainedPageBytes() const;
    void ReleaseRetainedPages();

private:
    static constexpr uint32_t kSlotCount = 8;
    static constexpr int kRegionsInTable = 5;

    struct ThreadSlot
    {
        uint64_t id;
        HeapShard* shard;
    };
    static constexpr uint32_t kKeyCount = 128;
    struct KeyedShards
    {
        uint64_t generation;
        HeapShard* shards[kKeyCount];
    };

    HeapShard* AttachThisThread();
    template <typename Read> int64_t Sum(Read read) const;

    static inline thread_local constinit ThreadSlot t_Slots[kSlotCount] = {};
    static inline thread_local constinit KeyedShards t_Keyed = {};
    // Changes whenever a shard set ends, which forgets every thread's keyed shards (0 is never current).
    static inline std::atomic<uint64_t> s_KeyGeneration{1};

    const uint64_t m_Id;
    const uint32_t m_Slot;
    const FreeFunction m_Free;
    std::atomic<HeapShard*> m_First{nullptr};
    mutable Mutex m_Mutex;
    std::atomic<uint64_t>* m_RegionBits = nullptr;
    std::atomic<int> m_RegionCount{0};
    int m_UnreportedRegions = 0;

    friend struct HeapShardRegistry;
    HeapShardSet* m_NextLive = nullptr;
};
