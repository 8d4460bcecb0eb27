/*
 * Gives many threads temporary memory by cutting chunks off large blocks and placing pieces in
 * them. A thread normally holds a lane, whose chunk it fills by moving a cursor without a lock;
 * without a lane, or for a larger piece, it takes a chunk for that piece alone. Pieces keep their
 * chunk alive and chunks keep their block alive, so a block restarts from its beginning once its
 * last chunk is released. What no block can hold goes to the manager under kMemTempOverflow.
 * m_Mutex guards the change of current block, m_OverflowMutex the map of overflow pieces, and the
 * registry lock the list of live allocators.
 */
#include "Runtime/foundation/memory/ThreadsafeLinearAllocator.h"

#include "Runtime/foundation/memory/LowLevelAllocator.h"
#include "Runtime/foundation/memory/MemoryManager.h"

#include <cstring>
#include <new>

namespace
{
// Caps the lane chunk, which is otherwise a quarter of the block size rounded down to 16: a block
// of 100000 bytes gives 24992, one of 1 MiB gives 65536.
constexpr uint32_t kLargestChunk = 65536;
constexpr size_t kLaneAlignment = 64;

// The lanes a thread took, so that a thread that ends leaves them for other threads.
struct LaneRecord
{
    // The allocator's m_Id rather than its address: ids come from a rising counter, so the record
    // of a destroyed allocator cannot match a new one at the same address.
    uint64_t id;
    void* lane;
    LaneRecord* next;
};

struct ThreadLaneRecords
{
    LaneRecord* first = nullptr;
    ~ThreadLaneRecords();
};

thread_local ThreadLaneRecords t_LaneRecords;
} // namespace

// The live allocators, under one process-wide lock that also keeps an allocator from ending while a thread
// that ends leaves its lane.
struct LinearLaneRegistry
{
    // Built on first use, so an allocator constructed during static initialisation finds the lock
    // ready.
    static Mutex& Lock()
    {
        static Mutex mutex;
        return mutex;
    }
    static ThreadsafeLinearAllocator*& Live()
    {
        static ThreadsafeLinearAllocator* first = nullptr;
        return first;
    }
    static inline std::atomic<uint64_t> s_NextId{1};

    // Runs when a thread ends. A record whose allocator is no longer listed is just freed, since
    // its lane went with that allocator. LeaveLane can take the allocator's m_Mutex while the
    // registry lock is held, so code holding m_Mutex must not take the registry lock.
    static void LeaveLanes(LaneRecord* first)
    {
        ScopedMutexLock lock(Lock());
        while (first != nullptr)
        {
            LaneRecord* record = first;
            first = record->next;
            for (ThreadsafeLinearAllocator* live = Live(); live != nullptr; live = live->m_NextLive)
            {
                if (live->m_Id == record->id)
                {
                    auto* lane = static_cast<ThreadsafeLinearAllocator::Lane*>(record->lane);
                    live->LeaveLane(*lane);
                    // Comes last and with release order: the thread whose acquire exchange takes
                    // the lane next then sees it already emptied.
                    lane->taken.store(0, std::memory_order_release);
                    break;
                }
            }
            LowLevelAllocator::Free(record);
        }
    }
};

ThreadLaneRecords::~ThreadLaneRecords()
{
    LinearLaneRegistry::LeaveLanes(first);
    first = nullptr;
}

ThreadsafeLinearAllocator::ThreadsafeLinearAllocator(uint32_t blockSize, uint32_t maxBlockCount,
                                                     const char* name, MemoryManager& manager)
    : BaseAllocator(name), m_BlockSize(blockSize),
      m_ChunkSize((blockSize / 4 < kLargestChunk ? blockSize / 4 : kLargestChunk) & ~15u),
      m_MaxBlockCount(maxBlockCount), m_Blocks(nullptr), m_Lanes(nullptr), m_LaneStorage(nullptr),
      m_Manager(manager), m_Id(LinearLaneRegistry::s_NextId.fetch_add(1)),
      m_Slot(static_cast<uint32_t>(m_Id % kSlotCount))
{
    m_Blocks = static_cast<Block*>(LowLevelAllocator::AllocateZeroed(maxBlockCount, sizeof(Block)));
    m_LaneStorage = LowLevelAllocator::Allocate(sizeof(Lane) * kLaneCount + kLaneAlignment);
    if (m_LaneStorage != nullptr)
    {
        // The extra 64 bytes leave room to round up: storage at 0x1010 puts the lanes at 0x1040.
        // m_LaneStorage keeps the address to free.
        const uintptr_t start = (reinterpret_cast<uintptr_t>(m_LaneStorage) + kLaneAlignment - 1) &
                                ~(static_cast<uintptr_t>(kLaneAlignment) - 1);
        m_Lanes = reinterpret_cast<Lane*>(start);
        for (uint32_t index = 0; index < kLaneCount; ++index)
            new (&m_Lanes[index]) Lane();
    }
    {
        ScopedMutexLock lock(LinearLaneRegistry::Lock());
        m_NextLive = LinearLaneRegistry::Live();
        LinearLaneRegistry::Live() = this;
    }
    if (m_Blocks == nullptr)
    {
        m_MaxBlockCount = 0;
        return;
    }
    for (uint32_t index = 0; index < maxBlockCount; ++index)
        new (&m_Blocks[index]) Block{nullptr, {0}, {}};
    ScopedMutexLock lock(m_Mutex);
    AcquireBlock();
}

ThreadsafeLinearAllocator::~ThreadsafeLinearAllocator()
{
    {
        // Unlinking comes before any freeing, so an ending thread can no longer find this
        // allocator and touch its lanes.
        ScopedMutexLock lock(LinearLaneRegistry::Lock());
        for (ThreadsafeLinearAllocator** link = &LinearLaneRegistry::Live(); *link != nullptr;
             link = &(*link)->m_NextLive)
        {
            if (*link == this)
            {
                *link = m_NextLive;
                break;
            }
        }
    }
    const uint32_t count = m_BlockCount.load();
    for (uint32_t index = 0; index < count; ++index)
        LowLevelAllocator::Free(m_Blocks[index].memory);
    LowLevelAllocator::Free(m_Blocks);
    LowLevelAllocator::Free(m_LaneStorage);
}

// Chunk pieces are smaller than m_BlockSize, a 32-bit number, so the low half of the field holds
// their size. Only an overflow piece uses the full width.
size_t ThreadsafeLinearAllocator::SizeOf(const PieceHeader& header)
{
    return (header.word & kOverflowBit) != 0 ? static_cast<size_t>(header.size)
                                             : static_cast<size_t>(static_cast<uint32_t>(header.size));
}

// Allocators whose ids share a remainder share a slot, so the id decides whether the cached lane
// is theirs. A miss searches the thread's records and refills the slot.
ThreadsafeLinearAllocator::Lane* ThreadsafeLinearAllocator::ThisThreadLane()
{
    const ThreadSlot& slot = t_Slots[m_Slot];
    return slot.id == m_Id ? slot.lane : AttachThisThread();
}

// Finds the lane this thread already took, or takes a free one; null when every lane is taken (the thread
// then places each piece in a chunk of its own).
ThreadsafeLinearAllocator::Lane* ThreadsafeLinearAllocator::AttachThisThread()
{
    if (m_Lanes == nullptr)
        return nullptr;
    ThreadLaneRecords& records = t_LaneRecords;
    Lane* lane = nullptr;
    for (LaneRecord* record = records.first; record != nullptr; record = record->next)
    {
        if (record->id == m_Id)
        {
            lane = static_cast<Lane*>(record->lane);
            break;
        }
    }
    if (lane == nullptr)
    {
        // Obtained before a lane is claimed, so a failure here leaves no lane to hand back.
        auto* record = static_cast<LaneRecord*>(LowLevelAllocator::Allocate(sizeof(LaneRecord)));
        if (record == nullptr)
            return nullptr;
        for (uint32_t index = 0; index < kLaneCount && lane == nullptr; ++index)
        {
            uint32_t expected = 0;
            if (m_Lanes[index].taken.load(std::memory_order_relaxed) == 0 &&
                m_Lanes[index].taken.compare_exchange_strong(expected, 1, std::memory_order_acquire))
                lane = &m_Lanes[index];
        }
        if (lane == nullptr)
        {
            LowLevelAllocator::Free(record);
            return nullptr;
        }
        ScopedMutexLock lock(LinearLaneRegistry::Lock());
        *record = {m_Id, lane, records.first};
        records.first = record;
    }
    t_Slots[m_Slot] = {m_Id, lane};
    return lane;
}

// Called with the block mutex held (or from the constructor).
bool ThreadsafeLinearAllocator::AcquireBlock()
{
    const int32_t current = m_CurrentBlock.load();
    const uint32_t count = m_BlockCount.load();
    for (uint32_t index = 0; index < count; ++index)
    {
        if (static_cast<int32_t>(index) == current)
            continue;
        uint64_t usage = m_Blocks[index].usage.load();
        // A thread that read an older block index may still add to this usage. The exchange then
        // fails and the block is passed over instead of being reset under that thread.
        if (LiveOf(usage) == 0 && m_Blocks[index].usage.compare_exchange_strong(usage, 0))
        {
            m_CurrentBlock.store(static_cast<int32_t>(index));
            return true;
        }
    }
    if (count >= m_MaxBlockCount)
        return false;
    char* memory = static_cast<char*>(LowLevelAllocator::Allocate(m_BlockSize));
    if (memory == nullptr)
        return false;
    // The memory and usage are stored before the count and index that publish them, because other
    // threads read the table without the mutex.
    m_Blocks[count].memory = memory;
    m_Blocks[count].usage.store(0);
    m_BlockCount.store(count + 1);
    m_CurrentBlock.store(static_cast<int32_t>(count));
    return true;
}

// Cuts `bytes` (a multiple of 16, record included) off the current block, moving to another block when it
// is full; null when every block holds live chunks.
ThreadsafeLinearAllocator::ChunkRecord* ThreadsafeLinearAllocator::AcquireChunk(size_t bytes, uint64_t live)
{
    for (;;)
    {
        const int32_t index = m_CurrentBlock.load();
        if (index < 0)
            return nullptr;
        Block& block = m_Blocks[index];
        // One addition both reserves the bytes and counts the chunk as live, so threads cannot get
        // overlapping ranges. With 131072 bytes used and 65536 asked for, the new total is 196608
        // and the chunk starts at 131072. When the total passes the block size only the live count
        // is taken back; the used bytes stay too high, so the block keeps refusing chunks of this
        // size until it is reset.
        const uint64_t usage = block.usage.fetch_add(kOnePiece + bytes) + kOnePiece + bytes;
        if (UsedOf(usage) <= m_BlockSize)
        {
            auto* chunk = reinterpret_cast<ChunkRecord*>(block.memory + UsedOf(usage) - bytes);
            chunk->live.store(live, std::memory_order_relaxed);
            chunk->block = static_cast<uint32_t>(index);
            return chunk;
        }

        // The block is full: give the chunk back and move on to another block.
        block.usage.fetch_sub(kOnePiece);
        ScopedMutexLock lock(m_Mutex);
        // Another thread may have changed the block while this one waited; the loop then simply
        // tries the new one.
        if (m_CurrentBlock.load() == index && !AcquireBlock())
        {
            // Index -1 means that no block has room. Callers go straight to overflow until
            // ReleaseChunkPieces puts an emptied block back.
            int32_t expected = index;
            if (m_CurrentBlock.compare_exchange_strong(expected, -1))
                return nullptr;
        }
    }
}

void ThreadsafeLinearAllocator::ReleaseChunkPieces(ChunkRecord* chunk, uint64_t pieces)
{
    // fetch_sub returns the earlier value, so only the caller that takes the count to zero goes on
    // to release the chunk's hold on its block.
    if (chunk->live.fetch_sub(pieces, std::memory_order_acq_rel) != pieces)
        return;
    // Still readable here: the block counts this chunk as live until the subtraction below, so its
    // bytes cannot be cut again yet.
    const uint32_t index = static_cast<uint32_t>(chunk->block);
    Block& owner = m_Blocks[index];
    const uint64_t usage = owner.usage.fetch_sub(kOnePiece) - kOnePiece;
    if (LiveOf(usage) != 0 || m_CurrentBlock.load() != -1)
        return;
    // Every block was full; this one just emptied, so it becomes the current block again.
    ScopedMutexLock lock(m_Mutex);
    if (m_CurrentBlock.load() != -1)
        return;
    uint64_t expected = owner.usage.load();
    if (LiveOf(expected) == 0)
        owner.usage.compare_exchange_strong(expected, 0);
    m_CurrentBlock.store(static_cast<int32_t>(index));
}

// A lane's chunk starts with kLaneBias on its live count, which keeps releases from reaching zero
// while the lane still places pieces. Leaving trades the bias for the true number. With 5 pieces
// placed and 3 released, the count is kLaneBias - 3; taking off kLaneBias - 5 leaves 2, and the
// last of those releases frees the chunk.
void ThreadsafeLinearAllocator::LeaveLane(Lane& lane)
{
    ChunkRecord* chunk = lane.chunk.load(std::memory_order_relaxed);
    if (chunk == nullptr)
        return;
    const uint64_t pieces = lane.pieces.load(std::memory_order_relaxed);
    lane.chunk.store(nullptr, std::memory_order_relaxed);
    lane.pieces.store(0, std::memory_order_relaxed);
    lane.cursor = nullptr;
    lane.end = nullptr;
    ReleaseChunkPieces(chunk, kLaneBias - pieces);
}

void* ThreadsafeLinearAllocator::PlaceOverflow(char* piece, size_t size, size_t alignment)
{
    // Gives the lowest aligned address at least 16 bytes above piece, which leaves room for the
    // header. From 0x1000, alignment 16 gives 0x1010 and alignment 64 gives 0x1040. The distance
    // goes into the header word so that Deallocate can get back to piece.
    const uintptr_t user =
        (reinterpret_cast<uintptr_t>(piece) + alignment + 15) & ~(static_cast<uintptr_t>(alignment) - 1);
    char* block = reinterpret_cast<char*>(user);
    PieceHeader* header = HeaderOf(block);
    header->size = size;
    header->word = (static_cast<uint32_t>(block - piece) << kOffsetShift) | kOverflowBit;
    header->marker = kLiveMarker;
    return block;
}

void* ThreadsafeLinearAllocator::AllocateOverflow(size_t need, size_t size, size_t alignment)
{
    // Raised before the piece exists and lowered after it is gone, because Owns skips the map
    // while this count is zero.
    m_OverflowCount.fetch_add(1);
    char* piece = static_cast<char*>(m_Manager.Allocate(need, 16, kMemTempOverflow, 0, "", 133));
    if (piece == nullptr)
    {
        m_OverflowCount.fetch_sub(1);
        return nullptr;
    }
    void* block = PlaceOverflow(piece, size, alignment);
    ScopedMutexLock lock(m_OverflowMutex);
    m_OverflowBlocks.Mark(block, m_OverflowMapBytes);
    return block;
}

void* ThreadsafeLinearAllocator::AllocateInOwnChunk(size_t need, size_t size, size_t alignment)
{
    // Size, padding and record together can exceed a block even when the size alone does not. Such
    // a request must not reach AcquireChunk, where it would not fit even an empty block.
    const size_t bytes = sizeof(ChunkRecord) + ((need + 15) & ~size_t(15));
    if (bytes > m_BlockSize)
        return AllocateOverflow(need, size, alignment);
    ChunkRecord* chunk = AcquireChunk(bytes, 1);
    if (chunk == nullptr)
        return AllocateOverflow(need, size, alignment);
    return Place(chunk, static_cast<uint32_t>(chunk->block) << kIndexShift,
                 reinterpret_cast<char*>(chunk + 1), size, alignment);
}

void* ThreadsafeLinearAllocator::AllocateInLane(Lane& lane, size_t need, size_t size, size_t alignment)
{
    if (ChunkRecord* current = lane.chunk.load(std::memory_order_relaxed))
        RestartIfEmpty(lane, current);
    // A lane without a chunk has null cursor and end, so it lands here too. Allocate has checked
    // that need fits a fresh chunk, so one new chunk is enough; the tail of the old one goes
    // unused.
    if (static_cast<size_t>(lane.end - lane.cursor) < need)
    {
        LeaveLane(lane);
        ChunkRecord* chunk = AcquireChunk(m_ChunkSize, kLaneBias);
        if (chunk == nullptr)
            return AllocateOverflow(need, size, alignment);
        lane.chunk.store(chunk, std::memory_order_relaxed);
        lane.blockBits = static_cast<uint32_t>(chunk->block) << kIndexShift;
        lane.cursor = reinterpret_cast<char*>(chunk + 1);
        lane.end = reinterpret_cast<char*>(chunk) + m_ChunkSize;
    }
    char* piece = lane.cursor;
    lane.cursor += need;
    // A plain load and store is enough because only the thread holding the lane writes the count.
    // It is atomic because UsedBytes reads it from other threads.
    lane.pieces.store(lane.pieces.load(std::memory_order_relaxed) + 1, std::memory_order_relaxed);
    return Place(lane.chunk.load(std::memory_order_relaxed), lane.blockBits, piece, size, alignment);
}

void* ThreadsafeLinearAllocator::Allocate(size_t size, int alignment)
{
    const size_t align = static_cast<size_t>(alignment);
    if (size >= m_BlockSize)
        return AllocateOverflow(size + align + 15, size, align);
    // Covers the header and the worst alignment loss: 100 bytes at alignment 16 need 131.
    const size_t need = size + align + 15;
    if (need + sizeof(ChunkRecord) <= m_ChunkSize)
    {
        if (Lane* lane = ThisThreadLane())
            return AllocateInLane(*lane, need, size, align);
    }
    return AllocateInOwnChunk(need, size, align);
}

void ThreadsafeLinearAllocator::Deallocate(void* block)
{
    if (block == nullptr || ReleaseInline(block))
        return;
    PieceHeader* header = HeaderOf(block);
    header->marker = kReleasedMarker;
    const uint32_t word = header->word;
    if ((word & kOverflowBit) != 0)
    {
        {
            // The mark is cleared before the memory goes back. Otherwise another thread could
            // receive the same address and mark it, and this call would erase that mark.
            ScopedMutexLock lock(m_OverflowMutex);
            m_OverflowBlocks.Clear(block, m_OverflowMapBytes);
        }
        m_Manager.Deallocate(static_cast<char*>(block) - (word >> kOffsetShift), kMemTempOverflow);
        m_OverflowCount.fetch_sub(1);
        return;
    }
    ReleaseChunkPieces(ChunkOf(block, *header), 1);
}

void* ThreadsafeLinearAllocator::Reallocate(void* block, size_t size, int alignment)
{
    if (block == nullptr)
        return Allocate(size, alignment);
    const size_t stored = SizeOf(*HeaderOf(block));
    const size_t align = static_cast<size_t>(alignment);
    // The stored size is not lowered, so a block of 100 shrunk to 40 still reports 100 and can
    // grow back in place.
    if (stored >= size && (reinterpret_cast<uintptr_t>(block) & (align - 1)) == 0)
        return block;
    void* moved = Allocate(size, alignment);
    if (moved == nullptr)
        return nullptr;
    std::memcpy(moved, block, stored < size ? stored : size);
    Deallocate(block);
    return moved;
}

bool ThreadsafeLinearAllocator::InBlocks(const void* block) const
{
    const char* address = static_cast<const char*>(block);
    const uint32_t count = m_BlockCount.load();
    for (uint32_t index = 0; index < count; ++index)
    {
        const char* memory = m_Blocks[index].memory;
        if (address >= memory && address < memory + m_BlockSize)
            return true;
    }
    return false;
}

bool ThreadsafeLinearAllocator::Owns(const void* block) const
{
    if (InBlocks(block))
        return true;
    if (m_OverflowCount.load() == 0)
        return false;
    ScopedMutexLock lock(m_OverflowMutex);
    return m_OverflowBlocks.Contains(block);
}

size_t ThreadsafeLinearAllocator::BlockSize(const void* block) const
{
    return SizeOf(*HeaderOf(block));
}

size_t ThreadsafeLinearAllocator::UsedBytes() const
{
    // A lane's chunk keeps its block from reuse even when every piece in it is released; such a chunk
    // holds nothing.
    uint32_t emptyLaneBlocks[kLaneCount];
    uint32_t emptyLaneCount = 0;
    for (uint32_t index = 0; m_Lanes != nullptr && index < kLaneCount; ++index)
    {
        const ChunkRecord* chunk = m_Lanes[index].chunk.load(std::memory_order_relaxed);
        // This is the count at which all pieces placed in the lane are released and only the
        // lane's hold remains.
        if (chunk != nullptr && chunk->live.load(std::memory_order_relaxed) ==
                                    kLaneBias - m_Lanes[index].pieces.load(std::memory_order_relaxed))
            emptyLaneBlocks[emptyLaneCount++] = static_cast<uint32_t>(chunk->block);
    }
    size_t used = 0;
    const uint32_t count = m_BlockCount.load();
    for (uint32_t index = 0; index < count; ++index)
    {
        const uint64_t usage = m_Blocks[index].usage.load();
        uint32_t live = LiveOf(usage);
        // Takes the empty lane chunks off the block's live count: a block with 2 live chunks, both
        // empty, adds nothing, while one filled chunk makes all its used bytes count. Stopping at
        // zero avoids a wrap if a chunk was released since the lanes were read.
        for (uint32_t lane = 0; lane < emptyLaneCount && live != 0; ++lane)
            live -= emptyLaneBlocks[lane] == index ? 1 : 0;
        // Refused chunks leave the used bytes above the block size, hence the cap.
        if (live != 0)
            used += UsedOf(usage) < m_BlockSize ? UsedOf(usage) : m_BlockSize;
    }
    return used;
}

size_t ThreadsafeLinearAllocator::ReservedBytes() const
{
    // Widened first, since the 32-bit product could wrap. Overflow pieces are not included.
    return static_cast<size_t>(m_BlockSize) * m_BlockCount.load();
}

void ThreadsafeLinearAllocator::PerFrameUpdate()
{
    int regions = 0;
    {
        ScopedMutexLock lock(m_OverflowMutex);
        // Taken under the lock but reported after it is released, so the report does not hold up
        // threads that use the map.
        regions = m_OverflowBlocks.TakeUnreportedRegions();
    }
    AllocationOwnershipMap::ReportRegionsBeyondTable(regions);
}
