/*
 * Buffers small reads and writes of a file through one block shared by both directions. The
 * position is the stream's own and each file access names its offset, so moving it touches neither
 * file nor buffer. The flag for pending writes decides whether emptying the buffer writes it out
 * or just drops it.
 */
#include "Runtime/lighting/gi/OxlenGeoStream.h"

#include "Runtime/foundation/files/FileAccessor.h"

#include <cstring>

OxlenGeoStream::~OxlenGeoStream()
{
    FlushBuffer();
}

bool OxlenGeoStream::InsideBuffer(uint64_t start, uint64_t length) const
{
    // Compares offsets into the buffer, so a huge length cannot wrap: with start 4096 and fill
    // 100, 46 bytes at 4150 are inside and 47 are not.
    return start >= m_BufferStart && start - m_BufferStart <= m_BufferFill &&
           length <= m_BufferFill - (start - m_BufferStart);
}

bool OxlenGeoStream::FlushBuffer()
{
    if (!m_BufferHoldsWrites || m_BufferFill == 0)
    {
        m_BufferHoldsWrites = false;
        m_BufferFill = 0;
        return true;
    }
    uint64_t written = 0;
    const bool flushed =
        m_File.WriteAt(m_BufferStart, m_BufferFill, m_Buffer, written) && written == m_BufferFill;
    m_BufferHoldsWrites = false;
    m_BufferFill = 0;
    return flushed;
}

size_t OxlenGeoStream::Read(void* destination, size_t elementSize, size_t count)
{
    size_t total = 0;
    if (__builtin_mul_overflow(elementSize, count, &total))
    {
        m_Good = false;
        return 0;
    }
    // Also keeps an element size of zero from reaching the division below.
    if (total == 0)
        return 0;
    if (!InsideBuffer(m_Position, total))
    {
        const uint64_t block = m_Position & ~(kBlockSize - 1);
        // 100 bytes at 5000 lie within the block at 4096 and are buffered; 4 bytes at 8190 cross
        // 8192 and are read directly.
        if (m_Position + total <= block + kBlockSize)
        {
            uint64_t got = 0;
            if (!FlushBuffer() || !m_File.ReadAt(block, kBlockSize, m_Buffer, got))
            {
                m_BufferFill = 0;
                m_Good = false;
                return 0;
            }
            m_BufferStart = block;
            // Near the end of the file the block is only partly filled; a request past that part
            // falls through to the direct read, which counts what it gets.
            m_BufferFill = got;
        }
    }
    if (InsideBuffer(m_Position, total))
    {
        std::memcpy(destination, m_Buffer + (m_Position - m_BufferStart), total);
    }
    else
    {
        uint64_t got = 0;
        if (!m_File.ReadAt(m_Position, total, destination, got) || got < total)
        {
            m_Good = false;
            return static_cast<size_t>(got < total ? got : total) / elementSize;
        }
    }
    m_Position += total;
    return count;
}

size_t OxlenGeoStream::Write(const void* source, size_t elementSize, size_t count)
{
    size_t total = 0;
    if (__builtin_mul_overflow(elementSize, count, &total))
    {
        m_Good = false;
        return 0;
    }
    const auto fitsBuffer = [&]
    {
        // A write may overlap or extend the filled bytes but not start beyond them, since the gap
        // would go to the file with stale bytes.
        return m_Position >= m_BufferStart && m_Position + total <= m_BufferStart + kBlockSize &&
               m_Position <= m_BufferStart + m_BufferFill;
    };
    if (!fitsBuffer())
    {
        if (!FlushBuffer())
        {
            m_Good = false;
            return 0;
        }
        // The buffer restarts at the write position, aligned or not, so after a flush a write of
        // up to 4096 bytes fits.
        m_BufferStart = m_Position;
    }
    if (fitsBuffer())
    {
        std::memcpy(m_Buffer + (m_Position - m_BufferStart), source, total);
        m_BufferHoldsWrites = true;
        if (m_Position + total - m_BufferStart > m_BufferFill)
            m_BufferFill = m_Position + total - m_BufferStart;
        m_Position += total;
        return count;
    }
    uint64_t written = 0;
    if (!m_File.WriteAt(m_Position, total, source, written) || written != total)
    {
        m_Good = false;
        return 0;
    }
    m_Position += total;
    return count;
}

bool OxlenGeoStream::SetPosition(uint64_t position)
{
    m_Position = position;
    return true;
}

uint64_t OxlenGeoStream::GetSize()
{
    return m_File.Size();
}
