#pragma once
#include "Runtime/foundation/memory/BaseAllocator.h"

#include <cstdint>

class MemoryManager;

// One thread's temporary memory: blocks are bumped off a buffer and reclaimed in last-in, first-out
// order. Each user block follows a header area of 16 bytes rounded up to its alignment, whose last 16
// bytes hold the previous top block and the chain bytes shifted left by 1 (bit 0: released): the sizes of
// this block and of every block below it in the stack, released or not. A block's size is its chain bytes
// less those of the block below it. Blocks take whole 16-byte steps of the buffer, so the free space
// always starts 16-aligned and a block of the default alignment needs no rounding. A block released below
// the top keeps its space until the blocks above it are gone. A full buffer overflows into the manager's
// TempJobAlloc allocator; the buffer grows between frames to fit what overflowed. Used only by its own
// thread.
//
// The statistics are derived when read, so that an allocation and its release write nothing but the
// header and the top: the used bytes are the top's chain bytes less the sizes of the released blocks still
// held below it, and the count walks the stack. The peak is exact: an allocation or an in-place resize
// that takes the used bytes above it raises it.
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
    size_t UsedBytes() const override { return m_Top != nullptr ? ChainBytes(m_Top) - m_ReleasedBytes : 0; }
    // Walks the stack from its top.
    int32_t AllocationCount() const override;
    // Every live block keeps a 16-byte header.
    size_t BookkeepingBytes() const override { return static_cast<size_t>(AllocationCount()) * kHeaderBytes; }
    void PerFrameUpdate() override;

    // The buffer paths alone, inline: they are the whole cost of a temporary allocation. Null (false)
    // when the block does not fit (is not in the buffer).
    // With a constant alignment of 16 or less (the usual call) this is a handful of instructions.
    void* AllocateInBuffer(size_t size, size_t alignment)
    {
        const uintptr_t topEnd = reinterpret_cast<uintptr_t>(m_TopEnd);
        const uintptr_t limit = reinterpret_cast<uintptr_t>(m_Limit);
        const uintptr_t candidate = alignment <= kStep ? topEnd : AlignUp(topEnd, alignment);
        const size_t headerArea = alignment <= kStep ? kHeaderBytes : AlignUp(kHeaderBytes, alignment);
        // Compared piece by piece so that no sum can wrap around for a huge size.
        if (candidate > limit || limit - candidate < headerArea || size > limit - candidate - headerArea ||
            AlignUp(size, kStep) > limit - candidate - headerArea)
            return nullptr;
        char* block = reinterpret_cast<char*>(candidate + headerArea);
        BlockHeader* header = HeaderOf(block);
        const size_t chainBytes = (m_Top != nullptr ? ChainBytes(m_Top) : 0) + size;
        header->previousTop = m_Top;
        header->chainBytesAndReleased = chainBytes << 1;
        m_Top = block;
        m_TopEnd = block + AlignUp(size, kStep);
        RaisePeak(chainBytes);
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
    static size_t HeaderSize(const void* block)
    {
        const char* below = HeaderOf(block)->previousTop;
        return ChainBytes(block) - (below != nullptr ? ChainBytes(below) : 0);
    }

    size_t Capacity() const { return m_Capacity; }
    size_t OverflowBytes() const { return m_OverflowBytes; }
    size_t PeakOverflowBytes() const { return m_PeakOverflowBytes; }

private:
    struct BlockHeader
    {
        char* previousTop;
        uint64_t chainBytesAndReleased;
    };
    static constexpr size_t kHeaderBytes = sizeof(BlockHeader);
    // The step in which blocks take the buffer.
    static constexpr size_t kStep = 16;

    static uintptr_t AlignUp(uintptr_t value, size_t alignment)
    {
        return (value + alignment - 1) & ~(static_cast<uintptr_t>(alignment) - 1);
    }
    // Through the address as a number: the header lies before the caller's object, which the compiler,
    // seeing that object once the paths are inlined, would otherwise take for an access out of its bounds.
    static BlockHeader* HeaderOf(const void* block)
    {
        return reinterpret_cast<BlockHeader*>(reinterpret_cast<uintptr_t>(block) - kHeaderBytes);
    }
    static size_t ChainBytes(const void* block)
    {
        return static_cast<size_t>(HeaderOf(block)->chainBytesAndReleased >> 1);
    }
    static bool IsReleased(const void* block) { return (HeaderOf(block)->chainBytesAndReleased & 1) != 0; }
    // A compare and, only for a new peak, a store: nothing here waits for an earlier operation's store.
    void RaisePeak(size_t chainBytes)
    {
        const size_t used = chainBytes - m_ReleasedBytes;
        if (used > m_PeakUsedBytes) [[unlikely]]
            m_PeakUsedBytes = used;
    }
    bool InBuffer(const void* block) const
    {
        const char* address = static_cast<const char*>(block);
        return address >= m_Buffer && address < m_Limit;
    }
    void Release(char* block)
    {
        BlockHeader* header = HeaderOf(block);
        if (block != m_Top) [[unlikely]]
        {
            m_ReleasedBytes += HeaderSize(block);
            header->chainBytesAndReleased |= 1;
            return;
        }
        // Reclaim the top and every released block right below it: the free space starts at the lowest one's
        // header (the bytes a larger alignment skipped below it come back with the block below), or at the
        // buffer start once nothing is left. Nothing here waits for the header just written.
        char* spaceStart = block - kHeaderBytes;
        char* top = header->previousTop;
        while (top != nullptr && IsReleased(top))
            [[unlikely]]
            {
                m_ReleasedBytes -= HeaderSize(top);
                spaceStart = top - kHeaderBytes;
                top = HeaderOf(top)->previousTop;
            }
        m_Top = top;
        if (top == nullptr)
            m_TopEnd = m_Buffer;
        else
            m_TopEnd = spaceStart;
    }
    // Sets the buffer; blocks are placed below its last whole 16-byte step.
    void SetBuffer(char* buffer, size_t capacity)
    {
        m_Buffer = buffer;
        m_Capacity = capacity;
        m_Limit = buffer + (capacity & ~(kStep - 1));
        m_TopEnd = buffer;
        m_ReservedBytes = capacity;
    }
    // An in-place resize of a block below the top: it and every block above it change their chain bytes.
    void ResizeBelowTop(char* block, size_t oldSize, size_t size);
    void* AllocateOverflow(size_t size, size_t alignment);
    bool ReleaseOverflow(void* block);
    BaseAllocator* OverflowAllocator() const;

    char* m_Buffer = nullptr;
    size_t m_Capacity = 0;
    char* m_Limit = nullptr;
    char* m_Top = nullptr;
    // Where the free space starts: past the top block's last 16-byte step (the buffer start without one).
    char* m_TopEnd = nullptr;
    // The sizes of the released blocks still held below the top.
    size_t m_ReleasedBytes = 0;
    size_t m_OverflowBytes = 0;
    size_t m_PeakOverflowBytes = 0;
    MemoryManager& m_Manager;
};
