#pragma once
#include "Runtime/foundation/strings/EngineString.h"

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

class AssetBundle;

// The process-wide index of loaded asset bundles by name and by streamed scene, and the load order of
// preload lists: scripts first, then by serialized file in file order, each file front to back. Nothing in
// the engine registers bundles yet; the inserts keep the index orders for whoever does.
class AssetBundleManager
{
public:
    // The bundle of exactly that name; null when none.
    AssetBundle* FindBundleByName(const char* name) const;
    // Null when no bundle holds the scene.
    AssetBundle* FindSceneBundle(const char* sceneName) const;
    void AddBundleByName(const char* name, AssetBundle& bundle);
    // "archive:/<archive folder of the first file of the scene bundle's origin>BuildPlayer-<scene>"; the
    // origin is the bundle's web stream when it keeps its files in memory and has listed one, else its
    // download-cache entry. Empty when no bundle holds the scene or no origin lists a file.
    EngineString GetStreamedScenePath(const char* sceneName) const;
    void AddSceneBundle(const char* sceneName, AssetBundle& bundle);

    // Rewrites the IDs into load order. Without dependency names every ID keeps its records (an ID twice
    // stays twice); with them each ID occurs once and the IDs are expanded through the preload sets of the
    // first dependency bundle that holds them as an asset. With scriptsOnly only scripts (class 115) stay.
    void SortPreloadList(const std::vector<const char*>& dependencies, std::vector<int32_t>& instanceIDs,
                         bool scriptsOnly) const;

private:
    void GatherWithDependencies(const std::vector<const char*>& dependencies, const std::vector<int32_t>& ids,
                                std::vector<int32_t>& gathered) const;

    std::vector<std::pair<EngineString, AssetBundle*>> m_ByName; // sorted by strcmp of the name
    std::map<EngineString, AssetBundle*> m_ByScene;
};

// Made by a start-up callback (order 1), freed by its clean-up callback.
AssetBundleManager& GetAssetBundleManager();
// Made by serialization's start (made on first use before it) and destroyed by its stop.
void CreateAssetBundleManager(void* userData);
void DestroyAssetBundleManager(void* userData);
