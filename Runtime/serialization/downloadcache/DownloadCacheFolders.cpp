#include "Runtime/serialization/downloadcache/DownloadCacheFolders.h"

#include "Platform/Device/ApplicationFolders.h"
#include "Runtime/foundation/containers/DynamicArray.h"
#include "Runtime/foundation/files/FileCopyMove.h"
#include "Runtime/foundation/files/FileEntryInfo.h"
#include "Runtime/foundation/files/FileOperations.h"
#include "Runtime/foundation/files/FilePathEntry.h"
#include "Runtime/foundation/files/FileSystem.h"
#include "Runtime/foundation/files/FileSystemHandler.h"
#include "Runtime/foundation/files/FolderHelpers.h"
#include "Runtime/foundation/files/PathUtilities.h"
#include "Runtime/foundation/hash/UUID.h"

#include <optional>

namespace
{
constexpr const char* kRootFolderName = "OxlenCache";
constexpr const char* kTempFolderName = "Temp";

// Attribute bit 0 cleared: on this platform, no longer excluded from device backups.
constexpr uint32_t kMovedFolderAttributeMask = 1;
constexpr uint32_t kMovedFolderAttributeValue = 0;
} // namespace

EngineString GetDownloadCacheRoot()
{
    const char* library = GetLibraryFolder();
    if (library == nullptr || library[0] == '\0')
        return EngineString();
    return JoinPath(library, kRootFolderName);
}

EngineString GetDownloadCacheFolder(std::string_view subPath, bool create)
{
    const EngineString root = GetDownloadCacheRoot();
    if (root.empty())
        return EngineString();
    EngineString folder = JoinPath(root, subPath);
    if (create && !EnsureFolderExists(folder))
        return EngineString();
    return folder;
}

EngineString CreateDownloadTempFolder()
{
    const std::optional<UuidBytes> uuid = CreateUUID();
    if (!uuid.has_value())
        return EngineString();
    return GetDownloadCacheFolder(JoinPath(kTempFolderName, UUIDToString(*uuid)), true);
}

bool MoveCacheFolder(const EngineString& from, const EngineString& to)
{
    FilePathEntry source(from);
    FilePathEntry destination(to);
    if (!MoveFileOrFolder(source, destination, 0))
        return false;
    SetFileAttributeFlags(to, kMovedFolderAttributeMask, kMovedFolderAttributeValue);
    return true;
}

int64_t GetFolderSize(const EngineString& path)
{
    FileSystem* fileSystem = GetFileSystem();
    if (fileSystem == nullptr || !FolderExists(path))
        return 0;
    // Links are not followed: a link to a large tree elsewhere is no data of the cache.
    const FilePathEntry folder(path);
    if (folder.IsBound() && folder.Handler()->IsSymLink(folder))
        return 0;
    dynamic_array<FileEntryInfo> entries(kMemTempAlloc);
    fileSystem->Enumerate(path, entries, true, 0);
    int64_t size = 0;
    for (const FileEntryInfo& entry : entries)
    {
        if (!entry.isFolder && !entry.isSymbolicLink)
            size += static_cast<int64_t>(GetFileSize(EngineString(entry.path)));
    }
    return size;
}
