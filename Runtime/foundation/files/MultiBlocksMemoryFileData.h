#pragma once
#include "Runtime/foundation/containers/DynamicArray.h"
#include "Runtime/foundation/files/MemoryFileData.h"

// Memory file contents in blocks of a fixed size, allocated as they are written. A missing block is a
// hole, and holes read as zeros, as do the unwritten parts of a block.
class MultiBlocksMemoryFileData : public MemoryFileData
{
public:
    static constexpr uint64_t kDefaultBlockSize = 8192;

    explicit MultiBlocksMemoryFileData(MemoryLabel label, uint64_t blockSize = kDefaultBlockSize);
    ~MultiBlocksMemoryFileData() override;

    // A content of one block or less is viewed in place; a larger one is copied into a buffer of its own.
    bool Lock(void*& view) override;
    void Unlock(void* view) override;
    uint64_t Read(uint64_t offset, uint64_t length, void* destination) override;
    // Writes nothing when the blocks cannot be had (or the end would pass 2^64).
    uint64_t Write(uint64_t offset, uint64_t length, const void* source) override;
    // Frees the blocks wholly at or beyond the new size and zeroes the rest of the last block kept, so
    // that growing again shows zeros.
    void SetSize(uint64_t size) override;
    uint64_t Size() override;

    size_t AllocatedBlockCount();

private:
    uint8_t* BlockAt(uint64_t index) const;
    void ReadLocked(uint64_t offset, uint64_t length, uint8_t* destination) const;

    uint64_t m_BlockSize;
    dynamic_array<uint8_t*> m_Blocks;
    uint64_t m_FileSize;
};
