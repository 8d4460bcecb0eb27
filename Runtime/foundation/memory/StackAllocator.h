#pragma once
#include "Runtime/foundation/memory/BaseAllocator.h"

#include <cstdint>

class MemoryManager;

// One thread's temporary memory: blocks are bumped off a buffer and reclaimed in last-in, first-out
// order. Each user block follows a header area of 16 bytes rounded up to its alignment, whose last 16
// bytes hold the previous top block and the size shifted left by 1 (bit 0: released). A block released
// below the top keeps its space until the blocks above it are gone. A full buffer overflows into the
// manager's TempJobAlloc allocator; the buffer grows between frames to fit what overflowed.
// Used only by its own thread.
class StackAllocator final : public BaseAllocator
{
public:
    StackAllocator(size_t capacity, const char* name, MemoryManager& manager);
    ~StackAllocator() override;

    void* Allocate(size_t size, int alignment) override
    {
        void* block = AllocateInBuffer(size, static_cast<size_t>(alignment));
        return block != nullptr ? block : AllocateOverflow(size, static_cast<size_t>(alignment));
    }
    void* Reallocate(void* block, size_t size, int alignment) override;
    void Deallocate(void* block) override { TryDeallocate(block); }
    bool TryDeallocate(void* block) override
    {
        if (block == nullptr || ReleaseInBuffer(block))
            return true;
        return ReleaseOverflow(block);
    }
    bool Owns(const void* block) const override;
    size_t BlockSize(const void* block) const override { return HeaderSize(block); }
    // Every live block keeps a 16-byte header.
    size_t BookkeepingBytes() const override { return static_cast<size_t>(m_AllocationCount) * kHeaderBytes; }
    void PerFrameUpdate() override;

    // The buffer paths alone, inline: they are the whole cost of a temporary allocation. Null (false)
    // when the block does not fit (is not in the buffer).
    void* AllocateInBuffer(size_t size, size_t alignment)
    {
        const uintptr_t candidate = AlignUp(reinterpret_cast<uintptr_t>(TopEnd()), alignment);
        const uintptr_t bufferEnd = reinterpret_cast<uintptr_t>(m_Buffer + m_Capacity);
        const size_t headerArea = AlignUp(kHeaderBytes, alignment);
        if (candidate >= bufferEnd || bufferEnd - candidate < AlignUp(size + headerArea, alignment))
            return nullptr;
        char* block = reinterpret_cast<char*>(candidate + headerArea);
        BlockHeader* header = HeaderOf(block);
        header->previousTop = m_Top;
        header->sizeAndReleased = static_cast<uint32_t>(size << 1);
        m_Top = block;
        m_TopEnd = block + size;
        m_UsedBytes += size;
        UpdatePeak();
        ++m_AllocationCount;
        return block;
    }
    bool ReleaseInBuffer(void* block)
    {
        if (!InBuffer(block))
            return false;
        Release(static_cast<char*>(block));
        return true;
    }

    // Replaces the buffer by one of exactly this capacity. Only while no block is live; false otherwise
    // or when the memory cannot be obtained (the old buffer then stays).
    bool Resize(size_t capacity);

    // The size recorded in a stack block's header.
    static size_t HeaderSize(const void* block);

    size_t Capacity() const { return m_Capacity; }
    size_t OverflowBytes() const { return m_OverflowBytes; }
    size_t PeakOverflowBytes() const { return m_PeakOverflowBytes; }

private:
    struct BlockHeader
    {
        char* previousTop;
        uint32_t sizeAndReleased;
        uint32_t unused;
    };
    static constexpr size_t kHeaderBytes = sizeof(BlockHeader);

    static uintptr_t AlignUp(uintptr_t value, size_t alignment)
    {
        return (value + alignment - 1) & ~(static_cast<uintptr_t>(alignment) - 1);
    }
    static BlockHeader* HeaderOf(const void* block)
    {
        return reinterpret_cast<BlockHeader*>(const_cast<char*>(static_cast<const char*>(block)) -
                                              kHeaderBytes);
    }
    bool InBuffer(const void* block) const
    {
        const char* address = static_cast<const char*>(block);
        return address >= m_Buffer && address < m_Buffer + m_Capacity;
    }
    // End of the top block's data (the buffer start without one); kept in a field so that a new block
    // does not wait for the previous block's header.
    char* TopEnd() const { return m_TopEnd; }
    void Release(char* block)
    {
        BlockHeader* header = HeaderOf(block);
        m_UsedBytes -= header->sizeAndReleased >> 1;
        --m_AllocationCount;
        header->sizeAndReleased |= 1;
        if (block != m_Top)
            return;
        // Reclaim the top and every released block right below it.
        do
            m_Top = HeaderOf(m_Top)->previousTop;
        while (m_Top != nullptr && (HeaderOf(m_Top)->sizeAndReleased & 1) != 0);
        m_TopEnd = m_Top != nullptr ? m_Top + (HeaderOf(m_Top)->sizeAndReleased >> 1) : m_Buffer;
    }
    void* AllocateOverflow(size_t size, size_t alignment);
    bool ReleaseOverflow(void* block);
    BaseAllocator* OverflowAllocator() const;

    char* m_Buffer = nullptr;
    size_t m_Capacity = 0;
    char* m_Top = nullptr;
    char* m_TopEnd = nullptr;
    size_t m_OverflowBytes = 0;
    size_t m_PeakOverflowBytes = 0;
    MemoryManager& m_Manager;
};
