/*
 * Hands out memory by moving one cursor through the tail block of a chain, and appends another
 * heap block when the tail cannot hold a request. Once a block is no longer the tail, its unused
 * end is not handed out. Reset frees the chain and leaves the allocator ready to start again with
 * a new first block.
 */
#include "Runtime/animation/vantor/memory/ChainedAllocator.h"

#include "Runtime/foundation/memory/MemoryManager.h"

#include <algorithm>
#include <limits>

namespace vantor::memory
{
ChainedAllocator::Block* ChainedAllocator::NewBlock(size_t capacity)
{
    // If this sum wrapped, a tiny block would be recorded with a huge capacity.
    if (capacity > std::numeric_limits<size_t>::max() - kBlockOverhead)
        return nullptr;
    void* memory = OXLEN_TRY_MALLOC_ALIGNED(kMemAnimation, capacity + kBlockOverhead, 16);
    if (memory == nullptr)
        return nullptr;
    Block* block = static_cast<Block*>(memory);
    block->next = nullptr;
    block->start = reinterpret_cast<uint8_t*>(AlignUp(reinterpret_cast<uintptr_t>(block + 1), 16));
    block->capacity = capacity;
    return block;
}

void ChainedAllocator::Append(Block* block)
{
    if (m_Tail != nullptr)
        m_Tail->next = block;
    else
        m_Head = block;
    m_Tail = block;
    m_Current = block->start;
}

void* ChainedAllocator::Allocate(size_t size, size_t align)
{
    if (m_Head == nullptr)
    {
        Block* first = NewBlock(m_BlockSize);
        if (first == nullptr)
            return nullptr;
        Append(first);
    }
    if (size > std::numeric_limits<size_t>::max() - align)
        return nullptr;
    // Counts the worst padding: size 10 at align 8 asks for 17 bytes, though the cursor may
    // advance by as few as 10.
    size_t need = size + align - 1;
    size_t used = static_cast<size_t>(m_Current - m_Tail->start);
    // Testing used first keeps the subtraction from wrapping.
    if (used > m_Tail->capacity || need > m_Tail->capacity - used)
    {
        Block* block = NewBlock(std::max(m_BlockSize, need));
        if (block == nullptr)
            return nullptr;
        Append(block);
    }
    uint8_t* result = reinterpret_cast<uint8_t*>(AlignUp(reinterpret_cast<uintptr_t>(m_Current), align));
    m_Current = result + size;
    return result;
}

void ChainedAllocator::Reserve(size_t n)
{
    if (n == 0)
        return;
    Block* block = NewBlock(m_Head == nullptr ? n : std::max(m_BlockSize, n));
    if (block != nullptr)
        Append(block);
}

void ChainedAllocator::Reset()
{
    Block* block = m_Head;
    while (block != nullptr)
    {
        // The link lives inside the block, so it is read before the block is freed.
        Block* next = block->next;
        OXLEN_FREE(kMemAnimation, block);
        block = next;
    }
    m_Head = m_Tail = nullptr;
    m_Current = nullptr;
}
} // namespace vantor::memory
