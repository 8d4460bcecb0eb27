/*
 * Keeps written data in separately allocated blocks; locking a block past the end grows the list,
 * and completion cuts it back to the written length.
 */
#include "Runtime/serialization/cache/BlockMemoryCacheWriter.h"

#include "Runtime/foundation/memory/MemoryManager.h"

BlockMemoryCacheWriter::BlockMemoryCacheWriter(MemoryLabel label) : m_Label(label), m_Blocks(label) {}

BlockMemoryCacheWriter::~BlockMemoryCacheWriter()
{
    FreeBlocksFrom(0);
}

bool BlockMemoryCacheWriter::CompleteWriting(size_t byteCount)
{
    m_ByteCount = byteCount;
    // The extra block stays even when the count is a multiple of 256: 300 bytes keep 2 blocks, 512
    // keep 3.
    FreeBlocksFrom(byteCount / kBlockSize + 1);
    return true;
}

void BlockMemoryCacheWriter::LockCacheBlock(int32_t block, uint8_t** begin, uint8_t** end)
{
    while (m_Blocks.size() <= static_cast<size_t>(block))
        m_Blocks.push_back(static_cast<uint8_t*>(OXLEN_MALLOC(m_Label, kBlockSize)));
    *begin = m_Blocks[block];
    *end = *begin + kBlockSize;
}

void BlockMemoryCacheWriter::FreeBlocksFrom(size_t count)
{
    while (m_Blocks.size() > count)
    {
        OXLEN_FREE(m_Label, m_Blocks.back());
        m_Blocks.pop_back();
    }
}
