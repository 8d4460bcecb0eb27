#pragma once
#include "Runtime/foundation/containers/DynamicArray.h"
#include "Runtime/foundation/files/MemoryFileData.h"

// Memory file contents in one contiguous buffer. The buffer may be the caller's bytes, used in place:
// writes then stay within those bytes until the content has to grow into a buffer of its own.
class SingleBlockMemoryFileData : public MemoryFileData
{
public:
    // An empty owned buffer with room for the capacity.
    SingleBlockMemoryFileData(MemoryLabel label, uint64_t capacity);
    // Uses the caller's bytes without copying. With takeOwnership they are freed with this data under its
    // label (they must come from that label); otherwise the caller keeps them alive as long as the data.
    SingleBlockMemoryFileData(MemoryLabel label, void* bytes, uint64_t length, bool takeOwnership);
    ~SingleBlockMemoryFileData() override;

    bool Lock(void*& view) override;
    void Unlock(void* view) override;
    uint64_t Read(uint64_t offset, uint64_t length, void* destination) override;
    // Over bytes that are not the data's own, a write is cut at their end; else the buffer grows. Nothing
    // is written when the end would pass kMaxMemoryFileSize.
    uint64_t Write(uint64_t offset, uint64_t length, const void* source) override;
    bool SetSize(uint64_t size) override;
    uint64_t Size() override;

private:
    bool UsesBorrowedBytes() const { return !m_Buffer.owns_data() && m_TakenBytes == nullptr; }
    void FreeTakenBytesOnceCopied();

    dynamic_array<uint8_t> m_Buffer;
    // The caller's bytes this data was given to keep, until the buffer has grown away from them.
    void* m_TakenBytes;
};
