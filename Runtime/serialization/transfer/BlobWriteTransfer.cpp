/*
 * Writes records and relative offsets into one growing byte array. m_Layout is a stack of open
 * records whose top gives the write position. For a pointer, TransferOffsetPointer stores the
 * distance to the place its data will take and sets m_PushNext; the next Transfer pushes a record
 * there and pops it, after which ReduceCopy may replace it with an earlier equal run.
 */
#include "Runtime/serialization/transfer/BlobWriteTransfer.h"

namespace
{
// Rounds up with a mask, so the alignment must be a power of two: PadTo(13, 8) is 20 & ~7 = 16. An
// alignment of 0 must return early, as the mask would turn any value into 0.
size_t PadTo(size_t value, size_t alignment)
{
    return alignment <= 1 ? value : (value + alignment - 1) & ~(alignment - 1);
}

// The extra zero bytes after each offset of the debug target.
constexpr size_t kDebugOffsetPadding = 8;
} // namespace

BlobWriteTransfer::BlobWriteTransfer(dynamic_array<uint8_t>& blob, TransferOptions flags, int32_t target)
    : m_Blob(blob), m_Flags(flags), m_Target(target),
      m_OffsetWidth(target == -2 || target == 19 || target == 24 || target == 25 ? 8 : 4),
      m_Swap((flags & kTransferSwapEndianess) != 0)
{
}

void BlobWriteTransfer::Push(size_t size, const void* source, size_t alignment)
{
    size_t start = PadTo(m_Blob.size(), alignment);
    m_Blob.resize(start + size, 0);
    m_Layout.push_back({start, 0, source, size});
    // Cleared so that the record's own fields are written in place instead of opening further
    // records.
    m_PushNext = false;
}

void BlobWriteTransfer::Pop()
{
    if (!m_Layout.empty())
        m_Layout.pop_back();
}

void BlobWriteTransfer::WriteBytes(size_t position, const void* bytes, size_t size)
{
    if (position + size > m_Blob.size())
        m_Blob.resize(position + size, 0);
    std::memcpy(m_Blob.data() + position, bytes, size);
}

// Pads relative to the record's start, which Push has aligned: in a record at 16, cursor 5 padded
// to 4 becomes 8, blob position 24.
void BlobWriteTransfer::PadCursor(size_t alignment)
{
    if (!m_Layout.empty())
        m_Layout.back().cursor = PadTo(m_Layout.back().cursor, alignment);
}

void BlobWriteTransfer::WriteOffset(size_t position, int64_t value)
{
    if (m_OffsetWidth == 8)
    {
        if (m_Swap)
            SwapEndianBytes(value);
        WriteBytes(position, &value, 8);
    }
    else
    {
        // Narrowed before the swap; swapping 24 as 8 bytes first would leave 0 in the low half.
        int32_t narrow = static_cast<int32_t>(value);
        if (m_Swap)
            SwapEndianBytes(narrow);
        WriteBytes(position, &narrow, 4);
    }
}

void BlobWriteTransfer::TransferOffsetPointer(bool hasTarget, Link* link, size_t targetAlignment)
{
    m_PushNext = hasTarget;
    if (m_Layout.empty())
        return;
    size_t field = CursorPosition();
    // The padding is only computed here, so the following Push must use the same alignment to land
    // on target. With the field at 4 and the blob 12 long, alignment 8 gives target 16 and offset
    // 12.
    size_t target = PadTo(m_Blob.size(), targetAlignment);
    WriteOffset(field, hasTarget ? static_cast<int64_t>(target) - static_cast<int64_t>(field) : 0);
    if (link != nullptr)
    {
        if (hasTarget)
            *link = {static_cast<uint32_t>(field), static_cast<uint32_t>(target),
                     static_cast<uint32_t>(m_Blob.size())};
        else
            *link = {kNoLink, kNoLink, kNoLink};
    }
    m_Layout.back().cursor += m_OffsetWidth + (IsDebugTarget() ? kDebugOffsetPadding : 0);
}

// Must run before anything else is appended, since all bytes from the target to the end count as
// the new copy.
void BlobWriteTransfer::ReduceCopy(const Link& link, size_t alignment)
{
    if (!m_ReduceCopy || link.targetPosition == kNoLink || link.targetPosition == 0)
        return;
    if (link.targetPosition >= m_Blob.size() || link.blobLength > link.targetPosition)
        return;
    size_t length = m_Blob.size() - link.targetPosition;
    // Steps by the alignment so that a match is aligned too; a step of 0 would never advance.
    size_t step = alignment == 0 ? 1 : alignment;
    // Only a run lying wholly in what stays after the cut can stand for the new copy.
    for (size_t position = 0; position < link.targetPosition && position + length <= link.blobLength;
         position += step)
    {
        if (std::memcmp(m_Blob.data() + position, m_Blob.data() + link.targetPosition, length) == 0)
        {
            // The offset turns negative when the match lies before the field: position 8 seen from
            // field 20 gives -12.
            WriteOffset(link.fieldPosition,
                        static_cast<int64_t>(position) - static_cast<int64_t>(link.fieldPosition));
            // Cutting to the length before the padding drops the padding along with the copy.
            m_Blob.resize(link.blobLength);
            return;
        }
    }
}
