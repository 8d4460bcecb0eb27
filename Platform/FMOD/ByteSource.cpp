/*
 * Supplies the read rules shared by the byte sources: a read past the end is clipped and still
 * succeeds, while bytes that a source claims but cannot deliver are an error. Sources stack, since
 * a window or a read-ahead buffer forwards to an inner source with its own offsets. SourceCursor
 * adds a moving position and remembers the last failure for decoders that only see a yes or no.
 */
#include "Platform/FMOD/ByteSource.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace FMOD
{
FMOD_RESULT ByteSource::ReadExactly(uint64_t offset, void* buffer, size_t size)
{
    size_t bytesRead = 0;
    const FMOD_RESULT result = ReadAt(offset, buffer, size, bytesRead);
    if (result != FMOD_OK)
        return result;
    // ReadAt clips at the end and still answers FMOD_OK, so only the count reveals data that ends
    // early.
    return bytesRead == size ? FMOD_OK : FMOD_ERR_UNSUPPORTED_FORMAT;
}

bool SourceCursor::Read(void* buffer, size_t size, size_t& bytesRead)
{
    bytesRead = 0;
    const FMOD_RESULT result = m_Source.ReadAt(m_Position, buffer, size, bytesRead);
    if (result != FMOD_OK)
    {
        // A source may report part of its bytes before failing; the count is cleared and the
        // position stays, so the same read can be tried again.
        bytesRead = 0;
        m_Failure = result;
        return false;
    }
    m_Failure = FMOD_OK;
    m_Position += bytesRead;
    return true;
}

bool SourceCursor::Seek(int64_t offset, int whence)
{
    const auto size = static_cast<int64_t>(m_Source.Size());
    int64_t position = offset;
    if (whence == SEEK_CUR)
        position += static_cast<int64_t>(m_Position);
    else if (whence == SEEK_END)
        position += size;
    else if (whence != SEEK_SET)
        return false;
    // A position equal to size is allowed: it is the end, where reads give 0 bytes.
    if (position < 0 || position > size)
        return false;
    m_Position = static_cast<uint64_t>(position);
    return true;
}

FMOD_RESULT MemorySource::ReadAt(uint64_t offset, void* buffer, size_t size, size_t& bytesRead)
{
    bytesRead = 0;
    // Returning here also keeps m_Size - offset from wrapping below.
    if (offset >= m_Size)
        return FMOD_OK;
    bytesRead = static_cast<size_t>(std::min<uint64_t>(size, m_Size - offset));
    std::memcpy(buffer, m_Bytes + offset, bytesRead);
    return FMOD_OK;
}

FMOD_RESULT WindowSource::ReadAt(uint64_t offset, void* buffer, size_t size, size_t& bytesRead)
{
    bytesRead = 0;
    if (offset >= m_Size)
        return FMOD_OK;
    // A window of 50 bytes at 100, asked for 20 bytes at 40, reads 10 bytes at 140 of the inner
    // source.
    const size_t wanted = static_cast<size_t>(std::min<uint64_t>(size, m_Size - offset));
    const FMOD_RESULT result = m_Inner.ReadAt(m_Offset + offset, buffer, wanted, bytesRead);
    if (result != FMOD_OK)
        return result;
    return bytesRead == wanted ? FMOD_OK : FMOD_ERR_FILE_READ;
}

bool ReadAheadSource::Allocate(size_t bufferSize)
{
    return m_Buffer.Reserve(std::max<size_t>(bufferSize, 1));
}

FMOD_RESULT ReadAheadSource::ReadAt(uint64_t offset, void* buffer, size_t size, size_t& bytesRead)
{
    bytesRead = 0;
    const uint64_t total = m_Inner.Size();
    if (offset >= total)
        return FMOD_OK;
    size = static_cast<size_t>(std::min<uint64_t>(size, total - offset));
    auto* out = static_cast<uint8_t*>(buffer);
    // Each round serves what the buffer holds, then refills. With 4096 bytes buffered from 0, a
    // request for 100 bytes at 4090 copies 6, refills at 4096 and copies the other 94.
    while (bytesRead < size)
    {
        const uint64_t position = offset + bytesRead;
        const bool inBuffer = position >= m_BufferStart && position < m_BufferStart + m_Buffer.Size();
        if (!inBuffer)
        {
            // A request as large as the buffer goes straight to the source.
            if (size - bytesRead >= m_Buffer.Capacity())
            {
                // This path leaves the buffer and its start alone, so what it holds can still
                // serve later reads.
                size_t direct = 0;
                const FMOD_RESULT result =
                    m_Inner.ReadAt(position, out + bytesRead, size - bytesRead, direct);
                bytesRead += direct;
                if (result != FMOD_OK)
                    return result;
                return bytesRead == size ? FMOD_OK : FMOD_ERR_FILE_READ;
            }
            size_t filled = 0;
            // Emptied before the read overwrites it: if the read fails, no later call can match
            // the old start to changed bytes.
            m_Buffer.SetSize(0);
            const FMOD_RESULT result = m_Inner.ReadAt(position, m_Buffer.Data(), m_Buffer.Capacity(), filled);
            if (result != FMOD_OK)
                return result;
            // The position is still below the total here, and a round that gains nothing would
            // repeat forever.
            if (filled == 0)
                return FMOD_ERR_FILE_READ;
            m_BufferStart = position;
            m_Buffer.SetSize(filled);
        }
        const size_t at = static_cast<size_t>(position - m_BufferStart);
        const size_t piece = std::min(size - bytesRead, m_Buffer.Size() - at);
        std::memcpy(out + bytesRead, m_Buffer.Data() + at, piece);
        bytesRead += piece;
    }
    return FMOD_OK;
}
} // namespace FMOD
