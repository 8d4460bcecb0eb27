#pragma once
#include <atomic>
#include <cstdint>

// Instance IDs of loaded objects waiting for integration: one producer (the preload thread) pushes, one
// consumer (the main thread) drains. Values lie in a chain of ring blocks; when the producer fills its
// block it links a new one whose size is the smallest power of two not below the capacity (4096, 4096,
// 8192, 16384, ... bytes), so values are never copied. Positions, the size and the capacity change by
// atomic adds with full barriers; the producer only moves write positions and the write block, the consumer
// only read positions and the read block, and a block is freed only when it is empty and followed.
class IntegrationQueue
{
public:
    static constexpr uint32_t kFirstBlockSize = 4096;
    static constexpr uint32_t kNoLimit = 0xFFFFFFFF;

    IntegrationQueue();
    ~IntegrationQueue();
    IntegrationQueue(const IntegrationQueue&) = delete;
    IntegrationQueue& operator=(const IntegrationQueue&) = delete;

    // Producer side.
    void Push(int32_t instanceID);
    // Consumer side: integrates queued objects (IntegrateObject under a try-lock of the persistent
    // manager's pending lock) until the whole milliseconds spent reach the budget. False when values remain,
    // also when the pending lock is busy (the value stays queued); true at once when the queue is empty.
    bool DrainFor(int32_t milliseconds);
    // Frees every block; the queue takes nothing afterwards.
    void FreeBlocks();

    uint32_t GetSize() const { return m_Size.load(); }
    uint32_t GetCapacity() const { return m_Capacity.load(); }
    // Size of the block being written to.
    uint32_t GetWriteBlockSize() const { return m_WriteBlock != nullptr ? m_WriteBlock->size : 0; }

private:
    struct Block
    {
        uint8_t* data;
        uint32_t size; // a power of two
        std::atomic<uint32_t> readPosition{0};
        std::atomic<uint32_t> writePosition{0};
        std::atomic<Block*> next{nullptr};
    };

    static Block* NewBlock(uint32_t size);
    static void FreeBlock(Block* block);

    std::atomic<uint32_t> m_Capacity{0};
    std::atomic<uint32_t> m_Size{0};
    Block* m_ReadBlock = nullptr;
    Block* m_WriteBlock = nullptr;
};
