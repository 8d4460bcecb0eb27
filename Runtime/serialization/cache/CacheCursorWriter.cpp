/*
 * Copies data into a sink's blocks in ascending order, holding one block locked from InitWrite
 * until CompleteWriting. A write that would reach or pass the block end goes through
 * WriteAcrossBlocks, whose Seek releases the current block and locks the next.
 */
#include "Runtime/serialization/cache/CacheCursorWriter.h"

#include <algorithm>

void CacheCursorWriter::InitWrite(CacheWriterBase& sink)
{
    m_Sink = &sink;
    m_BlockSize = sink.GetCacheSize();
    LockBlock(0);
}

void CacheCursorWriter::LockBlock(int32_t block)
{
    m_Block = block;
    m_Sink->LockCacheBlock(block, &m_BlockBegin, &m_BlockEnd);
    m_Cursor = m_BlockBegin;
}

void CacheCursorWriter::Write(const void* source, size_t size)
{
    if (size == 0)
        return;
    const uint8_t* input = static_cast<const uint8_t*>(source);
    // Strictly less, because a write that exactly fills the block must also move on to the next
    // one.
    if (m_Cursor + size < m_BlockEnd)
    {
        std::memcpy(m_Cursor, input, size);
        m_Cursor += size;
        return;
    }
    while (size != 0)
    {
        // Pieces of at most one block, since Seek can advance by only one.
        size_t piece = std::min(size, m_BlockSize);
        WriteAcrossBlocks(input, piece);
        input += piece;
        size -= piece;
    }
}

void CacheCursorWriter::WriteAcrossBlocks(const void* source, size_t size)
{
    if (size > m_BlockSize)
        return;
    const uint8_t* input = static_cast<const uint8_t*>(source);
    size_t position = GetPosition();
    // With 256-byte blocks, 10 bytes at position 250 put 6 here; Seek(260) locks block 1, whose
    // begin takes the other 4.
    size_t fits = std::min(size, static_cast<size_t>(m_BlockEnd - m_Cursor));
    std::memcpy(m_Cursor, input, fits);
    Seek(position + size);
    if (size > fits)
        std::memcpy(m_BlockBegin, input + fits, size - fits);
}

void CacheCursorWriter::Seek(size_t position)
{
    int32_t block = static_cast<int32_t>(position / m_BlockSize);
    if (block == m_Block + 1)
    {
        m_Sink->UnlockCacheBlock(m_Block);
        LockBlock(block);
    }
    else if (block != m_Block)
        return;
    m_Cursor = m_BlockBegin + (position - static_cast<size_t>(block) * m_BlockSize);
}

void CacheCursorWriter::Align()
{
    while ((m_Cursor - m_BlockBegin) % 4 != 0)
        WriteByte(0);
}

bool CacheCursorWriter::CompleteWriting()
{
    size_t position = GetPosition();
    m_Sink->UnlockCacheBlock(m_Block);
    return m_Sink->CompleteWriting(position);
}
