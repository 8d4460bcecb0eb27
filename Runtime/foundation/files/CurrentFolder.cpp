/*
 * Holds the folder in one fixed buffer behind a mutex; callers get copies, so a later change does
 * not affect a string already returned.
 */
#include "Runtime/foundation/files/CurrentFolder.h"

#include "Runtime/foundation/files/FilePathLimits.h"
#include "Runtime/foundation/threads/Mutex.h"

#include <cstring>

namespace
{
Mutex g_CurrentFolderMutex;
char g_CurrentFolder[kFilePathBufferSize] = {};
} // namespace

EngineString GetCurrentFolder()
{
    ScopedMutexLock lock(g_CurrentFolderMutex);
    return EngineString(g_CurrentFolder);
}

EngineString SetCurrentFolder(std::string_view path)
{
    ScopedMutexLock lock(g_CurrentFolderMutex);
    EngineString previous(g_CurrentFolder);
    if (IsNameablePath(path))
    {
        // The view need not end in a NUL, so the terminator is written separately.
        std::memcpy(g_CurrentFolder, path.data(), path.size());
        g_CurrentFolder[path.size()] = '\0';
    }
    return previous;
}

void ResetCurrentFolder()
{
    SetCurrentFolder("");
}
