#pragma once
#include <cstddef>
#include <cstdint>

// A two-level segregated fit heap managing one pool of caller-provided memory. Allocation and release
// take constant time: free blocks are kept in size-class lists indexed by two bitmaps (a power-of-two
// first level, split linearly into 32 second-level classes), and neighbouring free blocks merge on
// release. Every block starts on a 16-byte boundary.
//
// The heap's control record is placed at the start of the memory it is created over; the rest is the
// pool. The memory stays the caller's: destroying the heap only ends its use.
class TlsfHeap
{
public:
    static constexpr size_t kAlignment = 16;

    // Places a heap over [memory, memory + bytes). Returns null when the memory is too small for the
    // control record and one block, or larger than the heap can describe.
    static TlsfHeap* Create(void* memory, size_t bytes);
    static void Destroy(TlsfHeap* heap);

    void* Allocate(size_t size);
    // alignment is a power of two; 16 and below are served as Allocate.
    void* AllocateAligned(size_t alignment, size_t size);
    // Grows or shrinks in place when the block is suitably aligned and its neighbour allows it;
    // otherwise moves the block within the pool. Null when the pool cannot hold the new size: the
    // block is then unchanged. A null block is AllocateAligned; a size of 0 frees and answers null.
    void* Reallocate(void* block, size_t alignment, size_t size);
    void Free(void* block);

    // Usable bytes of a block handed out by any heap.
    static size_t UsableSize(const void* block);

    // Verifies the free lists, the bitmaps and the physical chain; true when they are consistent.
    bool Check() const;

    // Calls visit for every block of the pool in address order.
    using BlockVisitor = void (*)(void* block, size_t size, bool used, void* user);
    void Walk(BlockVisitor visit, void* user) const;

private:
    struct Block;
    static constexpr int kSecondLevelLog2 = 5;
    static constexpr int kSecondLevelCount = 1 << kSecondLevelLog2;
    static constexpr int kAlignmentLog2 = 4;
    static constexpr int kFirstLevelShift = kSecondLevelLog2 + kAlignmentLog2;
    static constexpr int kFirstLevelMax = 32;
    static constexpr int kFirstLevelCount = kFirstLevelMax - kFirstLevelShift + 1;
    static constexpr size_t kSmallBlockSize = size_t(1) << kFirstLevelShift;

    TlsfHeap() = default;

    static size_t AdjustRequest(size_t size);
    static void MappingInsert(size_t size, int& firstLevel, int& secondLevel);
    static bool MappingSearch(size_t size, int& firstLevel, int& secondLevel);
    Block* FindSuitable(int& firstLevel, int& secondLevel) const;
    void InsertFree(Block* block);
    void RemoveFree(Block* block);
    Block* LocateFree(size_t size);
    Block* MergeWithPrevious(Block* block);
    void MergeWithNext(Block* block);
    void ReleaseTail(Block* block, size_t size);
    void* PrepareUsed(Block* block, size_t size);

    uint32_t m_FirstLevelBitmap = 0;
    uint32_t m_SecondLevelBitmaps[kFirstLevelCount] = {};
    Block* m_FreeLists[kFirstLevelCount][kSecondLevelCount] = {};
    Block* m_PoolStart = nullptr;
};
