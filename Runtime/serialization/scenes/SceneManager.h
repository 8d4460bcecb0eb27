#pragma once
#include "Runtime/foundation/containers/DynamicArray.h"
#include "Runtime/foundation/strings/EngineString.h"

#include <cstdint>
#include <set>

class Object;
class LoadSceneOperation;

enum SceneLoadMode : int32_t
{
    kSceneLoadSingle = 0,
    kSceneLoadAdditive = 1,
    kSceneLoadMainData = 2, // the first scene at start-up
};

// The record of one scene load.
struct LoadedScene
{
    int32_t handle = 0;      // unique per load, from 100 on
    EngineString levelPath;  // the scene file
    EngineString assetPath;  // its shared-assets file
    int32_t buildIndex = -1; // -1 for a scene of an asset bundle
    bool loaded = false;     // set once its activation has ended
};

// The process-wide record of scene loads: one record per load, the objects that survive single loads and
// the identity of the last single-loaded scene. Main thread only.
class SceneManager
{
public:
    SceneManager() = default;
    ~SceneManager();
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    static constexpr int32_t kFirstSceneHandle = 100;

    // Appends a new record and enqueues its load on the preload manager; a single load is followed by an
    // unused-asset collection. Answers the operation with the creator's reference.
    LoadSceneOperation* LoadSceneAsync(const char* levelPath, const char* assetPath, int32_t buildIndex,
                                       SceneLoadMode mode, bool demandsCompletion, LoadedScene** outScene);
    // Loads and activates the scene before returning.
    LoadedScene* LoadScene(const char* levelPath, const char* assetPath, int32_t buildIndex,
                           SceneLoadMode mode);

    // Before the first scene: empties the survivors, sets the loaded level index and forgets bundle scenes.
    void ResetForFirstScene(int32_t levelIndex);
    void AddDontDestroyOnLoad(int32_t instanceID);
    // The survivors and every object they reach through fields with meta flag 0x40; survivors that are
    // gone leave the list (the last one takes their place).
    void CollectDontDestroyOnLoadObjects(std::set<int32_t>& collected);

    LoadedScene* FindScene(int32_t handle) const;
    // Runs the scene-unloaded callbacks of every loaded record and deletes it; records still loading stay.
    void DropLoadedScenes();

    void BeginActivation(LoadedScene& scene);
    void EndActivation();

    // Remembers the scene of the single load that is being activated.
    void SetLoadedLevel(int32_t buildIndex);
    void SetPendingBundleSceneName(const char* name) { m_PendingBundleSceneName = name; }

    int32_t GetLoadedLevelIndex() const { return m_LoadedLevelIndex; }
    bool IsLoadedFromBundle() const { return m_LoadedFromBundle; }
    const EngineString& GetLoadedBundleLevelName() const { return m_LoadedLevelName; }
    const dynamic_array<LoadedScene*>& GetScenes() const { return m_Scenes; }
    const dynamic_array<int32_t>& GetSurvivors() const { return m_Survivors; }

private:
    dynamic_array<LoadedScene*> m_Scenes;
    int32_t m_NextSceneHandle = kFirstSceneHandle;
    dynamic_array<LoadedScene*> m_ActivationStack;
    dynamic_array<int32_t> m_Survivors;
    int32_t m_LoadedLevelIndex = -1;
    bool m_LoadedFromBundle = false;
    EngineString m_LoadedLevelName;
    EngineString m_PendingBundleSceneName;
};

// Made by serialization's start (made on first use before it), freed by its stop.
SceneManager& GetSceneManager();
void CreateSceneManager(void* userData);
void DestroySceneManager(void* userData);

// Turns a scene name (build index -1) or a build index into the scene file, its shared-assets file and the
// build index. A name a loaded streamed-scene bundle provides comes from the bundle. False, reported, when
// neither the build settings nor a bundle has the scene.
bool ResolveSceneFiles(const char* name, int32_t buildIndex, EngineString& levelPath, EngineString& assetPath,
                       int32_t& outBuildIndex);

// The survivor mark of an object (the script call DontDestroyOnLoad); nothing for null.
void MarkDontDestroyOnLoad(Object* object);
// The scene name of the loaded level index, else the bundle scene's name, else empty.
EngineString GetLoadedLevelName();

// The native side of the script call that loads a level: resolves the scene and starts its load (additive
// or single); null when the scene does not resolve. The caller owns the creator's reference.
LoadSceneOperation* StartLevelLoad(const char* name, int32_t buildIndex, bool additive,
                                   bool demandsCompletion);
