#pragma once
#include "Runtime/foundation/files/FileAccessorHandler.h"

#include <cstdint>

class MemoryFileData;

// One open memory file: a reference to the shared contents, the open mode and a position of its own.
// A memory file belongs to one thread at a time.
class MemoryFile
{
public:
    // Takes a reference to the data (none when it is null).
    MemoryFile(MemoryFileData* data, FileOpenMode mode);
    ~MemoryFile();

    MemoryFile(const MemoryFile&) = delete;
    MemoryFile& operator=(const MemoryFile&) = delete;

    bool IsOpen() const { return m_Data != nullptr; }
    // Drops the reference to the data.
    bool Close();

    bool ReadAt(uint64_t offset, uint64_t length, void* buffer, uint64_t& count);
    bool Read(uint64_t length, void* buffer, uint64_t& count);
    // False when the file is read-only or nothing of a non-empty write could be written (the position then
    // stays); a write cut short is no failure.
    bool WriteAt(uint64_t offset, uint64_t length, const void* data, uint64_t& count);
    bool Write(uint64_t length, const void* data, uint64_t& count);
    // From the end the offset counts backwards; a target beyond the size fails and keeps the position.
    bool Seek(int64_t offset, FileSeekOrigin origin);
    uint64_t Position() const { return m_Position; }
    // False when the file is read-only or the size cannot be had (see kMaxMemoryFileSize).
    bool SetSize(uint64_t size);
    uint64_t Size() const;

private:
    MemoryFileData* m_Data;
    FileOpenMode m_Mode;
    uint64_t m_Position;
};
