#include "Runtime/foundation/memory/ThreadsafeLinearAllocator.h"

#include "Runtime/foundation/memory/LowLevelAllocator.h"
#include "Runtime/foundation/memory/MemoryManager.h"

#include <cstring>
#include <new>

namespace
{
constexpr uint32_t kOverflowBit = 1;
constexpr int kOffsetShift = 9;
constexpr int kIndexShift = 1;
constexpr uint32_t kIndexMask = 0xFF;
} // namespace

ThreadsafeLinearAllocator::ThreadsafeLinearAllocator(uint32_t blockSize, uint32_t maxBlockCount,
                                                     const char* name, MemoryManager& manager)
    : BaseAllocator(name), m_BlockSize(blockSize), m_MaxBlockCount(maxBlockCount), m_Manager(manager)
{
    m_Blocks = static_cast<Block*>(LowLevelAllocator::AllocateZeroed(maxBlockCount, sizeof(Block)));
    if (m_Blocks == nullptr)
    {
        m_MaxBlockCount = 0;
        return;
    }
    for (uint32_t index = 0; index < maxBlockCount; ++index)
        new (&m_Blocks[index]) Block{nullptr, {0}};
    ScopedMutexLock lock(m_Mutex);
    AcquireBlock();
}

ThreadsafeLinearAllocator::~ThreadsafeLinearAllocator()
{
    const uint32_t count = m_BlockCount.load();
    for (uint32_t index = 0; index < count; ++index)
        LowLevelAllocator::Free(m_Blocks[index].memory);
    LowLevelAllocator::Free(m_Blocks);
}

ThreadsafeLinearAllocator::PieceHeader* ThreadsafeLinearAllocator::HeaderOf(const void* block)
{
    return reinterpret_cast<PieceHeader*>(const_cast<char*>(static_cast<const char*>(block)) -
                                          sizeof(PieceHeader));
}

// Called with the block mutex held (or from the constructor).
bool ThreadsafeLinearAllocator::AcquireBlock()
{
    const int32_t current = m_CurrentBlock.load();
    const uint32_t count = m_BlockCount.load();
    for (uint32_t index = 0; index < count; ++index)
    {
        if (static_cast<int32_t>(index) == current)
            continue;
        uint64_t usage = m_Blocks[index].usage.load();
        if (LiveOf(usage) == 0 && m_Blocks[index].usage.compare_exchange_strong(usage, 0))
        {
            m_CurrentBlock.store(static_cast<int32_t>(index));
            return true;
        }
    }
    if (count >= m_MaxBlockCount)
        return false;
    char* memory = static_cast<char*>(LowLevelAllocator::Allocate(m_BlockSize));
    if (memory == nullptr)
        return false;
    m_Blocks[count].memory = memory;
    m_Blocks[count].usage.store(0);
    m_BlockCount.store(count + 1);
    m_CurrentBlock.store(static_cast<int32_t>(count));
    return true;
}

void* ThreadsafeLinearAllocator::Place(char* piece, size_t size, size_t alignment, uint32_t indexBits)
{
    const uintptr_t user =
        (reinterpret_cast<uintptr_t>(piece) + alignment + 15) & ~(static_cast<uintptr_t>(alignment) - 1);
    char* block = reinterpret_cast<char*>(user);
    PieceHeader* header = HeaderOf(block);
    header->size = size;
    header->word = (static_cast<uint32_t>(block - piece) << kOffsetShift) | indexBits;
    header->marker = kLiveMarker;
    return block;
}

void* ThreadsafeLinearAllocator::AllocateOverflow(size_t need, size_t size, size_t alignment)
{
    m_OverflowCount.fetch_add(1);
    char* piece = static_cast<char*>(m_Manager.Allocate(need, 16, kMemTempOverflow, 0, "", 133));
    if (piece == nullptr)
    {
        m_OverflowCount.fetch_sub(1);
        return nullptr;
    }
    void* block = Place(piece, size, alignment, kOverflowBit);
    ScopedMutexLock lock(m_OverflowMutex);
    m_OverflowBlocks.Mark(block, m_OverflowMapBytes);
    return block;
}

void* ThreadsafeLinearAllocator::Allocate(size_t size, int alignment)
{
    const size_t align = static_cast<size_t>(alignment);
    const size_t need = size + align + 15;
    if (need >= m_BlockSize)
        return AllocateOverflow(need, size, align);

    for (;;)
    {
        const int32_t index = m_CurrentBlock.load();
        if (index < 0)
            return AllocateOverflow(need, size, align);
        Block& block = m_Blocks[index];
        const uint64_t usage = block.usage.fetch_add(kOnePiece + need) + kOnePiece + need;
        if (UsedOf(usage) <= m_BlockSize)
        {
            char* piece = block.memory + UsedOf(usage) - need;
            return Place(piece, size, align, static_cast<uint32_t>(index) << kIndexShift);
        }

        // The block is full: give the piece back and move on to another block.
        block.usage.fetch_sub(kOnePiece);
        ScopedMutexLock lock(m_Mutex);
        if (m_CurrentBlock.load() == index && !AcquireBlock())
        {
            int32_t expected = index;
            if (m_CurrentBlock.compare_exchange_strong(expected, -1))
                return AllocateOverflow(need, size, align);
        }
    }
}

void ThreadsafeLinearAllocator::Deallocate(void* block)
{
    if (block == nullptr)
        return;
    PieceHeader* header = HeaderOf(block);
    header->marker = kReleasedMarker;
    const uint32_t word = header->word;
    if ((word & kOverflowBit) != 0)
    {
        {
            ScopedMutexLock lock(m_OverflowMutex);
            m_OverflowBlocks.Clear(block, m_OverflowMapBytes);
        }
        m_Manager.Deallocate(static_cast<char*>(block) - (word >> kOffsetShift), kMemTempOverflow);
        m_OverflowCount.fetch_sub(1);
        return;
    }

    const uint32_t index = (word >> kIndexShift) & kIndexMask;
    Block& owner = m_Blocks[index];
    const uint64_t usage = owner.usage.fetch_sub(kOnePiece) - kOnePiece;
    if (LiveOf(usage) != 0 || m_CurrentBlock.load() != -1)
        return;
    // Every block was full; this one just emptied, so it becomes the current block again.
    ScopedMutexLock lock(m_Mutex);
    if (m_CurrentBlock.load() != -1)
        return;
    uint64_t expected = owner.usage.load();
    if (LiveOf(expected) == 0)
        owner.usage.compare_exchange_strong(expected, 0);
    m_CurrentBlock.store(static_cast<int32_t>(index));
}

void* ThreadsafeLinearAllocator::Reallocate(void* block, size_t size, int alignment)
{
    if (block == nullptr)
        return Allocate(size, alignment);
    const size_t stored = HeaderOf(block)->size;
    const size_t align = static_cast<size_t>(alignment);
    if (stored >= size && (reinterpret_cast<uintptr_t>(block) & (align - 1)) == 0)
        return block;
    void* moved = Allocate(size, alignment);
    if (moved == nullptr)
        return nullptr;
    std::memcpy(moved, block, stored < size ? stored : size);
    Deallocate(block);
    return moved;
}

bool ThreadsafeLinearAllocator::InBlocks(const void* block) const
{
    const char* address = static_cast<const char*>(block);
    const uint32_t count = m_BlockCount.load();
    for (uint32_t index = 0; index < count; ++index)
    {
        const char* memory = m_Blocks[index].memory;
        if (address >= memory && address < memory + m_BlockSize)
            return true;
    }
    return false;
}

bool ThreadsafeLinearAllocator::Owns(const void* block) const
{
    if (InBlocks(block))
        return true;
    if (m_OverflowCount.load() == 0)
        return false;
    ScopedMutexLock lock(m_OverflowMutex);
    return m_OverflowBlocks.Contains(block);
}

size_t ThreadsafeLinearAllocator::BlockSize(const void* block) const
{
    return static_cast<size_t>(HeaderOf(block)->size);
}

size_t ThreadsafeLinearAllocator::UsedBytes() const
{
    size_t used = 0;
    const uint32_t count = m_BlockCount.load();
    for (uint32_t index = 0; index < count; ++index)
    {
        const uint64_t usage = m_Blocks[index].usage.load();
        if (LiveOf(usage) != 0)
            used += UsedOf(usage) < m_BlockSize ? UsedOf(usage) : m_BlockSize;
    }
    return used;
}

size_t ThreadsafeLinearAllocator::ReservedBytes() const
{
    return static_cast<size_t>(m_BlockSize) * m_BlockCount.load();
}

void ThreadsafeLinearAllocator::PerFrameUpdate()
{
    int regions = 0;
    {
        ScopedMutexLock lock(m_OverflowMutex);
        regions = m_OverflowBlocks.TakeUnreportedRegions();
    }
    AllocationOwnershipMap::ReportRegionsBeyondTable(regions);
}
