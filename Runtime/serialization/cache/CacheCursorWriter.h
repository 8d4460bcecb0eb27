#pragma once
#include "Runtime/serialization/cache/CacheWriterBase.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

// Writes through one locked block of a sink at a time; writes that fit the current block are inline copies.
class CacheCursorWriter
{
public:
    // Locks block 0 of the sink and starts at its begin.
    void InitWrite(CacheWriterBase& sink);

    template <typename T> void Write(const T& value)
    {
        if (m_Cursor + sizeof(T) < m_BlockEnd)
        {
            std::memcpy(m_Cursor, &value, sizeof(T));
            m_Cursor += sizeof(T);
        }
        else
            WriteAcrossBlocks(&value, sizeof(T));
    }

    void Write(const void* source, size_t size);
    void WriteByte(uint8_t value) { Write(value); }

    // Copies what fits before the block end, moves to the next block and copies the rest; a piece larger
    // than the sink's block size is not written.
    void WriteAcrossBlocks(const void* source, size_t size);

    // Moves within the current block or to the next one; any other position changes nothing.
    void Seek(size_t position);

    // Writes zero bytes up to the next multiple of 4.
    void Align();

    size_t GetPosition() const
    {
        return static_cast<size_t>(m_Cursor - m_BlockBegin) + static_cast<size_t>(m_Block) * m_BlockSize;
    }

    // Releases the current block and hands the final position to the sink.
    bool CompleteWriting();

private:
    void LockBlock(int32_t block);

    uint8_t* m_Cursor = nullptr;
    uint8_t* m_BlockBegin = nullptr;
    uint8_t* m_BlockEnd = nullptr;
    int32_t m_Block = 0;
    size_t m_BlockSize = 0;
    CacheWriterBase* m_Sink = nullptr;
};
