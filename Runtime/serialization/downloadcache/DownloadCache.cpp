/*
 * Keeps an index of the entries in a cache folder, ordered by last use, and deletes the least
 * recently used ones when a reservation does not fit under the byte limit. Open resets the state
 * and starts a background thread that lists the folder and adds its entries; touching an entry
 * moves it within the index. m_Lock guards the index, the byte count, the expiration time and the
 * in-use and evicting sets. m_IndexReady is read without the lock and has two roles: it tells that
 * the scan is over, and setting it early stops the scan.
 */
#include "Runtime/serialization/downloadcache/DownloadCache.h"

#include "Runtime/foundation/files/FileOperations.h"
#include "Runtime/foundation/files/PathUtilities.h"
#include "Runtime/foundation/strings/ParseInteger.h"
#include "Runtime/platform_ios/Digests.h"
#include "Runtime/serialization/downloadcache/CacheInfoFiles.h"
#include "Runtime/serialization/downloadcache/DownloadCacheFolders.h"

#include <algorithm>
#include <ctime>
#include <limits>
#include <set>
#include <string_view>

namespace
{
constexpr const char* kCacheInfoFileName = "__info";
constexpr const char* kIndexThreadName = "ReadCacheIndex";

bool IsZero(const Hash128& hash)
{
    return std::all_of(std::begin(hash.bytes), std::end(hash.bytes), [](uint8_t byte) { return byte == 0; });
}

// The number after the last '@' of the folder's name; 0 when there is none or it is no 32-bit number.
int32_t VersionOfEntryFolder(const EngineString& folder)
{
    const EngineString name = LastPathComponent(folder);
    // Only the last '@' counts: "pack@2@7" gives 7, while "pack@x" gives 0.
    const size_t at = name.rfind('@');
    if (at == EngineString::npos)
        return 0;
    return ParseInteger<int32_t>(std::string_view(name).substr(at + 1)).value_or(0);
}
} // namespace

int64_t CurrentCacheTime()
{
    return static_cast<int64_t>(std::time(nullptr));
}

DownloadCache::DownloadCache()
    : m_PerApplication(1), m_ExpirationTime(kUnopenedExpirationTime), m_BytesUsed(0), m_MaximumBytes(0),
      m_ExpirationDelay(kExpirationDelaySeconds), m_IndexReady(false)
{
    m_IndexThread.SetName(kIndexThreadName);
}

DownloadCache::~DownloadCache()
{
    // The scan stops at its next item; the thread is asked to quit as well and waited for.
    m_IndexReady.store(true);
    m_IndexThread.Join(true);
}

void DownloadCache::Open(const EngineString& name)
{
    // Set first, because GetFolder builds its path from the name.
    m_Name = name;
    uint64_t expirationTime = static_cast<uint64_t>(CurrentCacheTime() + m_ExpirationDelay);
    int64_t oldestTime = 0;
    const EngineString folder = GetFolder("", false);
    // The answer is not needed: where no stored value can be read, the defaults above stay.
    if (!folder.empty())
        ReadInfo(folder, expirationTime, oldestTime);
    {
        ScopedMutexLock lock(m_Lock);
        m_ExpirationTime = expirationTime;
        // Must be false before the thread starts, or the scan would stop at its first item.
        m_IndexReady.store(false);
        m_BytesUsed = 0;
        m_Index.clear();
    }
    m_IndexThread.Run(&DownloadCache::ReadIndexThread, this);
}

EngineString DownloadCache::GetFolder(std::string_view subPath, bool create) const
{
    return GetDownloadCacheFolder(JoinPath(m_Name, subPath), create);
}

// The name is a digest of the URL's last path component without its query, followed by the version
// hash unless that is zero. For example "a/b.pack?x=1" contributes "b.pack", so the folders before
// it make no difference to the name.
EngineString DownloadCache::GetEntryName(std::string_view url, const Hash128& versionHash) const
{
    std::string_view file = url;
    const size_t slash = file.rfind('/');
    if (slash != std::string_view::npos)
        file.remove_prefix(slash + 1);
    file = file.substr(0, file.find('?'));

    EngineString text(file);
    if (!IsZero(versionHash))
        text += Hash128ToString(versionHash);
    return ComputeSHA1Hex(text.data(), text.size());
}

// The caller must hold m_Lock, as both sets are read here. The set lookups come first and spare
// the file system checks for entries they already rule out.
bool DownloadCache::CanEvict(const DownloadCacheEntry& entry) const
{
    return m_Evicting.count(entry.folder) == 0 && m_InUse.count(entry.folder) == 0 &&
           FolderExists(entry.folder) && !IsPathLocked(entry.folder);
}

bool DownloadCache::DeleteEntryFolder(const EngineString& folder)
{
    return DeletePath(folder);
}

// One entry at a time: the lock is held to choose it and to drop it from the index, never while its folder is
// deleted (thousands of entries take seconds, far longer on a busy disk). An entry being deleted is skipped
// by other reservations; one that cannot be deleted is passed over from then on.
bool DownloadCache::ReserveSpace(int64_t bytes)
{
    // Folders this call has given up on. It makes the loop end: each round either deletes an entry
    // or adds one here.
    std::set<EngineString> passed;
    int64_t resumeTime = std::numeric_limits<int64_t>::min();
    for (;;)
    {
        DownloadCacheEntry chosen;
        {
            ScopedMutexLock lock(m_Lock);
            // Example: with a maximum of 100 and 90 used, a request for 30 finds 10 free; evicting
            // an entry of 25 leaves 65 used and 35 free, which is enough. The difference is
            // signed, so a cache already over its limit counts as negative free space and is
            // trimmed even for a request of 0.
            if (m_MaximumBytes - m_BytesUsed >= bytes)
                return true;
            DownloadCacheEntry probe;
            probe.lastUseTime = resumeTime;
            Index::iterator entry = m_Index.lower_bound(probe);
            while (entry != m_Index.end() && (passed.count(entry->folder) != 0 || !CanEvict(*entry)))
            {
                passed.insert(entry->folder);
                ++entry;
            }
            // Nothing evictable is left. Entries deleted in earlier rounds stay deleted.
            if (entry == m_Index.end())
                return false;
            chosen = *entry;
            // Recorded before the lock is released, so that another reservation does not choose
            // the same folder during the deletion.
            m_Evicting.insert(chosen.folder);
        }
        const bool deleted = DeleteEntryFolder(chosen.folder);
        ScopedMutexLock lock(m_Lock);
        m_Evicting.erase(chosen.folder);
        // Older entries have been deleted or passed over by now, so the next search starts at this
        // time instead of at the oldest entry.
        resumeTime = chosen.lastUseTime;
        if (!deleted)
        {
            passed.insert(chosen.folder);
            continue;
        }
        // Found again by its folder: another thread may have touched it (a new time) meanwhile.
        Index::iterator entry = std::find_if(m_Index.lower_bound(chosen), m_Index.end(),
                                             [&chosen](const DownloadCacheEntry& indexed)
                                             { return indexed.folder == chosen.folder; });
        // The first search covers entries from the chosen position on, where a newer time puts a
        // touched entry; this one covers an entry that moved to an earlier place.
        if (entry == m_Index.end())
            entry = std::find_if(m_Index.begin(), m_Index.end(),
                                 [&chosen](const DownloadCacheEntry& indexed)
                                 { return indexed.folder == chosen.folder; });
        if (entry != m_Index.end())
        {
            // The size comes from the entry as it is indexed now, and nothing is subtracted if the
            // entry has already left the index.
            m_BytesUsed -= entry->size;
            m_Index.erase(entry);
        }
    }
}

void DownloadCache::AddEntry(const EngineString& folder, int64_t size)
{
    int64_t lastUseTime = 0;
    // The answer is ignored. If no time can be read it stays 0, which passes the expiry test below
    // and puts the entry among the first to be evicted.
    ReadCacheEntryInfo(folder, lastUseTime, nullptr);
    // With a delay of 100 and a current time of 1000, an entry last used at 899 is deleted and one
    // used at 900 is kept.
    if (lastUseTime > 0 && lastUseTime < CurrentCacheTime() - m_ExpirationDelay)
    {
        DeletePath(folder);
        return;
    }

    DownloadCacheEntry entry;
    entry.folder = folder;
    entry.size = size;
    entry.version = VersionOfEntryFolder(folder);
    entry.lastUseTime = lastUseTime;

    // Taken only now, so the file reads and the deletion above do not hold up other threads.
    ScopedMutexLock lock(m_Lock);
    m_BytesUsed += size;
    m_Index.insert(std::move(entry));
}

void DownloadCache::TouchEntry(const EngineString& folder, int64_t lastUseTime)
{
    ScopedMutexLock lock(m_Lock);
    const Index::iterator found =
        std::find_if(m_Index.begin(), m_Index.end(),
                     [&folder](const DownloadCacheEntry& entry) { return entry.folder == folder; });
    if (found == m_Index.end())
        return;
    // The time is part of the index order, so it cannot be changed in place: the entry is copied,
    // erased and inserted again. The byte count stays the same.
    DownloadCacheEntry touched = *found;
    touched.lastUseTime = lastUseTime;
    m_Index.erase(found);
    m_Index.insert(std::move(touched));
}

void DownloadCache::MarkInUse(const EngineString& folder)
{
    ScopedMutexLock lock(m_Lock);
    m_InUse.insert(folder);
}

void DownloadCache::ReleaseInUse(const EngineString& folder)
{
    ScopedMutexLock lock(m_Lock);
    m_InUse.erase(folder);
}

// Rewrites the cache's own bookkeeping file, with a new expiration time if refresh is set. It does
// not create the folder, and answers false when there is none.
bool DownloadCache::WriteInfo(bool refresh)
{
    ScopedMutexLock lock(m_Lock);
    if (refresh)
        m_ExpirationTime = static_cast<uint64_t>(CurrentCacheTime() + m_ExpirationDelay);
    const EngineString folder = GetFolder("", false);
    if (folder.empty() || !FolderExists(folder))
        return false;
    // The index begins with the least recently used entry; 0 stands for an empty index.
    const int64_t oldestTime = m_Index.empty() ? 0 : m_Index.begin()->lastUseTime;
    return WriteCacheBookkeepingFile(JoinPath(folder, kCacheInfoFileName),
                                     FormatCacheInfo(m_ExpirationTime, oldestTime));
}

bool DownloadCache::ReadInfo(const EngineString& folder, uint64_t& expirationTime, int64_t& oldestTime)
{
    EngineString text;
    if (!ReadCacheInfoHead(JoinPath(folder, kCacheInfoFileName), text))
        return false;
    return ParseCacheInfo(text, expirationTime, oldestTime);
}

uint64_t DownloadCache::GetExpirationTime() const
{
    ScopedMutexLock lock(m_Lock);
    return m_ExpirationTime;
}

int64_t DownloadCache::GetBytesUsed() const
{
    ScopedMutexLock lock(m_Lock);
    return m_BytesUsed;
}

// Returns a copy, so the caller can go through it without the lock while other threads change the
// index.
std::vector<DownloadCacheEntry> DownloadCache::GetIndex() const
{
    ScopedMutexLock lock(m_Lock);
    return std::vector<DownloadCacheEntry>(m_Index.begin(), m_Index.end());
}

bool DownloadCache::IsInUse(const EngineString& folder) const
{
    ScopedMutexLock lock(m_Lock);
    return m_InUse.count(folder) != 0;
}

void* DownloadCache::ReadIndexThread(void* cache)
{
    static_cast<DownloadCache*>(cache)->ReadIndex();
    return nullptr;
}

void DownloadCache::ReadIndex()
{
    const EngineString folder = GetFolder("", false);
    std::set<EngineString> items;
    if (!folder.empty())
        ListFolder(folder, items);
    for (const EngineString& item : items)
    {
        // Checked before each item, so closing the cache waits for at most the item in progress.
        if (m_IndexReady.load() || m_IndexThread.IsQuitRequested())
            break;
        // Plain files (the cache's own "__info") are no entries.
        if (FolderExists(item))
            AddEntry(item, GetFolderSize(item));
    }

    ScopedMutexLock lock(m_Lock);
    // WriteInfo locks m_Lock again on this thread, so the mutex has to be re-entrant. Passing
    // false keeps the expiration time that Open set.
    WriteInfo(false);
    // Set last, so whoever sees true finds the scan's entries in the index and the bookkeeping
    // file already handled.
    m_IndexReady.store(true);
}
