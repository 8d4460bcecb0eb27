#pragma once
#include "Runtime/animation/vantor/memory/Allocator.h"

#include <cstddef>
#include <cstdint>

namespace vantor::memory
{
// The memory of one Animator's playable graph: its nodes, their evaluation memory and the controller's
// records, cut from a few large blocks (label Animation) so that a frame's walk of the graph stays on
// neighbouring cache lines instead of chasing allocations spread over the heap. Pieces are rounded to 16
// bytes behind a 16-byte header that holds their size class; a freed piece goes on its class's free list and
// serves the next request of that class, so a graph whose states come and go reuses its own memory. Requests
// above kLargestPiece or aligned beyond 16 go to the heap. Not thread-safe: one graph is changed by one
// thread at a time. Destruction frees the blocks, so every piece must be given back (or be dead) by then.
class GraphArena final : public Allocator
{
public:
    static constexpr size_t kHeaderSize = 16;
    static constexpr size_t kLargestPiece = 2048;
    static constexpr size_t kDefaultBlockSize = 4096;

    explicit GraphArena(size_t blockSize = kDefaultBlockSize) : m_BlockSize(blockSize) {}
    ~GraphArena();
    GraphArena(const GraphArena&) = delete;
    GraphArena& operator=(const GraphArena&) = delete;

    void* Allocate(size_t size, size_t align) override;
    void Deallocate(void* pointer) override;

    // The number of blocks taken so far (the heap's pieces not counted).
    size_t GetBlockCount() const { return m_BlockCount; }

private:
    static constexpr size_t kClassCount = kLargestPiece / 16;
    // A block starts with its link to the block taken before it, padded to the pieces' alignment.
    static constexpr size_t kLinkSize = 16;

    struct Block
    {
        Block* next;
    };
    struct FreePiece
    {
        FreePiece* next;
    };

    void* AllocateFromHeap(size_t size, size_t align);
    // A new block with room for at least the bytes after its link, the last block's unused tail discarded;
    // false when the heap refuses.
    bool TakeBlock(size_t bytes);

    FreePiece* m_Free[kClassCount] = {};
    Block* m_Blocks = nullptr;
    uint8_t* m_Cursor = nullptr;
    uint8_t* m_End = nullptr;
    size_t m_BlockSize;
    size_t m_BlockCount = 0;
};
} // namespace vantor::memory
