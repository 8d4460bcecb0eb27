#pragma once
#include "Runtime/foundation/containers/DynamicArray.h"
#include "Runtime/foundation/strings/EngineString.h"
#include "Runtime/foundation/strings/PooledString.h"
#include "Runtime/objects/NamedObject.h"
#include "Runtime/objects/registry/PPtr.h"

#include <cstdint>
#include <map>
#include <vector>

class CachedFolderLock;
class WebStreamDecoder;
struct ScriptingObject;

// An entry of a bundle: its asset and the range of the preload table that must be loaded with it.
struct AssetInfo
{
    int32_t preloadIndex = 0;
    int32_t preloadSize = 0;
    PPtr<Object> asset;

    static const char* GetTypeString() { return "AssetInfo"; }
    template <typename TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(preloadIndex, "preloadIndex");
        transfer.Transfer(preloadSize, "preloadSize");
        transfer.Transfer(asset, "asset");
    }
};

// A set of assets delivered together: named entries (keys in lower case with '/' separators), the preload
// table their preload ranges point into, a main asset, the bundle's name and the names of the bundles it
// depends on.
class AssetBundle : public NamedObject
{
    OXLEN_CLASS(AssetBundle, NamedObject)

public:
    // Keys compare byte by byte (shorter first on a common prefix); equal keys in insertion order.
    using Container = std::multimap<EngineString, AssetInfo>;
    using Range = std::pair<Container::const_iterator, Container::const_iterator>;
    static constexpr uint32_t kHideFlags = 0x3D;

    AssetBundle(MemoryLabel label, ObjectCreationMode mode);
    ~AssetBundle() override;

    bool IgnoreInUnusedAssetScan() const override { return true; }

    // The entries of the name, lower-cased with '\' turned into '/'; a name without '/' is a short name
    // matched against each key's last path component (without the key's extension when the short name has
    // none): the first key that matches, in key order, is looked up.
    Range FindContainerRange(const char* name) const;
    Range GetAllAssetsRange() const { return {m_Container.begin(), m_Container.end()}; }
    // Appends the preload set of every entry whose asset is the ID; false when none is.
    bool AppendPreloadSetOfAsset(int32_t instanceID, std::vector<int32_t>& preload) const;
    // The first asset under the name whose script object is of the type, its preload set loaded; null when
    // none is.
    Object* LoadAsset(const char* name, ScriptingObject* type);
    // Every such asset under the name (every entry for an empty name).
    void LoadAssetWithSubAssets(const char* name, ScriptingObject* type, std::vector<Object*>& assets);
    // Loads the entry's preload set in load order (only the scripts with the flag).
    void LoadPreloadSet(const AssetInfo& info, bool scriptsOnly);

    void AddAsset(const EngineString& key, const AssetInfo& info) { m_Container.emplace(key, info); }
    dynamic_array<PPtr<Object>>& GetPreloadTable() { return m_PreloadTable; }
    const std::vector<PooledString>& GetDependencies() const { return m_Dependencies; }
    void AddDependency(const char* name);
    const char* GetAssetBundleName() const { return m_AssetBundleName.c_str(); }
    void SetAssetBundleName(const char* name);
    uint32_t GetRuntimeCompatibility() const { return m_RuntimeCompatibility; }
    const AssetInfo& GetMainAsset() const { return m_MainAsset; }
    void SetMainAsset(const AssetInfo& info) { m_MainAsset = info; }
    bool IsStreamedSceneAssetBundle() const { return m_IsStreamedSceneAssetBundle; }

    // The download-cache entry the bundle's files come from (owned; made with OXLEN_NEW under kMemFile).
    // Nothing in the engine makes bundles from a cache entry yet.
    void SetCachedFolderSource(CachedFolderLock* source);
    const CachedFolderLock* GetCachedFolderSource() const { return m_CachedFolderSource; }
    // The web stream download the bundle's files come from; the bundle holds a reference of its own.
    void SetWebStreamSource(WebStreamDecoder* source);
    WebStreamDecoder* GetWebStreamSource() const { return m_WebStreamSource; }
    // Releases the web stream, then gives the cache entry back: its folder leaves the cache's in-use set and
    // its "__lock" is deleted.
    void ReleaseSources();

    OXLEN_DECLARE_TRANSFER

private:
    template <typename TransferFunction> void TransferVersion1(TransferFunction& transfer);
    // The entry's preload range clamped to the table.
    std::pair<size_t, size_t> PreloadRange(const AssetInfo& info) const;
    void LoadRange(Range range, ScriptingObject* type, std::vector<Object*>& assets, bool firstOnly);

    uint32_t m_RuntimeCompatibility = 1;
    AssetInfo m_MainAsset;
    dynamic_array<PPtr<Object>> m_PreloadTable;
    Container m_Container;
    PooledString m_AssetBundleName;
    std::vector<PooledString> m_Dependencies;
    bool m_IsStreamedSceneAssetBundle = false;
    CachedFolderLock* m_CachedFolderSource = nullptr;
    WebStreamDecoder* m_WebStreamSource = nullptr;
};

void RegisterAssetBundleClass();

// "CustomAssetBundle..." and "CAB..." give the name and '/'; "BuildPlayer..." its last path component
// without extension and '/'; any other name "" (prefixes compared with case).
EngineString GetArchiveFolderName(const char* fileName);
// "archive:/" and the archive folder name.
EngineString GetArchivePathForBundleFile(const char* fileName);
// The extension (after the last '.' behind the last '/') is "", "assets" or "sharedAssets".
bool IsSerializedFileName(const char* path);
