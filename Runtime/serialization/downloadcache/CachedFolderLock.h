#pragma once
#include "Runtime/foundation/files/File.h"
#include "Runtime/foundation/strings/EngineString.h"

#include <vector>

// What a reader holds while it uses a cache entry (an asset bundle made from it): the entry's file names,
// its folder and an open "__lock" file in it. Making it marks the folder in use in the current cache, so
// that the entry is not evicted under the reader; the holder releases that with
// DownloadCache::ReleaseInUse. Destroying it closes and deletes "__lock".
class CachedFolderLock
{
public:
    CachedFolderLock(const EngineString& folder, std::vector<EngineString> fileNames);
    ~CachedFolderLock();
    CachedFolderLock(const CachedFolderLock&) = delete;
    CachedFolderLock& operator=(const CachedFolderLock&) = delete;

    const EngineString& GetFolder() const { return m_Folder; }
    const std::vector<EngineString>& GetFileNames() const { return m_FileNames; }
    bool IsLockFileOpen() const { return m_LockFile.IsOpen(); }

private:
    EngineString m_Folder;
    std::vector<EngineString> m_FileNames;
    File m_LockFile;
};
