#pragma once
#include "Runtime/foundation/files/FileEntryInfo.h"
#include "Runtime/foundation/strings/EngineString.h"

#include <cstdint>
#include <mutex>
#include <vector>

class FileSystemHandler;
class LocalFileSystemHandler;

// The one process-wide front of every file access: a default handler for local paths and a mount list
// of further handlers. A path goes to the last mounted handler that claims it, else to the default one.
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

    bool IsAbsolute(const char* path);
    EngineString ToAbsolute(const char* path);
    EngineString LastErrorText();

    bool Delete(const char* path, bool recursive);
    bool Enumerate(const char* path, std::vector<FileEntryInfo>& entries, bool recursive, uint32_t filter);
    // Creates every missing folder of the path; always true.
    bool CreateFolderRecursive(const char* path);

private:
    LocalFileSystemHandler* m_DefaultHandler;
    std::vector<FileSystemHandler*> m_MountedHandlers;
    // Mounting happens on the main thread while lookups come from any thread. Recursive like every
    // engine lock; to be replaced by the engine's Mutex.
    std::recursive_mutex m_MountListMutex;
};

void CreateFileSystem();
void DestroyFileSystem();
FileSystem* GetFileSystem();
