/*
 * Turns reads at a moving position into copies out of one locked provider block, fetching whole
 * blocks of large reads directly. Init binds the provider and locks the first block, and Seek
 * swaps blocks. Reads that do not fit the usable part of the block pass through CheckBounds and
 * are then copied piece by piece. A failed check sets a flag that only Init clears. The provider
 * must outlive the held block, which End, a new Init or the destructor gives back.
 */
#include "Runtime/serialization/cache/CacheCursorReader.h"

#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/strings/EngineString.h"

#include <algorithm>

CacheCursorReader::~CacheCursorReader()
{
    UnlockBlock();
}

void CacheCursorReader::Init(CacheReaderBase* provider, size_t position, size_t size)
{
    // A block still held belongs to the old provider, so it goes back before the provider is
    // replaced.
    UnlockBlock();
    m_Provider = provider;
    m_BlockSize = provider->GetCacheSize();
    m_RangeStart = position;
    m_RangeEnd = position + size;
    m_Failed = false;
    m_Offset = 0;
    m_Length = 0;
    // The divisions by the block size need it nonzero; such a provider fails the reader with no
    // block locked.
    if (m_BlockSize == 0)
    {
        ReportOutOfBounds();
        Fail();
        return;
    }
    // Locked ahead of the position check so that BlockStart has a real block to count from; Seek
    // then checks the position and sets the offset.
    LockBlock(static_cast<int32_t>(position / m_BlockSize));
    Seek(position);
}

void CacheCursorReader::LockBlock(int32_t block)
{
    uint8_t* begin = nullptr;
    uint8_t* end = nullptr;
    m_Block = block;
    m_Provider->LockCacheBlock(block, &begin, &end);
    m_BlockBegin = begin;
    // Only the permitted range is read inline; anything past it goes through the bounds check.
    int64_t rangeLimit = static_cast<int64_t>(m_RangeEnd) - BlockStart();
    // With 256-byte blocks and a range ending at 300, block 1 starts at 256 and has 44 usable
    // bytes; a block wholly past the range gets 0 instead of a negative length.
    m_Length = std::max<int64_t>(0, std::min<int64_t>(end - begin, rangeLimit));
}

void CacheCursorReader::UnlockBlock()
{
    // -1 means that no block is held, so End followed by the destructor unlocks only once.
    if (m_Block == -1)
        return;
    m_Provider->UnlockCacheBlock(m_Block);
    m_Block = -1;
}

void CacheCursorReader::Seek(size_t position)
{
    // Size 0 lets the cursor stand exactly at the end of the range; only reading from there fails.
    if (!CheckBounds(static_cast<int64_t>(position), 0))
        return;
    int32_t block = static_cast<int32_t>(position / m_BlockSize);
    if (block != m_Block)
    {
        UnlockBlock();
        LockBlock(block);
    }
    m_Offset = static_cast<int64_t>(position) - BlockStart();
}

size_t CacheCursorReader::End()
{
    size_t position = GetPosition();
    CheckBounds(static_cast<int64_t>(position), 0);
    UnlockBlock();
    return position;
}

void CacheCursorReader::Read(void* destination, size_t size)
{
    if (size == 0)
        return;
    uint8_t* output = static_cast<uint8_t*>(destination);
    if (m_Offset >= 0 && m_Offset + static_cast<int64_t>(size) <= m_Length)
    {
        std::memcpy(output, m_BlockBegin + m_Offset, size);
        m_Offset += static_cast<int64_t>(size);
        return;
    }
    if (m_Provider == nullptr || !CheckBounds(static_cast<int64_t>(GetPosition()), size))
    {
        std::memset(output, 0, size);
        return;
    }

    size_t position = GetPosition();
    // Example with 256-byte blocks: 1000 bytes from position 100 take a head of 156, a direct read
    // of 768 up to position 1024, and the last 76 from the block that starts there.
    size_t head = std::min(size, m_BlockSize - position % m_BlockSize);
    ReadAcrossBlocks(output, head);
    output += head;
    position += head;
    size -= head;
    if (m_Failed)
    {
        std::memset(output, 0, size);
        return;
    }

    size_t limit = std::min(m_Provider->GetFileLength(), position + size);
    size_t wholeBlocksEnd = limit / m_BlockSize * m_BlockSize;
    if (wholeBlocksEnd > position)
    {
        size_t count = wholeBlocksEnd - position;
        if (!m_Provider->DirectRead(output, position, count))
        {
            // Bytes the provider could not give count like bytes it does not have.
            ReportOutOfBounds();
            Fail();
            std::memset(output, 0, size);
            return;
        }
        // Only the offset moves, so it now lies beyond the locked block; the Seek inside the next
        // ReadAcrossBlocks locks the block it belongs to.
        m_Offset += static_cast<int64_t>(count);
        output += count;
        size -= count;
    }
    while (size != 0)
    {
        size_t piece = std::min(size, m_BlockSize);
        ReadAcrossBlocks(output, piece);
        output += piece;
        size -= piece;
    }
}

void CacheCursorReader::ReadAcrossBlocks(void* destination, size_t size)
{
    if (size == 0)
        return;
    uint8_t* output = static_cast<uint8_t*>(destination);
    if (m_Provider == nullptr || !CheckBounds(static_cast<int64_t>(GetPosition()), size))
    {
        std::memset(output, 0, size);
        return;
    }
    size_t position = GetPosition();
    while (size != 0)
    {
        // Changes block when the last piece ended at an edge: an 8-byte value at 252 takes 4 bytes
        // from block 0, then Seek(256) locks block 1 for the other 4.
        Seek(position);
        int64_t available = m_Length - m_Offset;
        if (available <= 0)
        {
            // The provider holds fewer bytes than its length claims.
            ReportOutOfBounds();
            Fail();
            // Pieces already copied stay in the destination; only the rest is zeroed.
            std::memset(output, 0, size);
            return;
        }
        size_t piece = std::min(size, static_cast<size_t>(available));
        std::memcpy(output, m_BlockBegin + m_Offset, piece);
        m_Offset += static_cast<int64_t>(piece);
        output += piece;
        position += piece;
        size -= piece;
    }
}

void CacheCursorReader::Skip(size_t size)
{
    // A skip that ends within the usable bytes, or exactly at their end, needs no check; past
    // them, Seek checks the new position and changes block.
    m_Offset += static_cast<int64_t>(size);
    if (m_Offset > m_Length)
        Seek(GetPosition());
}

// The padding is stored data although no value lies in it: data cut inside it is truncated, reported so like
// a read past the end.
void CacheCursorReader::Align()
{
    // Adding 3 and clearing the two low bits rounds up: offset 5 gives 8, so 3 bytes of padding,
    // and offset 8 gives none.
    const int64_t padding = ((m_Offset + 3) & ~int64_t(3)) - m_Offset;
    if (padding == 0)
        return;
    if (m_Offset + padding <= m_Length)
        m_Offset += padding;
    else
        Skip(static_cast<size_t>(padding));
}

size_t CacheCursorReader::GetRemainingBytes() const
{
    if (m_Failed || m_Provider == nullptr)
        return 0;
    size_t limit = std::min(m_RangeEnd, m_Provider->GetFileLength());
    size_t position = GetPosition();
    // A cursor past the limit answers 0, as the unsigned subtraction would wrap.
    return position < limit ? limit - position : 0;
}

bool CacheCursorReader::CheckCount(int32_t count, size_t minimumElementSize)
{
    return CheckCountAt(count, minimumElementSize, GetPosition());
}

bool CacheCursorReader::CheckCountAt(int32_t count, size_t minimumElementSize, size_t position)
{
    // No element will be read, so zero passes even on a failed reader.
    if (count == 0)
        return true;
    if (m_Failed)
        return false;
    if (count < 0)
    {
        ReportOutOfBounds();
        Fail();
        return false;
    }
    // An element size of 0 counts as 1, so the count itself stays bounded by the data. Ten
    // elements of 8 bytes at position 50 need the data and the range to reach 130.
    return CheckBounds(static_cast<int64_t>(position),
                       static_cast<size_t>(count) * std::max<size_t>(1, minimumElementSize));
}

bool CacheCursorReader::CheckBounds(int64_t position, size_t size)
{
    // Fails silently, which keeps later reads from repeating the message.
    if (m_Failed)
        return false;
    int64_t end = position + static_cast<int64_t>(size);
    // Each limit is tested and reported by itself, so one bad access can give several messages
    // before the reader is failed.
    bool inside = true;
    if (end > static_cast<int64_t>(m_Provider->GetFileLength()))
    {
        ReportOutOfBounds();
        inside = false;
    }
    if (end > static_cast<int64_t>(m_RangeEnd))
    {
        ReportOutOfBounds();
        inside = false;
    }
    if (position < static_cast<int64_t>(m_RangeStart))
    {
        ReportOutOfBounds();
        inside = false;
    }
    if (!inside)
        Fail();
    return inside;
}

// Needs a bound provider for the name in the message. It does not set the failed flag; callers
// follow it with Fail.
void CacheCursorReader::ReportOutOfBounds() const
{
    EngineString message = "The file '";
    message += m_Provider->GetPathName();
    message += "' is corrupted! Remove it and launch oxlen again!\n[Position out of bounds!]";
    ReportString(message.c_str(), kReportCritical);
}

void CacheCursorReader::Fail()
{
    m_Failed = true;
    // No inline read succeeds from here on, so every later read takes a slow path and yields zeros.
    m_Offset = std::max(m_Offset, m_Length);
}

void CacheCursorReader::AttachResourceImages(ResourceImage* const images[kResourceImageSlotCount])
{
    // Only the pointers are kept, so the images must live as long as they are used through this
    // reader.
    for (int32_t slot = 0; slot < kResourceImageSlotCount; ++slot)
        m_ResourceImages[slot] = images[slot];
}

ResourceImage* CacheCursorReader::GetResourceImage(int32_t slot) const
{
    return slot >= 0 && slot < kResourceImageSlotCount ? m_ResourceImages[slot] : nullptr;
}

void CacheCursorReader::ReportCorrupted()
{
    if (m_Failed)
        return;
    ReportOutOfBounds();
    Fail();
}
