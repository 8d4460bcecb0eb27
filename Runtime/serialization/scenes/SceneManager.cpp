/*
 * Keeps the records of scene loads and turns a scene name or build index into the files to load. A
 * script's level load runs from StartLevelLoad through ResolveSceneFiles to LoadSceneAsync, which
 * adds a record and hands an operation to the preload queue; BeginActivation and EndActivation
 * then bracket the activation that marks the record loaded. A bundle scene's name takes a side
 * path: resolving leaves it pending in the manager, and SetLoadedLevel takes it over for
 * GetLoadedLevelName. The manager owns the records; the callers own a reference to the operation.
 */
#include "Runtime/serialization/scenes/SceneManager.h"

#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/foundation/strings/Format.h"
#include "Runtime/foundation/utility/ServiceSlot.h"
#include "Runtime/objects/Object.h"
#include "Runtime/objects/callbacks/GlobalCallbacks.h"
#include "Runtime/objects/registry/ObjectRegistry.h"
#include "Runtime/serialization/bundles/AssetBundleManager.h"
#include "Runtime/serialization/collection/ReachableObjectCollection.h"
#include "Runtime/serialization/loading/PreloadQueue.h"
#include "Runtime/serialization/loading/UnloadUnusedAssetsOperation.h"
#include "Runtime/serialization/persistent/PersistentManager.h"
#include "Runtime/serialization/scenes/LoadSceneOperation.h"
#include "Runtime/serialization/scenes/SceneLoadServices.h"

namespace
{
// Null before the first creation and again after DestroySceneManager, so a later GetSceneManager
// call makes a new, empty manager.
SceneManager* g_SceneManager = nullptr;
} // namespace

void CreateSceneManager(void*)
{
    if (g_SceneManager == nullptr)
        g_SceneManager = OXLEN_NEW(SceneManager, kMemSceneManager);
}

void DestroySceneManager(void*)
{
    OXLEN_DELETE(g_SceneManager, kMemSceneManager);
    g_SceneManager = nullptr;
}

namespace
{
// The path is filled even when the answer is false, because the second test asks whether that path
// is attached as a stream; use it only on true.
bool IsSceneInLoadedAssetBundle(const char* name, EngineString& path)
{
    path = GetAssetBundleManager().GetStreamedScenePath(name);
    PersistentManager* manager = GetPersistentManager();
    return !path.empty() && manager != nullptr && manager->IsAttachedStream(path.c_str());
}
} // namespace

SceneManager& GetSceneManager()
{
    CreateSceneManager(nullptr);
    return *g_SceneManager;
}

SceneManager::~SceneManager()
{
    for (LoadedScene* scene : m_Scenes)
        OXLEN_DELETE(scene, kMemSceneManager);
}

// The record joins the list with loaded still false, so a DropLoadedScenes that runs while this
// scene is loading leaves it in place.
LoadSceneOperation* SceneManager::LoadSceneAsync(const char* levelPath, const char* assetPath,
                                                 int32_t buildIndex, SceneLoadMode mode,
                                                 bool demandsCompletion, LoadedScene** outScene)
{
    LoadedScene* scene = OXLEN_NEW(LoadedScene, kMemSceneManager);
    scene->handle = m_NextSceneHandle++;
    scene->levelPath = levelPath;
    scene->assetPath = assetPath;
    scene->buildIndex = buildIndex;
    m_Scenes.push_back(scene);

    LoadSceneOperation* operation =
        OXLEN_NEW(LoadSceneOperation, kMemSceneManager, *scene, levelPath, mode, demandsCompletion);
    GetPreloadQueue().Enqueue(*operation);
    // Enqueued after the load, so the collection follows it. Release gives up the creator's
    // reference at once, since nobody here waits for this operation.
    if (mode == kSceneLoadSingle)
        CreateUnloadUnusedAssetsOperation(true)->Release();
    if (outScene != nullptr)
        *outScene = scene;
    return operation;
}

// Blocks by demanding completion and draining the whole preload queue, so loads queued earlier
// finish here too. The returned record still belongs to the manager.
LoadedScene* SceneManager::LoadScene(const char* levelPath, const char* assetPath, int32_t buildIndex,
                                     SceneLoadMode mode)
{
    LoadedScene* scene = nullptr;
    LoadSceneOperation* operation = LoadSceneAsync(levelPath, assetPath, buildIndex, mode, true, &scene);
    GetPreloadQueue().CompleteAll();
    operation->Release();
    return scene;
}

void SceneManager::ResetForFirstScene(int32_t levelIndex)
{
    m_Survivors.clear();
    m_Survivors.shrink_to_fit();
    m_LoadedLevelIndex = levelIndex;
    m_LoadedFromBundle = false;
    m_LoadedLevelName.clear();
    m_PendingBundleSceneName.clear();
}

void SceneManager::AddDontDestroyOnLoad(int32_t instanceID)
{
    m_Survivors.push_back(instanceID);
}

void SceneManager::CollectDontDestroyOnLoadObjects(std::set<int32_t>& collected)
{
    for (size_t index = 0; index < m_Survivors.size();)
    {
        // A survivor is held by instance ID, not by pointer, so one that was destroyed shows up
        // here as null.
        if (Object* object = DereferencePPtr(m_Survivors[index]))
        {
            CollectReferencedInstanceIDs(object, collected);
            ++index;
            continue;
        }
        // The index stays put, so the ID moved into this slot is examined next. With {A, gone, C},
        // C moves to slot 1, the size becomes 2 and C is collected on the next pass.
        m_Survivors[index] = m_Survivors.back();
        m_Survivors.pop_back();
    }
}

LoadedScene* SceneManager::FindScene(int32_t handle) const
{
    for (LoadedScene* scene : m_Scenes)
    {
        if (scene->handle == handle)
            return scene;
    }
    return nullptr;
}

void SceneManager::DropLoadedScenes()
{
    // Compacts in place and keeps the order of the records still loading: for loaded, loading,
    // loaded, the middle one moves to slot 0 and the list shrinks to 1.
    size_t kept = 0;
    for (size_t index = 0; index < m_Scenes.size(); ++index)
    {
        LoadedScene* scene = m_Scenes[index];
        if (!scene->loaded)
        {
            m_Scenes[kept++] = scene;
            continue;
        }
        // The callbacks get the handle before the record is deleted.
        GetGlobalCallbacks().Run(kSceneUnloadedCallbacks, scene->handle);
        OXLEN_DELETE(scene, kMemSceneManager);
    }
    m_Scenes.resize(kept);
}

void SceneManager::BeginActivation(LoadedScene& scene)
{
    m_ActivationStack.push_back(&scene);
}

// Ends the innermost activation, so every call needs a BeginActivation before it; the stack must
// not be empty.
void SceneManager::EndActivation()
{
    LoadedScene* scene = m_ActivationStack.back();
    m_ActivationStack.pop_back();
    scene->loaded = true;
}

// A negative index stands for a bundle scene, whose name was left pending by ResolveSceneFiles.
// For a listed scene the old bundle name may remain, which does no harm because GetLoadedLevelName
// looks at the index first.
void SceneManager::SetLoadedLevel(int32_t buildIndex)
{
    m_LoadedLevelIndex = buildIndex;
    if (buildIndex >= 0)
    {
        m_LoadedFromBundle = false;
        return;
    }
    m_LoadedFromBundle = true;
    m_LoadedLevelName = m_PendingBundleSceneName;
    m_PendingBundleSceneName.clear();
}

// The outputs are reset first, so a failure leaves empty paths and index -1. Only a lookup by name
// considers bundles, and there a bundle wins over the build settings; an explicit index goes
// straight to the scene list.
bool ResolveSceneFiles(const char* name, int32_t buildIndex, EngineString& levelPath, EngineString& assetPath,
                       int32_t& outBuildIndex)
{
    levelPath.clear();
    assetPath.clear();
    outBuildIndex = -1;
    SceneLoadServices* services = ServiceSlot<SceneLoadServices>::Get();
    int32_t index = buildIndex;
    if (index == -1)
    {
        const char* sceneName = name != nullptr ? name : "";
        EngineString bundlePath;
        if (IsSceneInLoadedAssetBundle(sceneName, bundlePath))
        {
            levelPath = bundlePath;
            assetPath = bundlePath + ".sharedAssets";
            GetSceneManager().SetPendingBundleSceneName(sceneName);
            return true;
        }
        index = services != nullptr ? services->FindSceneIndex(sceneName) : -1;
    }
    // An unknown name arrives here as -1, which has no level file, so it ends in the same error as
    // an index outside the list.
    const EngineString path = services != nullptr ? services->GetLevelFileName(index) : EngineString();
    if (!path.empty())
    {
        levelPath = path;
        outBuildIndex = index;
        // Index 3 gives "sharedassets3.assets".
        assetPath = Format("sharedassets%d.assets", index);
        return true;
    }
    ErrorString(
        Format("Scene '%s' (%d) couldn't be loaded because it has not been added to the build settings "
               "or the asset bundle has not been loaded.\nTo add a scene to the build settings use the "
               "menu File->Build Settings...",
               name != nullptr ? name : "", index)
            .c_str());
    return false;
}

void MarkDontDestroyOnLoad(Object* object)
{
    if (object != nullptr)
        GetSceneManager().AddDontDestroyOnLoad(object->GetInstanceID());
}

EngineString GetLoadedLevelName()
{
    SceneManager& manager = GetSceneManager();
    if (manager.GetLoadedLevelIndex() >= 0)
    {
        SceneLoadServices* services = ServiceSlot<SceneLoadServices>::Get();
        return services != nullptr ? services->GetSceneName(manager.GetLoadedLevelIndex()) : EngineString();
    }
    if (manager.IsLoadedFromBundle())
        return manager.GetLoadedBundleLevelName();
    return EngineString();
}

LoadSceneOperation* StartLevelLoad(const char* name, int32_t buildIndex, bool additive,
                                   bool demandsCompletion)
{
    EngineString levelPath;
    EngineString assetPath;
    int32_t resolvedIndex = -1;
    if (!ResolveSceneFiles(name, buildIndex, levelPath, assetPath, resolvedIndex))
        return nullptr;
    return GetSceneManager().LoadSceneAsync(levelPath.c_str(), assetPath.c_str(), resolvedIndex,
                                            additive ? kSceneLoadAdditive : kSceneLoadSingle,
                                            demandsCompletion, nullptr);
}
