#pragma once
#include "Runtime/foundation/memory/AllocationHeader.h"
#include "Runtime/foundation/memory/AllocationOwnershipMap.h"
#include "Runtime/foundation/memory/BaseAllocator.h"
#include "Runtime/foundation/memory/LowLevelAllocator.h"
#include "Runtime/foundation/threads/Mutex.h"

#include <cstring>

// The general heap: every block is system memory with a header (AllocationHeader) in front of the
// aligned user block, and is recorded in an ownership map so that Owns never touches the block.
template <typename LowLevel> class OxlenDefaultAllocator final : public BaseAllocator
{
public:
    explicit OxlenDefaultAllocator(const char* name) : BaseAllocator(name) {}

    void* Allocate(size_t size, int alignment) override;
    void* Reallocate(void* block, size_t size, int alignment) override;
    void Deallocate(void* block) override;
    bool TryDeallocate(void* block) override;
    bool Owns(const void* block) const override;
    size_t BlockSize(const void* block) const override { return AllocationHeader::Size(block); }

    size_t BookkeepingBytes() const override;
    // Reports the address regions beyond the ownership map's table added since the last frame.
    void PerFrameUpdate() override;
    int RegionCount() const;

private:
    // Per-block bookkeeping counted by the statistics: the header and the worst-case padding at the
    // default alignment.
    static constexpr size_t kBlockBookkeeping = 23;

    bool Register(void* block, size_t size);
    bool Unregister(void* block);

    mutable Mutex m_Mutex;
    AllocationOwnershipMap m_Owned;
    size_t m_MapBytes = 0;
};

template <typename LowLevel> bool OxlenDefaultAllocator<LowLevel>::Register(void* block, size_t size)
{
    ScopedMutexLock lock(m_Mutex);
    if (!m_Owned.Mark(block, m_MapBytes))
        return false;
    m_UsedBytes += size;
    m_BookkeepingBytes += kBlockBookkeeping;
    m_ReservedBytes += size + kBlockBookkeeping;
    UpdatePeak();
    ++m_AllocationCount;
    return true;
}

template <typename LowLevel> bool OxlenDefaultAllocator<LowLevel>::Unregister(void* block)
{
    ScopedMutexLock lock(m_Mutex);
    if (!m_Owned.Clear(block, m_MapBytes))
        return false;
    const size_t size = AllocationHeader::Size(block);
    m_UsedBytes -= size;
    m_BookkeepingBytes -= kBlockBookkeeping;
    m_ReservedBytes -= size + kBlockBookkeeping;
    --m_AllocationCount;
    return true;
}

template <typename LowLevel> void* OxlenDefaultAllocator<LowLevel>::Allocate(size_t size, int alignment)
{
    const size_t align = static_cast<size_t>(alignment);
    void* start = LowLevel::Allocate(AllocationHeader::SystemSize(size, align));
    if (start == nullptr)
        return nullptr;
    void* block = AllocationHeader::Write(start, size, AllocationHeader::PaddingFor(start, align));
    if (!Register(block, size))
    {
        LowLevel::Free(start);
        return nullptr;
    }
    return block;
}

template <typename LowLevel>
void* OxlenDefaultAllocator<LowLevel>::Reallocate(void* block, size_t size, int alignment)
{
    if (block == nullptr)
        return Allocate(size, alignment);
    const size_t align = static_cast<size_t>(alignment);
    const size_t oldSize = AllocationHeader::Size(block);
    const size_t oldPadding = AllocationHeader::Padding(block);
    void* oldStart = AllocationHeader::Start(block);

    Unregister(block);
    unsigned char* start = static_cast<unsigned char*>(
        LowLevel::Reallocate(oldStart, AllocationHeader::SystemSize(size, align)));
    if (start == nullptr)
    {
        Register(block, oldSize);
        return nullptr;
    }
    const size_t padding = AllocationHeader::PaddingFor(start, align);
    if (padding != oldPadding)
    {
        const size_t kept = oldSize < size ? oldSize : size;
        std::memmove(start + padding + AllocationHeader::kHeaderSize,
                     start + oldPadding + AllocationHeader::kHeaderSize, kept);
    }
    void* moved = AllocationHeader::Write(start, size, padding);
    Register(moved, size);
    return moved;
}

template <typename LowLevel> void OxlenDefaultAllocator<LowLevel>::Deallocate(void* block)
{
    if (block == nullptr)
        return;
    Unregister(block);
    LowLevel::Free(AllocationHeader::Start(block));
}

template <typename LowLevel> bool OxlenDefaultAllocator<LowLevel>::TryDeallocate(void* block)
{
    if (block == nullptr || !Unregister(block))
        return false;
    LowLevel::Free(AllocationHeader::Start(block));
    return true;
}

template <typename LowLevel> bool OxlenDefaultAllocator<LowLevel>::Owns(const void* block) const
{
    ScopedMutexLock lock(m_Mutex);
    return m_Owned.Contains(block);
}

template <typename LowLevel> size_t OxlenDefaultAllocator<LowLevel>::BookkeepingBytes() const
{
    ScopedMutexLock lock(m_Mutex);
    return m_BookkeepingBytes + m_MapBytes;
}

template <typename LowLevel> void OxlenDefaultAllocator<LowLevel>::PerFrameUpdate()
{
    int regions = 0;
    {
        ScopedMutexLock lock(m_Mutex);
        regions = m_Owned.TakeUnreportedRegions();
    }
    AllocationOwnershipMap::ReportRegionsBeyondTable(regions);
}

template <typename LowLevel> int OxlenDefaultAllocator<LowLevel>::RegionCount() const
{
    ScopedMutexLock lock(m_Mutex);
    return m_Owned.RegionCount();
}
