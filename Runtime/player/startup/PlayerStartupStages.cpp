/*
 * Brings the engine up and down in stages, each guarded by its own flag: the runtime's libraries,
 * the engine's objects, then its graphics. A later stage relies on the earlier one: the graphics
 * start refuses to run until InitializeEngine has set its flag, and InitializeEngine needs the
 * class table from the player's tables. Rendering, texture, shader and device work goes through
 * service slots that are checked for null, so an empty slot skips its step. CleanupEngine ends the
 * graphics stage itself, and CleanupEngineRuntime comes last.
 */
#include "Runtime/player/startup/PlayerStartupStages.h"

#include "Runtime/Mono/RuntimeInitializeOnLoadManager.h"
#include "Runtime/foundation/files/AsyncReadManager.h"
#include "Runtime/foundation/files/CurrentFolder.h"
#include "Runtime/foundation/files/FileOperations.h"
#include "Runtime/foundation/files/PathUtilities.h"
#include "Runtime/foundation/jobs/JobScheduling.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/startup/FoundationStartup.h"
#include "Runtime/foundation/strings/ParseInteger.h"
#include "Runtime/foundation/threads/Thread.h"
#include "Runtime/foundation/utility/ServiceSlot.h"
#include "Runtime/objects/callbacks/GlobalCallbacks.h"
#include "Runtime/objects/classes/ClassRegistration.h"
#include "Runtime/objects/deletion/BatchDelete.h"
#include "Runtime/objects/managers/ManagerLoading.h"
#include "Runtime/objects/startup/ObjectModelStartup.h"
#include "Runtime/platform_ios/HardwareStatsReport.h"
#include "Runtime/platform_ios/startup/PlatformIOSStartup.h"
#include "Runtime/player/screen/ScreenManager.h"
#include "Runtime/player/services/GraphicsDeviceServices.h"
#include "Runtime/player/services/RenderingServices.h"
#include "Runtime/player/services/ShaderServices.h"
#include "Runtime/player/services/TextureServices.h"
#include "Runtime/player/settings/BuildSettings.h"
#include "Runtime/player/settings/GraphicsSettings.h"
#include "Runtime/player/settings/PlayerSettings.h"
#include "Runtime/player/startup/DestroyAllObjects.h"
#include "Runtime/player/startup/EngineVersion.h"
#include "Runtime/player/startup/PlayerScriptRuntime.h"
#include "Runtime/player/time/TimeManager.h"
#include "Runtime/serialization/files/SerializedFileFormat.h"
#include "Runtime/serialization/loading/ClassOrderPostLoadQueue.h"
#include "Runtime/serialization/persistent/PersistentManager.h"
#include "Runtime/serialization/resources/BuiltinResources.h"
#include "Runtime/serialization/scenes/SceneManager.h"
#include "Runtime/serialization/startup/SerializationStartup.h"

#include <cstdlib>
#include <optional>

namespace
{
// One flag for each stage. A start sets its flag and the matching clean-up clears it, so a stage
// can be started again after its clean-up.
bool s_EngineRuntimeInitialized = false;
bool s_EngineInitialized = false;
bool s_EngineGraphicsInitialized = false;

// The built-in extra resources, in the data folder.
constexpr const char* kBuiltinExtraResourcesPath = "Resources/oxlen_builtin_extra";

// The text with its letters A to Z turned to lower case.
EngineString AsciiLowerCase(const char* text)
{
    EngineString lower(text);
    for (char& character : lower)
        if (character >= 'A' && character <= 'Z')
            character = static_cast<char>(character - 'A' + 'a');
    return lower;
}

// What the hardware statistics report says of the settings and the device.
HardwareStatsFacts GatherHardwareStatsFacts()
{
    // A fact whose settings object or device is absent keeps the value HardwareStatsFacts gives it
    // by default.
    HardwareStatsFacts facts;
    if (const PlayerSettings* settings = FindPlayerSettings())
    {
        facts.submitAnalytics = settings->GetSubmitAnalytics();
        facts.bundleIdentifier = settings->GetBundleIdentifier().c_str();
        facts.cloudProjectId = settings->GetCloudProjectId().c_str();
    }
    if (const BuildSettings* build = FindBuildSettings())
        facts.buildVersion = build->GetVersion().c_str();
    if (GraphicsDeviceServices* device = ServiceSlot<GraphicsDeviceServices>::Get())
        facts.caps = device->GetGraphicsCaps();
    return facts;
}

// Every global manager slot.
constexpr uint32_t kAllManagerSlots = 0xFFFFFFFFu;

// The renderer scene's end-of-frame step, run after every scene load once graphics exist.
void EndRendererSceneFrame()
{
    if (RenderingServices* rendering = ServiceSlot<RenderingServices>::Get())
        rendering->EndRendererSceneFrame();
}
} // namespace

void InitializeEngineRuntime(const PlayerTables& tables)
{
    if (s_EngineRuntimeInitialized)
        return;
    // Set before the starts run, so a nested call from one of them returns at once.
    s_EngineRuntimeInitialized = true;
    StartFoundation();
    StartPlatformIOS();
    StartSerialization();
    // These libraries start before the player, and the clean-up stops them after it; a null entry
    // means there is nothing to start.
    if (tables.startLibrariesAbove != nullptr)
        tables.startLibrariesAbove();
    StartPlayer(tables);
}

void CleanupEngineRuntime()
{
    if (!s_EngineRuntimeInitialized)
        return;
    s_EngineRuntimeInitialized = false;
    // The player forgets its tables when it stops.
    const LibraryStartFunction stopLibrariesAbove = GetPlayerTables().stopLibrariesAbove;
    StopPlayer();
    if (stopLibrariesAbove != nullptr)
        stopLibrariesAbove();
    StopSerialization();
    StopPlatformIOS();
    StopFoundation();
    ResetCurrentFolder();
}

bool IsEngineRuntimeInitialized()
{
    return s_EngineRuntimeInitialized;
}

bool PlayerInitEngineNoGraphics(const char* dataFolder, const char* applicationFolder)
{
    // Tested first, so a wrong folder leaves the current folder unchanged and no persistent
    // manager behind.
    if (!FileExists(JoinPath(dataFolder, BuildSettings::kMainDataFileName)))
    {
        PrintToConsole("No mainData file was found, quitting player!\n");
        return false;
    }
    // The data files are named relative to the data folder ("mainData", "level0", ...).
    SetCurrentFolder(dataFolder);
    // The manager must exist before the redirects are registered, since
    // RegisterBuiltinResourceFiles returns without doing anything when there is none.
    CreatePersistentManager();
    RegisterBuiltinResourceFiles(applicationFolder);
    if (!InitializeEngine())
    {
        PrintToConsole("PlayerInitEngineNoGraphics: InitializeEngine failed\n");
        return false;
    }
    const EngineString failure = LoadPreloadedManagers(BuildSettings::kMainDataFileName);
    if (!failure.empty())
    {
        PrintToConsole("PlayerInitEngineNoGraphics settings: %s\n", failure.c_str());
        return false;
    }
    GetGlobalCallbacks().Run(kAfterEngineInitCallbacks);
    return true;
}

void RegisterBuiltinResourceFiles(const char* applicationFolder)
{
    PersistentManager* manager = GetPersistentManager();
    if (manager == nullptr)
        return;
    manager->SetPathRedirect(kBuiltinDefaultResourcesPath,
                             JoinPath(applicationFolder, "Data/oxlen default resources").c_str());
    // The key is lower-cased and the target is not: "resources/oxlen_builtin_extra" leads to
    // "Resources/oxlen_builtin_extra", a path relative to the current folder, which the
    // no-graphics stage has set to the data folder. The capital R has to survive in the target
    // where the file system tells letter cases apart.
    manager->SetPathRedirect(AsciiLowerCase(kBuiltinExtraResourcesPath).c_str(), kBuiltinExtraResourcesPath);
}

bool InitializeEngine()
{
    const ClassRegistrationCallback registerClasses = GetPlayerTables().registerClasses;
    // Without the class table no class exists; a second start before the clean-up would register every
    // class again.
    if (registerClasses == nullptr || s_EngineInitialized)
        return false;
    Thread::SetMainThread();
    InitBatchDelete();
    CreateAsyncReadManager();
    StartObjectModel(registerClasses);
    InitScreenManager();
    s_EngineInitialized = true;
    return true;
}

HardwareStatsRequestHolder& PlayerHardwareStatsRequest()
{
    // Made on the first call and shared by later ones, so the graphics stage and PlayerCleanup
    // work on the same holder.
    static HardwareStatsRequestHolder request;
    return request;
}

bool PlayerInitEngineGraphics()
{
    if (!InitializeEngineGraphics())
    {
        PrintToConsole("PlayerInitEngineGraphics: InitializeEngineGraphics failed\n");
        return false;
    }
    // An empty message means the device meets the requirements; with no device service the check
    // is skipped and the start goes on.
    if (GraphicsDeviceServices* device = ServiceSlot<GraphicsDeviceServices>::Get())
    {
        const std::string requirement = device->GetRequirementMessage();
        if (!requirement.empty())
        {
            PrintToConsole("PlayerInitEngineGraphics: GPU not supported; %s\n", requirement.c_str());
            return false;
        }
    }
    SendHardwareStatsReport(PlayerHardwareStatsRequest(), GatherHardwareStatsFacts());
    // The mask holds one bit for each slot, so its 32 set bits ask for slots 0 to 31. An empty
    // text means success.
    const EngineString failure = PlayerLoadGlobalManagers(BuildSettings::kMainDataFileName, kAllManagerSlots);
    if (!failure.empty())
    {
        PrintToConsole("PlayerInitEngineGraphics: %s\n", failure.c_str());
        return false;
    }
    if (ShaderServices* shaders = ServiceSlot<ShaderServices>::Get())
        shaders->SetTimeValues(-1);
    return true;
}

bool InitializeEngineGraphics()
{
    // A repeated call counts as success, unlike InitializeEngine, which answers false the second
    // time.
    if (s_EngineGraphicsInitialized)
        return true;
    // The graphics-time class functions need the classes of the engine's start.
    if (!s_EngineInitialized)
        return false;
    PrintToConsole("Initialize engine version: %s\n", GetEngineVersionText());
    // CleanupEngineGraphics does not undo this: CleanupEngine destroys the queue after the
    // graphics stage has ended.
    CreateJobQueue();
    if (ShaderServices* shaders = ServiceSlot<ShaderServices>::Get())
        shaders->StartGraphics();
    // The graphics-time class functions, then the message dispatch.
    PostInitializeAllClasses();
    if (TextureServices* textures = ServiceSlot<TextureServices>::Get())
        textures->CreateBuiltinTextures();
    InitializeBuiltinResources();
    if (ShaderServices* shaders = ServiceSlot<ShaderServices>::Get())
        shaders->LoadErrorShader();
    if (GraphicsSettings* graphicsSettings = FindGraphicsSettings())
        graphicsSettings->WarmUpPreloadedShaders();
    GetGlobalCallbacks().Register(kAfterSceneLoadCallbacks, &EndRendererSceneFrame);
    // Set before the callbacks run, so one that asks IsEngineGraphicsInitialized gets true.
    s_EngineGraphicsInitialized = true;
    GetGlobalCallbacks().Run(kAfterGraphicsInitCallbacks);
    return true;
}

void CleanupEngineGraphics()
{
    if (!s_EngineGraphicsInitialized)
        return;
    // Taken out first, so no scene load can run the renderer step once the graphics resources
    // start to go.
    GetGlobalCallbacks().Unregister(kAfterSceneLoadCallbacks, &EndRendererSceneFrame);
    GetBuiltinResources().DestroyResources();
    if (TextureServices* textures = ServiceSlot<TextureServices>::Get())
        textures->ForgetBuiltinTextures();
    if (ShaderServices* shaders = ServiceSlot<ShaderServices>::Get())
        shaders->StopGraphics();
    s_EngineGraphicsInitialized = false;
}

bool IsEngineGraphicsInitialized()
{
    return s_EngineGraphicsInitialized;
}

// OXLEN_SCENE=N or OXLEN_SCENE=<name> in the environment (the runs on damaged data folders, a developer
// opening one scene) loads that scene of the build settings after the first one, as the game's own level load
// would, so that a run of a few frames reads that scene's files too. A name the build settings lack is
// reported and the first scene stays; an index below 1 loads nothing more.
static void LoadSceneNamedByTestRun()
{
    const char* scene = std::getenv("OXLEN_SCENE");
    if (scene == nullptr || *scene == '\0')
        return;
    // A number and a name take different ways: "2" gives index 2, so the lookup gets a null name
    // and 2; "Menu" gives no index, so it gets the name and -1. "0" returns here, because build
    // index 0 is the first scene, which is already loaded.
    const std::optional<int32_t> index = ParseInteger<int32_t>(scene);
    if (index && *index < 1)
        return;
    EngineString levelPath;
    EngineString assetPath;
    int32_t buildIndex = -1;
    if (ResolveSceneFiles(index ? nullptr : scene, index ? *index : -1, levelPath, assetPath, buildIndex))
        GetSceneManager().LoadScene(levelPath.c_str(), assetPath.c_str(), buildIndex, kSceneLoadSingle);
}

void LoadFirstScene()
{
    ClassOrderPostLoadQueue queue(kMemTempAlloc);
    LoadLevelManagers(queue);
    // Scripts may be absent: without a running script runtime both groups of methods are skipped
    // and the scene still loads.
    if (IsPlayerScriptRuntimeRunning())
        RunRuntimeInitializeOnLoadMethods(RuntimeInitializeOnLoadManager::kBeforeFirstScene);
    GetTimeManager().ResetTime(true);
    SceneManager& scenes = GetSceneManager();
    scenes.ResetForFirstScene(0);
    scenes.LoadScene(BuildSettings::kMainDataFileName, "sharedassets0.assets", 0, kSceneLoadMainData);
    if (IsPlayerScriptRuntimeRunning())
        RunRuntimeInitializeOnLoadMethods(RuntimeInitializeOnLoadManager::kAfterFirstScene);
    // Runs last, so the methods due after the first scene have already run when the extra scene is
    // requested.
    LoadSceneNamedByTestRun();
}

void CleanupEngine()
{
    // The device finishes its rendering before any object is destroyed, since pending work may
    // still use the objects' resources.
    if (GraphicsDeviceServices* device = ServiceSlot<GraphicsDeviceServices>::Get())
        device->FinishRendering();
    // The objects go while the graphics stage, batch deletion and the job queue still exist; the
    // object model with their classes stops only later.
    DestroyAllObjects();
    if (ShaderServices* shaders = ServiceSlot<ShaderServices>::Get())
        shaders->ForgetGrabPassTextures();
    if (TextureServices* textures = ServiceSlot<TextureServices>::Get())
        textures->DeleteTemporaryRenderTextures();
    // Does nothing when the graphics never started, so a start that failed after InitializeEngine
    // can be undone here as well.
    CleanupEngineGraphics();
    CleanupBatchDelete();
    DestroyJobQueue();
    StopObjectModel();
    ReleaseScreenManager();
    // After a start, InitializeEngine refuses to run again until this line has been reached.
    s_EngineInitialized = false;
}
