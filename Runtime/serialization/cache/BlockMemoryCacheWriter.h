#pragma once
#include "Runtime/foundation/containers/DynamicArray.h"
#include "Runtime/foundation/memory/MemoryLabels.h"
#include "Runtime/serialization/cache/CacheWriterBase.h"

// Writes into 256-byte blocks kept in memory, allocated under the writer's label (object copies).
class BlockMemoryCacheWriter : public CacheWriterBase
{
public:
    static constexpr size_t kBlockSize = 256;

    explicit BlockMemoryCacheWriter(MemoryLabel label);
    ~BlockMemoryCacheWriter() override;

    BlockMemoryCacheWriter(const BlockMemoryCacheWriter&) = delete;
    BlockMemoryCacheWriter& operator=(const BlockMemoryCacheWriter&) = delete;

    // Keeps byte count / 256 + 1 blocks.
    bool CompleteWriting(size_t byteCount) override;
    // Grows the block list to block + 1 blocks and answers the block's 256 bytes.
    void LockCacheBlock(int32_t block, uint8_t** begin, uint8_t** end) override;
    void UnlockCacheBlock(int32_t) override {}
    size_t GetCacheSize() const override { return kBlockSize; }
    const char* GetPathName() const override { return "MemoryStream"; }
    size_t GetFileLength() const override { return m_ByteCount; }

    // The blocks, for a MemoryCacherReadBlocks that reads the data back.
    uint8_t** GetCacheBlocks() { return m_Blocks.data(); }

private:
    void FreeBlocksFrom(size_t count);

    MemoryLabel m_Label;
    dynamic_array<uint8_t*> m_Blocks;
    size_t m_ByteCount = 0;
};
