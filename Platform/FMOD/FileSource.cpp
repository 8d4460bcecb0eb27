/*
 * Opens a file through the hooks or the C library, measures it and then serves reads relative to a
 * window of it. Open creates the object and hands it over only when the window fits; on failure,
 * deleting it lets the destructor close whatever was opened. ReadAt clips a request to the window
 * and takes the lock, and ReadFile does the seeking and reading at absolute positions, remembering
 * where the file stands.
 */
#include "Platform/FMOD/FileSource.h"

#include "Platform/FMOD/Debug.h"

#include <algorithm>
#include <cstdint>
#include <new>

namespace FMOD
{
FMOD_RESULT FileSource::Open(const char* name, const FileHooks& hooks, uint64_t offset, uint64_t length,
                             FileSource*& file)
{
    file = nullptr;
    FileSource* opened = new (std::nothrow) FileSource();
    if (!opened)
        return FMOD_ERR_OUT_OF_MEMORY;
    uint64_t fileSize = 0;
    if (hooks.Set())
    {
        opened->m_Hooks = hooks;
        unsigned int size = 0;
        if (hooks.open(name, 0, &size, &opened->m_Handle, &opened->m_UserData) != FMOD_OK)
        {
            // Cleared so the destructor does not call close for a handle that was never opened.
            opened->m_Hooks = FileHooks{};
            delete opened;
            return FMOD_ERR_FILE_NOT_FOUND;
        }
        fileSize = size;
    }
    else
    {
        opened->m_File = name ? std::fopen(name, "rb") : nullptr;
        // Measuring leaves the stream at its end. m_PositionKnown is still false, so the first
        // read seeks to its place.
        if (!opened->m_File || std::fseek(opened->m_File, 0, SEEK_END) != 0)
        {
            delete opened;
            return FMOD_ERR_FILE_NOT_FOUND;
        }
        const long end = std::ftell(opened->m_File);
        if (end < 0)
        {
            delete opened;
            return FMOD_ERR_FILE_NOT_FOUND;
        }
        fileSize = static_cast<uint64_t>(end);
    }
    // The first test keeps the subtraction from wrapping, and comparing this way avoids the sum
    // offset + length, which could. In a file of 1000 bytes, offset 200 with length 900 is refused
    // because only 800 remain.
    if (offset > fileSize || (length != 0 && length > fileSize - offset))
    {
        KitLog("the sound's bytes %llu..%llu reach past the file's end (%llu bytes)",
               static_cast<unsigned long long>(offset), static_cast<unsigned long long>(offset + length),
               static_cast<unsigned long long>(fileSize));
        delete opened;
        return FMOD_ERR_UNSUPPORTED_FORMAT;
    }
    opened->m_Offset = offset;
    opened->m_Size = length != 0 ? length : fileSize - offset;
    file = opened;
    return FMOD_OK;
}

FileSource::~FileSource()
{
    if (m_Hooks.Set())
        m_Hooks.close(m_Handle, m_UserData);
    if (m_File)
        std::fclose(m_File);
}

FMOD_RESULT FileSource::ReadAt(uint64_t offset, void* buffer, size_t size, size_t& bytesRead)
{
    bytesRead = 0;
    // Reading at or past the window's end is a success with 0 bytes, which is how a caller sees
    // the end.
    if (offset >= m_Size)
        return FMOD_OK;
    // With a window of 800 bytes, a request for 200 at offset 700 is cut to 100.
    const size_t wanted = static_cast<size_t>(std::min<uint64_t>(size, m_Size - offset));
    // The seek and the read after it must stay together, as all callers share one file position.
    std::lock_guard<std::mutex> lock(m_Lock);
    const FMOD_RESULT result = ReadFile(m_Offset + offset, static_cast<uint8_t*>(buffer), wanted, bytesRead);
    if (result != FMOD_OK)
        return result;
    // The window was checked against the file's size in Open, so fewer bytes than wanted means the
    // read failed, not that the sound ended.
    return bytesRead == wanted ? FMOD_OK : FMOD_ERR_FILE_READ;
}

FMOD_RESULT FileSource::ReadFile(uint64_t position, uint8_t* buffer, size_t size, size_t& bytesRead)
{
    if (!m_PositionKnown || m_Position != position)
    {
        // Stays false if the seek fails, so the next call seeks again instead of trusting a stale
        // position.
        m_PositionKnown = false;
        if (m_Hooks.Set())
        {
            // The seek hook takes 32 bits; a larger position would be cut to a wrong place.
            if (position > UINT32_MAX)
                return FMOD_ERR_FILE_SEEK;
            const FMOD_RESULT sought =
                m_Hooks.seek(m_Handle, static_cast<unsigned int>(position), m_UserData);
            // A file that is still arriving (a download) may not be ready yet: that is told as it is.
            if (sought != FMOD_OK)
                return sought == FMOD_ERR_NOT_READY ? FMOD_ERR_NOT_READY : FMOD_ERR_FILE_SEEK;
        }
        else if (std::fseek(m_File, static_cast<long>(position), SEEK_SET) != 0)
            return FMOD_ERR_FILE_SEEK;
        m_Position = position;
        m_PositionKnown = true;
    }
    while (bytesRead < size)
    {
        // The read hook's count is also 32 bits wide, so larger requests go round the loop in
        // pieces.
        const size_t piece = std::min<size_t>(size - bytesRead, UINT32_MAX);
        size_t got = 0;
        bool ended = false;
        if (m_Hooks.Set())
        {
            unsigned int count = 0;
            const FMOD_RESULT result = m_Hooks.read(m_Handle, buffer + bytesRead,
                                                    static_cast<unsigned int>(piece), &count, m_UserData);
            if (result != FMOD_OK && result != FMOD_ERR_FILE_END)
            {
                // A failed read may have moved the file by an unknown amount, so the next read has
                // to seek.
                m_PositionKnown = false;
                return result == FMOD_ERR_NOT_READY ? FMOD_ERR_NOT_READY : FMOD_ERR_FILE_READ;
            }
            // A count above what was asked is capped, which keeps bytesRead from passing size.
            got = std::min<size_t>(count, piece);
            // The end of the file is no error at this level; the bytes that came with it are
            // counted and ReadAt judges the total.
            ended = result == FMOD_ERR_FILE_END || got < piece;
        }
        else
        {
            got = std::fread(buffer + bytesRead, 1, piece, m_File);
            if (std::ferror(m_File))
            {
                m_PositionKnown = false;
                return FMOD_ERR_FILE_READ;
            }
            ended = got < piece;
        }
        bytesRead += got;
        m_Position += got;
        if (ended)
            break;
    }
    return FMOD_OK;
}
} // namespace FMOD
