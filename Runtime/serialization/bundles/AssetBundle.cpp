/*
 * Keeps a bundle's named entries and turns a name into loaded objects. A lookup normalizes the
 * name and finds a run of entries; for each one the scripts it needs are loaded, then the asset,
 * and the rest of its preload set only if the asset has the wanted class. Entries refer to ranges
 * of one shared preload table, which are clamped before use, and AssetBundleManager decides the
 * order of loading. One transfer function serves reading, writing and reference visits, with a
 * branch for version 1. The bundle also holds on to the sources of its files until they are
 * released or it is destroyed.
 */
#include "Runtime/serialization/bundles/AssetBundle.h"

#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/objects/classes/ClassRecordInitializer.h"
#include "Runtime/objects/registry/ObjectRegistry.h"
#include "Runtime/objects/script/ScriptTypeService.h"
#include "Runtime/serialization/bundles/AssetBundleManager.h"
#include "Runtime/serialization/downloadcache/CachedFolderLock.h"
#include "Runtime/serialization/downloadcache/DownloadCache.h"
#include "Runtime/serialization/downloadcache/DownloadCacheManager.h"
#include "Runtime/serialization/transfer/PPtrTransfer.h"
#include "Runtime/serialization/transfer/TransferEntryPoints.h"
#include "Runtime/serialization/webstream/WebStreamDecoder.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace
{
// The container's stored form: a "map" of "pair" {"first" "string", "second" "AssetInfo"}; in version 1 the
// second of each pair was the asset alone.
template <typename Value> struct StoredBundleContainer
{
    std::vector<std::pair<EngineString, Value>> entries;
};

// Gives "assets/hero.png" for "Assets\Hero.PNG", and an empty string for null. Only ASCII letters
// change, independent of locale, so the bytes of multi-byte characters pass through untouched.
EngineString NormalizedName(const char* name)
{
    EngineString normalized(name != nullptr ? name : "");
    for (char& c : normalized)
    {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        else if (c == '\\')
            c = '/';
    }
    return normalized;
}

// The result is a view into the argument and lives no longer than it. A path that ends in '/' has
// an empty last component.
std::string_view LastComponent(std::string_view path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// Cuts at the last dot only: "hero.tar.gz" gives "hero.tar". A dot in a folder name would be taken
// for an extension, so callers pass a last component and not a whole path.
std::string_view WithoutExtension(std::string_view name)
{
    const size_t dot = name.rfind('.');
    return dot == std::string_view::npos ? name : name.substr(0, dot);
}

bool StartsWith(std::string_view text, std::string_view prefix)
{
    return text.substr(0, prefix.size()) == prefix;
}
} // namespace

// The entries travel as a vector of pairs under the type name "map", so duplicate keys and their
// order survive in the stored form.
template <typename Value> struct SerializeTraits<StoredBundleContainer<Value>>
{
    static constexpr bool kIsBasicType = false;
    static const char* GetTypeString() { return CommonString("map"); }
    template <typename TransferFunction>
    static void Transfer(StoredBundleContainer<Value>& data, TransferFunction& transfer)
    {
        transfer.TransferSTLStyleArray(data.entries);
    }
};

AssetBundle::AssetBundle(MemoryLabel label, ObjectCreationMode mode)
    : NamedObject(label, mode), m_PreloadTable(kMemDynamicArray)
{
    SetHideFlags(kHideFlags);
}

AssetBundle::~AssetBundle()
{
    ReleaseSources();
}

// Takes ownership of the source. ReleaseSources drops the web stream too, so a bundle that is to
// hold both must be given the folder first.
void AssetBundle::SetCachedFolderSource(CachedFolderLock* source)
{
    ReleaseSources();
    m_CachedFolderSource = source;
}

void AssetBundle::SetWebStreamSource(WebStreamDecoder* source)
{
    // The new reference is taken before the old one is given up; otherwise setting the decoder
    // already held could destroy it in between.
    if (source != nullptr)
        source->Retain();
    if (m_WebStreamSource != nullptr)
        m_WebStreamSource->Release();
    m_WebStreamSource = source;
}

void AssetBundle::ReleaseSources()
{
    if (m_WebStreamSource != nullptr)
    {
        m_WebStreamSource->Release();
        m_WebStreamSource = nullptr;
    }
    if (m_CachedFolderSource == nullptr)
        return;
    // The folder name is read from the lock object, so the cache has to be told before the lock is
    // deleted. Without a current cache the lock is still deleted. Both pointers end up null, which
    // makes a second call harmless.
    if (DownloadCache* cache = GetDownloadCacheManager().GetCurrentCache())
        cache->ReleaseInUse(m_CachedFolderSource->GetFolder());
    OXLEN_DELETE(m_CachedFolderSource, kMemFile);
    m_CachedFolderSource = nullptr;
}

// The order of the calls is the stored layout; moving, adding or removing a member changes the
// format and concerns the version number as well.
template <typename TransferFunction> void AssetBundle::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(3);
    // A new bundle starts with 1, but one that is read starts from 0, so data without this member
    // leaves 0 behind and not the constructor's value.
    if constexpr (TransferFunction::IsReading())
        m_RuntimeCompatibility = 0;
    if (transfer.IsOldVersion(1))
    {
        TransferVersion1(transfer);
        return;
    }
    transfer.Transfer(m_PreloadTable, "m_PreloadTable");
    StoredBundleContainer<AssetInfo> stored;
    // When reading, the vector starts empty and is filled from the data; in every other mode it
    // must first receive the current entries.
    if constexpr (!TransferFunction::IsReading())
    {
        for (const auto& [key, info] : m_Container)
            stored.entries.emplace_back(key, info);
    }
    transfer.Transfer(stored, "m_Container");
    // Reads fill the container anew; the reference visit puts back what it may have changed.
    if constexpr (!TransferFunction::IsWriting())
    {
        // A multimap puts an equal key behind those already present, so entries with the same name
        // come back in their stored order.
        m_Container.clear();
        for (auto& [key, info] : stored.entries)
            m_Container.emplace(std::move(key), info);
    }
    transfer.Transfer(m_MainAsset, "m_MainAsset");
    transfer.Transfer(m_RuntimeCompatibility, "m_RuntimeCompatibility");
    transfer.Transfer(m_AssetBundleName, "m_AssetBundleName");
    transfer.Transfer(m_Dependencies, "m_Dependencies");
    transfer.Transfer(m_IsStreamedSceneAssetBundle, "m_IsStreamedSceneAssetBundle");
    // The bool before this takes a single byte; the padding brings the stream back to its
    // alignment for whatever follows.
    transfer.Align();
}

// Version-1 data (only the guided read meets it): the container held assets without preload ranges and the
// main asset was a reference; the members it lacks keep their values.
template <typename TransferFunction> void AssetBundle::TransferVersion1(TransferFunction& transfer)
{
    StoredBundleContainer<PPtr<Object>> stored;
    transfer.Transfer(stored, "m_Container");
    m_Container.clear();
    for (auto& [key, asset] : stored.entries)
    {
        // The default range has index 0 and size 0, so an asset from such data simply has no
        // preload set.
        AssetInfo info;
        info.asset = asset;
        m_Container.emplace(std::move(key), info);
    }
    PPtr<Object> mainAsset;
    transfer.Transfer(mainAsset, "m_MainAsset");
    // Resets the whole entry first, so that no preload range from an earlier value stays attached
    // to the new asset.
    m_MainAsset = AssetInfo();
    m_MainAsset.asset = mainAsset;
}

OXLEN_DEFINE_TRANSFER(AssetBundle)

void AssetBundle::AddDependency(const char* name)
{
    m_Dependencies.emplace_back();
    m_Dependencies.back().Set(name, kMemString);
}

void AssetBundle::SetAssetBundleName(const char* name)
{
    m_AssetBundleName.Set(name, kMemString);
}

// A name with '/' goes straight to the ordered lookup; a short name needs a scan over the keys.
// With the keys "assets/hero.mat" and "assets/hero.png", "Hero" finds the first and "hero.png" the
// second.
AssetBundle::Range AssetBundle::FindContainerRange(const char* name) const
{
    EngineString wanted = NormalizedName(name);
    if (wanted.find('/') == EngineString::npos)
    {
        // Any dot counts as an extension: "hero.v2" is compared with full components, so it does
        // not match "assets/hero.v2.png".
        const bool hasExtension = wanted.find('.') != EngineString::npos;
        for (const auto& [key, info] : m_Container)
        {
            std::string_view component = LastComponent(std::string_view(key.data(), key.size()));
            if (!hasExtension)
                component = WithoutExtension(component);
            if (component == std::string_view(wanted.data(), wanted.size()))
            {
                // The full key replaces the short name, so the range covers the entries under that
                // one key and not other keys with the same last component. If nothing matches, the
                // short name is looked up as it is.
                wanted = key;
                break;
            }
        }
    }
    return m_Container.equal_range(wanted);
}

// The sum is formed in 64 bits, so a large index plus a large size cannot overflow. With a table
// of 10, index 8 and size 5 give {8, 10}, index -2 and size 5 give {0, 3}, and index 12 gives the
// empty {10, 10}. A negative size counts as zero.
std::pair<size_t, size_t> AssetBundle::PreloadRange(const AssetInfo& info) const
{
    const int64_t size = static_cast<int64_t>(m_PreloadTable.size());
    const int64_t begin = std::clamp<int64_t>(info.preloadIndex, 0, size);
    const int64_t end =
        std::clamp<int64_t>(int64_t(info.preloadIndex) + std::max(info.preloadSize, 0), begin, size);
    return {static_cast<size_t>(begin), static_cast<size_t>(end)};
}

// An asset listed under several keys contributes the range of each, so IDs can repeat in the
// result. True with nothing appended means that the asset is here but has no preload set, which
// still ends the caller's search through its dependencies.
bool AssetBundle::AppendPreloadSetOfAsset(int32_t instanceID, std::vector<int32_t>& preload) const
{
    bool found = false;
    for (const auto& [key, info] : m_Container)
    {
        if (info.asset.GetInstanceID() != instanceID)
            continue;
        found = true;
        const auto [begin, end] = PreloadRange(info);
        for (size_t i = begin; i < end; ++i)
            preload.push_back(m_PreloadTable[i].GetInstanceID());
    }
    return found;
}

void AssetBundle::LoadPreloadSet(const AssetInfo& info, bool scriptsOnly)
{
    std::vector<int32_t> preload;
    const auto [begin, end] = PreloadRange(info);
    for (size_t i = begin; i < end; ++i)
        preload.push_back(m_PreloadTable[i].GetInstanceID());
    std::vector<const char*> dependencies;
    for (const PooledString& dependency : m_Dependencies)
        dependencies.push_back(dependency.c_str());
    // Replaces the list with its sorted form, which can be longer, as it takes in what the
    // dependencies add, or shorter when only scripts are wanted. The name pointers refer to
    // m_Dependencies and serve just for this call.
    GetAssetBundleManager().SortPreloadList(dependencies, preload, scriptsOnly);
    // The returned object is not needed; the call is made so that the object gets loaded.
    for (int32_t instanceID : preload)
        DereferencePPtr(instanceID);
}

// Without a script service or a type there is nothing to compare with, so the list stays as it
// was.
void AssetBundle::LoadRange(Range range, ScriptingObject* type, std::vector<Object*>& assets, bool firstOnly)
{
    ScriptTypeService* scripts = ServiceSlot<ScriptTypeService>::Get();
    if (scripts == nullptr || type == nullptr)
        return;
    ScriptingClass* wanted = scripts->ClassFromTypeObject(type);
    for (auto entry = range.first; entry != range.second; ++entry)
    {
        const AssetInfo info = entry->second;
        // Scripts come before the asset so that their classes are available when its wrapper is
        // created and tested.
        LoadPreloadSet(info, true);
        Object* object = DereferencePPtr(info.asset.GetInstanceID());
        ScriptingObject* wrapper =
            object != nullptr ? scripts->GetOrCreateScriptingWrapper(*object) : nullptr;
        // An entry of another type is passed over here, before the rest of its preload set has
        // been loaded for nothing.
        if (wrapper == nullptr || !scripts->IsInstanceOfClass(wrapper, wanted))
            continue;
        LoadPreloadSet(info, false);
        assets.push_back(object);
        if (firstOnly)
            return;
    }
}

Object* AssetBundle::LoadAsset(const char* name, ScriptingObject* type)
{
    std::vector<Object*> assets;
    LoadRange(FindContainerRange(name), type, assets, true);
    return assets.empty() ? nullptr : assets.front();
}

void AssetBundle::LoadAssetWithSubAssets(const char* name, ScriptingObject* type,
                                         std::vector<Object*>& assets)
{
    // An empty name selects every entry here, whereas LoadAsset hands it to the lookup like any
    // other name.
    const bool all = name == nullptr || name[0] == '\0';
    LoadRange(all ? GetAllAssetsRange() : FindContainerRange(name), type, assets, false);
}

void RegisterAssetBundleClass()
{
    RegisterClassOf<AssetBundle>();
}

// The prefix is tested at the start of the whole name, so "data/CAB-1" gives an empty string.
// "CAB-1" gives "CAB-1/", and "BuildPlayer-Level1.sharedAssets" gives "BuildPlayer-Level1/".
EngineString GetArchiveFolderName(const char* fileName)
{
    const std::string_view name(fileName != nullptr ? fileName : "");
    if (StartsWith(name, "CustomAssetBundle") || StartsWith(name, "CAB"))
        return EngineString(name.data(), name.size()) + "/";
    if (StartsWith(name, "BuildPlayer"))
    {
        const std::string_view folder = WithoutExtension(LastComponent(name));
        return EngineString(folder.data(), folder.size()) + "/";
    }
    return EngineString();
}

// A name with no known prefix adds nothing, which leaves the bare "archive:/".
EngineString GetArchivePathForBundleFile(const char* fileName)
{
    return EngineString("archive:/") + GetArchiveFolderName(fileName);
}

bool IsSerializedFileName(const char* path)
{
    // The extension is looked for in the last component only, so "v1.2/level0" has none and counts
    // as a serialized file, as does a null path. The comparison respects case: "level0.Assets"
    // does not count.
    const std::string_view component = LastComponent(path != nullptr ? path : "");
    const size_t dot = component.rfind('.');
    const std::string_view extension =
        dot == std::string_view::npos ? std::string_view() : component.substr(dot + 1);
    return extension.empty() || extension == "assets" || extension == "sharedAssets";
}
