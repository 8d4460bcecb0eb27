// The two destinations of a web bundle stream's files: a "mem:/" folder living as long as the stream, or a
// temporary download-cache folder moved into its entry's place once the download has completed and passed
// its CRC check.
#include "Platform/Device/ApplicationFolders.h"
#include "Runtime/foundation/files/FileOperations.h"
#include "Runtime/foundation/files/FileSystem.h"
#include "Runtime/foundation/files/PathUtilities.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/strings/Format.h"
#include "Runtime/foundation/threads/Mutex.h"
#include "Runtime/serialization/downloadcache/CacheInfoFiles.h"
#include "Runtime/serialization/downloadcache/DownloadCache.h"
#include "Runtime/serialization/downloadcache/DownloadCacheFolders.h"
#include "Runtime/serialization/downloadcache/DownloadCacheManager.h"
#include "Runtime/serialization/webstream/FileStream.h"

namespace
{
const char* const kMemoryBase = "mem:/";
const char* const kFolderMarkers[] = {"CAB-", "BuildPlayer-", "CustomAssetBundle-"};
constexpr int kMaximumNumberedFolder = 9999;

// Streams name their folders on their own threads: one at a time, so that two never take the same name.
Mutex& MemoryFolderNamingMutex()
{
    static Mutex mutex;
    return mutex;
}

bool IsFreePath(const EngineString& path)
{
    return !FileExists(path) && !FolderExists(path);
}

// The entry folder of the download in the cache; empty when its name cannot be had (the cache folder itself
// must never be taken for an entry).
EngineString FinalEntryFolder(DownloadCache& cache, const EngineString& cacheKeyURL,
                              const Hash128& versionHash)
{
    EngineString name = cache.GetEntryName(cacheKeyURL, versionHash);
    if (name.empty())
        return {};
    return cache.GetFolder(name, false);
}

// The URL as printed: its query may carry a token.
EngineString WithoutQuery(const EngineString& url)
{
    return url.substr(0, url.find('?'));
}
} // namespace

bool FileStream::CreateMemoryCacheFolder()
{
    GetFileSystem()->GetMemoryFileSystem();
    ScopedMutexLock lock(MemoryFolderNamingMutex());
    EngineString folder;
    EngineString firstName;
    {
        ScopedMutexLock tableLock(m_FileTableMutex);
        if (!m_FileTable.empty())
            firstName = LastPathComponent(m_FileTable.front().name);
    }
    for (const char* marker : kFolderMarkers)
    {
        if (firstName.find(marker) == EngineString::npos)
            continue;
        EngineString candidate = EngineString(kMemoryBase) + firstName;
        if (IsFreePath(candidate))
        {
            MakeFolder(candidate);
            folder = candidate;
        }
        break;
    }
    for (int number = 1; folder.empty() && number <= kMaximumNumberedFolder; ++number)
    {
        EngineString candidate = Format("%sOxlenWebStream-%d", kMemoryBase, number);
        if (IsFreePath(candidate))
        {
            MakeFolder(candidate);
            folder = candidate;
        }
    }
    if (folder.empty())
    {
        SetError("Couldn't create cache directory!");
        return false;
    }
    m_CacheFolder = folder;
    return true;
}

bool FileStream::CreateDiskCacheFolder(const EngineString& cacheKeyURL, const Hash128& versionHash)
{
    DownloadCache* cache = GetDownloadCacheManager().GetCurrentCache();
    EngineString finalFolder = cache != nullptr ? FinalEntryFolder(*cache, cacheKeyURL, versionHash) : "";
    if (finalFolder.empty())
    {
        SetError("Couldn't create cache directory!");
        return false;
    }
    if (FolderExists(finalFolder) && !DeletePath(finalFolder))
    {
        SetError("Couldn't remove existing cached file.");
        return false;
    }
    // Kept as the stream's folder at once, so that the stream's destruction removes it whatever fails next.
    m_CacheFolder = CreateDownloadTempFolder();
    if (cache->GetMaximumBytes() - cache->GetBytesUsed() < GetTotalSize() &&
        !cache->ReserveSpace(GetTotalSize()))
    {
        SetError("Not enough space in cache to write file.");
        return false;
    }
    if (m_CacheFolder.empty() || !MakeFolder(m_CacheFolder))
    {
        SetError("Couldn't create cache directory!");
        return false;
    }
    return true;
}

bool FileStream::FinishDiskCaching(const EngineString& cacheKeyURL, const Hash128& versionHash)
{
    DownloadCache* cache = GetDownloadCacheManager().GetCurrentCache();
    if (cache == nullptr)
    {
        SetError("Couldn't move cache data into place.");
        return false;
    }
    cache->GetFolder("", true);
    std::vector<EngineString> names;
    {
        ScopedMutexLock lock(m_FileTableMutex);
        for (const FileStreamEntry& entry : m_FileTable)
            names.push_back(entry.name);
    }
    uint64_t infoBytes = WriteCacheEntryInfo(m_CacheFolder, names, CurrentCacheTime());
    if (infoBytes == 0)
    {
        SetError("Couldn't write cache header file.");
        return false;
    }
    m_BytesWritten += infoBytes;
    m_LockFile.Close();
    DeletePath(JoinPath(m_CacheFolder, "__lock"));

    EngineString finalFolder = FinalEntryFolder(*cache, cacheKeyURL, versionHash);
    if (finalFolder.empty() || !MoveCacheFolder(m_CacheFolder, finalFolder))
    {
        SetError("Couldn't move cache data into place.");
        return false;
    }
    {
        // The files now live in the entry folder, which the stream no longer owns.
        ScopedMutexLock lock(m_FileTableMutex);
        for (FileStreamEntry& entry : m_FileTable)
        {
            entry.path = JoinPath(finalFolder, entry.name);
            SetFileExcludedFromBackup(entry.path.c_str(), true);
        }
        m_CacheFolder.clear();
    }
    PrintToConsole("%s cached to %s\n", WithoutQuery(cacheKeyURL).c_str(), finalFolder.c_str());
    cache->AddEntry(finalFolder, static_cast<int64_t>(m_BytesWritten));
    return true;
}
