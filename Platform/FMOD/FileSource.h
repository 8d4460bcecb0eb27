#pragma once
// A window of a file read through file callbacks: a sound's own (its extra information), else the system's
// hooks (System::setFileSystem), else the C library's files.
#include "Platform/FMOD/ByteSource.h"
#include "Platform/FMOD/CreateSoundInfo.h"

#include <cstdio>
#include <mutex>

namespace FMOD
{
struct FileHooks
{
    FMOD_FILE_OPENCALLBACK open = nullptr;
    FMOD_FILE_CLOSECALLBACK close = nullptr;
    FMOD_FILE_READCALLBACK read = nullptr;
    FMOD_FILE_SEEKCALLBACK seek = nullptr;

    bool Set() const { return open && close && read && seek; }
};

class FileSource final : public ByteSource
{
public:
    // Opens name and keeps the window of length bytes from offset (0: to the end). A file that cannot be
    // opened answers FMOD_ERR_FILE_NOT_FOUND; a window reaching past the file's end
    // FMOD_ERR_UNSUPPORTED_FORMAT.
    static FMOD_RESULT Open(const char* name, const FileHooks& hooks, uint64_t offset, uint64_t length,
                            FileSource*& file);
    ~FileSource() override;

    uint64_t Size() const override { return m_Size; }
    // Safe from several threads: reads of one file take turns.
    FMOD_RESULT ReadAt(uint64_t offset, void* buffer, size_t size, size_t& bytesRead) override;

private:
    FileSource() = default;
    FMOD_RESULT ReadFile(uint64_t position, uint8_t* buffer, size_t size, size_t& bytesRead);

    FileHooks m_Hooks;
    void* m_Handle = nullptr;
    void* m_UserData = nullptr;
    std::FILE* m_File = nullptr;
    uint64_t m_Offset = 0;
    uint64_t m_Size = 0;
    // Where the next read of the file starts, when known: reads in order need no seek.
    uint64_t m_Position = 0;
    bool m_PositionKnown = false;
    std::mutex m_Lock;
};
} // namespace FMOD
