#pragma once
#include "Runtime/foundation/containers/DynamicArray.h"
#include "Runtime/foundation/files/FileEntryInfo.h"
#include "Runtime/foundation/strings/EngineString.h"
#include "Runtime/foundation/threads/Mutex.h"

#include <cstdint>
#include <string_view>

class FileSystemHandler;
class LocalFileSystemHandler;
class MemoryFileSystem;

// The one process-wide front of every file access: a default handler for local paths, the memory handler
// ("mem:" paths, mounted once asked for) and a mount list of further handlers. A path goes to the last
// mounted handler that claims it, else to the default one.
class FileSystem
{
public:
    FileSystem();
    ~FileSystem();

    FileSystem(const FileSystem&) = delete;
    FileSystem& operator=(const FileSystem&) = delete;

    // Appends a non-null handler (no duplicate check); the mounter keeps ownership.
    void Mount(FileSystemHandler* handler);
    // Removes every occurrence of the handler, keeping the order of the rest.
    void Unmount(FileSystemHandler* handler);
    FileSystemHandler* FindHandler(const char* path);
    LocalFileSystemHandler& DefaultHandler() { return *m_DefaultHandler; }
    // The memory handler, mounted first when it is not in the mount list.
    MemoryFileSystem& GetMemoryFileSystem();
    // Unmounts the memory handler when the handler is it and it holds nothing but its root (called after
    // a deletion through an entry).
    void UnmountMemoryFileSystemWhenEmpty(FileSystemHandler* handler);

    bool IsAbsolute(const char* path);
    EngineString ToAbsolute(const char* path);
    EngineString LastErrorText();

    // These refuse a path that is not nameable (see FilePathEntry) with false.
    bool Delete(std::string_view path, bool recursive);
    bool Enumerate(std::string_view path, dynamic_array<FileEntryInfo>& entries, bool recursive,
                   uint32_t filter);
    // Tries to create every missing folder of the path; true whatever the attempts gave.
    bool CreateFolderRecursive(std::string_view path);

private:
    bool IsMountedLocked(FileSystemHandler* handler) const;

    LocalFileSystemHandler* m_DefaultHandler;
    MemoryFileSystem* m_MemoryHandler;
    dynamic_array<FileSystemHandler*> m_MountedHandlers;
    // Mounting happens on the main thread and the loading threads while lookups come from any thread.
    Mutex m_MountListMutex;
};

void CreateFileSystem();
void DestroyFileSystem();
FileSystem* GetFileSystem();
