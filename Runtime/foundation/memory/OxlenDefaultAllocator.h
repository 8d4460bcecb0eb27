#pragma once
#include "Runtime/foundation/memory/AllocationHeader.h"
#include "Runtime/foundation/memory/AllocationOwnershipMap.h"
#include "Runtime/foundation/memory/BaseAllocator.h"
#include "Runtime/foundation/memory/HeapShardSet.h"
#include "Runtime/foundation/memory/LowLevelAllocator.h"
#include "Runtime/foundation/threads/PrefetchForWrite.h"

#include <cstring>
#include <sanitizer/asan_interface.h>

// The general heap: every block has a header (AllocationHeader) in front of the aligned user block. Small
// blocks are slots of size-class pages of the allocating thread's shard (HeapShardSet); larger ones are
// system memory recorded in the shard's map, so that Owns never touches memory it does not own. A thread
// allocates and releases its own blocks without a lock and without an atomic read-modify-write; a block
// released by another thread goes back to its owner through a lock-free list.
//
// A heap made to take small blocks from the system as well serves every block the way it serves large ones:
// the address sanitizer then sees each block as one of the C library's, with its red zones, its release and
// its leak, where it sees a page of slots as one block.
enum class SmallBlocks
{
    kFromPages,
    kFromSystem,
};

template <typename LowLevel> class OxlenDefaultAllocator final : public BaseAllocator
{
public:
    explicit OxlenDefaultAllocator(const char* name, SmallBlocks smallBlocks = SmallBlocks::kFromPages)
        : BaseAllocator(name), m_Shards(&LowLevel::Free), m_SmallBlocks(smallBlocks)
    {
    }

    void* Allocate(size_t size, int alignment) override { return AllocateInline(size, alignment); }
    void* Reallocate(void* block, size_t size, int alignment) override;
    void Deallocate(void* block) override { TryDeallocateInline(block); }
    bool TryDeallocate(void* block) override { return TryDeallocateInline(block); }
    bool Owns(const void* block) const override { return block != nullptr && m_Shards.Owns(block); }
    size_t BlockSize(const void* block) const override { return AllocationHeader::Size(block); }

    size_t UsedBytes() const override { return m_Shards.UsedBytes(); }
    size_t ReservedBytes() const override { return UsedBytes() + BlockBookkeeping(); }
    size_t PeakUsedBytes() const override { return m_Shards.PeakUsedBytes(); }
    size_t BookkeepingBytes() const override { return BlockBookkeeping() + m_Shards.MapBytes(); }
    int32_t AllocationCount() const override { return static_cast<int32_t>(m_Shards.AllocationCount()); }

    // Reports the address regions beyond the first five added since the last frame.
    void PerFrameUpdate() override;
    int RegionCount() const { return m_Shards.RegionCount(); }
    // Empty small-block pages keep their memory for reuse (HeapShard::kRetainedEmptyPages); a memory
    // warning gives it back.
    size_t RetainedPageBytes() const { return m_Shards.RetainedPageBytes(); }
    void ReleaseRetainedPages() { m_Shards.ReleaseRetainedPages(); }

    // The allocation and release paths, callable without the virtual call (the class is final).
    void* AllocateInline(size_t size, int alignment)
    {
        HeapShard* shard = m_Shards.ThisThreadShard();
        if (shard == nullptr)
            return nullptr;
        if (alignment <= 16 && size <= HeapShard::kMaxSmallSize && m_SmallBlocks == SmallBlocks::kFromPages)
            return shard->AllocateSmall(size == 0 ? 1 : size);
        return AllocateFromSystem(shard, size, alignment);
    }
    bool TryDeallocateInline(void* block)
    {
        HeapShard* shard = m_Shards.ThisThreadShard();
        if (block == nullptr || shard == nullptr)
            return false;
        if (shard->ReleaseSmallIfOwn(block) || shard->ReleaseLargeIfLive(block))
            return true;
        return ReleaseOtherThreadsBlock(block, shard);
    }

    // The calling thread's shard when it has one already and serves small blocks from its pages, or null:
    // the process-wide entry points take small blocks from the pages of the shard this answers.
    HeapShard* ThisThreadShardIfAttached() const
    {
        return m_SmallBlocks == SmallBlocks::kFromPages ? m_Shards.ThisThreadShardIfAttached() : nullptr;
    }

private:
    // Per-block bookkeeping counted by the statistics: the header and the worst-case padding at the
    // default alignment.
    static constexpr size_t kBlockBookkeeping = 23;

    size_t BlockBookkeeping() const
    {
        const int64_t count = m_Shards.AllocationCount();
        return count > 0 ? static_cast<size_t>(count) * kBlockBookkeeping : 0;
    }
    [[gnu::noinline]] void* AllocateFromSystem(HeapShard* shard, size_t size, int alignment);
    [[gnu::noinline]] bool ReleaseOtherThreadsBlock(void* block, HeapShard* shard)
    {
        if (block == nullptr || shard == nullptr)
            return false;
        // The block's header and first word were last written by the owner's core, and a release from here
        // reads the header, then writes it and the first word: the line is asked for in a writable state at
        // once (while the owner is found), not fetched shared and then taken over by the first store.
        PrefetchForWrite(static_cast<const char*>(block) - AllocationHeader::kHeaderSize);
        PrefetchForWrite(block);
        HeapShard* owner = m_Shards.FindOwner(block, shard);
        if (owner == nullptr)
            return false;
        owner->ReturnFromOtherThread(block, AllocationHeader::Size(block));
        return true;
    }

    HeapShardSet m_Shards;
    const SmallBlocks m_SmallBlocks;
};

template <typename LowLevel>
void* OxlenDefaultAllocator<LowLevel>::AllocateFromSystem(HeapShard* shard, size_t size, int alignment)
{
    if (shard->HasReturnedBlocks())
        shard->TakeReturnedBlocks();
    const size_t align = static_cast<size_t>(alignment);
    // A block released by another thread is linked through its first word: a smaller block gets room for
    // it.
    const size_t kept = size < sizeof(void*) ? sizeof(void*) : size;
    const size_t systemSize = AllocationHeader::SystemSize(kept, align);
    void* start = LowLevel::Allocate(systemSize);
    if (start == nullptr)
        return nullptr;
    void* block = AllocationHeader::Write(start, size, AllocationHeader::PaddingFor(start, align));
    // What the alignment left over after the block (and its link word) is a red zone of the address
    // sanitizer, as the system block's own end is.
    char* const end = static_cast<char*>(block) + kept;
    ASAN_POISON_MEMORY_REGION(end, static_cast<size_t>(static_cast<char*>(start) + systemSize - end));
    if (!shard->Mark(block))
    {
        LowLevel::Free(AllocationHeader::Start(block));
        return nullptr;
    }
    shard->CountAllocation(size);
    return block;
}

// A new block, the contents copied, the old block released: the old block stays intact until the new one
// is recorded, so a failure leaves it as it was.
template <typename LowLevel>
void* OxlenDefaultAllocator<LowLevel>::Reallocate(void* block, size_t size, int alignment)
{
    if (block == nullptr)
        return Allocate(size, alignment);
    if (!Owns(block))
        return nullptr;
    void* moved = AllocateInline(size, alignment);
    if (moved == nullptr)
        return nullptr;
    const size_t oldSize = AllocationHeader::Size(block);
    std::memcpy(moved, block, oldSize < size ? oldSize : size);
    TryDeallocateInline(block);
    return moved;
}

template <typename LowLevel> void OxlenDefaultAllocator<LowLevel>::PerFrameUpdate()
{
    const int regions = m_Shards.TakeUnreportedRegions();
    // A heap taking every block from the system (the sanitizer's allocator, which keeps each size class
    // in a region of its own) spreads over many regions by design: they say nothing of the engine's memory.
    if (m_SmallBlocks == SmallBlocks::kFromPages)
        AllocationOwnershipMap::ReportRegionsBeyondTable(regions);
}
