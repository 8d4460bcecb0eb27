#pragma once
#include "Runtime/serialization/cache/CacheReaderBase.h"
#include "Runtime/serialization/cache/ResourceImage.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

// Reads a permitted byte range of a provider's data through one locked block at a time. Reads inside the
// current block are inline copies; crossing a block edge, large reads and checks take the slow paths.
//
// Any read that would leave the permitted range (or the provider's data) reports the data as corrupted, marks
// the reader failed and yields zero bytes; from then on every read yields zeros without a further message, so
// that damaged data gives zeroed fields instead of a crash.
class CacheCursorReader
{
public:
    CacheCursorReader() = default;
    ~CacheCursorReader();

    CacheCursorReader(const CacheCursorReader&) = delete;
    CacheCursorReader& operator=(const CacheCursorReader&) = delete;

    // Binds the provider and permits [position, position + size); locks the block of the position.
    void Init(CacheReaderBase* provider, size_t position, size_t size);

    // Moves to an absolute position, locking its block.
    void Seek(size_t position);

    // Checks the final position, releases the block and answers the position.
    size_t End();

    // Reads one value of 1, 2, 4 or 8 bytes.
    template <typename T> void Read(T& value)
    {
        if (m_Offset + static_cast<int64_t>(sizeof(T)) <= m_Length)
        {
            std::memcpy(&value, m_BlockBegin + m_Offset, sizeof(T));
            m_Offset += sizeof(T);
        }
        else
            ReadAcrossBlocks(&value, sizeof(T));
    }

    // Reads any number of bytes; whole blocks of a large read go straight to the provider.
    void Read(void* destination, size_t size);

    // Takes the next size bytes (at least one) where they lie inside the current block, as an inline read
    // would: span points at them and the cursor moves past them. Answers false, the cursor unmoved, where
    // they do not (callers then read them with the checked reads).
    bool TakeInline(size_t size, const uint8_t*& span)
    {
        if (size == 0 || m_Offset < 0 || m_Offset + static_cast<int64_t>(size) > m_Length)
            return false;
        span = m_BlockBegin + m_Offset;
        m_Offset += static_cast<int64_t>(size);
        return true;
    }

    // The slow path of a read: locks each block the bytes lie in and copies from it.
    void ReadAcrossBlocks(void* destination, size_t size);

    void Skip(size_t size);

    // Moves forward to the next multiple of 4 (blocks are multiples of 4, so the absolute position aligns);
    // padding beyond the data fails the reader with the out-of-bounds report.
    void Align();

    // Reads a value at an absolute position and leaves the cursor behind it.
    template <typename T> void ReadAt(T& value, size_t position)
    {
        if (m_Failed)
        {
            std::memset(&value, 0, sizeof(T));
            return;
        }
        m_Offset = static_cast<int64_t>(position) - BlockStart();
        if (position >= m_RangeStart && m_Offset >= 0 &&
            m_Offset + static_cast<int64_t>(sizeof(T)) <= m_Length)
        {
            std::memcpy(&value, m_BlockBegin + m_Offset, sizeof(T));
            m_Offset += sizeof(T);
        }
        else
            ReadAcrossBlocks(&value, sizeof(T));
    }

    // The absolute position of the cursor.
    size_t GetPosition() const { return static_cast<size_t>(BlockStart() + m_Offset); }

    // The bytes left before the end of the permitted range (and of the data); 0 once the reader failed.
    size_t GetRemainingBytes() const;

    // Whether a count read from the data can be honoured: not negative, and count elements of at least the
    // given stored size fit in the remaining bytes. A count that fails is reported like a read out of bounds.
    bool CheckCount(int32_t count, size_t minimumElementSize);
    // The same for elements that start at a given position rather than at the cursor.
    bool CheckCountAt(int32_t count, size_t minimumElementSize, size_t position);

    // The serialized file's resource images (any slot may be null); byte arrays redirected into them take
    // their bytes from there.
    void AttachResourceImages(ResourceImage* const images[kResourceImageSlotCount]);
    ResourceImage* GetResourceImage(int32_t slot) const;

    // Reports the data as corrupted (once, like a read out of bounds) and fails the reader.
    void ReportCorrupted();

    bool HasFailed() const { return m_Failed; }

private:
    int64_t BlockStart() const { return static_cast<int64_t>(m_Block) * static_cast<int64_t>(m_BlockSize); }
    void LockBlock(int32_t block);
    void UnlockBlock();
    bool CheckBounds(int64_t position, size_t size);
    void ReportOutOfBounds() const;
    void Fail();

    // The cursor is kept as an offset from the current block's begin; it may lie beyond the block after a
    // skip, an alignment or a large read, and the next access then relocates it.
    uint8_t* m_BlockBegin = nullptr;
    int64_t m_Offset = 0;
    int64_t m_Length = 0; // bytes of the current block usable, clipped to the permitted range

    CacheReaderBase* m_Provider = nullptr;
    int32_t m_Block = -1;
    size_t m_BlockSize = 0;
    size_t m_RangeStart = 0;
    size_t m_RangeEnd = 0;
    bool m_Failed = false;
    ResourceImage* m_ResourceImages[kResourceImageSlotCount] = {};
};
