#include "Runtime/foundation/files/CurrentFolder.h"

#include "Runtime/foundation/files/FilePathLimits.h"

#include <cstring>
#include <mutex>

namespace
{
std::mutex g_CurrentFolderMutex;
char g_CurrentFolder[kFilePathBufferSize] = {};
} // namespace

EngineString GetCurrentFolder()
{
    std::lock_guard<std::mutex> lock(g_CurrentFolderMutex);
    return EngineString(g_CurrentFolder);
}

EngineString SetCurrentFolder(std::string_view path)
{
    std::lock_guard<std::mutex> lock(g_CurrentFolderMutex);
    EngineString previous(g_CurrentFolder);
    if (path.size() <= kMaxFilePathLength)
    {
        std::memcpy(g_CurrentFolder, path.data(), path.size());
        g_CurrentFolder[path.size()] = '\0';
    }
    return previous;
}

void ResetCurrentFolder()
{
    SetCurrentFolder("");
}
