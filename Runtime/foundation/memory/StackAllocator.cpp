/*
 * Serves one thread's temporary blocks from a single buffer and turns to the manager's
 * kMemTempJobAlloc allocator when the buffer has no room. Reallocate works in place where the
 * stack allows it and otherwise moves the block. Overflow is counted as it comes and goes, and its
 * peak tells PerFrameUpdate how much larger the next buffer must be. The buffer is exchanged only
 * while m_Top is null, because headers hold raw pointers into it.
 */
#include "Runtime/foundation/memory/StackAllocator.h"

#include "Runtime/foundation/memory/LowLevelAllocator.h"
#include "Runtime/foundation/memory/MemoryManager.h"

#include <cstring>

namespace
{
constexpr size_t kGrowthStep = 1024 * 1024;
} // namespace

StackAllocator::StackAllocator(size_t capacity, const char* name, MemoryManager& manager)
    : BaseAllocator(name), m_Manager(manager)
{
    char* buffer = static_cast<char*>(LowLevelAllocator::Allocate(capacity));
    SetBuffer(buffer, buffer != nullptr ? capacity : 0);
}

StackAllocator::~StackAllocator()
{
    LowLevelAllocator::Free(m_Buffer);
}

int32_t StackAllocator::AllocationCount() const
{
    int32_t count = 0;
    for (const char* block = m_Top; block != nullptr; block = HeaderOf(block)->previousTop)
        count += IsReleased(block) ? 0 : 1;
    return count;
}

void StackAllocator::ResizeBelowTop(char* block, size_t oldSize, size_t size)
{
    // Shifted like the header word, the amount is even, so the released bits stay as they are.
    // With sizes 100, 50 and 30 the chains are 100, 150 and 180; shrinking the middle block to 20
    // makes them 100, 120 and 150, and the top still measures 30.
    const uint64_t removed = static_cast<uint64_t>(oldSize - size) << 1;
    for (char* above = m_Top;; above = HeaderOf(above)->previousTop)
    {
        HeaderOf(above)->chainBytesAndReleased -= removed;
        if (above == block)
            return;
    }
}

BaseAllocator* StackAllocator::OverflowAllocator() const
{
    return m_Manager.AllocatorForLabel(kMemTempJobAlloc);
}

void* StackAllocator::AllocateOverflow(size_t size, size_t alignment)
{
    BaseAllocator* overflow = OverflowAllocator();
    void* block =
        overflow->Allocate(size, static_cast<int>(RoundAlignment(static_cast<uint32_t>(alignment))));
    if (block != nullptr)
    {
        // Counts what the overflow allocator reports, not the requested size, so that
        // ReleaseOverflow takes off the same measure.
        m_OverflowBytes += overflow->BlockSize(block);
        if (m_OverflowBytes > m_PeakOverflowBytes)
            m_PeakOverflowBytes = m_OverflowBytes;
    }
    return block;
}

// Outside the buffer only overflow blocks are this stack's; anything else is left to the caller.
bool StackAllocator::ReleaseOverflow(void* block)
{
    BaseAllocator* overflow = OverflowAllocator();
    if (!overflow->Owns(block))
        return false;
    m_OverflowBytes -= overflow->BlockSize(block);
    overflow->Deallocate(block);
    return true;
}

void* StackAllocator::Reallocate(void* block, size_t size, int alignment)
{
    if (block == nullptr)
        return Allocate(size, alignment);
    const size_t align = static_cast<size_t>(alignment);

    if (!InBuffer(block))
    {
        BaseAllocator* overflow = OverflowAllocator();
        if (!overflow->Owns(block))
            return nullptr;
        const size_t before = overflow->BlockSize(block);
        void* moved =
            overflow->Reallocate(block, size, static_cast<int>(RoundAlignment(static_cast<uint32_t>(align))));
        if (moved != nullptr)
        {
            m_OverflowBytes = m_OverflowBytes - before + overflow->BlockSize(moved);
            if (m_OverflowBytes > m_PeakOverflowBytes)
                m_PeakOverflowBytes = m_OverflowBytes;
        }
        return moved;
    }

    BlockHeader* header = HeaderOf(block);
    const size_t oldSize = HeaderSize(block);
    const bool aligned = (reinterpret_cast<uintptr_t>(block) & (align - 1)) == 0;
    // The top block grows or shrinks where it is while it fits below the limit; any other block only
    // shrinks in place.
    const size_t room = static_cast<size_t>(m_Limit - static_cast<char*>(block));
    // Testing size against room first keeps a huge size from wrapping to a small one when it is
    // rounded up.
    const bool fits = block == m_Top ? size <= room && AlignUp(size, kStep) <= room : size <= oldSize;
    if (aligned && fits)
    {
        if (block != m_Top)
        {
            ResizeBelowTop(static_cast<char*>(block), oldSize, size);
            return block;
        }
        const size_t chainBytes = ChainBytes(block) - oldSize + size;
        header->chainBytesAndReleased = static_cast<uint64_t>(chainBytes) << 1;
        m_TopEnd = static_cast<char*>(block) + AlignUp(size, kStep);
        RaisePeak(chainBytes);
        return block;
    }

    // If the copy lands in the buffer it becomes the top, so the old block is only marked released
    // and holds its space until the copy goes. On failure the old block stays valid.
    void* moved = Allocate(size, alignment);
    if (moved == nullptr)
        return nullptr;
    std::memcpy(moved, block, oldSize < size ? oldSize : size);
    TryDeallocate(block);
    return moved;
}

bool StackAllocator::Owns(const void* block) const
{
    // The null test matters on an empty stack, where m_Top is null too.
    if (block == m_Top && block != nullptr)
        return true;
    if (m_Top != nullptr && InBuffer(block))
        return true;
    return OverflowAllocator()->Owns(block);
}

void StackAllocator::PerFrameUpdate()
{
    if (m_Top != nullptr || m_OverflowBytes != 0 || m_PeakOverflowBytes == 0)
        return;
    const size_t target = m_Capacity + m_PeakOverflowBytes;
    // Doubles up to 2 MiB, then adds 1 MiB at a time: a 1 MiB buffer with a 1.5 MiB peak needs 2.5
    // MiB and gets 3 MiB.
    size_t capacity = 1;
    while (capacity < target)
        capacity = capacity <= kGrowthStep ? capacity * 2 : capacity + kGrowthStep;
    // The old buffer is freed only once the new one exists; on failure the peak is kept as well,
    // so a later call can try again.
    char* buffer = static_cast<char*>(LowLevelAllocator::Allocate(capacity));
    if (buffer == nullptr)
        return;
    LowLevelAllocator::Free(m_Buffer);
    SetBuffer(buffer, capacity);
    m_OverflowBytes = 0;
    m_PeakOverflowBytes = 0;
}

bool StackAllocator::Resize(size_t capacity)
{
    if (m_Top != nullptr)
        return false;
    char* buffer = static_cast<char*>(LowLevelAllocator::Reallocate(m_Buffer, capacity));
    if (buffer == nullptr && capacity != 0)
        return false;
    SetBuffer(buffer, capacity);
    return true;
}
