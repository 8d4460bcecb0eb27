#pragma once
#include "Runtime/foundation/files/FileAccessorHandler.h"
#include "Runtime/foundation/files/FilePathLimits.h"
#include "Runtime/foundation/files/FileSystemError.h"

#include <cstdint>
#include <string_view>

class FileSystemHandler;

// A path bound to the handler that serves it, with the handler's open file and the last error.
// Backslashes become '/' when the entry is bound. A path that is not nameable (longer than
// kMaxFilePathLength, or holding a NUL character) is refused: the entry stays unbound with an empty path
// and the last error kFileSystemUnknownError.
class FilePathEntry
{
public:
    FilePathEntry();
    explicit FilePathEntry(const char* path);
    explicit FilePathEntry(std::string_view path);
    // The copy is attached by its handler; it has no open file and no error.
    FilePathEntry(const FilePathEntry& other);
    FilePathEntry& operator=(const FilePathEntry& other);
    ~FilePathEntry();

    // A null path binds the empty path.
    void Bind(const char* path);
    void Bind(std::string_view path);

    const char* Path() const { return m_Path; }
    bool IsBound() const { return m_Handler != nullptr; }
    FileSystemHandler* Handler() const { return m_Handler; }
    FileAccessorHandler* AccessorHandler() const { return m_AccessorHandler; }
    void SetHandlers(FileSystemHandler* handler, FileAccessorHandler* accessorHandler);

    void* OpenFile() const { return m_OpenFile; }
    void SetOpenFile(void* file) { m_OpenFile = file; }

    FileSystemError LastError() const { return m_LastError; }
    void SetLastError(FileSystemError error) { m_LastError = error; }

    // Forward to the bound handler; false or 0 when unbound.
    bool Delete(bool recursive);
    bool CreateAsFolder();
    bool SetFlags(uint32_t mask, uint32_t value);
    bool IsFolder() const;
    uint64_t Size();
    bool Exists() const;
    bool IsLocked() const;
    bool FolderExists() const;
    // The text after the last '/', else after the last '\', else the whole path.
    const char* LastComponent() const;

private:
    void Unbind();
    void CopyFrom(const FilePathEntry& other);

    char m_Path[kFilePathBufferSize];
    FileSystemHandler* m_Handler;
    FileAccessorHandler* m_AccessorHandler;
    void* m_OpenFile;
    FileSystemError m_LastError;
};
