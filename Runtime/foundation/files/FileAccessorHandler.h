#pragma once
#include <cstdint>

class FilePathEntry;

enum FileOpenMode : int32_t
{
    kFileOpenRead = 0,
    kFileOpenWrite = 1,
    kFileOpenReadWrite = 2,
    kFileOpenAppend = 3,
};

enum FileSeekOrigin : int32_t
{
    kFileSeekBegin = 1,
    kFileSeekCurrent = 2,
    kFileSeekEnd = 3,
};

// Operations on the open file of an entry. Results are true on success.
class FileAccessorHandler
{
public:
    virtual ~FileAccessorHandler() = default;

    // Opens the file, stores the handler's file in the entry, binds the entry to the serving handler and
    // sets the entry's last error. The flags are passed on and ignored.
    virtual bool Open(FilePathEntry& entry, FileOpenMode mode, uint32_t flags) = 0;
    virtual bool ReadAt(FilePathEntry& entry, uint64_t offset, uint64_t length, void* buffer,
                        uint64_t& count) = 0;
    virtual bool Read(FilePathEntry& entry, uint64_t length, void* buffer, uint64_t& count) = 0;
    virtual bool WriteAt(FilePathEntry& entry, uint64_t offset, uint64_t length, const void* data,
                         uint64_t& count) = 0;
    virtual bool Write(FilePathEntry& entry, uint64_t length, const void* data, uint64_t& count) = 0;
    // True when nothing is open.
    virtual bool Close(FilePathEntry& entry) = 0;
    virtual bool Seek(FilePathEntry& entry, int64_t offset, FileSeekOrigin origin) = 0;
    // 0 when nothing is open.
    virtual uint64_t Position(FilePathEntry& entry) = 0;
    virtual bool SetSize(FilePathEntry& entry, uint64_t length) = 0;
    // 0 when unknown.
    virtual uint64_t Size(FilePathEntry& entry) = 0;
};
