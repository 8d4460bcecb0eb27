/*
 * Loads one scene in two stages: file work on the preload thread, then activation on the main
 * thread. RunOnPreloadThread reads the preload list, the shared assets and the scene's objects,
 * and divides them between the global integration queue and the operation's own m_PostLoadQueue.
 * IntegrateSliced reports when the operation may finish, and FinishOnMainThread then registers and
 * wakes the objects of m_PostLoadQueue in the way the load mode asks for. Progress is set to 0.9
 * at the end of the first stage and to 1 after activation.
 */
#include "Runtime/serialization/scenes/LoadSceneOperation.h"

#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/strings/Format.h"
#include "Runtime/foundation/utility/ServiceSlot.h"
#include "Runtime/objects/callbacks/GlobalCallbacks.h"
#include "Runtime/objects/classes/ClassDerivation.h"
#include "Runtime/objects/classes/ClassIDs.h"
#include "Runtime/objects/delayedcalls/DelayedCallManager.h"
#include "Runtime/objects/managers/ManagerLoading.h"
#include "Runtime/objects/managers/ManagerTable.h"
#include "Runtime/objects/messages/EngineMessages.h"
#include "Runtime/objects/messages/MessageBroadcast.h"
#include "Runtime/objects/registry/ObjectRegistry.h"
#include "Runtime/platform_ios/PlatformHooks.h"
#include "Runtime/platform_ios/keyboard/KeyboardDelegate.h"
#include "Runtime/serialization/bundles/AssetBundleManager.h"
#include "Runtime/serialization/loading/ProceduralTextureWork.h"
#include "Runtime/serialization/persistent/PersistentManager.h"
#include "Runtime/serialization/persistent/ProgressCounter.h"
#include "Runtime/serialization/resources/PreloadData.h"
#include "Runtime/serialization/scenes/LevelUnload.h"
#include "Runtime/serialization/scenes/SceneLoadServices.h"

#include <set>
#include <vector>

namespace
{
constexpr float kLoadedProgress = 0.9f;
constexpr uint32_t kSceneDontSaveHideFlag = 4;
constexpr uint32_t kDelayedCallsAfterMainData = 16;

bool DerivesFrom(int32_t classID, int32_t baseClassID)
{
    return classID == baseClassID || IsDerivedFrom(classID, baseClassID);
}

// Decides by class which objects of the scene file are loaded. Global managers are left out in
// every mode. An additive scene joins a level that is already there, so of the per-scene managers
// it brings only LightmapSettings and Class196; in the other modes all of them are kept.
bool IsKeptSceneObject(int32_t classID, SceneLoadMode mode)
{
    if (DerivesFrom(classID, ClassID::GlobalGameManager))
        return false;
    if (mode == kSceneLoadAdditive && DerivesFrom(classID, ClassID::LevelGameManager))
        return classID == ClassID::LightmapSettings || classID == ClassID::Class196;
    return true;
}

// Looks without loading, so null means only that the object is not live. The lock covers just the
// lookup; the pointer is used after its release.
Object* FindRegisteredSceneObject(int32_t instanceID)
{
    ObjectRegistryLock lock;
    InstanceIDMap::const_iterator found = GetInstanceIDMap().find(instanceID);
    return found != GetInstanceIDMap().end() ? found->second : nullptr;
}
} // namespace

LoadSceneOperation::LoadSceneOperation(LoadedScene& scene, const char* levelPath, SceneLoadMode mode,
                                       bool demandsCompletion)
    : LoadOperation(kMemSceneManager), m_Scene(&scene), m_LevelPath(levelPath),
      m_PreloadList(kMemDynamicArray), m_PostLoadQueue(kMemSerialization), m_Mode(mode),
      m_DemandsCompletion(demandsCompletion)
{
}

// Fills m_PreloadList from the object at path ID 1 of the scene's asset file. No path, no object
// or one of another class leaves the list as it was, and the load goes on without it.
void LoadSceneOperation::ReadPreloadData()
{
    PersistentManager& manager = *GetPersistentManager();
    const EngineString& assetPath = m_Scene->assetPath;
    if (assetPath.empty())
        return;
    const int32_t instanceID = manager.InstanceIDForPathAndPathID(assetPath.c_str(), 1);
    Object* object = FindRegisteredSceneObject(instanceID);
    if (object == nullptr)
        object = manager.ReadObjectByID(instanceID);
    if (object == nullptr || !DerivesFrom(object->GetClassID(), ClassID::PreloadData))
        return;
    PreloadData& preloadData = *static_cast<PreloadData*>(object);
    // A copy, so whatever the sort does leaves the object's own list as it is. The dependency
    // pointers below borrow the object's strings and are meant only for this call.
    std::vector<int32_t> assets(preloadData.GetAssets().begin(), preloadData.GetAssets().end());
    std::vector<const char*> dependencies;
    for (const PooledString& dependency : preloadData.GetDependencies())
        dependencies.push_back(dependency.c_str());
    GetAssetBundleManager().SortPreloadList(dependencies, assets, false);
    m_PreloadList.assign(assets.data(), assets.data() + assets.size());
}

void LoadSceneOperation::RunOnPreloadThread()
{
    // Without a persistent manager there are no files: the scene loads without objects.
    if (GetPersistentManager() == nullptr)
    {
        SetProgress(kLoadedProgress);
        return;
    }
    if (ProceduralTextureWork* procedural = ServiceSlot<ProceduralTextureWork>::Get())
        procedural->CountProceduralLoad();
    PersistentManager& manager = *GetPersistentManager();
    ReadPreloadData();

    // Both messages only report: the steps below run all the same.
    const EngineString openError = manager.GetOpenErrorText(m_LevelPath.c_str());
    if (!openError.empty())
        ErrorString(openError.c_str());
    else if (!manager.IsStreamOpen(m_LevelPath.c_str()))
        ErrorString(Format("The scene file '%s' does not exist; the scene loads without objects.",
                           m_LevelPath.c_str())
                        .c_str());

    dynamic_array<int64_t> keptPathIDs(kMemDynamicArray);
    // Positions are noted because the instance IDs come only with the load. If the second of three
    // kept objects is of a queued asset class, positions 0 and 2 are noted here, and elements 0
    // and 2 of sceneInstanceIDs are taken later.
    dynamic_array<int32_t> activationPositions(kMemDynamicArray);
    manager.Lock();
    for (const std::pair<int64_t, int32_t>& entry : manager.PathIDsAndClassIDsOfFile(m_LevelPath.c_str()))
    {
        if (!IsKeptSceneObject(entry.second, m_Mode))
            continue;
        if (!IsQueuedAssetClass(entry.second))
            activationPositions.push_back(static_cast<int32_t>(keptPathIDs.size()));
        keptPathIDs.push_back(entry.first);
    }
    manager.Unlock();

    ProgressCounter progress;
    progress.destination = GetProgressDestination();
    progress.scale = kLoadedProgress;
    progress.total = static_cast<float>(keptPathIDs.size() + m_PreloadList.size());
    progress.callbacks.push_back({&QueueIfEarlyAsset, &GetIntegrationQueue()});

    // Preload assets and shared assets come before the scene, so that references from scene
    // objects find them loaded.
    manager.LoadObjectsByID(m_PreloadList.data(), static_cast<int32_t>(m_PreloadList.size()), &progress);
    manager.LoadFileObjects(m_Scene->assetPath.c_str(), nullptr, nullptr, -1, false, &progress);
    manager.QueuePendingIDs(GetIntegrationQueue());

    // Held from the scene's load until its files are closed, so no other thread that takes the
    // lock gets in between. CloseSceneFiles does not lock by itself and relies on this.
    manager.Lock();
    dynamic_array<int32_t> sceneInstanceIDs(kMemDynamicArray);
    sceneInstanceIDs.resize(keptPathIDs.size(), 0);
    manager.LoadFileObjects(m_LevelPath.c_str(), keptPathIDs.data(), sceneInstanceIDs.data(),
                            static_cast<int32_t>(keptPathIDs.size()), true, &progress);
    dynamic_array<int32_t> activationIDs(kMemDynamicArray);
    for (int32_t position : activationPositions)
        activationIDs.push_back(sceneInstanceIDs[static_cast<size_t>(position)]);
    // The objects to activate are taken out first; what is still pending goes to the integration
    // queue next.
    manager.MoveToPostLoadQueue(activationIDs.data(), static_cast<int32_t>(activationIDs.size()),
                                m_PostLoadQueue);
    manager.QueuePendingIDs(GetIntegrationQueue());
    CloseSceneFiles();
    manager.Unlock();

    SetProgress(kLoadedProgress);
}

void LoadSceneOperation::CloseSceneFiles()
{
    PersistentManager& manager = *GetPersistentManager();
    for (const EngineString* path : {&m_LevelPath, &m_Scene->assetPath})
    {
        if (!manager.IsAttachedStream(path->c_str()))
            manager.CloseStream(path->c_str(), true);
    }
}

bool LoadSceneOperation::IntegrateSliced(int32_t timeSliceMs)
{
    if (!LoadOperation::IntegrateSliced(timeSliceMs))
        return false;
    // Activation takes two calls: the one that finds the status loaded sets the flag and returns
    // false, and the next returns true here. With any other status no extra call is needed.
    if (m_ActivationHeld)
        return true;
    // The step that integrates the last object never activates: activation comes a frame later at the
    // earliest.
    if (GetStatus() == kPreloadLoaded)
    {
        m_ActivationHeld = true;
        return false;
    }
    return true;
}

void LoadSceneOperation::FinishOnMainThread()
{
    SceneManager& sceneManager = GetSceneManager();
    // The mode's whole work lies between BeginActivation and EndActivation. The load data is
    // released only afterwards, as activation still uses m_PostLoadQueue.
    sceneManager.BeginActivation(*m_Scene);
    LoadOperation::FinishOnMainThread();
    switch (m_Mode)
    {
    case kSceneLoadSingle:
        ActivateSingle();
        break;
    case kSceneLoadAdditive:
        ActivateAdditive();
        break;
    case kSceneLoadMainData:
        ActivateMainData();
        break;
    }
    sceneManager.EndActivation();
    ReleaseLoadData();
    SetProgress(1.0f);
}

// Expects a registered queue: the three activation paths all call RegisterAll first. Listeners are
// handed the same queue before and after the objects wake.
void LoadSceneOperation::RunSceneCallbacksAndAwake()
{
    GetGlobalCallbacks().Run(kSceneLoadedCallbacks, m_Scene->handle, m_PostLoadQueue, m_Mode);
    m_PostLoadQueue.AwakeAll();
    GetGlobalCallbacks().Run(kSceneAwokenCallbacks, m_Scene->handle, m_PostLoadQueue, m_Mode);
}

// Nothing is unloaded and LoadLevelManagers is not called: the scene joins what is there.
void LoadSceneOperation::ActivateAdditive()
{
    m_PostLoadQueue.RegisterAll();
    RunSceneCallbacksAndAwake();
}

void LoadSceneOperation::ActivateSingle()
{
    // The on-screen keyboard does not outlive the scene it was opened in.
    KeyboardHide();

    SceneManager& sceneManager = GetSceneManager();
    // UnloadLevel spares game objects by hide flag 4, so the survivors borrow it for the length of
    // that call. Only those without it are marked, so an object that had the flag of its own keeps
    // it: flags 1 become 5 and then 1 again, while 4 stays 4.
    std::set<int32_t> survivors;
    sceneManager.CollectDontDestroyOnLoadObjects(survivors);
    dynamic_array<int32_t> marked(kMemDynamicArray);
    for (int32_t instanceID : survivors)
    {
        Object* object = DereferencePPtr(instanceID);
        if (object == nullptr || (object->GetHideFlags() & kSceneDontSaveHideFlag) != 0)
            continue;
        object->SetHideFlags(object->GetHideFlags() | kSceneDontSaveHideFlag);
        marked.push_back(instanceID);
    }

    if (AudioSceneChange* audio = ServiceSlot<AudioSceneChange>::Get())
        audio->OnSceneChange();
    UnloadLevel();

    for (int32_t instanceID : marked)
    {
        // Resolved again by ID, as a marked object may be gone after the unload.
        if (Object* object = DereferencePPtr(instanceID))
            object->SetHideFlags(object->GetHideFlags() & ~kSceneDontSaveHideFlag);
    }

    // Set before the scene wakes, so that wake-up code asking for the level sees the new one.
    sceneManager.SetLoadedLevel(m_Scene->buildIndex);
    AwakeSingleScene();

    MessageData levelIndex(m_Scene->buildIndex, kMessageParameterInt);
    SendMessageToActiveGameObjects(Messages::OnLevelWasLoaded, levelIndex);
    GetGlobalCallbacks().Run(kSceneLoadEndCallbacks);
    if (SceneLoadServices* services = ServiceSlot<SceneLoadServices>::Get())
        services->RestartLevelTime();
}

void LoadSceneOperation::AwakeSingleScene()
{
    PlatformSceneLoadHook(this);
    // The whole queue is registered before anything in it wakes, so wake-up code can find the
    // scene's other objects by ID. The level managers come in between, ahead of the waking
    // objects.
    m_PostLoadQueue.RegisterAll();
    LoadLevelManagers(m_PostLoadQueue);
    RunSceneCallbacksAndAwake();
    if (SceneLoadServices* services = ServiceSlot<SceneLoadServices>::Get())
        services->RunAfterSceneLoadSteps();
}

void LoadSceneOperation::ActivateMainData()
{
    PlatformSceneLoadHook(this);
    // Unlike a single load, this drops just the level managers and does not call UnloadLevel.
    DestroyLevelManagers();
    m_PostLoadQueue.RegisterAll();
    LoadLevelManagers(m_PostLoadQueue);
    RunSceneCallbacksAndAwake();
    if (Object* physics = FindManagerInTable(kPhysicsManagerSlot))
        physics->AwakeFromLoad(kAwakePlain);
    // The slot is asked first, because GetDelayedCallManager gives no null to test for.
    if (HasManagerInSlot(kDelayedCallManagerSlot))
        GetDelayedCallManager().Update(kDelayedCallsAfterMainData);
    SceneLoadServices* services = ServiceSlot<SceneLoadServices>::Get();
    if (services != nullptr)
    {
        services->ApplyQualitySettings();
        services->UpdateAllRenderers();
    }
}

// Has to follow activation, since clearing m_PostLoadQueue forgets which objects were loaded. The
// integration queue, unlike the other two, does not belong to this operation.
void LoadSceneOperation::ReleaseLoadData()
{
    m_PreloadList.clear();
    m_PreloadList.shrink_to_fit();
    m_PostLoadQueue.Clear();
    GetIntegrationQueue().FreeBlocks();
}
