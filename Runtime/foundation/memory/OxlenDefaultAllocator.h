#pragma once
#include "Runtime/foundation/memory/AllocationHeader.h"
#include "Runtime/foundation/memory/AllocationOwnershipMap.h"
#include "Runtime/foundation/memory/BaseAllocator.h"
#include "Runtime/foundation/memory/HeapShardSet.h"
#include "Runtime/foundation/memory/LowLevelAllocator.h"

#include <cstring>

// The general heap: every block is system memory with a header (AllocationHeader) in front of the
// aligned user block, recorded in its thread's shard (HeapShardSet) so that Owns never touches memory it
// does not own. A thread allocates and releases its own blocks without a lock and without an atomic
// read-modify-write; a block released by another thread goes back to its owner through a lock-free list.
// Freed small blocks stay in their thread's cache for its next allocations.
template <typename LowLevel> class OxlenDefaultAllocator final : public BaseAllocator
{
public:
    explicit OxlenDefaultAllocator(const char* name) : BaseAllocator(name), m_Shards(&LowLevel::Free) {}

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

    // The allocation and release paths, callable without the virtual call (the class is final).
    void* AllocateInline(size_t size, int alignment)
    {
        HeapShard* shard = m_Shards.ThisThreadShard();
        if (shard != nullptr && !shard->HasReturnedBlocks() && alignment <= 16 &&
            size <= HeapShard::kMaxCachedSize)
        {
            // A cached block of the class keeps its header and its record: only the header word changes.
            if (void* block = shard->TakeCached(size))
            {
                shard->CountAllocation(size);
                return block;
            }
        }
        return AllocateFromSystem(size, alignment);
    }
    bool TryDeallocateInline(void* block)
    {
        HeapShard* shard = m_Shards.ThisThreadShard();
        if (block == nullptr || shard == nullptr || !shard->ReleaseIfLive(block))
            return ReleaseOtherThreadsBlock(block, shard);
        return true;
    }

    // The cached-block paths alone, without any call: null (false) when the thread has no shard yet, the
    // request is not of a cached class, the cache has no block of it (is full) or the block is not a live
    // block of this thread's shard. The full paths above handle every such case.
    void* TryAllocateCached(size_t size, int alignment)
    {
        HeapShard* shard = m_Shards.ThisThreadShardIfAttached();
        if (shard == nullptr || shard->HasReturnedBlocks() || alignment > 16 ||
            size > HeapShard::kMaxCachedSize)
            return nullptr;
        void* block = shard->TakeCached(size);
        if (block != nullptr)
            shard->CountAllocation(size);
        return block;
    }
    bool TryReleaseToCache(void* block)
    {
        HeapShard* shard = m_Shards.ThisThreadShardIfAttached();
        return shard != nullptr && shard->ReleaseToCacheIfLive(block);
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
    [[gnu::noinline]] void* AllocateFromSystem(size_t size, int alignment);
    [[gnu::noinline]] bool ReleaseOtherThreadsBlock(void* block, HeapShard* shard)
    {
        if (block == nullptr || shard == nullptr)
            return false;
        HeapShard* owner = m_Shards.FindOwner(block, shard);
        if (owner == nullptr)
            return false;
        owner->ReturnFromOtherThread(block, AllocationHeader::Size(block));
        return true;
    }

    HeapShardSet m_Shards;
};

template <typename LowLevel>
void* OxlenDefaultAllocator<LowLevel>::AllocateFromSystem(size_t size, int alignment)
{
    HeapShard* shard = m_Shards.ThisThreadShard();
    if (shard == nullptr)
        return nullptr;
    if (shard->HasReturnedBlocks())
        shard->TakeReturnedBlocks();
    const size_t align = static_cast<size_t>(alignment);
    if (void* cached = align <= 16 && size <= HeapShard::kMaxCachedSize ? shard->TakeCached(size) : nullptr)
    {
        shard->CountAllocation(size);
        return cached;
    }
    void* start = LowLevel::Allocate(AllocationHeader::SystemSize(HeapShard::CapacityFor(size), align));
    if (start == nullptr)
        return nullptr;
    void* block = AllocationHeader::Write(start, size, AllocationHeader::PaddingFor(start, align));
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
    AllocationOwnershipMap::ReportRegionsBeyondTable(m_Shards.TakeUnreportedRegions());
}
