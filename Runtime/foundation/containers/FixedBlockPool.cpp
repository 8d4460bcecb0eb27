#include "Runtime/foundation/containers/FixedBlockPool.h"

#include "Runtime/foundation/logging/Logging.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace
{
constexpr uint32_t kBubbleGranularity = 4096;
constexpr uint32_t kMinimumBlockSize = 8;

uint32_t RoundUp(uint32_t value, uint32_t multiple)
{
    return (value + multiple - 1) / multiple * multiple;
}

// Free blocks are linked through their first word.
void* NextFreeBlock(void* block)
{
    void* next;
    std::memcpy(&next, block, sizeof(next));
    return next;
}

void SetNextFreeBlock(void* block, void* next)
{
    std::memcpy(block, &next, sizeof(next));
}
} // namespace

FixedBlockPool::FixedBlockPool(const char*, uint32_t blockSize, uint32_t bubbleSize, MemoryLabel label,
                               uint32_t alignment)
    : m_BlockSize(RoundUp(std::max(blockSize, kMinimumBlockSize), kMinimumBlockSize)),
      m_BubbleSize(RoundUp(std::max(bubbleSize, m_BlockSize), kBubbleGranularity)),
      m_BlocksPerBubble(m_BubbleSize / m_BlockSize), m_Bubbles(LabelledAllocator<void*>(label)),
      m_Alignment(alignment), m_Label(label), m_FreeList(nullptr)
{
}

FixedBlockPool::~FixedBlockPool()
{
    for (void* bubble : m_Bubbles)
        FreeLabelled(bubble, m_Label);
}

void* FixedBlockPool::Allocate(size_t requestedSize)
{
    if (requestedSize > m_BlockSize)
    {
        char message[128];
        std::snprintf(message, sizeof(message),
                      "requested larger amount than block size! requested: %d, blocksize: %d",
                      static_cast<int>(requestedSize), static_cast<int>(m_BlockSize));
        ReportStringAtLine(message, kReportError, 142);
        return nullptr;
    }
    if (m_FreeList == nullptr && !Grow())
        return nullptr;
    void* block = m_FreeList;
    m_FreeList = NextFreeBlock(block);
    return block;
}

void FixedBlockPool::Deallocate(void* block)
{
    if (block == nullptr)
        return;
    SetNextFreeBlock(block, m_FreeList);
    m_FreeList = block;
}

bool FixedBlockPool::Grow()
{
    void* bubble = OXLEN_MALLOC_ALIGNED(m_Label, m_BubbleSize, m_Alignment);
    if (bubble == nullptr)
    {
        ReportStringAtLine("out of memory!", kReportError, 123);
        return false;
    }
    m_Bubbles.push_back(bubble);

    uint8_t* first = static_cast<uint8_t*>(bubble);
    for (uint32_t index = 0; index + 1 < m_BlocksPerBubble; ++index)
        SetNextFreeBlock(first + index * m_BlockSize, first + (index + 1) * m_BlockSize);
    SetNextFreeBlock(first + (m_BlocksPerBubble - 1) * m_BlockSize, m_FreeList);
    m_FreeList = first;
    return true;
}
