#pragma once
#include "Runtime/foundation/containers/DynamicArray.h"
#include "Runtime/serialization/ByteSwap.h"
#include "Runtime/serialization/transfer/SerializeTraits.h"
#include "Runtime/serialization/transfer/TransferFlags.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <deque>
#include <type_traits>

// Lays a nested in-memory structure out as one position-independent block of bytes: every record is copied
// into the caller's growing byte array, and every pointer becomes an offset field holding the distance from
// the field to the data it points to. Offsets are 8 bytes wide for the targets -2, 19, 24 and 25, else 4;
// target -2 (the debug target) follows each offset with 8 zero bytes; kTransferSwapEndianess swaps every
// written value (an offset as a whole).
class BlobWriteTransfer
{
public:
    // The link of an offset field that has no target: all three places.
    static constexpr uint32_t kNoLink = 0xFFFFF;

    // Where an offset field and its target lie: the field, the (padded) target, and the blob's length before
    // the padding.
    struct Link
    {
        uint32_t fieldPosition;
        uint32_t targetPosition;
        uint32_t blobLength;
    };

    BlobWriteTransfer(dynamic_array<uint8_t>& blob, TransferOptions flags, int32_t target);

    static constexpr bool IsReading() { return false; }
    static constexpr bool IsWriting() { return true; }
    TransferOptions GetOptions() const { return m_Flags; }
    bool IsByteSwapped() const { return m_Swap; }
    bool IsDebugTarget() const { return m_Target == -2; }
    size_t GetOffsetWidth() const { return m_OffsetWidth; }
    // Whether the next value starts a record of its own (true at construction and after an offset field
    // with a target).
    bool GetPushNext() const { return m_PushNext; }

    // Pads the blob to the alignment (a power of two), opens a record of size zero bytes for the source
    // there.
    void Push(size_t size, const void* source, size_t alignment);
    // Closes the current record.
    void Pop();

    // Stores the value at the blob position with the offset width.
    void WriteOffset(size_t position, int64_t value);

    // Writes an offset field at the current record's cursor: the distance to the padded end of the blob,
    // where the pointed data will be pushed, or 0 without a target.
    void TransferOffsetPointer(bool hasTarget, Link* link, size_t targetAlignment);

    // After the pointed data is written: when switched on, finds an earlier equal run of bytes, points the
    // offset field at it and drops the new copy.
    void ReduceCopy(const Link& link, size_t alignment);
    void SetReduceCopy(bool enabled) { m_ReduceCopy = enabled; }

    // A field: a record of its own when one must start, else written at the current record's cursor (padded
    // to the field's alignment).
    template <typename T> void Transfer(T& data, const char*, TransferMetaFlags = kNoTransferMetaFlags)
    {
        if (m_PushNext)
        {
            Push(sizeof(T), &data, alignof(T));
            SerializeTraits<T>::Transfer(data, *this);
            Pop();
            return;
        }
        PadCursor(alignof(T));
        SerializeTraits<T>::Transfer(data, *this);
    }

    // A scalar at the cursor.
    template <typename T> void TransferBasicData(T& data)
    {
        static_assert(std::is_trivially_copyable_v<T>);
        T value = data;
        if (m_Swap)
            SwapEndianBytes(value);
        PadCursor(alignof(T));
        WriteBytes(CursorPosition(), &value, sizeof(T));
        m_Layout.back().cursor += sizeof(T);
    }

    void Align() {}
    void AddMetaFlag(TransferMetaFlags) {}
    void SetVersion(uint16_t) {}
    static constexpr bool IsCurrentVersion() { return true; }
    static constexpr bool IsOldVersion(int32_t) { return false; }
    static constexpr bool IsVersionSmallerOrEqual(int32_t) { return false; }

private:
    struct LayoutEntry
    {
        size_t blobOffset;
        size_t cursor;
        const void* source;
        size_t size;
    };

    size_t CursorPosition() const { return m_Layout.back().blobOffset + m_Layout.back().cursor; }
    void PadCursor(size_t alignment);
    // Writes inside the blob, growing it when a record's fields pass its end.
    void WriteBytes(size_t position, const void* bytes, size_t size);

    dynamic_array<uint8_t>& m_Blob;
    TransferOptions m_Flags;
    int32_t m_Target;
    size_t m_OffsetWidth;
    bool m_Swap;
    bool m_PushNext = true;
    bool m_ReduceCopy = false;
    std::deque<LayoutEntry> m_Layout;
};
