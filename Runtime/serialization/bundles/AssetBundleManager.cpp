/*
 * Finds bundles by name or by scene and works out the order in which a preload set is loaded. A
 * bundle passes its preload IDs and dependency names to SortPreloadList, which follows the
 * dependencies from bundle to bundle, collects each ID once, and sorts scripts to the front and
 * the rest by place in their files. For a streamed scene, the bundle's source supplies the first
 * file name, from which the path inside the archive is built. The manager is a single global
 * object, made on first use, and its two indexes hold plain pointers to bundles.
 */
#include "Runtime/serialization/bundles/AssetBundleManager.h"

#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/objects/classes/ClassIDs.h"
#include "Runtime/serialization/bundles/AssetBundle.h"
#include "Runtime/serialization/downloadcache/CachedFolderLock.h"
#include "Runtime/serialization/persistent/PersistentManager.h"
#include "Runtime/serialization/webstream/FileStream.h"
#include "Runtime/serialization/webstream/WebStreamDecoder.h"

#include <algorithm>
#include <cstring>
#include <set>

namespace
{
AssetBundleManager* g_AssetBundleManager = nullptr;
} // namespace

void CreateAssetBundleManager(void*)
{
    if (g_AssetBundleManager == nullptr)
        g_AssetBundleManager = OXLEN_NEW(AssetBundleManager, kMemFile);
}

void DestroyAssetBundleManager(void*)
{
    OXLEN_DELETE(g_AssetBundleManager, kMemFile);
    // Back to null, so that a later GetAssetBundleManager makes a new manager and does not return
    // the deleted one.
    g_AssetBundleManager = nullptr;
}

namespace
{
// The sort keys of one object, looked up once per ID so that the comparisons need not ask the
// persistent manager again.
struct PreloadSortRecord
{
    int32_t instanceID;
    int32_t fileIndex;
    int64_t localID;
    int32_t scriptKey;
};

// Insertion and search must share this byte-wise order, or the binary search over m_ByName would
// miss entries.
bool NameLess(const std::pair<EngineString, AssetBundle*>& entry, const char* name)
{
    return std::strcmp(entry.first.c_str(), name) < 0;
}

bool IsScript(PersistentManager* manager, int32_t instanceID)
{
    return manager != nullptr && manager->StoredClassIDOf(instanceID) == ClassID::MonoScript;
}

// Scripts get key -1 and so sort ahead of the 0 of everything else. An ID that has no object key
// keeps file 0 and local ID 0.
PreloadSortRecord MakeRecord(PersistentManager* manager, int32_t instanceID)
{
    PreloadSortRecord record{instanceID, 0, 0, IsScript(manager, instanceID) ? -1 : 0};
    ObjectKey key;
    if (manager != nullptr && manager->InstanceIDToObjectKey(instanceID, key))
    {
        record.fileIndex = key.fileIndex;
        record.localID = key.pathID;
    }
    return record;
}
} // namespace

AssetBundle* AssetBundleManager::FindBundleByName(const char* name) const
{
    auto found = std::lower_bound(m_ByName.begin(), m_ByName.end(), name, &NameLess);
    // lower_bound gives the first entry not less than the name, which may be a different, later
    // name, hence the second comparison.
    return found != m_ByName.end() && std::strcmp(found->first.c_str(), name) == 0 ? found->second : nullptr;
}

AssetBundle* AssetBundleManager::FindSceneBundle(const char* sceneName) const
{
    auto found = m_ByScene.find(EngineString(sceneName));
    return found != m_ByScene.end() ? found->second : nullptr;
}

void AssetBundleManager::AddBundleByName(const char* name, AssetBundle& bundle)
{
    auto at = std::lower_bound(m_ByName.begin(), m_ByName.end(), name, &NameLess);
    // Inserting at the lower bound puts a new bundle ahead of those with the same name, so a
    // lookup finds the one added last.
    m_ByName.insert(at, {EngineString(name), &bundle});
}

void AssetBundleManager::AddSceneBundle(const char* sceneName, AssetBundle& bundle)
{
    // A scene has one bundle; adding another for the same name replaces the first.
    m_ByScene[EngineString(sceneName)] = &bundle;
}

// Collects depth first: for the ID 10, found in a dependency with the preload set {11, 12}, the
// result is 10, 11, 12. An ID is recorded before its own set is followed, and nested calls start
// from what is already gathered, so bundles that depend on each other cannot recurse forever.
void AssetBundleManager::GatherWithDependencies(const std::vector<const char*>& dependencies,
                                                const std::vector<int32_t>& ids,
                                                std::vector<int32_t>& gathered) const
{
    std::set<int32_t> seen(gathered.begin(), gathered.end());
    for (int32_t instanceID : ids)
    {
        if (!seen.insert(instanceID).second)
            continue;
        gathered.push_back(instanceID);
        for (const char* name : dependencies)
        {
            AssetBundle* bundle = FindBundleByName(name);
            std::vector<int32_t> preload;
            if (bundle == nullptr || !bundle->AppendPreloadSetOfAsset(instanceID, preload))
                continue;
            std::vector<const char*> names;
            for (const PooledString& dependency : bundle->GetDependencies())
                names.push_back(dependency.c_str());
            // The nested call uses the dependencies of the bundle that holds the asset, not those
            // of the bundle where the search began.
            GatherWithDependencies(names, preload, gathered);
            // Nested calls keep a set of their own, so their additions are merged here; otherwise
            // a later ID of this loop could be gathered twice.
            seen.insert(gathered.begin(), gathered.end());
            // The first dependency that has the asset settles it; the others are not asked.
            break;
        }
    }
}

void AssetBundleManager::SortPreloadList(const std::vector<const char*>& dependencies,
                                         std::vector<int32_t>& instanceIDs, bool scriptsOnly) const
{
    PersistentManager* manager = GetPersistentManager();
    std::vector<int32_t> ids;
    // Without dependencies the IDs are taken as they are, and duplicates stay in the list.
    if (dependencies.empty())
        ids = instanceIDs;
    else
    {
        GatherWithDependencies(dependencies, instanceIDs, ids);
        std::sort(ids.begin(), ids.end());
    }
    std::vector<PreloadSortRecord> records;
    for (int32_t instanceID : ids)
    {
        // The filter comes after gathering because an asset that is not a script can still lead to
        // scripts in a dependency.
        if (!scriptsOnly || IsScript(manager, instanceID))
            records.push_back(MakeRecord(manager, instanceID));
    }
    // Scripts go first, then objects by file and by position within it. A script in file 2
    // precedes objects 3 and 9 of file 1, which follow in that order. Records with equal keys come
    // out in no particular order.
    std::sort(records.begin(), records.end(),
              [](const PreloadSortRecord& a, const PreloadSortRecord& b)
              {
                  if (a.scriptKey != b.scriptKey)
                      return a.scriptKey < b.scriptKey;
                  if (a.fileIndex != b.fileIndex)
                      return a.fileIndex < b.fileIndex;
                  return a.localID < b.localID;
              });
    instanceIDs.clear();
    for (const PreloadSortRecord& record : records)
        instanceIDs.push_back(record.instanceID);
}

namespace
{
// The first file of a web stream whose files are kept in memory; empty for any other stream.
EngineString FirstFileOfWebStream(WebStreamDecoder* decoder)
{
    FileStream* stream = decoder != nullptr ? decoder->GetStream() : nullptr;
    if (stream == nullptr || (stream->GetKind() != kCompressedFileStreamMemory &&
                              stream->GetKind() != kUncompressedFileStreamMemory))
        return EngineString();
    // The lock is held until the name has been copied into the return value, so the table cannot
    // change under the copy.
    ScopedMutexLock lock(stream->GetFileTableMutex());
    return stream->GetFileTable().empty() ? EngineString() : stream->GetFileTable().front().name;
}
} // namespace

EngineString AssetBundleManager::GetStreamedScenePath(const char* sceneName) const
{
    const AssetBundle* bundle = FindSceneBundle(sceneName);
    if (bundle == nullptr)
        return EngineString();
    EngineString firstFile = FirstFileOfWebStream(bundle->GetWebStreamSource());
    const CachedFolderLock* source = bundle->GetCachedFolderSource();
    // The cached folder is consulted only when the web stream gave no name.
    if (firstFile.empty() && source != nullptr && !source->GetFileNames().empty())
        firstFile = source->GetFileNames().front();
    if (firstFile.empty())
        return EngineString();
    // For the scene "Level1" and the first file "CAB-1" the result is
    // "archive:/CAB-1/BuildPlayer-Level1".
    EngineString path = GetArchivePathForBundleFile(firstFile.c_str());
    if (path.empty() || path.back() != '/')
        path += '/';
    return path + "BuildPlayer-" + sceneName;
}

// The reference is valid until DestroyAssetBundleManager runs.
AssetBundleManager& GetAssetBundleManager()
{
    CreateAssetBundleManager(nullptr);
    return *g_AssetBundleManager;
}
