#pragma once
#include "Runtime/foundation/memory/AllocationHeader.h"

#include <atomic>
#include <cstddef>
#include <cstdint>

class HeapShardSet;

// One thread's part of a general heap: the ownership bits of the blocks this thread allocated, its
// statistics, a cache of its freed small blocks, and the list on which other threads return the blocks of
// this shard that they release.
//
// Only the owning thread writes the bits, the statistics and the cache, with plain loads and stores (the
// bits and statistics are atomics read by other threads, but never changed by read-modify-write on the
// owner's path). Another thread that releases a block of this shard marks the block's header released,
// adds its size to the remote counters and pushes the block on the returned list; the owner clears the
// bits of returned blocks at its next allocation.
//
// Freed small blocks kept in the cache stay recorded in the map with a cached mark in their header (not
// live for ownership), so that caching a block and taking it again change only its header.
//
// The map is indexed directly by the address: a root of 65536 entries (address bits 32-47), a table of
// 4096 leaves below each (bits 20-31) and a leaf of 65536 bits (bits 4-19), one per 16-byte granule of
// 1 MB. Tables are obtained zeroed on first use and kept until the shard ends, so that other threads can
// read them without a lock. Addresses at or above 2^48 are not recorded (the block is refused).
class HeapShard
{
public:
    // The largest block kept in the cache of freed blocks, and the bytes cached per shard at most.
    static constexpr size_t kMaxCachedSize = 512;
    static constexpr size_t kMaxCachedBytes = 256 * 1024;
    static constexpr uint32_t kMaxCachedPerClass = 128;

    explicit HeapShard(HeapShardSet& set);
    ~HeapShard();
    HeapShard(const HeapShard&) = delete;
    HeapShard& operator=(const HeapShard&) = delete;

    // Small blocks get a capacity rounded to their cache class, so that any block of a class can serve
    // any request of it.
    static size_t CapacityFor(size_t size)
    {
        return size <= kMaxCachedSize ? (size + 15) & ~size_t(15) : size;
    }
    static size_t ClassOf(size_t size) { return (size + 15) >> 4; }

    // Owner only. False when a table could not be obtained or the address is beyond the map.
    bool Mark(const void* block)
    {
        const uintptr_t address = reinterpret_cast<uintptr_t>(block);
        const RecentLeaf& recent = m_RecentLeaves[RecentIndex(address)];
        Leaf* leaf = (address >> kLeafShift) == recent.key ? recent.leaf : LeafForMarking(address);
        if (leaf == nullptr)
            return false;
        std::atomic<uint64_t>& word = leaf->words[WordIndex(address)];
        word.store(word.load(std::memory_order_relaxed) | BitOf(address), std::memory_order_release);
        return true;
    }
    // Owner only: releases the block when it is live and this shard's: a small one goes to the cache (its
    // bit stays), any other loses its bit and its system memory. False when the block is not a live block
    // of this shard.
    bool ReleaseIfLive(void* block)
    {
        const uintptr_t address = reinterpret_cast<uintptr_t>(block);
        const RecentLeaf& recent = m_RecentLeaves[RecentIndex(address)];
        Leaf* leaf = (address >> kLeafShift) == recent.key ? recent.leaf : FindLeaf(address);
        if (leaf == nullptr)
            return false;
        std::atomic<uint64_t>& word = leaf->words[WordIndex(address)];
        const uint64_t bits = word.load(std::memory_order_relaxed);
        if ((bits & BitOf(address)) == 0 || !AllocationHeader::IsLive(block))
            return false;
        const size_t size = AllocationHeader::Size(block);
        CountRelease(size);
        if (size <= kMaxCachedSize && Cache(block, size))
            return true;
        word.store(bits & ~BitOf(address), std::memory_order_relaxed);
        FreeSystemMemory(block);
        return true;
    }
    // Owner only: ReleaseIfLive for a block that goes to the cache; false (nothing changed) for any other.
    bool ReleaseToCacheIfLive(void* block)
    {
        const uintptr_t address = reinterpret_cast<uintptr_t>(block);
        const RecentLeaf& recent = m_RecentLeaves[RecentIndex(address)];
        if (block == nullptr || (address >> kLeafShift) != recent.key ||
            (recent.leaf->words[WordIndex(address)].load(std::memory_order_relaxed) & BitOf(address)) == 0 ||
            !AllocationHeader::IsLive(block))
            return false;
        const size_t size = AllocationHeader::Size(block);
        if (size > kMaxCachedSize || !Cache(block, size))
            return false;
        CountRelease(size);
        return true;
    }
    // Any thread: the block's bit is set and nobody released the block.
    bool OwnsLive(const void* block) const;

    // Owner only: the statistics of an allocation and a release made by this thread.
    void CountAllocation(size_t size)
    {
        const int64_t used = m_Used.load(std::memory_order_relaxed) + static_cast<int64_t>(size);
        m_Used.store(used, std::memory_order_relaxed);
        m_Count.store(m_Count.load(std::memory_order_relaxed) + 1, std::memory_order_relaxed);
        const int64_t balance = used - m_RemoteUsed.load(std::memory_order_relaxed);
        if (balance > m_Peak.load(std::memory_order_relaxed))
            m_Peak.store(balance, std::memory_order_relaxed);
    }
    void CountRelease(size_t size)
    {
        m_Used.store(m_Used.load(std::memory_order_relaxed) - static_cast<int64_t>(size),
                     std::memory_order_relaxed);
        m_Count.store(m_Count.load(std::memory_order_relaxed) - 1, std::memory_order_relaxed);
    }

    // Owner only: a cached block of the size's class made live again with this size (it is still
    // recorded), or null.
    void* TakeCached(size_t size)
    {
        FreeClass& entry = m_Cache[ClassOf(size)];
        void* block = entry.first;
        if (block == nullptr)
            return nullptr;
        entry.first = *static_cast<void**>(block);
        --entry.count;
        m_CachedBytes -= CapacityFor(size);
        AllocationHeader::Reuse(block, size);
        return block;
    }

    bool HasReturnedBlocks() const { return m_Returned.load(std::memory_order_relaxed) != nullptr; }
    // Owner only: clears the bits of the blocks other threads returned and frees or caches them.
    void TakeReturnedBlocks();
    // Another thread releases a block this shard owns (OwnsLive answered true).
    void ReturnFromOtherThread(void* block, size_t size);

    // Owner only: takes the returned blocks, frees the cached ones and gives the shard up for adoption.
    void Retire();
    // Claims an unowned shard for the calling thread; false when it has an owner.
    bool TryAdopt()
    {
        int32_t expected = 0;
        return m_Owned.compare_exchange_strong(expected, 1, std::memory_order_acquire);
    }
    bool IsOwned() const { return m_Owned.load(std::memory_order_acquire) != 0; }

    int64_t UsedBalance() const
    {
        return m_Used.load(std::memory_order_relaxed) - m_RemoteUsed.load(std::memory_order_relaxed);
    }
    int64_t CountBalance() const
    {
        return m_Count.load(std::memory_order_relaxed) - m_RemoteCount.load(std::memory_order_relaxed);
    }
    int64_t Peak() const { return m_Peak.load(std::memory_order_relaxed); }
    size_t MapBytes() const { return m_MapBytes.load(std::memory_order_relaxed); }

    HeapShard* Next() const { return m_Next; }
    void SetNext(HeapShard* next) { m_Next = next; }

private:
    static constexpr int kLeafShift = 20;
    static constexpr int kLevel1Bits = 12;
    static constexpr int kRootBits = 16;
    static constexpr uint32_t kLeafWords = (uint32_t(1) << (kLeafShift - 4)) / 64;
    static constexpr uint32_t kClassCount = kMaxCachedSize / 16 + 1;

    struct Leaf
    {
        std::atomic<uint64_t> words[kLeafWords];
    };
    struct Level1
    {
        std::atomic<Leaf*> leaves[uint32_t(1) << kLevel1Bits];
    };
    // The leaves used last, by the low bits of their number, to skip the walk from the root.
    struct RecentLeaf
    {
        uintptr_t key = ~uintptr_t(0);
        Leaf* leaf = nullptr;
    };
    static constexpr uint32_t kRecentLeafCount = 8;
    static uint32_t RecentIndex(uintptr_t address)
    {
        return static_cast<uint32_t>(address >> kLeafShift) & (kRecentLeafCount - 1);
    }

    struct FreeClass
    {
        void* first = nullptr;
        uint32_t count = 0;
    };

    static uint32_t WordIndex(uintptr_t address)
    {
        return static_cast<uint32_t>(address >> 10) & (kLeafWords - 1);
    }
    static uint64_t BitOf(uintptr_t address) { return uint64_t(1) << ((address >> 4) & 63); }

    Leaf* FindLeaf(uintptr_t address) const;
    Leaf* LeafForMarking(uintptr_t address);
    template <typename Table> Table* ObtainTable(std::atomic<Table*>& slot);
    void ReleaseReturned(void* first);
    // Owner only: keeps a recorded block of at most kMaxCachedSize bytes, marked cached; false when the
    // cache is full.
    bool Cache(void* block, size_t size)
    {
        FreeClass& entry = m_Cache[ClassOf(size)];
        const size_t capacity = CapacityFor(size);
        if (entry.count >= kMaxCachedPerClass || m_CachedBytes + capacity > kMaxCachedBytes)
            return false;
        AllocationHeader::MarkCached(block);
        *static_cast<void**>(block) = entry.first;
        entry.first = block;
        ++entry.count;
        m_CachedBytes += capacity;
        return true;
    }
    void ClearBit(const void* block);
    void FreeSystemMemory(void* block);

    HeapShardSet& m_Set;
    HeapShard* m_Next = nullptr;
    std::atomic<int32_t> m_Owned{1};

    // Owner-written; other threads read it to answer ownership, so it is published with release.
    std::atomic<std::atomic<Level1*>*> m_Root{nullptr};
    RecentLeaf m_RecentLeaves[kRecentLeafCount];
    std::atomic<int64_t> m_Used{0};
    std::atomic<int64_t> m_Count{0};
    std::atomic<int64_t> m_Peak{0};
    std::atomic<size_t> m_MapBytes{0};
    FreeClass m_Cache[kClassCount];
    size_t m_CachedBytes = 0;

    // Written by other threads.
    alignas(64) std::atomic<void*> m_Returned{nullptr};
    std::atomic<int64_t> m_RemoteUsed{0};
    std::atomic<int64_t> m_RemoteCount{0};
};
