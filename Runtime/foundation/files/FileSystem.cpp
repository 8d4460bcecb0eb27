/*
 * Holds the process-wide file system and decides which handler serves a path: the mount list is
 * asked from its newest handler to its oldest, then the default handler takes the rest. Operations
 * given a path build a FilePathEntry, whose binding comes back here through FindHandler, and then
 * act through that entry. The mutex guards the mount list but not the global pointer, so creation
 * and destruction must not overlap with use.
 */
#include "Runtime/foundation/files/FileSystem.h"

#include "Runtime/foundation/files/FilePathEntry.h"
#include "Runtime/foundation/files/FileSystemHandler.h"
#include "Runtime/foundation/files/LocalFileSystemiPhone.h"
#include "Runtime/foundation/files/MemoryFileSystem.h"
#include "Runtime/foundation/files/PathUtilities.h"
#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/foundation/startup/StartupCallbacks.h"

#include <algorithm>

namespace
{
FileSystem* g_FileSystem = nullptr;

// The file system is made and destroyed by the player's start and end; its start-up pair has nothing to do.
void InitializeFileSystemCallbacks(void*) {}
void CleanupFileSystemCallbacks(void*) {}
StartupCallbackRegistration g_FileSystemCallbacks(&InitializeFileSystemCallbacks, &CleanupFileSystemCallbacks,
                                                  0);
} // namespace

// The memory handler is created but not mounted, so lookups pass it by until GetMemoryFileSystem
// is called.
FileSystem::FileSystem()
    : m_DefaultHandler(OXLEN_NEW(LocalFileSystemiPhone, kMemFile)),
      m_MemoryHandler(OXLEN_NEW(MemoryFileSystem, kMemFile, "mem:/")), m_MountedHandlers(kMemFile)
{
}

FileSystem::~FileSystem()
{
    // Only the two handlers made by the constructor are deleted. Handlers mounted from outside
    // belong to their mounters.
    OXLEN_DELETE(m_MemoryHandler, kMemFile);
    OXLEN_DELETE(m_DefaultHandler, kMemFile);
}

// The caller must already hold the mount list mutex; this method does not take it.
bool FileSystem::IsMountedLocked(FileSystemHandler* handler) const
{
    return std::find(m_MountedHandlers.begin(), m_MountedHandlers.end(), handler) != m_MountedHandlers.end();
}

MemoryFileSystem& FileSystem::GetMemoryFileSystem()
{
    ScopedMutexLock lock(m_MountListMutex);
    // The test and the insertion share one lock, so two threads asking at once cannot mount the
    // handler twice.
    if (!IsMountedLocked(m_MemoryHandler))
        m_MountedHandlers.push_back(m_MemoryHandler);
    return *m_MemoryHandler;
}

void FileSystem::UnmountMemoryFileSystemWhenEmpty(FileSystemHandler* handler)
{
    ScopedMutexLock lock(m_MountListMutex);
    // Unmount locks the same mutex again, so this relies on Mutex letting its holder do so.
    // Keeping the lock throughout stops GetMemoryFileSystem from finding the handler mounted just
    // before it is removed.
    if (handler == m_MemoryHandler && m_MemoryHandler->IsEmpty())
        Unmount(m_MemoryHandler);
}

void FileSystem::Mount(FileSystemHandler* handler)
{
    if (handler == nullptr)
        return;
    ScopedMutexLock lock(m_MountListMutex);
    m_MountedHandlers.push_back(handler);
}

void FileSystem::Unmount(FileSystemHandler* handler)
{
    ScopedMutexLock lock(m_MountListMutex);
    // std::remove moves the kept handlers forward in order, and erase cuts off the leftover tail.
    m_MountedHandlers.erase(std::remove(m_MountedHandlers.begin(), m_MountedHandlers.end(), handler),
                            m_MountedHandlers.end());
}

FileSystemHandler* FileSystem::FindHandler(const char* path)
{
    ScopedMutexLock lock(m_MountListMutex);
    // The index is tested before it is lowered: three handlers are visited as 2, 1, 0, and an
    // empty list ends at once. Going backwards lets a later mount take paths from an earlier one.
    for (size_t index = m_MountedHandlers.size(); index-- > 0;)
    {
        if (m_MountedHandlers[index]->HandlesPath(path))
            return m_MountedHandlers[index];
    }
    return m_DefaultHandler;
}

// One mounted handler that calls the path absolute is enough, even if another handler would be
// chosen to serve it.
bool FileSystem::IsAbsolute(const char* path)
{
    ScopedMutexLock lock(m_MountListMutex);
    for (size_t index = m_MountedHandlers.size(); index-- > 0;)
    {
        if (m_MountedHandlers[index]->IsAbsolute(path))
            return true;
    }
    return m_DefaultHandler->IsAbsolute(path);
}

EngineString FileSystem::ToAbsolute(const char* path)
{
    {
        // The inner block releases the mutex before the default handler does its conversion, so
        // that work does not hold up other lookups.
        ScopedMutexLock lock(m_MountListMutex);
        for (size_t index = m_MountedHandlers.size(); index-- > 0;)
        {
            if (m_MountedHandlers[index]->IsAbsolute(path))
                return EngineString(path);
        }
    }
    return m_DefaultHandler->ToAbsolute(path);
}

EngineString FileSystem::LastErrorText()
{
    return m_DefaultHandler->LastErrorText();
}

bool FileSystem::Delete(std::string_view path, bool recursive)
{
    FilePathEntry entry(path);
    return entry.Delete(recursive);
}

bool FileSystem::Enumerate(std::string_view path, dynamic_array<FileEntryInfo>& entries, bool recursive,
                           uint32_t filter)
{
    FilePathEntry entry(path);
    if (!entry.IsBound())
        return false;
    uint64_t reserved = 0;
    return entry.Handler()->Enumerate(entry, entries, recursive, &reserved, filter);
}

bool FileSystem::CreateFolderRecursive(std::string_view path)
{
    if (!IsNameablePath(path))
        return false;
    const EngineString text(path);
    std::vector<EngineString> components = SplitPathComponents(text.data(), text.size(), '/');
    if (IsAbsolute(text.c_str()))
    {
        // When the parents already exist, this single call does all the work. Otherwise the
        // folders are tried one by one from the top.
        FilePathEntry whole(path);
        if (whole.CreateAsFolder())
            return true;
        // The root goes in front so that the partial paths stay absolute: components "a" and "b"
        // give "/", "/a" and "/a/b".
        components.insert(components.begin(), EngineString("/"));
    }

    EngineString partial;
    for (const EngineString& component : components)
    {
        // No separator is added after the root, which would make "//a".
        if (!partial.empty() && partial.back() != '/')
            partial += '/';
        partial += component;
        FilePathEntry entry(partial.c_str());
        // An attempt may fail simply because the folder is already there, so the loop goes on to
        // the deeper ones.
        entry.CreateAsFolder();
    }
    return true;
}

void CreateFileSystem()
{
    // A repeated call keeps the existing object, along with its mounts.
    if (g_FileSystem == nullptr)
        g_FileSystem = OXLEN_NEW(FileSystem, kMemFile);
}

void DestroyFileSystem()
{
    OXLEN_DELETE(g_FileSystem, kMemFile);
    // Clearing the pointer makes later callers get null instead of a deleted object and lets
    // CreateFileSystem build a new one.
    g_FileSystem = nullptr;
}

FileSystem* GetFileSystem()
{
    return g_FileSystem;
}
