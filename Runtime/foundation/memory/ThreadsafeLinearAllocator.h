#pragma once
#include "Runtime/foundation/memory/AllocationOwnershipMap.h"
#include "Runtime/foundation/memory/BaseAllocator.h"
#include "Runtime/foundation/threads/Mutex.h"

#include <atomic>
#include <cstdint>

class MemoryManager;

// Temporary memory that may be released on another thread: pieces are bumped off the current block
// without locks; a block is reused once every piece in it is released. Requests too large for a block,
// or made while every block holds live pieces, overflow into the manager's TempOverflow label.
//
// Each user block is preceded by 16 bytes: the requested size, a word (offset of the user block in its
// piece shifted left by 9, block index shifted left by 1, bit 0 for an overflow piece) and the marker
// 0xCACEF00D, overwritten with 0xCDCDCDCD on release.
class ThreadsafeLinearAllocator final : public BaseAllocator
{
public:
    ThreadsafeLinearAllocator(uint32_t blockSize, uint32_t maxBlockCount, const char* name,
                              MemoryManager& manager);
    ~ThreadsafeLinearAllocator() override;

    void* Allocate(size_t size, int alignment) override;
    void* Reallocate(void* block, size_t size, int alignment) override;
    void Deallocate(void* block) override;
    bool TryDeallocate(void* block) override
    {
        Deallocate(block);
        return true;
    }
    bool Owns(const void* block) const override;
    size_t BlockSize(const void* block) const override;
    size_t UsedBytes() const override;
    size_t ReservedBytes() const override;
    // Reports the address regions beyond the overflow map's table added since the last frame.
    void PerFrameUpdate() override;

    static constexpr uint32_t kLiveMarker = 0xCACEF00Du;
    static constexpr uint32_t kReleasedMarker = 0xCDCDCDCDu;

    int32_t CurrentBlockIndex() const { return m_CurrentBlock.load(); }
    uint32_t BlockCount() const { return m_BlockCount.load(); }
    uint32_t OverflowCount() const { return m_OverflowCount.load(); }

private:
    // The used bytes (low 32 bits) and live pieces (high 32 bits) of a block change together in one
    // atomic word, so that a block can only be reset for reuse while nothing is being placed in it.
    struct Block
    {
        char* memory;
        std::atomic<uint64_t> usage;
    };
    struct PieceHeader
    {
        uint64_t size;
        uint32_t word;
        uint32_t marker;
    };

    static constexpr uint64_t kOnePiece = uint64_t(1) << 32;
    static uint32_t UsedOf(uint64_t usage) { return static_cast<uint32_t>(usage); }
    static uint32_t LiveOf(uint64_t usage) { return static_cast<uint32_t>(usage >> 32); }
    static PieceHeader* HeaderOf(const void* block);

    bool AcquireBlock();
    void* AllocateOverflow(size_t need, size_t size, size_t alignment);
    static void* Place(char* piece, size_t size, size_t alignment, uint32_t indexBits);
    bool InBlocks(const void* block) const;

    std::atomic<int32_t> m_CurrentBlock{-1};
    std::atomic<uint32_t> m_BlockCount{0};
    uint32_t m_BlockSize;
    uint32_t m_MaxBlockCount;
    Block* m_Blocks;
    std::atomic<uint32_t> m_OverflowCount{0};
    Mutex m_Mutex;
    MemoryManager& m_Manager;

    // Overflow blocks, recorded so that ownership is answered for them too: the TempOverflow allocator
    // knows only the start of each piece, not the user block inside it.
    mutable Mutex m_OverflowMutex;
    AllocationOwnershipMap m_OverflowBlocks;
    size_t m_OverflowMapBytes = 0;
};
