#pragma once
#include "Runtime/serialization/cache/CacheReaderBase.h"

// Reads blocks that already lie in memory (the blocks of a BlockMemoryCacheWriter, for example). It owns
// nothing: the blocks must outlive it.
class MemoryCacherReadBlocks : public CacheReaderBase
{
public:
    MemoryCacherReadBlocks(uint8_t** blocks, size_t byteCount, size_t blockSize)
        : m_Blocks(blocks), m_ByteCount(byteCount), m_BlockSize(blockSize)
    {
    }

    bool DirectRead(void* destination, size_t position, size_t size) override;
    void LockCacheBlock(int32_t block, uint8_t** begin, uint8_t** end) override;
    void UnlockCacheBlock(int32_t) override {}
    size_t GetCacheSize() const override { return m_BlockSize; }
    const char* GetPathName() const override { return "none"; }
    size_t GetFileLength() const override { return m_ByteCount; }
    const uint8_t* GetAddressOfMemory() const override { return m_Blocks != nullptr ? m_Blocks[0] : nullptr; }

private:
    uint8_t** m_Blocks;
    size_t m_ByteCount;
    size_t m_BlockSize;
};
