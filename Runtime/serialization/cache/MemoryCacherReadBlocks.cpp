#include "Runtime/serialization/cache/MemoryCacherReadBlocks.h"

#include <algorithm>

bool MemoryCacherReadBlocks::DirectRead(void* destination, size_t position, size_t size)
{
    return ReadFileCache(*this, destination, position, size);
}

void MemoryCacherReadBlocks::LockCacheBlock(int32_t block, uint8_t** begin, uint8_t** end)
{
    // A block beyond the data has no bytes (the blocks array holds only the blocks of the data).
    size_t start = static_cast<size_t>(block) * m_BlockSize;
    if (block < 0 || start >= m_ByteCount)
    {
        *begin = *end = nullptr;
        return;
    }
    *begin = m_Blocks[block];
    *end = *begin + std::min(m_BlockSize, m_ByteCount - start);
}
