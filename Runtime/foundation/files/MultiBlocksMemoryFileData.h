#pragma once
#include "Runtime/foundation/containers/LabelledAllocator.h"
#include "Runtime/foundation/files/MemoryFileData.h"

#include <functional>
#include <map>

// Memory file contents in blocks of a fixed size, allocated as they are written. The block table holds
// only the blocks written (a map from block index to block), so a far offset costs one block; a missing
// block is a hole, and holes read as zeros, as do the unwritten parts of a block.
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
    // Writes nothing when the end would pass kMaxMemoryFileSize; stops early when a block cannot be had.
    uint64_t Write(uint64_t offset, uint64_t length, const void* source) override;
    // Frees the blocks wholly at or beyond the new size and zeroes the rest of the last block kept, so
    // that growing again shows zeros.
    bool SetSize(uint64_t size) override;
    uint64_t Size() override;

    size_t AllocatedBlockCount();

private:
    using BlockTable =
        std::map<uint64_t, uint8_t*, std::less<>, LabelledAllocator<std::pair<const uint64_t, uint8_t*>>>;

    uint8_t* BlockAt(uint64_t index) const;
    void ReadLocked(uint64_t offset, uint64_t length, uint8_t* destination) const;
    void FreeBlocksFrom(uint64_t index);

    uint64_t m_BlockSize;
    BlockTable m_Blocks;
    uint64_t m_FileSize;
};
