#pragma once
#include "Runtime/foundation/files/FileAccessorHandler.h"
#include "Runtime/foundation/strings/EngineString.h"

#include <cstdint>

class FileAccessor;
class FilePathEntry;

enum FileOpenFlags : uint32_t
{
    // Retry a failing open: five attempts in all, 0.2 seconds apart.
    kFileOpenRetry = 2,
};

// An engine file object with its own position: the offset after the last transfer.
class File
{
public:
    File();
    ~File();

    File(const File&) = delete;
    File& operator=(const File&) = delete;

    bool Open(const EngineString& path, FileOpenMode permission, uint32_t flags = 0);
    // Reads at the accessor's position; answers the count read.
    uint64_t Read(void* buffer, uint64_t length);
    uint64_t ReadAt(uint64_t offset, void* buffer, uint64_t length);
    // True when every byte was written.
    bool Write(const void* data, uint64_t length);
    bool WriteAt(uint64_t offset, const void* data, uint64_t length);
    bool Close();
    bool IsOpen() const { return m_Entry != nullptr && m_Accessor != nullptr; }
    uint64_t Position() const { return m_Position; }

private:
    void Release();

    FilePathEntry* m_Entry;
    FileAccessor* m_Accessor;
    uint64_t m_Position;
};
