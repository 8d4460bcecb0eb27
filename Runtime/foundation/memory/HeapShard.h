#pragma once
#include "Runtime/foundation/memory/AllocationHeader.h"
#include "Runtime/foundation/memory/SmallBlockSegment.h"

#include <atomic>
#include <cstddef>
#include <cstdint>

class HeapShardSet;

// One thread's part of a general heap: its small-block pages, the ownership bits of the larger blocks it
// allocated, its statistics, and the list on which other threads return the blocks of this shard that
// they release.
//
// Small blocks (at most kMaxSmallSize bytes at the default alignment) are slots of the shard's own pages
// (SmallBlockSegment.h): one bin per size class holds the page requests of the class are served from
// (with that page's free slots in the shard itself, one load closer), and further pages of the class with
// free slots are listed behind it. A page counts its live slots only while it is not a bin's page: it
// leaves its bin full (every cut slot live or on the returned list), so its count is then its capacity. A
// slot's header word holds the size shifted left by 1 while the block is live, and the cached mark while the
// slot is free (or the released mark, left by the thread that released it: returned blocks become free
// slots without being touched again); the segment table finds a slot's page and shard from its address.
// Larger blocks are system memory with a header (AllocationHeader), recorded in the shard's own map.
//
// Only the owning thread writes the pages, the bits, the statistics and the free lists, with plain loads
// and stores (the fields other threads read are atomics, but the owner never changes them by
// read-modify-write). Another thread that releases a block of this shard marks the block's header
// released, adds its size to the remote counters and pushes the block on its page's returned list (a
// large block on the shard's). A bin's page keeps its returned blocks until its free slots run out, then
// its whole list becomes the bin's free slots in one exchange; any other page is put on the shard's list
// of pages with returned blocks by the first block released to it, and the owner takes those pages' blocks
// back when a bin runs empty and before it obtains a large block. So a release from another thread writes
// the block, one word of its page and the remote counters, and the owner's own paths never wait for a line
// that releasing threads write.
//
// The large blocks' map is indexed directly by the address: a root of 65536 entries (address bits
// 32-47), a table of 4096 leaves below each (bits 20-31) and a leaf of 65536 bits (bits 4-19), one per
// 16-byte granule of 1 MB. Tables are obtained zeroed on first use and kept until the shard ends, so that
// other threads can read them without a lock. Addresses at or above 2^48 are not recorded (the block is
// refused).
//
// Shards are aligned to cache lines, so that one thread's shard never shares a line with another's.
class alignas(64) HeapShard
{
public:
    // The largest block served from the pages; the classes step by 16 bytes (slots of 16, 32, ... 528).
    static constexpr size_t kMaxSmallSize = 512;
    static constexpr uint32_t kClassCount = (kMaxSmallSize + 7) / 16 + 1;
    // Empty pages keep their memory for reuse up to kRetainedEmptyPages per shard (64 MB: a scene's or an
    // asset file's objects unloaded and loaded again fit, so the reload touches no fresh memory); a page
    // emptied beyond that gives its memory back at once. ReleaseRetainedPages gives back all but
    // kKeptEmptyPages of them (on a memory warning).
    static constexpr uint32_t kKeptEmptyPages = 16;
    static constexpr uint32_t kRetainedEmptyPages = 1024;

    explicit HeapShard(HeapShardSet& set);
    ~HeapShard();
    HeapShard(const HeapShard&) = delete;
    HeapShard& operator=(const HeapShard&) = delete;

    // A class's slot holds 16 * (class + 1) bytes: its header and a block of up to 16 * class + 8 bytes.
    static uint32_t ClassOf(size_t size) { return static_cast<uint32_t>((size + 7) >> 4); }
    static uint32_t SlotSizeOf(uint32_t sizeClass) { return 16 * (sizeClass + 1); }

    // Owner only: a free slot of the size's class from its bin's page, without any call; null when the
    // page has none (AllocateSmall then refills the bin). The size is 1 to kMaxSmallSize.
    void* TryAllocateSmall(size_t size)
    {
        const uint32_t sizeClass = ClassOf(size);
        void* block = m_Free[sizeClass];
        if (block == nullptr)
            return nullptr;
        m_Free[sizeClass] = *static_cast<void**>(block);
        AllocationHeader::AtomicWord(block).store(static_cast<uint64_t>(size) << 1,
                                                  std::memory_order_release);
        CountAllocation(size);
        return block;
    }
    // Owner only: TryAllocateSmall, refilling the bin when needed; null when out of memory.
    void* AllocateSmall(size_t size)
    {
        void* block = TryAllocateSmall(size);
        return block != nullptr ? block : AllocateSmallSlow(size);
    }
    // Owner only: releases a live small block of this shard when that changes nothing but its page's free
    // list, without any call; false otherwise (ReleaseSmallIfOwn then decides).
    bool TryReleaseSmall(void* block)
    {
        uint64_t word = 0;
        SmallPage* livePage = FindOwnLiveSlot(block, word);
        if (livePage == nullptr)
            return false;
        SmallPage& page = *livePage;
        void** first = &m_Free[page.sizeClass];
        if (&page != m_Bins[page.sizeClass])
        {
            if (page.free == nullptr || page.used == 1)
                return false;
            first = &page.free;
            --page.used;
        }
        AllocationHeader::AtomicWord(block).store(AllocationHeader::kCachedBit, std::memory_order_release);
        *static_cast<void**>(block) = *first;
        *first = block;
        CountRelease(static_cast<size_t>(word >> 1));
        return true;
    }
    // Owner only: releases the block when it is a live small block of this shard; false otherwise.
    bool ReleaseSmallIfOwn(void* block);
    // The page of a block that is a slot of this shard's own pages and whose header says it is live, with
    // that header word; null otherwise.
    SmallPage* FindOwnLiveSlot(void* block, uint64_t& word) const
    {
        const uintptr_t address = reinterpret_cast<uintptr_t>(block);
        SmallSegment* segment = FindSmallSegment(address);
        if (segment == nullptr || segment->owner != this)
            return nullptr;
        SmallPage& page = segment->PageOf(address);
        if (page.OwnSlotIndex(address) == ~0u)
            return nullptr;
        word = AllocationHeader::AtomicWord(block).load(std::memory_order_relaxed);
        if ((word & (AllocationHeader::kReleasedBit | AllocationHeader::kCachedBit)) != 0)
            return nullptr;
        return &page;
    }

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
    // Owner only: releases a live large block of this shard (its bit and its system memory); false when
    // the block is not one.
    bool ReleaseLargeIfLive(void* block);
    // Any thread: the block is a live block of this shard.
    bool OwnsLive(const void* block) const;
    // Any thread: the block is a live slot of one of this shard's pages.
    static bool IsLiveSmallBlock(SmallSegment& segment, const void* block);

    // Owner only: the statistics of an allocation and a release made by this thread. Other threads only
    // add to the remote bytes, so the balance with the value last read is never below the true one: the
    // current value (on a line the releasing threads write) is read only when that balance passes the
    // peak.
    void CountAllocation(size_t size)
    {
        const int64_t used = m_Used.load(std::memory_order_relaxed) + static_cast<int64_t>(size);
        m_Used.store(used, std::memory_order_relaxed);
        m_Count.store(m_Count.load(std::memory_order_relaxed) + 1, std::memory_order_relaxed);
        if (used - m_RemoteUsedSeen > m_Peak.load(std::memory_order_relaxed))
        {
            m_RemoteUsedSeen = m_RemoteUsed.load(std::memory_order_relaxed);
            if (used - m_RemoteUsedSeen > m_Peak.load(std::memory_order_relaxed))
                m_Peak.store(used - m_RemoteUsedSeen, std::memory_order_relaxed);
        }
    }
    void CountRelease(size_t size)
    {
        m_Used.store(m_Used.load(std::memory_order_relaxed) - static_cast<int64_t>(size),
                     std::memory_order_relaxed);
        m_Count.store(m_Count.load(std::memory_order_relaxed) - 1, std::memory_order_relaxed);
    }

    // Whether large blocks or pages with returned blocks wait for the owner (a bin's page is not listed).
    bool HasReturnedBlocks() const
    {
        return m_Returned.load(std::memory_order_relaxed) != nullptr ||
               m_ReturnedPages.load(std::memory_order_relaxed) != nullptr;
    }
    // Owner only: takes back the large blocks other threads returned and the returned blocks of the listed
    // pages.
    void TakeReturnedBlocks();
    // Another thread releases a block this shard owns (a live block of it).
    void ReturnFromOtherThread(void* block, size_t size);

    // Owner only: takes the returned blocks, lets every bin's page go (so that blocks released later list
    // their pages), gives the memory of empty pages back and gives the shard up for adoption.
    void Retire();
    // Any thread: the empty pages beyond kKeptEmptyPages give their memory back.
    void ReleaseRetainedPages();
    // Any thread: the empty pages that still hold their memory.
    uint32_t CommittedEmptyPages() const { return m_CommittedEmptyPages.load(std::memory_order_relaxed); }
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
    static uint32_t WordIndex(uintptr_t address)
    {
        return static_cast<uint32_t>(address >> 10) & (kLeafWords - 1);
    }
    static uint64_t BitOf(uintptr_t address) { return uint64_t(1) << ((address >> 4) & 63); }

    Leaf* FindLeaf(uintptr_t address) const;
    Leaf* LeafForMarking(uintptr_t address);
    template <typename Table> Table* ObtainTable(std::atomic<Table*>& slot);
    void ClearBit(const void* block);
    void FreeSystemMemory(void* block);

    [[gnu::noinline]] void* AllocateSmallSlow(size_t size);
    bool RefillBin(uint32_t sizeClass);
    // The bin's page has every slot cut and none free: its returned blocks become the bin's free slots
    // (true), or, without any, it leaves the bin full and asks to be listed by the next block returned.
    bool RefillFromBinPageOrLetGo(SmallPage& page);
    // Makes the bin's page an ordinary page of its class (listed, full or empty), its free slots and its
    // returned blocks with it.
    void LetBinPageGo(uint32_t sizeClass);
    // Pushes a block another thread released on its page's list (and the page on the shard's list when
    // the page asked for it).
    void ReturnToPage(SmallPage& page, void* block);
    // Takes the pages listed with returned blocks and puts their blocks back.
    void TakeReturnedPages();
    void TakePageReturns(SmallPage& page);
    // Links `count` blocks from `first` in front of `rest`.
    static void* Prepend(void* first, uint32_t count, void* rest);
    // Cuts the next slots of the page: answers them linked in front of `head`.
    static void* Carve(SmallPage& page, void* head);
    SmallPage* TakeEmptyPage();
    void PutEmptyPage(SmallPage& page);
    // Gives back the memory of the committed empty pages beyond the first `keep`; under the empty lock.
    void DecommitEmptyPagesBeyond(uint32_t keep);
    void LockEmptyPages();
    void UnlockEmptyPages() { m_EmptyLocked.store(false, std::memory_order_release); }
    // Puts a free slot of one of this shard's pages back on its page (owner only).
    void FreeSlot(SmallPage& page, void* block);
    // A page whose free list was empty, or which has no live slot left, and which is not its bin's page:
    // listed behind its bin, or emptied.
    void PageChanged(SmallPage& page);
    void Unlist(SmallPage& page);

    // The owner's fast paths read these first: the free slots of each bin's page (its own list stays
    // empty meanwhile), the bin's page, the statistics.
    void* m_Free[kClassCount] = {};
    SmallPage* m_Bins[kClassCount];
    std::atomic<int64_t> m_Used{0};
    std::atomic<int64_t> m_Count{0};
    std::atomic<int64_t> m_Peak{0};
    // The remote bytes as the owner last read them.
    int64_t m_RemoteUsedSeen = 0;

    HeapShardSet& m_Set;
    HeapShard* m_Next = nullptr;
    std::atomic<int32_t> m_Owned{1};

    // Pages of each class with free slots, other than the bin's own.
    SmallPage* m_Listed[kClassCount] = {};
    // Empty pages: those with their memory first, then those whose memory went back to the system. The
    // owner takes and puts them under the empty lock, which a release from another thread takes too.
    SmallPage* m_EmptyFirst = nullptr;
    SmallPage* m_EmptyLast = nullptr;
    std::atomic<uint32_t> m_CommittedEmptyPages{0};
    std::atomic<bool> m_EmptyLocked{false};
    SmallSegment* m_Segments = nullptr;

    // Owner-written; other threads read it to answer ownership, so it is published with release.
    std::atomic<std::atomic<Level1*>*> m_Root{nullptr};
    RecentLeaf m_RecentLeaves[kRecentLeafCount];
    std::atomic<size_t> m_MapBytes{0};

    // Written by other threads: the large blocks they released and the pages that asked to be listed with
    // their first returned block; on another line, what every release from another thread adds to.
    alignas(64) std::atomic<void*> m_Returned{nullptr};
    std::atomic<SmallPage*> m_ReturnedPages{nullptr};
    alignas(64) std::atomic<int64_t> m_RemoteUsed{0};
    std::atomic<int64_t> m_RemoteCount{0};
};
