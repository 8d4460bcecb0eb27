#pragma once
#include "Runtime/foundation/containers/LabelledAllocator.h"
#include "Runtime/foundation/memory/MemoryLabels.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// Hands out blocks of one fixed size from large "bubbles" of memory. Freed blocks go on a free list and
// are reused; bubbles are released only when the pool is destroyed. Used by one thread at a time.
class FixedBlockPool
{
public:
    static constexpr uint32_t kDefaultBubbleSize = 32768;

    // Blocks are at least 8 bytes and a multiple of 8 (a free block holds the link to the next one);
    // the bubble size is rounded up to a multiple of 4,096 and always holds at least one block.
    // The name is for the caller's reference only and is not kept.
    FixedBlockPool(const char* name, uint32_t blockSize, uint32_t bubbleSize, MemoryLabel label,
                   uint32_t alignment = kDefaultMemoryAlignment);
    ~FixedBlockPool();

    FixedBlockPool(const FixedBlockPool&) = delete;
    FixedBlockPool& operator=(const FixedBlockPool&) = delete;

    void* Allocate() { return Allocate(m_BlockSize); }
    // Null, with a report, when the request is larger than a block or no memory is left.
    void* Allocate(size_t requestedSize);
    // Null is ignored.
    void Deallocate(void* block);

    uint32_t GetBlockSize() const { return m_BlockSize; }
    uint32_t GetBubbleSize() const { return m_BubbleSize; }
    uint32_t GetBlocksPerBubble() const { return m_BlocksPerBubble; }
    size_t GetBubbleCount() const { return m_Bubbles.size(); }

private:
    bool Grow();

    uint32_t m_BlockSize;
    uint32_t m_BubbleSize;
    uint32_t m_BlocksPerBubble;
    std::vector<void*, LabelledAllocator<void*>> m_Bubbles;
    uint32_t m_Alignment;
    MemoryLabel m_Label;
    void* m_FreeList;
};
