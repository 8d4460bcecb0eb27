#include "Runtime/serialization/downloadcache/DownloadCacheManager.h"

#include "Runtime/foundation/files/FileOperations.h"
#include "Runtime/foundation/files/PathUtilities.h"
#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/serialization/downloadcache/DownloadCacheFolders.h"

#include <set>

namespace
{
constexpr const char* kSharedCacheName = "Shared";
constexpr const char* kManagerTempFolderName = "Temp";
constexpr const char* kCacheLockFileName = "__lock";
} // namespace

DownloadCacheManager::~DownloadCacheManager()
{
    CloseCaches();
}

void DownloadCacheManager::Initialize()
{
    CloseCaches();
    m_State = 1;
    SetCurrentCache(kSharedCacheName, kSharedCacheMaximumBytes, 0);
    CleanTempFolder();
    m_Initialized = true;
}

void DownloadCacheManager::CloseCaches()
{
    OXLEN_DELETE(m_CurrentCache, kMemFile);
    m_CurrentCache = nullptr;
    m_State = 0;
}

void DownloadCacheManager::SetCurrentCache(const EngineString& name, int64_t maximumBytes,
                                           int32_t perApplication)
{
    OXLEN_DELETE(m_CurrentCache, kMemFile);
    m_CurrentCache = OXLEN_NEW(DownloadCache, kMemFile);
    m_CurrentCache->SetMaximumBytes(maximumBytes);
    m_CurrentCache->SetPerApplication(perApplication);
    m_CurrentCache->Open(name);
}

void DownloadCacheManager::CleanTempFolder()
{
    const EngineString temp = GetDownloadCacheFolder(kManagerTempFolderName, false);
    if (temp.empty() || !FolderExists(temp))
        return;
    std::set<EngineString> items;
    ListFolder(temp, items);
    for (const EngineString& item : items)
    {
        // A writer of this or another process may still hold the folder.
        if (FileExists(JoinPath(item, kCacheLockFileName)) && IsPathLocked(item))
            continue;
        DeletePath(item);
    }
}

DownloadCacheManager& GetDownloadCacheManager()
{
    // Made once, thread-safely, and never destroyed: the index thread may still run at exit.
    static DownloadCacheManager* const manager = []
    {
        DownloadCacheManager* created = OXLEN_NEW(DownloadCacheManager, kMemManager);
        created->Initialize();
        return created;
    }();
    return *manager;
}
