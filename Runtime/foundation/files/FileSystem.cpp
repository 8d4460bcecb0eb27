#include "Runtime/foundation/files/FileSystem.h"

#include "Runtime/foundation/files/FilePathEntry.h"
#include "Runtime/foundation/files/FileSystemHandler.h"
#include "Runtime/foundation/files/LocalFileSystemiPhone.h"
#include "Runtime/foundation/files/PathUtilities.h"
#include "Runtime/foundation/memory/MemoryManager.h"

#include <algorithm>
#include <cstring>

namespace
{
FileSystem* g_FileSystem = nullptr;
}

FileSystem::FileSystem() : m_DefaultHandler(OXLEN_NEW(LocalFileSystemiPhone, kMemFile)) {}

FileSystem::~FileSystem()
{
    OXLEN_DELETE(m_DefaultHandler, kMemFile);
}

void FileSystem::Mount(FileSystemHandler* handler)
{
    if (handler == nullptr)
        return;
    std::lock_guard<std::recursive_mutex> lock(m_MountListMutex);
    m_MountedHandlers.push_back(handler);
}

void FileSystem::Unmount(FileSystemHandler* handler)
{
    std::lock_guard<std::recursive_mutex> lock(m_MountListMutex);
    m_MountedHandlers.erase(std::remove(m_MountedHandlers.begin(), m_MountedHandlers.end(), handler),
                            m_MountedHandlers.end());
}

FileSystemHandler* FileSystem::FindHandler(const char* path)
{
    std::lock_guard<std::recursive_mutex> lock(m_MountListMutex);
    for (auto handler = m_MountedHandlers.rbegin(); handler != m_MountedHandlers.rend(); ++handler)
    {
        if ((*handler)->HandlesPath(path))
            return *handler;
    }
    return m_DefaultHandler;
}

bool FileSystem::IsAbsolute(const char* path)
{
    std::lock_guard<std::recursive_mutex> lock(m_MountListMutex);
    for (auto handler = m_MountedHandlers.rbegin(); handler != m_MountedHandlers.rend(); ++handler)
    {
        if ((*handler)->IsAbsolute(path))
            return true;
    }
    return m_DefaultHandler->IsAbsolute(path);
}

EngineString FileSystem::ToAbsolute(const char* path)
{
    {
        std::lock_guard<std::recursive_mutex> lock(m_MountListMutex);
        for (auto handler = m_MountedHandlers.rbegin(); handler != m_MountedHandlers.rend(); ++handler)
        {
            if ((*handler)->IsAbsolute(path))
                return EngineString(path);
        }
    }
    return m_DefaultHandler->ToAbsolute(path);
}

EngineString FileSystem::LastErrorText()
{
    return m_DefaultHandler->LastErrorText();
}

bool FileSystem::Delete(const char* path, bool recursive)
{
    FilePathEntry entry(path);
    return entry.Delete(recursive);
}

bool FileSystem::Enumerate(const char* path, std::vector<FileEntryInfo>& entries, bool recursive,
                           uint32_t filter)
{
    FilePathEntry entry(path);
    if (!entry.IsBound())
        return false;
    uint64_t reserved = 0;
    return entry.Handler()->Enumerate(entry, entries, recursive, &reserved, filter);
}

bool FileSystem::CreateFolderRecursive(const char* path)
{
    std::vector<EngineString> components = SplitPathComponents(path, std::strlen(path), '/');
    if (IsAbsolute(path))
    {
        FilePathEntry whole(path);
        if (whole.CreateAsFolder())
            return true;
        components.insert(components.begin(), EngineString("/"));
    }

    EngineString partial;
    for (const EngineString& component : components)
    {
        if (!partial.empty() && partial.back() != '/')
            partial += '/';
        partial += component;
        FilePathEntry entry(partial.c_str());
        entry.CreateAsFolder();
    }
    return true;
}

void CreateFileSystem()
{
    if (g_FileSystem == nullptr)
        g_FileSystem = OXLEN_NEW(FileSystem, kMemFile);
}

void DestroyFileSystem()
{
    OXLEN_DELETE(g_FileSystem, kMemFile);
    g_FileSystem = nullptr;
}

FileSystem* GetFileSystem()
{
    return g_FileSystem;
}
