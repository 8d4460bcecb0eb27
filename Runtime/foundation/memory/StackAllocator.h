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

    void* Allocate(size_t size, int alignment) override;
    void* Reallocate(void* block, size_t size, int alignment) override;
    void Deallocate(void* block) override { TryDeallocate(block); }
    bool TryDeallocate(void* block) override;
    bool Owns(const void* block) const override;
    size_t BlockSize(const void* block) const override { return HeaderSize(block); }
    void PerFrameUpdate() override;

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
    static BlockHeader* HeaderOf(const void* block);
    bool InBuffer(const void* block) const;
    char* TopEnd() const;
    void Release(char* block);
    BaseAllocator* OverflowAllocator() const;

    char* m_Buffer = nullptr;
    size_t m_Capacity = 0;
    char* m_Top = nullptr;
    size_t m_OverflowBytes = 0;
    size_t m_PeakOverflowBytes = 0;
    MemoryManager& m_Manager;
};
