#pragma once
#include "Runtime/foundation/strings/EngineString.h"
#include "Runtime/serialization/downloadcache/DownloadCache.h"

#include <cstdint>

// The process's download cache: one current cache ("Shared") below the root, set up on first use. The
// manager and its current-cache pointer are not locked: they are set when the manager is first used.
class DownloadCacheManager
{
public:
    static constexpr int64_t kSharedCacheMaximumBytes = INT64_MAX;

    DownloadCacheManager() = default;
    ~DownloadCacheManager();
    DownloadCacheManager(const DownloadCacheManager&) = delete;
    DownloadCacheManager& operator=(const DownloadCacheManager&) = delete;

    // Closes the caches held, opens "Shared" as the current cache and deletes what earlier runs left in
    // "Temp", except items holding a "__lock" that are locked.
    void Initialize();
    // Closes the current cache (its scan is ended and its thread waited for); the state goes back to 0.
    void CloseCaches();
    // Replaces the current cache by a new, opened one.
    void SetCurrentCache(const EngineString& name, int64_t maximumBytes, int32_t perApplication);

    // Null before Initialize and after CloseCaches.
    DownloadCache* GetCurrentCache() const { return m_CurrentCache; }
    int32_t GetState() const { return m_State; }
    bool IsInitialized() const { return m_Initialized; }

private:
    void CleanTempFolder();

    // 0 while setting up, 1 after.
    int32_t m_State = 0;
    DownloadCache* m_CurrentCache = nullptr;
    bool m_Initialized = false;
};

// The manager, made and initialised by the first call; it lives for the process.
DownloadCacheManager& GetDownloadCacheManager();
