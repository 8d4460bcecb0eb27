#pragma once
#include "Runtime/foundation/files/FilePathEntry.h"

#include <cstdint>

// An open-file handle built on an entry; the bound accessor handler does the work.
class FileAccessor
{
public:
    FileAccessor();
    virtual ~FileAccessor();

    FileAccessor(const FileAccessor&) = delete;
    FileAccessor& operator=(const FileAccessor&) = delete;

    // Copies the entry into the accessor and opens it through the entry's accessor handler.
    bool Open(const FilePathEntry& entry, FileOpenMode mode, uint32_t flags = 0);
    bool Open(const char* path, FileOpenMode mode, uint32_t flags = 0);

    // Forward to the accessor handler; false or 0 when unbound.
    bool Read(uint64_t length, void* buffer, uint64_t& count);
    bool ReadAt(uint64_t offset, uint64_t length, void* buffer, uint64_t& count);
    bool Write(uint64_t length, const void* data, uint64_t& count);
    bool WriteAt(uint64_t offset, uint64_t length, const void* data, uint64_t& count);
    bool Seek(int64_t offset, FileSeekOrigin origin);
    uint64_t Size();

    // True when the accessor was never opened.
    bool Close();

    const FilePathEntry& Entry() const { return m_Entry; }

private:
    FilePathEntry m_Entry;
    bool m_Opened;
};
