#pragma once
#include "Runtime/foundation/hash/Hash128.h"
#include "Runtime/foundation/strings/EngineString.h"
#include "Runtime/foundation/threads/Mutex.h"
#include "Runtime/foundation/threads/Thread.h"

#include <atomic>
#include <cstdint>
#include <set>
#include <string_view>
#include <vector>

// One indexed entry folder of a cache.
struct DownloadCacheEntry
{
    EngineString folder;
    // All files below the folder, recursively.
    int64_t size = 0;
    // The number after the last '@' of the folder's name; 0 without one.
    int32_t version = 0;
    // Seconds since 1970-01-01 from the entry's "__info"; 0 without one, so that it is evicted first.
    int64_t lastUseTime = 0;
};

// One cache folder below the download cache root, with its byte budget and the index of its entries,
// least recently used first. Opening a cache starts the thread "ReadCacheIndex", which scans the entry
// folders, deletes those unused for longer than the expiration delay and indexes the others.
//
// The lock guards bytes used, the index and the in-use set; the writers and readers of entries (the
// decompression threads, the main thread) call the operations from any thread.
class DownloadCache
{
public:
    static constexpr int64_t kExpirationDelaySeconds = 12960000; // 150 days
    static constexpr uint64_t kUnopenedExpirationTime = 2147483647;

    DownloadCache();
    // Ends the scan and waits for the index thread.
    virtual ~DownloadCache();
    DownloadCache(const DownloadCache&) = delete;
    DownloadCache& operator=(const DownloadCache&) = delete;

    void SetMaximumBytes(int64_t bytes) { m_MaximumBytes = bytes; }
    void SetPerApplication(int32_t perApplication) { m_PerApplication = perApplication; }

    // Names the cache, takes the expiration time from its "__info" (else now + the delay), empties the
    // index and starts the index thread.
    void Open(const EngineString& name);

    // The cache folder joined with the sub-path (see GetDownloadCacheFolder).
    EngineString GetFolder(std::string_view subPath, bool create) const;

    // The entry folder name of a download: the SHA-1, in 40 lower-case hex digits, of the URL's text after
    // its last '/' and before its first '?', followed by the version hash in hex when it is not zero. The
    // per-application flag would add the player settings' application text, which is empty in this system.
    // Empty when the digest cannot be computed.
    EngineString GetEntryName(std::string_view url, const Hash128& versionHash) const;

    // Whether the budget leaves room for the bytes, after evicting least recently used entries until it
    // does. Entries whose folder is missing, locked or in use, or cannot be deleted, are skipped.
    bool ReserveSpace(int64_t bytes);
    // Indexes a finished entry folder, or deletes it when its last use is older than the delay allows.
    void AddEntry(const EngineString& folder, int64_t size);
    // Gives an indexed entry a new last-use time; an unknown folder changes nothing.
    void TouchEntry(const EngineString& folder, int64_t lastUseTime);
    // The in-use set: entries a reader holds are never evicted.
    void MarkInUse(const EngineString& folder);
    void ReleaseInUse(const EngineString& folder);

    // Writes the cache "__info" when the cache folder exists; with refresh the expiration time first
    // becomes now + the delay. True when the file was written.
    bool WriteInfo(bool refresh);
    // Reads the "__info" of a cache folder (see ParseCacheInfo); false when it cannot be read.
    static bool ReadInfo(const EngineString& folder, uint64_t& expirationTime, int64_t& oldestTime);

    const EngineString& GetName() const { return m_Name; }
    int64_t GetMaximumBytes() const { return m_MaximumBytes; }
    int32_t GetPerApplication() const { return m_PerApplication; }
    uint64_t GetExpirationTime() const;
    int64_t GetBytesUsed() const;
    bool IsIndexReady() const { return m_IndexReady.load(); }
    // The index in eviction order.
    std::vector<DownloadCacheEntry> GetIndex() const;
    bool IsInUse(const EngineString& folder) const;

protected:
    // Deletes an evicted entry's folder, called without the lock; true when it went.
    virtual bool DeleteEntryFolder(const EngineString& folder);

    // Guards bytes used, the index, the in-use set and the folders being evicted.
    mutable Mutex m_Lock;

private:
    struct LeastRecentlyUsedFirst
    {
        bool operator()(const DownloadCacheEntry& a, const DownloadCacheEntry& b) const
        {
            return a.lastUseTime < b.lastUseTime;
        }
    };
    // Equal times keep their insertion order: a multiset inserts after the equal elements.
    using Index = std::multiset<DownloadCacheEntry, LeastRecentlyUsedFirst>;

    static void* ReadIndexThread(void* cache);
    void ReadIndex();
    bool CanEvict(const DownloadCacheEntry& entry) const;

    int32_t m_PerApplication;
    EngineString m_Name;
    uint64_t m_ExpirationTime;
    int64_t m_BytesUsed;
    int64_t m_MaximumBytes;
    int64_t m_ExpirationDelay;
    Thread m_IndexThread;
    Index m_Index;
    std::set<EngineString> m_InUse;
    std::set<EngineString> m_Evicting;
    std::atomic<bool> m_IndexReady;
};

// Seconds since 1970-01-01.
int64_t CurrentCacheTime();
