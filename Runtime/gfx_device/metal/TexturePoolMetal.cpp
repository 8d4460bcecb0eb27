/*
 * Hands out texture records from a chain of fixed-size blocks, each with its own free list.
 * Acquire takes the list head of the first block with room and appends a block when all are full;
 * Return finds the owning block by address and pushes the record onto its list. The chain hangs
 * from one static pointer with no lock here, and Stop frees it whole, so no record may be used
 * afterwards.
 */
#include "Runtime/gfx_device/metal/TexturePoolMetal.h"

#include "Runtime/foundation/memory/MemoryManager.h"

#include <cstring>

namespace
{
constexpr uint32_t kRecordsPerBlock = 255;
// Record indices end at 254, which leaves 255 to mark the end of a list.
constexpr uint8_t kNoFreeRecord = 0xFF;

struct PoolBlock
{
    TextureRecordMetal records[kRecordsPerBlock];
    PoolBlock* next;
    uint32_t freeHead;
    uint32_t freeCount;
};
// The records take 255 * 16 = 4,080 bytes; the pointer and the two counters fill the other 16.
static_assert(sizeof(PoolBlock) == 4096);

PoolBlock* s_FirstBlock = nullptr;

PoolBlock* NewBlock()
{
    auto* block = static_cast<PoolBlock*>(OXLEN_MALLOC_ALIGNED(kMemGfxDevice, sizeof(PoolBlock), 16));
    std::memset(block, 0, sizeof(PoolBlock));
    for (uint32_t index = 0; index < kRecordsPerBlock; ++index)
    {
        const uint8_t next = index + 1 < kRecordsPerBlock ? static_cast<uint8_t>(index + 1) : kNoFreeRecord;
        std::memcpy(&block->records[index], &next, 1);
    }
    block->freeHead = 0;
    block->freeCount = kRecordsPerBlock;
    return block;
}
} // namespace

namespace TexturePoolMetal
{
void Start()
{
    if (s_FirstBlock == nullptr)
        s_FirstBlock = NewBlock();
}

void Stop()
{
    while (s_FirstBlock != nullptr)
    {
        PoolBlock* next = s_FirstBlock->next;
        OXLEN_FREE(kMemGfxDevice, s_FirstBlock);
        s_FirstBlock = next;
    }
}

TextureRecordMetal* Acquire()
{
    // Makes the first block if Start has not run yet.
    Start();
    PoolBlock* block = s_FirstBlock;
    while (block->freeCount == 0)
    {
        if (block->next == nullptr)
            block->next = NewBlock();
        block = block->next;
    }
    TextureRecordMetal* record = &block->records[block->freeHead];
    // The link to the next free record lies inside this one, so it must be read before the memset
    // clears it.
    uint8_t next = 0;
    std::memcpy(&next, record, 1);
    block->freeHead = next;
    --block->freeCount;
    std::memset(record, 0, sizeof(TextureRecordMetal));
    return record;
}

void Return(TextureRecordMetal* record)
{
    // A pointer that lies in no block, null included, runs through the loop without effect.
    for (PoolBlock* block = s_FirstBlock; block != nullptr; block = block->next)
    {
        if (record < block->records || record >= block->records + kRecordsPerBlock)
            continue;
        const uint8_t head = static_cast<uint8_t>(block->freeCount == 0 ? kNoFreeRecord : block->freeHead);
        std::memset(record, 0, sizeof(TextureRecordMetal));
        std::memcpy(record, &head, 1);
        block->freeHead = static_cast<uint32_t>(record - block->records);
        ++block->freeCount;
        return;
    }
}

int BlockCount()
{
    int count = 0;
    for (PoolBlock* block = s_FirstBlock; block != nullptr; block = block->next)
        ++count;
    return count;
}
} // namespace TexturePoolMetal
