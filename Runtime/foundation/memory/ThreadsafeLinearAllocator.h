#pragma once
#include "Runtime/foundation/memory/AllocationOwnershipMap.h"
#include "Runtime/foundation/memory/BaseAllocator.h"
#include "Runtime/foundation/threads/Mutex.h"

#include <atomic>
#include <cstdint>

class MemoryManager;

// Temporary memory that may be released on another thread. Blocks are cut into chunks; each thread bumps
// its pieces off a chunk of its own (a lane) without atomic read-modify-writes, and a release takes one
// from the live count of the piece's chunk. A block is reused once every chunk in it is empty. Requests
// too large for a lane's chunk get a chunk of their own; requests too large for a block, or made while
// every block holds live chunks, overflow into the manager's TempOverflow label.
//
// A chunk starts with a 16-byte record (live pieces, block index). Each user block is preceded by 16
// bytes: the requested size (low 32 bits; the distance back to its chunk in the high 32 bits), a word
// (offset of the user block in its piece shifted left by 9, block index shifted left by 1, bit 0 for an
// overflow piece, whose size takes all 64 bits) and the marker 0xCACEF00D, overwritten with 0xCDCDCDCD
// on release.
class ThreadsafeLinearAllocator final : public BaseAllocator
{
public:
    ThreadsafeLinearAllocator(uint32_t blockSize, uint32_t maxBlockCount, const char* name,
                              MemoryManager& manager);
    ~ThreadsafeLinearAllocator() override;

    // The calling thread's lane, inline for the manager: places the piece when the thread has a lane whose
    // chunk has room, otherwise answers null (Allocate then does the rest).
    void* AllocateInline(size_t size, size_t alignment)
    {
        const ThreadSlot& slot = t_Slots[m_Slot];
        if (slot.id != m_Id)
            return nullptr;
        Lane& lane = *slot.lane;
        ChunkRecord* chunk = lane.chunk.load(std::memory_order_relaxed);
        if (chunk == nullptr)
            return nullptr;
        RestartIfEmpty(lane, chunk);
        const size_t need = size + alignment + 15;
        if (static_cast<size_t>(lane.end - lane.cursor) < need)
            return nullptr;
        char* piece = lane.cursor;
        lane.cursor += need;
        lane.pieces.store(lane.pieces.load(std::memory_order_relaxed) + 1, std::memory_order_relaxed);
        return Place(chunk, lane.blockBits, piece, size, alignment);
    }
    // Releases a piece of the calling thread's current chunk without an atomic read-modify-write; false
    // for any other block.
    bool ReleaseInline(void* block)
    {
        PieceHeader* header = HeaderOf(block);
        if ((header->word & kOverflowBit) != 0)
            return false;
        const ThreadSlot& slot = t_Slots[m_Slot];
        if (slot.id != m_Id)
            return false;
        Lane& lane = *slot.lane;
        if (lane.chunk.load(std::memory_order_relaxed) != ChunkOf(block, *header))
            return false;
        header->marker = kReleasedMarker;
        lane.pieces.store(lane.pieces.load(std::memory_order_relaxed) - 1, std::memory_order_relaxed);
        return true;
    }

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
    // The bytes of the blocks that hold live pieces; exact at a quiet point (nothing allocating or
    // releasing).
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
    // The used bytes (low 32 bits) and live chunks (high 32 bits) of a block change together in one
    // atomic word, so that a block can only be reset for reuse while nothing is being placed in it.
    // Padded to a cache line: the usage word changes whenever a chunk is cut or emptied.
    struct Block
    {
        char* memory;
        std::atomic<uint64_t> usage;
        char padding[48];
    };
    struct PieceHeader
    {
        uint64_t size;
        uint32_t word;
        uint32_t marker;
    };
    // A lane's chunk starts its live count at kLaneBias. Its thread counts the pieces it placed less those
    // it released itself (`pieces`) without atomics; other threads take their releases from the live
    // count. While the lane is on the chunk, the chunk is empty when the count equals kLaneBias less
    // `pieces`; when the lane leaves, it takes away exactly that much, so the count reaches 0 once the
    // lane has left and every piece is released.
    struct ChunkRecord
    {
        std::atomic<uint64_t> live;
        uint64_t block;
    };
    // The chunk one thread bumps; only that thread writes it (atomics so that UsedBytes may read it).
    struct alignas(64) Lane
    {
        std::atomic<uint32_t> taken{0};
        uint32_t blockBits = 0;
        std::atomic<ChunkRecord*> chunk{nullptr};
        std::atomic<uint64_t> pieces{0};
        char* cursor = nullptr;
        char* end = nullptr;
    };

    static constexpr uint64_t kOnePiece = uint64_t(1) << 32;
    static constexpr uint32_t kOverflowBit = 1;
    static constexpr int kOffsetShift = 9;
    static constexpr int kIndexShift = 1;
    static constexpr uint64_t kLaneBias = uint64_t(1) << 62;
    static constexpr uint32_t kLaneCount = 64;
    static uint32_t UsedOf(uint64_t usage) { return static_cast<uint32_t>(usage); }
    static uint32_t LiveOf(uint64_t usage) { return static_cast<uint32_t>(usage >> 32); }
    static PieceHeader* HeaderOf(const void* block)
    {
        return reinterpret_cast<PieceHeader*>(const_cast<char*>(static_cast<const char*>(block)) -
                                              sizeof(PieceHeader));
    }
    static ChunkRecord* ChunkOf(void* block, const PieceHeader& header)
    {
        return reinterpret_cast<ChunkRecord*>(static_cast<char*>(block) - (header.size >> 32));
    }
    // Every piece of the lane's chunk is released: start it over, so that a thread keeps bumping through
    // memory that is still in its cache.
    static void RestartIfEmpty(Lane& lane, ChunkRecord* chunk)
    {
        if (chunk->live.load(std::memory_order_acquire) ==
            kLaneBias - lane.pieces.load(std::memory_order_relaxed))
            lane.cursor = reinterpret_cast<char*>(chunk + 1);
    }
    static void* Place(ChunkRecord* chunk, uint32_t blockBits, char* piece, size_t size, size_t alignment)
    {
        const uintptr_t user =
            (reinterpret_cast<uintptr_t>(piece) + alignment + 15) & ~(static_cast<uintptr_t>(alignment) - 1);
        char* block = reinterpret_cast<char*>(user);
        PieceHeader* header = HeaderOf(block);
        const uint64_t chunkDistance = static_cast<uint64_t>(block - reinterpret_cast<char*>(chunk));
        header->size = static_cast<uint64_t>(size) | (chunkDistance << 32);
        header->word = (static_cast<uint32_t>(block - piece) << kOffsetShift) | blockBits;
        header->marker = kLiveMarker;
        return block;
    }
    static size_t SizeOf(const PieceHeader& header);

    Lane* ThisThreadLane();
    Lane* AttachThisThread();
    void LeaveLane(Lane& lane);
    void* AllocateInOwnChunk(size_t need, size_t size, size_t alignment);
    void* AllocateInLane(Lane& lane, size_t need, size_t size, size_t alignment);
    ChunkRecord* AcquireChunk(size_t bytes, uint64_t live);
    void ReleaseChunkPieces(ChunkRecord* chunk, uint64_t pieces);
    bool AcquireBlock();
    void* AllocateOverflow(size_t need, size_t size, size_t alignment);
    static void* PlaceOverflow(char* piece, size_t size, size_t alignment);
    bool InBlocks(const void* block) const;

    // Read on every call: kept apart from the words below that other threads write.
    uint32_t m_BlockSize;
    uint32_t m_ChunkSize;
    uint32_t m_MaxBlockCount;
    Block* m_Blocks;
    Lane* m_Lanes;
    void* m_LaneStorage;
    MemoryManager& m_Manager;

    alignas(64) std::atomic<int32_t> m_CurrentBlock{-1};
    std::atomic<uint32_t> m_BlockCount{0};
    std::atomic<uint32_t> m_OverflowCount{0};
    Mutex m_Mutex;

    // Overflow blocks, recorded so that ownership is answered for them too: the TempOverflow allocator
    // knows only the start of each piece, not the user block inside it.
    mutable Mutex m_OverflowMutex;
    AllocationOwnershipMap m_OverflowBlocks;
    size_t m_OverflowMapBytes = 0;

    // A thread finds its lane through a small thread-local table indexed by the allocator's identifier.
    struct ThreadSlot
    {
        uint64_t id;
        Lane* lane;
    };
    static constexpr uint32_t kSlotCount = 8;
    static inline thread_local constinit ThreadSlot t_Slots[kSlotCount] = {};
    const uint64_t m_Id;
    const uint32_t m_Slot;

    friend struct LinearLaneRegistry;
    ThreadsafeLinearAllocator* m_NextLive = nullptr;
};
