#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>

class HeapShard;
class HeapShardSet;

// The memory of small general-heap blocks. A segment is 4 MB of system memory aligned to its size and cut
// into 64 KB pages; its first page holds the segment's record with the records of all its pages. Each
// other page, while in use, holds the slots of one size class: a slot is an 8-byte header word followed by
// the user block, and slots follow each other from 8 bytes past the page's first block offset, so that
// every user block is 16-aligned. The first block offset moves by one cache line from page to page (32
// steps), so that the first slots of the pages a thread uses at once do not all fall into the same cache
// sets. A segment belongs to one shard for its whole life; only that shard's thread changes its
// pages.
//
// A process-wide bit table indexed directly by the address (bits 22-47) tells whether an address lies in
// a segment, without touching memory the heap does not own; the segment's record is then at the start of
// its 4 MB.
struct alignas(64) SmallPage
{
    static constexpr size_t kSize = 64 * 1024;

    // From the page start to its first user block (the first slot's header lies 8 bytes before it), for
    // any address in the page.
    static uint32_t FirstBlockOffset(uintptr_t address)
    {
        return 16 + ((static_cast<uint32_t>(address / kSize) & 31) << 6);
    }

    // Owner only: free slots, linked through their first word.
    void* free = nullptr;
    // Owner only: links in its bin's list of pages with free slots, or in the shard's list of empty pages.
    SmallPage* next = nullptr;
    SmallPage* previous = nullptr;
    char* start = nullptr;
    // Read by other threads to answer ownership: 0 while the page holds no class.
    std::atomic<uint32_t> slotSize{0};
    // Read by other threads: the slots cut so far (their headers are written).
    std::atomic<uint32_t> carved{0};
    // Owner only: ceil(2^32 / slotSize), to find a slot without a division.
    uint32_t reciprocal = 0;
    uint32_t capacity = 0;
    // Owner only: live slots, counted while the page is not its bin's page.
    uint32_t used = 0;
    uint16_t sizeClass = 0;
    bool listed = false;
    bool committed = true;

    // The blocks of this page that other threads released, linked through their first word: (count << 48)
    // | address of the first. While the list is empty and the page is not its bin's page, the word is
    // kReturnNotify instead: the next releasing thread puts the page on its shard's list of pages with
    // returned blocks. On a line of its own, written by the releasing threads.
    static constexpr uint64_t kReturnNotify = 1;
    static constexpr int kReturnCountShift = 48;
    alignas(64) std::atomic<uint64_t> returned{0};
    // The next page of the shard's list of pages with returned blocks.
    SmallPage* nextReturned = nullptr;

    static void* ReturnedList(uint64_t word)
    {
        return reinterpret_cast<void*>(word & ((uint64_t(1) << kReturnCountShift) - 16));
    }
    static uint32_t ReturnedCount(uint64_t word) { return static_cast<uint32_t>(word >> kReturnCountShift); }

    // Owner only: the index of the slot whose user block is at this address, or ~0u when no cut slot's
    // user block starts there. For offsets below 2^16 and slots of at most 528 bytes, the product with
    // the reciprocal holds the quotient in its high half, and its low half is below the reciprocal
    // exactly when the offset is a multiple of the slot size.
    uint32_t OwnSlotIndex(uintptr_t address) const
    {
        const uint32_t offset = static_cast<uint32_t>(address & (kSize - 1)) - FirstBlockOffset(address);
        const uint64_t product = static_cast<uint64_t>(offset) * reciprocal;
        const uint32_t index = static_cast<uint32_t>(product >> 32);
        return static_cast<uint32_t>(product) < reciprocal && index < carved.load(std::memory_order_relaxed)
                   ? index
                   : ~0u;
    }
};

struct SmallSegment
{
    static constexpr size_t kSize = 4 * 1024 * 1024;
    static constexpr uint32_t kPageCount = static_cast<uint32_t>(kSize / SmallPage::kSize);

    HeapShard* owner = nullptr;
    // The shard set (heap) the segment serves; null once the heap ended and the segment was left behind.
    std::atomic<HeapShardSet*> set{nullptr};
    SmallSegment* next = nullptr;
    // Pages handed out from this segment so far (page 0 holds this record).
    uint32_t pagesCut = 1;
    SmallPage pages[kPageCount];

    SmallPage& PageOf(uintptr_t address) { return pages[(address / SmallPage::kSize) % kPageCount]; }

    // A new segment of this shard, recorded in the table; null when the system has no memory.
    static SmallSegment* Obtain(HeapShard* owner, HeapShardSet* set);
    // Takes the segment out of the table; its memory goes back to the system unless a page still holds
    // live blocks, which then stay valid (left behind, like blocks of an ended heap's system memory).
    static void Release(SmallSegment* segment);
    // Gives an empty page's memory back to the system; the addresses stay reserved and read as zero.
    static void Decommit(SmallPage& page);
};

// One bit per 4 MB of the 48-bit address space (8 MB, in zero pages until a segment is recorded
// there): set while a segment starts at that address. Plain words read and written through atomic_ref, so
// the table is zero-initialised static storage with no constructor to run (or to evaluate at compile time).
constexpr uint64_t kSmallSegmentBitWords = uint64_t(1) << (48 - 22 - 6);
extern uint64_t g_SmallSegmentBits[kSmallSegmentBitWords];

// The segment holding this address, or null.
inline SmallSegment* FindSmallSegment(uintptr_t address)
{
    if ((address >> 48) != 0 ||
        (std::atomic_ref<uint64_t>(g_SmallSegmentBits[address >> 28]).load(std::memory_order_acquire) &
         (uint64_t(1) << ((address >> 22) & 63))) == 0)
        return nullptr;
    return reinterpret_cast<SmallSegment*>(address & ~(uintptr_t(SmallSegment::kSize) - 1));
}

// The page record a bin starts with: it has no free slot, so the first request of the class takes the
// full path, which gives the bin a real page.
extern SmallPage g_NoSmallPage;
