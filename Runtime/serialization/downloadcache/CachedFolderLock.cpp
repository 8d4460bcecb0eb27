/*
 * Marks a cache entry's folder as in use and holds a lock file open in it for as long as the
 * object lives.
 */
#include "Runtime/serialization/downloadcache/CachedFolderLock.h"

#include "Runtime/foundation/files/FileOperations.h"
#include "Runtime/foundation/files/PathUtilities.h"
#include "Runtime/serialization/downloadcache/DownloadCacheManager.h"

#include <utility>

namespace
{
constexpr const char* kLockFileName = "__lock";
} // namespace

CachedFolderLock::CachedFolderLock(const EngineString& folder, std::vector<EngineString> fileNames)
    : m_Folder(folder), m_FileNames(std::move(fileNames))
{
    // Marked before the lock file is opened, so eviction already skips the folder by then. Without
    // a current cache only the file protects the entry.
    if (DownloadCache* cache = GetDownloadCacheManager().GetCurrentCache())
        cache->MarkInUse(m_Folder);
    m_LockFile.Open(JoinPath(m_Folder, kLockFileName), kFileOpenWrite);
}

CachedFolderLock::~CachedFolderLock()
{
    m_LockFile.Close();
    DeletePath(JoinPath(m_Folder, kLockFileName));
}
