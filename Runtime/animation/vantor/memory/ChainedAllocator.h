#pragma once
#include "Runtime/animation/vantor/memory/Allocator.h"

#include <cstdint>

namespace vantor::memory
{
// A bump allocator over a singly linked chain of heap blocks (label Animation). Single allocations are never
// freed; Reset (and destruction) frees the whole chain.
class ChainedAllocator final : public Allocator
{
public:
    // The header at the start of each block: the data area begins at the next 16-byte boundary after it.
    struct Block
    {
        Block* next;
        uint8_t* start;
        size_t capacity;
    };
    // The bytes a block needs beyond its capacity: the header and up to 15 bytes to the 16-byte boundary.
    static constexpr size_t kBlockOverhead = sizeof(Block) + 15;

    explicit ChainedAllocator(size_t blockSize) : m_BlockSize(blockSize) {}
    ~ChainedAllocator() { Reset(); }

    ChainedAllocator(const ChainedAllocator&) = delete;
    ChainedAllocator& operator=(const ChainedAllocator&) = delete;

    // The chain starts with one block of the block size, even for a larger first request; a request that
    // does not fit the tail gets a block of max(block size, size + align - 1). Null when no block is had,
    // the chain then unchanged.
    void* Allocate(size_t size, size_t align) override;
    void Deallocate(void*) override {}

    // Prepares room for n bytes: a first block of exactly n, else a block of max(block size, n) appended as
    // the tail. Nothing for 0 or when the block cannot be had.
    void Reserve(size_t n);
    // Frees every block.
    void Reset();

    size_t GetBlockSize() const { return m_BlockSize; }
    const Block* GetHeadBlock() const { return m_Head; }
    const uint8_t* GetCurrent() const { return m_Current; }

private:
    static Block* NewBlock(size_t capacity);
    void Append(Block* block);

    Block* m_Head = nullptr;
    Block* m_Tail = nullptr;
    uint8_t* m_Current = nullptr;
    size_t m_BlockSize;
};
} // namespace vantor::memory
