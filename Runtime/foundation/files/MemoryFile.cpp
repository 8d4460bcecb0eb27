/*
 * Gives one opened memory file its own position and mode over contents that other open files may
 * share. Read, Write and Seek start from the position; ReadAt and WriteAt do the transfer and
 * leave the position behind the last byte moved. After Close, reads, writes and size changes fail
 * and the size is 0.
 */
#include "Runtime/foundation/files/MemoryFile.h"

#include "Runtime/foundation/files/MemoryFileData.h"

MemoryFile::MemoryFile(MemoryFileData* data, FileOpenMode mode) : m_Data(data), m_Mode(mode), m_Position(0)
{
    if (m_Data != nullptr)
        m_Data->AddReference();
}

MemoryFile::~MemoryFile()
{
    Close();
}

bool MemoryFile::Close()
{
    if (m_Data != nullptr)
        m_Data->Release();
    // Cleared so that the destructor, which closes again, does not release the same reference
    // twice.
    m_Data = nullptr;
    return true;
}

bool MemoryFile::ReadAt(uint64_t offset, uint64_t length, void* buffer, uint64_t& count)
{
    count = 0;
    if (m_Data == nullptr || (m_Mode != kFileOpenRead && m_Mode != kFileOpenReadWrite))
        return false;
    // Reading at or past the end succeeds with a count of 0 and leaves the position alone.
    if (offset >= m_Data->Size())
        return true;
    count = m_Data->Read(offset, length, buffer);
    m_Position = offset + count;
    return true;
}

bool MemoryFile::Read(uint64_t length, void* buffer, uint64_t& count)
{
    return ReadAt(m_Position, length, buffer, count);
}

bool MemoryFile::WriteAt(uint64_t offset, uint64_t length, const void* data, uint64_t& count)
{
    count = 0;
    if (m_Data == nullptr || m_Mode == kFileOpenRead)
        return false;
    count = m_Data->Write(offset, length, data);
    // A write of which nothing could be written (beyond the largest memory file, or no memory) failed.
    if (count == 0 && length > 0)
        return false;
    m_Position = offset + count;
    return true;
}

bool MemoryFile::Write(uint64_t length, const void* data, uint64_t& count)
{
    return WriteAt(m_Position, length, data, count);
}

bool MemoryFile::Seek(int64_t offset, FileSeekOrigin origin)
{
    const uint64_t size = Size();
    // Unsigned arithmetic wraps, so one test covers both ends: in a file of 20 bytes at position
    // 10, an offset of -4 gives 6, while -11 wraps to a huge value and fails as past the size.
    uint64_t target = static_cast<uint64_t>(offset);
    if (origin == kFileSeekEnd)
        target = size - static_cast<uint64_t>(offset);
    else if (origin == kFileSeekCurrent)
        target = m_Position + static_cast<uint64_t>(offset);
    if (target > size)
        return false;
    m_Position = target;
    return true;
}

bool MemoryFile::SetSize(uint64_t size)
{
    return m_Data != nullptr && m_Mode != kFileOpenRead && m_Data->SetSize(size);
}

uint64_t MemoryFile::Size() const
{
    return m_Data != nullptr ? m_Data->Size() : 0;
}
