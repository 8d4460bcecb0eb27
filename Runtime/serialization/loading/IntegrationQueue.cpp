/*
 * Passes instance IDs from the preload thread to the main thread through a chain of ring blocks.
 * Push writes at the tail and links a larger or equal block when the current one is full; DrainFor
 * reads at the head, integrates each object and frees a block once it is empty and followed. The
 * two sides meet in the atomic positions, the next links and the byte counts.
 */
#include "Runtime/serialization/loading/IntegrationQueue.h"

#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/foundation/threads/AbsoluteTime.h"
#include "Runtime/serialization/persistent/PersistentManager.h"

#include <algorithm>
#include <bit>
#include <cstring>

IntegrationQueue::IntegrationQueue()
{
    m_ReadBlock = m_WriteBlock = NewBlock(kFirstBlockSize);
    m_Capacity.fetch_add(kFirstBlockSize);
}

IntegrationQueue::~IntegrationQueue()
{
    FreeBlocks();
}

IntegrationQueue::Block* IntegrationQueue::NewBlock(uint32_t size)
{
    Block* block = OXLEN_NEW(Block, kMemSerialization);
    block->data = static_cast<uint8_t*>(OXLEN_MALLOC(kMemSerialization, size));
    block->size = size;
    return block;
}

void IntegrationQueue::FreeBlock(Block* block)
{
    OXLEN_FREE(kMemSerialization, block->data);
    OXLEN_DELETE(block, kMemSerialization);
}

void IntegrationQueue::FreeBlocks()
{
    Block* block = m_ReadBlock;
    // After this both block pointers are null, which makes Push return early and lets the
    // destructor call it again without effect.
    while (block != nullptr)
    {
        Block* next = block->next.load();
        FreeBlock(block);
        block = next;
    }
    m_ReadBlock = nullptr;
    m_WriteBlock = nullptr;
}

void IntegrationQueue::Push(int32_t instanceID)
{
    Block* block = m_WriteBlock;
    if (block == nullptr)
        return;
    const uint32_t write = block->writePosition.load();
    // Positions only grow and are masked into the block, which works because its size is a power
    // of two: in a 4096-byte block, position 4100 lies at offset 4. The unsigned difference of the
    // positions gives the bytes in use, even after they wrap.
    const uint32_t offset = write & (block->size - 1);
    const uint32_t contiguous = block->size - offset;
    const uint32_t free = block->size - (write - block->readPosition.load());
    if (std::min({contiguous, free, kNoLimit - m_Size.load()}) < sizeof(int32_t))
        return;
    std::memcpy(block->data + offset, &instanceID, sizeof(int32_t));
    // The position moves only after the value is copied, since the consumer reads whatever lies
    // below it.
    block->writePosition.fetch_add(sizeof(int32_t));
    m_Size.fetch_add(sizeof(int32_t));

    // A ring that the consumer keeps up with is reused; a new block is linked only when this one
    // is full. If nothing is read, the 1024th ID fills the first 4096 bytes, and a second block of
    // 4096 brings the capacity to 8192.
    if (block->writePosition.load() - block->readPosition.load() == block->size && m_Size.load() != kNoLimit)
    {
        const uint32_t size = std::bit_ceil(m_Capacity.load());
        Block* next = NewBlock(size);
        // Once the link is visible the consumer may free the old block, so the producer does not
        // touch it after this store.
        block->next.store(next);
        m_WriteBlock = next;
        m_Capacity.fetch_add(size);
    }
}

bool IntegrationQueue::DrainFor(int32_t milliseconds)
{
    if (m_Size.load() == 0)
        return true;
    PersistentManager* manager = GetPersistentManager();
    const uint64_t start = AbsoluteTimeToNanoseconds(GetAbsoluteTime());
    // Time is checked before each value and cut to whole milliseconds, so a budget of 0 integrates
    // nothing and a slow object can overrun the slice.
    while (m_ReadBlock != nullptr &&
           static_cast<int64_t>((AbsoluteTimeToNanoseconds(GetAbsoluteTime()) - start) / 1000000) <
               milliseconds)
    {
        Block* block = m_ReadBlock;
        const uint32_t read = block->readPosition.load();
        const uint32_t offset = read & (block->size - 1);
        const uint32_t available = std::min(block->size - offset, block->writePosition.load() - read);
        if (available < sizeof(int32_t))
            break;
        if (manager == nullptr || !manager->GetPendingLock().TryLock())
            return false;
        int32_t instanceID;
        std::memcpy(&instanceID, block->data + offset, sizeof(int32_t));
        manager->IntegrateObject(instanceID);
        // The read position moves only after the value was copied and integrated, because the
        // producer may then reuse its bytes.
        block->readPosition.fetch_add(sizeof(int32_t));
        m_Size.fetch_sub(sizeof(int32_t));

        Block* next = block->next.load();
        // A linked block gets no more writes, so equal positions mean that it is finished for
        // good.
        if (next != nullptr && block->readPosition.load() == block->writePosition.load())
        {
            m_Capacity.fetch_sub(block->size);
            m_ReadBlock = next;
            FreeBlock(block);
        }
    }
    return m_Size.load() == 0;
}
