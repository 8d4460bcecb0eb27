/*
 * Keeps computed texture images on disk between passes, in a folder per material whose info file
 * lists the image files. Loading fills the result map and records which package ids came from
 * disk; saving takes that same set and skips those ids, so it should run after loading with the
 * set passed along. Both sides edit the path list in memory as files fail, and write it back once
 * at the end or delete the folder if nothing is left. Pixel buffers in the result map belong to
 * the map's holder, so replacing an entry frees the old buffer.
 */
#include "Runtime/shaders/procedural/SubstanceOutputCache.h"

#include "Runtime/foundation/files/FileOperations.h"
#include "Runtime/foundation/files/PathUtilities.h"
#include "Runtime/foundation/strings/EngineString.h"
#include "Runtime/serialization/downloadcache/CacheInfoFiles.h"
#include "Runtime/serialization/downloadcache/DownloadCache.h"
#include "Runtime/shaders/procedural/ProceduralMaterialData.h"
#include "Runtime/shaders/procedural/SubstanceCacheFiles.h"
#include "Runtime/shaders/procedural/SubstanceMemory.h"

#include <algorithm>
#include <vector>

namespace
{
bool UsesCache(const ProceduralMaterialData& material)
{
    return (material.m_LoadingBehavior == kSubstanceLoadCached ||
            material.m_LoadingBehavior == kSubstanceLoadCachedOnRequest) &&
           !material.HasFlag(kSubstanceCacheInvalid);
}

// The material's folder, created when missing; empty when the cache has no folder.
EngineString MaterialFolder(const ProceduralMaterialData& material, const DownloadCache& cache)
{
    return cache.GetFolder(SubstanceCacheFolderName(material.m_Hash).c_str(), true);
}

// The folder's list of file paths; empty when its "__info" is absent or unreadable.
std::vector<EngineString> ReadFileList(const EngineString& folder)
{
    int64_t lastUseTime = 0;
    std::vector<EngineString> paths;
    // A failed read may have left some paths behind, so the list is cleared and callers see only a
    // complete list or an empty one.
    if (!ReadCacheEntryInfo(folder, lastUseTime, &paths))
        paths.clear();
    return paths;
}

void RemovePath(std::vector<EngineString>& paths, const EngineString& path)
{
    paths.erase(std::remove(paths.begin(), paths.end(), path), paths.end());
}

// Takes over the pixels of the result. The map stores a plain pointer, so the buffer of an entry
// being replaced has to be freed here or it would leak.
void Adopt(SubstanceComputedOutputs& computed, int32_t textureID, const SubstanceOutputResult& result)
{
    auto [entry, added] = computed.try_emplace(textureID, result);
    if (!added)
    {
        FreeSubstanceBuffer(entry->second.pixels);
        entry->second = result;
    }
}
} // namespace

bool LoadSubstanceOutputsFromCache(const ProceduralMaterialData& material, DownloadCache& cache,
                                   std::set<uint32_t>& cachedUIDs, SubstanceComputedOutputs& computed)
{
    if (!UsesCache(material))
        return false;
    const EngineString folder = MaterialFolder(material, cache);
    if (folder.empty())
        return false;
    std::vector<EngineString> paths = ReadFileList(folder);
    if (paths.empty())
        return false;
    bool allRead = true;
    // Reads are gathered in a local map first. When two outputs name the same texture, the later
    // one replaces the earlier here, and its buffer is freed.
    SubstanceComputedOutputs loaded;
    for (const SubstanceOutputRecord& record : material.outputs)
    {
        if (record.textureID == 0)
            continue;
        const EngineString path = JoinPath(folder, SubstanceCacheFileName(record.GetPackageUID()));
        SubstanceOutputResult result;
        if (ReadSubstanceCacheFile(path, record.uploadFormat, result))
        {
            Adopt(loaded, record.textureID, result);
            cachedUIDs.insert(record.GetPackageUID());
            continue;
        }
        // Deleting the file and its list entry together keeps the list from naming a file that is
        // gone. The id stays out of cachedUIDs, so a later save may write this output again.
        DeletePath(path);
        RemovePath(paths, path);
        allRead = false;
    }
    // Copies only the pointers, which hands the buffers to the caller's map; the local map goes
    // away without freeing them.
    for (const auto& [textureID, result] : loaded)
        Adopt(computed, textureID, result);
    if (paths.empty())
    {
        DeletePath(folder);
        return false;
    }
    // One timestamp goes to both the info file and the cache, so the two agree on the last use.
    const int64_t now = CurrentCacheTime();
    WriteCacheEntryInfo(folder, paths, now);
    cache.TouchEntry(folder, now);
    return allRead;
}

void SaveSubstanceOutputsToCache(ProceduralMaterialData& material, DownloadCache& cache,
                                 const std::set<uint32_t>& cachedUIDs,
                                 const SubstanceComputedOutputs& computed)
{
    if (!UsesCache(material) || material.HasFlag(kSubstanceCacheWritten))
        return;
    const EngineString folder = MaterialFolder(material, cache);
    if (folder.empty())
        return;
    // Starting from the existing list keeps the entries of files that were read from the cache and
    // are not rewritten in this pass.
    std::vector<EngineString> paths = ReadFileList(folder);
    for (const auto& [textureID, result] : computed)
    {
        const auto record = std::find_if(material.outputs.begin(), material.outputs.end(),
                                         [id = textureID](const SubstanceOutputRecord& output)
                                         { return output.textureID == id; });
        // A texture that no output names has no package id to build a file name from, so its
        // result is skipped.
        if (record == material.outputs.end() || cachedUIDs.count(record->GetPackageUID()) != 0)
            continue;
        const EngineString path = JoinPath(folder, SubstanceCacheFileName(record->GetPackageUID()));
        if (!WriteSubstanceCacheFile(path, *record, result, cache))
        {
            DeletePath(path);
            RemovePath(paths, path);
        }
        else if (std::find(paths.begin(), paths.end(), path) == paths.end())
            paths.push_back(path);
    }
    // Returning before the flag is set leaves a later pass free to try saving again.
    if (paths.empty())
    {
        DeletePath(folder);
        return;
    }
    WriteCacheEntryInfo(folder, paths, CurrentCacheTime());
    material.m_Flags |= kSubstanceCacheWritten;
}
