#pragma once
#include "Runtime/animation/vantor/memory/Allocator.h"
#include "Runtime/serialization/transfer/SerializeTraits.h"
#include "Runtime/serialization/transfer/TransferFlags.h"

#include <cstddef>
#include <cstdint>

namespace vantor
{
// Measures the written form of a blob without writing it: it lays the records out as the blob writer does
// (each record padded to its alignment at the end of the blob, each pointed record and each array's
// elements appended in visiting order) and only keeps the running length.
class BlobSizeTransfer
{
public:
    static constexpr bool IsReading() { return false; }
    static constexpr bool IsWriting() { return true; }
    static constexpr bool IsByteSwapped() { return false; }
    static constexpr TransferOptions GetOptions() { return kNoTransferOptions; }

    template <typename T> void Transfer(T& data, const char*, TransferMetaFlags = kNoTransferMetaFlags)
    {
        if (m_PushNext)
            Push(sizeof(T), alignof(T));
        SerializeTraits<T>::Transfer(data, *this);
    }
    template <typename T> void TransferBasicData(T&) {}

    // A record of the size at the blob's end, padded to the alignment.
    void Push(size_t size, size_t alignment)
    {
        m_Size = memory::AlignUp(m_Size, alignment) + size;
        m_PushNext = false;
    }
    // An offset field: the next value visited is its target, a record of its own.
    void MarkOffsetPointer(bool hasTarget) { m_PushNext = hasTarget; }
    void AlignSize(size_t alignment) { m_Size = memory::AlignUp(m_Size, alignment); }
    size_t GetSize() const { return m_Size; }

    void Align() {}
    void AddMetaFlag(TransferMetaFlags) {}
    void SetVersion(uint16_t) {}
    static constexpr bool IsCurrentVersion() { return true; }
    static constexpr bool IsOldVersion(int32_t) { return false; }
    static constexpr bool IsVersionSmallerOrEqual(int32_t) { return false; }

private:
    size_t m_Size = 0;
    bool m_PushNext = false;
};
} // namespace vantor
