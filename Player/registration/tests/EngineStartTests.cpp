// The engine started as the player starts it, on the engine's tables, up to the graphics stage and the first
// scene, and cleaned up again.
#include "Platform/script_runtime/Runtime.h"
#include "Player/registration/EngineTables.h"
#include "Player/registration/LibrariesAbovePlayer.h"
#include "Runtime/Mono/ScriptingApi.h"
#include "Runtime/animation/binding/AnimationBindingCache.h"
#include "Runtime/animation/startup/AnimationStartup.h"
#include "Runtime/foundation/files/CurrentFolder.h"
#include "Runtime/foundation/utility/ServiceSlot.h"
#include "Runtime/objects/classes/ClassIDs.h"
#include "Runtime/objects/classes/ClassRecord.h"
#include "Runtime/objects/classes/ClassRecordInitializer.h"
#include "Runtime/objects/classes/ProduceObject.h"
#include "Runtime/objects/events/EventManager.h"
#include "Runtime/objects/gameobject/AddComponentByName.h"
#include "Runtime/objects/gameobject/Component.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/objects/loading/PostLoadQueue.h"
#include "Runtime/objects/managers/ManagerTable.h"
#include "Runtime/objects/messages/EngineMessages.h"
#include "Runtime/objects/messages/MessageDispatch.h"
#include "Runtime/objects/modules/AnimationInterface.h"
#include "Runtime/objects/modules/EngineModuleCallbacks.h"
#include "Runtime/objects/registry/FindObjects.h"
#include "Runtime/player/input/InputManager.h"
#include "Runtime/player/loop/ModuleInterfaces.h"
#include "Runtime/player/loop/PauseAndFocus.h"
#include "Runtime/player/loop/PlayerLoop.h"
#include "Runtime/player/settings/BuildSettings.h"
#include "Runtime/player/settings/PlayerSettings.h"
#include "Runtime/player/startup/DestroyAllObjects.h"
#include "Runtime/player/startup/EngineVersion.h"
#include "Runtime/player/startup/GlobalRandomState.h"
#include "Runtime/player/startup/PlayerQuit.h"
#include "Runtime/player/startup/PlayerScriptRuntime.h"
#include "Runtime/player/startup/PlayerStartupStages.h"
#include "Runtime/player/tests/support/RecordingServices.h"
#include "Runtime/rendering/lod/LODGroupManager.h"
#include "Runtime/rendering/startup/RenderingStartup.h"
#include "Runtime/serialization/persistent/PersistentManager.h"
#include "Runtime/serialization/renaming/FieldRenameTable.h"
#include "Runtime/serialization/resources/BuiltinResources.h"
#include "Runtime/serialization/scenes/SceneManager.h"
#include "Runtime/testsupport/ConsoleCapture.h"
#include "Runtime/testsupport/TemporaryFolder.h"
#include "Runtime/text/startup/TextStartup.h"
#include "script_api/OxlenEngineImage.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;

namespace
{
// A component that hears "OnApplicationQuit" and may cancel the quit there.
class QuitListener : public Component
{
    OXLEN_CLASS_WITH_ID(QuitListener, Component, 304, false)

public:
    using Component::Component;

    // SetUp resets both statics before each test. They belong to the class because the message
    // callback is a static function, so without the reset a cancel asked for in one test would
    // reach the next.
    static inline bool s_CancelQuit = false;
    static inline int s_QuitMessages = 0;

    // Counts before it looks at the cancel flag, so a cancelled quit is counted like a completed
    // one. The quit test relies on this: 1 after the cancelled attempt, 2 after the forced one.
    static void HandleQuit(Component*, int32_t, MessageData&)
    {
        ++s_QuitMessages;
        if (s_CancelQuit)
            GetInputManager().CancelQuit();
    }
};

// The rows of the libraries above the player that the runtime stage of these tests starts: the rendering
// pipeline and the libraries whose modules the tests read, without the shaders (the data of these tests holds
// no built-in resources for them to load).
const std::vector<LibraryStartRow>& StartedRows()
{
    // Built on the first call and kept, so the start and the stop go over the very same rows.
    static const std::vector<LibraryStartRow> rows =
        LibraryRowsOf({&StartRendering, &StartAnimation, &StartText});
    return rows;
}

// Copies the engine's tables and replaces only the two library hooks. Both have to change
// together: a stop over other rows than the start would stop libraries that never ran or leave
// started ones running.
PlayerTables RenderingStartTables()
{
    PlayerTables tables = GetEngineTables();
    tables.startLibrariesAbove = [] { StartLibraryRows(StartedRows()); };
    tables.stopLibrariesAbove = [] { StopLibraryRows(StartedRows()); };
    return tables;
}

// The engine started as the player starts it, up to the graphics stage, on data without a persistent manager:
// every global manager is created from code.
class EngineStartTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        console.IgnoreLevel(kConsolePlain,
                            "the engine's start prints its progress and each manager made from code");
        console.Ignore("The resource Soft.psd could not be loaded",
                       "the first scene's render settings, made from code, find no built-in spot cookie");
        // Only the runtime stage runs here. The object model and the graphics stage wait for
        // StartEngine, which lets tests look at starts that fail before them.
        InitializeEngineRuntime(RenderingStartTables());
        QuitListener::s_CancelQuit = false;
        QuitListener::s_QuitMessages = 0;
    }

    void TearDown() override
    {
        // Skipped when the engine never started or the test has already cleaned it up and said so
        // through Stopped. The clean-up is forced, so a listener that still cancels quits cannot
        // keep the engine alive into the next test.
        if (m_Started)
            PlayerCleanup(true);
        // Runs while the temporary folder still exists: the fixture's members are destroyed only
        // after TearDown.
        ResetCurrentFolder();
    }

    // Takes the engine through all its stages to the first scene, and can be called again after a
    // clean-up. The listener's class is registered on each call, since the clean-up drops the
    // class records. A failed ASSERT leaves only this function, not the test that called it.
    void StartEngine()
    {
        RegisterClassOf<QuitListener>();
        ASSERT_TRUE(InitializeEngine());
        // Set as soon as the engine runs and before the graphics stage, so TearDown still cleans
        // up when a later step fails.
        m_Started = true;
        RegisterMessageCallback(QuitListener::kClassID, Messages::OnApplicationQuit,
                                &QuitListener::HandleQuit, kMessageParameterNone);
        ASSERT_TRUE(PlayerInitEngineGraphics());
        LoadFirstScene();
    }

    // To be called after a test's own successful PlayerCleanup, and before another StartEngine,
    // which sets the flag again. Without it TearDown would clean up a second time.
    void Stopped() { m_Started = false; }

    // Copies the IDs out of the temporary allocation into a plain vector that a test can keep. Two
    // results compare equal only if they hold the same objects in the same order.
    static std::vector<int32_t> LiveObjectIDs()
    {
        dynamic_array<int32_t> ids(kMemTempAlloc);
        FindAllDerivedObjectIDs(Object::kClassID, ids, true);
        return std::vector<int32_t>(ids.begin(), ids.end());
    }

    TemporaryFolder folder;
    ConsoleCapture console;

private:
    // True from StartEngine's successful InitializeEngine until Stopped. Tests that call
    // InitializeEngine themselves leave it false and have to call PlayerCleanup on their own.
    bool m_Started = false;
};

TEST_F(EngineStartTest, TheRuntimeStartsOnce)
{
    EXPECT_TRUE(IsEngineRuntimeInitialized());
    // The seed puts a known state in place. The repeated start must leave it alone, which the
    // comparison of one state word shows.
    SeedGlobalRandomState(0);
    InitializeEngineRuntime(RenderingStartTables());
    EXPECT_EQ(GetGlobalRandomState().words[2], 1812433254u);
}

TEST_F(EngineStartTest, TheRuntimeCleansUpOnceAfterItsStart)
{
    // The tables start and stop the rendering pipeline with the runtime, and with it the LOD group manager.
    EXPECT_NE(GetLODGroupManager(), nullptr);
    CleanupEngineRuntime();
    EXPECT_FALSE(IsEngineRuntimeInitialized());
    EXPECT_EQ(GetLODGroupManager(), nullptr);
    CleanupEngineRuntime();
    EXPECT_FALSE(IsEngineRuntimeInitialized());
    // A runtime that was cleaned up can start again, and the test ends with it running, as SetUp
    // left it.
    InitializeEngineRuntime(RenderingStartTables());
    EXPECT_TRUE(IsEngineRuntimeInitialized());
    EXPECT_NE(GetLODGroupManager(), nullptr);
}

TEST_F(EngineStartTest, ADataFolderWithoutMainDataFailsBeforeTheEngineStarts)
{
    EXPECT_FALSE(PlayerInitEngineNoGraphics(folder.Path().c_str(), folder.Path().c_str()));
    // Compares the whole output, so the missing file has to be noticed before anything else is
    // printed. The null persistent manager and class record show that no later stage was reached.
    EXPECT_EQ(console.All(), "No mainData file was found, quitting player!\n");
    EXPECT_EQ(GetPersistentManager(), nullptr);
    EXPECT_EQ(FindClassRecord(ClassID::GameObject), nullptr);
}

TEST_F(EngineStartTest, MainDataWithoutThePreloadedManagersFailsTheStart)
{
    // An empty file is enough to pass the check for mainData, so the start gets as far as printing
    // its settings and fails only on the managers the file lacks.
    WriteTextFile(folder.Join("mainData"), "");
    EXPECT_FALSE(PlayerInitEngineNoGraphics(folder.Path().c_str(), folder.Path().c_str()));
    EXPECT_THAT(console.All(), StartsWith("PlayerInitEngineNoGraphics settings: "));
    // StartEngine was not used, so TearDown would not clean up. The call also shows that a start
    // which broke off halfway can be cleaned up.
    EXPECT_TRUE(PlayerCleanup(true));
}

TEST_F(EngineStartTest, TheGraphicsStagePrintsTheVersionOnceAndCreatesMissingManagers)
{
    StartEngine();
    // StartEngine has already been through this stage. The repeated call must succeed without
    // printing the version a second time.
    ASSERT_TRUE(InitializeEngineGraphics());
    const std::string all = console.All();
    const std::string versionLine =
        std::string("Initialize engine version: ") + GetEngineVersionText() + "\n";
    // The first and the last occurrence are at the same place when the line was printed once, but
    // also when it is missing, as both searches then return npos. The next check rules that out.
    EXPECT_EQ(all.find(versionLine), all.rfind(versionLine));
    EXPECT_THAT(all, HasSubstr(versionLine));
    EXPECT_THAT(all, HasSubstr("Loading manager failed, creating from code 129\n"));
    EXPECT_THAT(all, HasSubstr("Loading manager failed, creating from code 141\n"));
    EXPECT_NE(FindPlayerSettings(), nullptr);
    EXPECT_TRUE(IsEngineGraphicsInitialized());
}

TEST_F(EngineStartTest, TheGraphicsStageFailsBeforeTheEngineAndTheEngineFailsASecondStart)
{
    EXPECT_FALSE(PlayerInitEngineGraphics());
    EXPECT_EQ(console.All(), "PlayerInitEngineGraphics: InitializeEngineGraphics failed\n");
    EXPECT_FALSE(IsEngineGraphicsInitialized());

    StartEngine();
    // With the file in place the call gets past the check for mainData and reaches
    // InitializeEngine, which refuses because the engine already runs.
    WriteTextFile(folder.Join("mainData"), "");
    EXPECT_FALSE(PlayerInitEngineNoGraphics(folder.Path().c_str(), folder.Path().c_str()));
    EXPECT_THAT(console.All(), HasSubstr("PlayerInitEngineNoGraphics: InitializeEngine failed\n"));
}

TEST_F(EngineStartTest, TheGraphicsStageFillsTheBuiltinResourcesAndItsCleanupEmptiesThem)
{
    StartEngine();
    EXPECT_TRUE(GetBuiltinResources().IsInitialized());
    EXPECT_FALSE(GetBuiltinResources().GetEntries().empty());
    EXPECT_TRUE(PlayerCleanup(true));
    Stopped();
    EXPECT_TRUE(GetBuiltinResources().GetEntries().empty());
}

TEST_F(EngineStartTest, TheModuleListRunsOnceAndItsModulesLiveWithTheEngine)
{
    StartEngine();
    EXPECT_NE(GetTextRenderingModule(), nullptr);
    // Compared with the count after the second start. Had that start added the modules to the
    // callback lists again, the number would have grown.
    const size_t created = GetEngineModuleCallbacks()->moduleCreation.Count();
    EXPECT_TRUE(PlayerCleanup(true));
    Stopped();
    EXPECT_EQ(GetTextRenderingModule(), nullptr);

    StartEngine();
    EXPECT_NE(GetTextRenderingModule(), nullptr);
    EXPECT_EQ(GetEngineModuleCallbacks()->moduleCreation.Count(), created);
}

TEST_F(EngineStartTest, TheAnimationModuleHoldsTheClassesBindingsWhileTheEngineRuns)
{
    StartEngine();
    ASSERT_NE(GetVantorAnimation(), nullptr);
    const AnimationBindingCache* cache = GetAnimationBindingCache();
    ASSERT_NE(cache, nullptr);
    // Reads the registrations through the captured cache pointer, so it may be called only until
    // PlayerCleanup, after which the cache is gone. The result is a list of pairs and not a map
    // because one class can have several custom types: class 25 has 21 and 22.
    const auto registered = [cache]
    {
        std::vector<std::pair<int32_t, int32_t>> pairs;
        for (const AnimationBindingCache::Registration& registration : cache->GetRegistrations())
            pairs.emplace_back(registration.classID, registration.customType);
        return pairs;
    };
    EXPECT_THAT(registered(), testing::UnorderedElementsAre(testing::Pair(114, 24), testing::Pair(212, 23),
                                                            testing::Pair(25, 21), testing::Pair(25, 22),
                                                            testing::Pair(137, 20)));
    EXPECT_TRUE(PlayerCleanup(true));
    Stopped();
    EXPECT_EQ(GetVantorAnimation(), nullptr);
    EXPECT_EQ(GetAnimationBindingCache(), nullptr);
}

TEST_F(EngineStartTest, AGraphicsDeviceBelowTheRequirementsStopsTheGraphicsStage)
{
    std::vector<std::string> log;
    RecordingServices device(log);
    device.requirementMessage = "no ES 3 context";
    // StartEngine would not do here, as it asserts that the graphics stage succeeds. The test
    // therefore cleans up itself at its end.
    ASSERT_TRUE(InitializeEngine());
    EXPECT_FALSE(PlayerInitEngineGraphics());
    EXPECT_THAT(console.All(), HasSubstr("PlayerInitEngineGraphics: GPU not supported; no ES 3 context\n"));
    // The device is judged before the managers are loaded, so none of them was made from code.
    EXPECT_THAT(console.All(), Not(HasSubstr("Loading manager failed")));
    EXPECT_TRUE(PlayerCleanup(true));
}

TEST_F(EngineStartTest, ACancelledQuitKeepsEveryObjectAndResumes)
{
    StartEngine();
    CreateGameObject("listener", "Transform", "QuitListener", nullptr);
    // Taken after the listener was created, so the comparison covers it as well.
    const std::vector<int32_t> before = LiveObjectIDs();
    QuitListener::s_CancelQuit = true;

    // An unforced clean-up can be refused: the listener cancels, the call returns false, and the
    // player runs on with the quit request cleared.
    EXPECT_FALSE(PlayerCleanup(false));
    EXPECT_EQ(QuitListener::s_QuitMessages, 1);
    EXPECT_EQ(LiveObjectIDs(), before);
    EXPECT_EQ(GetPlayerPauseState(), kPlayerRunning);
    EXPECT_FALSE(GetInputManager().GetQuitRequested());

    // The cancel flag is still set, so the listener hears the message and cancels again, but a
    // forced clean-up goes through regardless.
    EXPECT_TRUE(PlayerCleanup(true));
    Stopped();
    EXPECT_EQ(QuitListener::s_QuitMessages, 2);
    // The engine's clean-up ends the object model: its classes are gone with the registry.
    EXPECT_EQ(FindClassRecord(ClassID::GameObject), nullptr);
    EXPECT_FALSE(IsEngineGraphicsInitialized());
}

// Points at a vector local to the running test, and RecordDestroyed uses it without a null check.
// It has to be set before an object with that handler is destroyed, and is cleared again before
// the vector goes.
std::vector<std::string>* g_Destroyed = nullptr;

// The name comes in as the event's user data and is read only when the object is destroyed, so the
// text has to live at least that long.
void RecordDestroyed(void* name, Object*, int32_t eventCode)
{
    if (eventCode == kEventObjectDestroyed)
        g_Destroyed->push_back(static_cast<const char*>(name));
}

TEST_F(EngineStartTest, ObjectsAreDestroyedInPassesWithTheManagersLastFromTheHighestSlot)
{
    StartEngine();
    std::vector<std::string> destroyed;
    g_Destroyed = &destroyed;

    GameObject& kept = CreateGameObject("kept", "Transform", nullptr);
    // With this flag the object goes in a later pass: "kept" is expected after "plain" although it
    // was created first.
    kept.SetHideFlags(4);
    GameObject& plain = CreateGameObject("plain", "Transform", nullptr);
    kept.AddEvent(&RecordDestroyed, const_cast<char*>("kept"));
    plain.AddEvent(&RecordDestroyed, const_cast<char*>("plain"));
    // Slots without a manager are skipped, so the expected list names just the managers present
    // after the first scene.
    for (int32_t slot = 0; slot < kManagerSlotCount; ++slot)
        if (Object* manager = FindManagerInTable(slot))
            manager->AddEvent(&RecordDestroyed, const_cast<char*>(manager->GetClassName()));

    std::vector<std::string> services;
    RecordingServices recording(services);
    // Destroys the objects without ending the engine, so Stopped is not called and TearDown still
    // does the full clean-up.
    DestroyAllObjects();
    g_Destroyed = nullptr;
    EXPECT_THAT(destroyed,
                ElementsAre("plain", "kept", "LightmapSettings", "RenderSettings",
                            "RuntimeInitializeOnLoadManager", "Physics2DSettings", "MasterServerInterface",
                            "NetworkManager", "ResourceManager", "QualitySettings", "BuildSettings",
                            "PhysicsManager", "DelayedCallManager", "TimeManager", "GraphicsSettings",
                            "MonoManager", "ScriptMapper", "AudioManager", "TagManager", "InputManager",
                            "PlayerSettings"));
    // The screenshot writer is waited for once everything is gone.
    ASSERT_FALSE(services.empty());
    EXPECT_EQ(services.back(), "StopScreenshotWriter");
    EXPECT_TRUE(LiveObjectIDs().empty());
    EXPECT_FALSE(HasManagerInSlot(kPlayerSettingsSlot));
}

TEST_F(EngineStartTest, ThePlayersScriptRuntimeStartsOnceAndStopsOnce)
{
    ASSERT_TRUE(StartPlayerScriptRuntime("", "", 0, nullptr));
    EXPECT_TRUE(IsPlayerScriptRuntimeRunning());
    ASSERT_NE(script_runtime::FindImage(OxlenEngine::kOxlenEngineImageName), nullptr);
    // Serialization started with the runtime stage, so the image's former field names reached its table.
    const FieldRenameTable::OldNames* formerNames =
        FieldRenameTable::Find(GetFieldRenameTable(), "SerializableEventBase", "m_PersistentCalls");
    EXPECT_TRUE(formerNames != nullptr && formerNames->count("m_PersistentListeners") == 1);
    // Starting a runtime that already runs reports success, and one stop is still enough to end
    // it.
    EXPECT_TRUE(StartPlayerScriptRuntime("", "", 0, nullptr));
    StopPlayerScriptRuntime();
    EXPECT_FALSE(IsPlayerScriptRuntimeRunning());
    EXPECT_EQ(ScriptingGetDomain(), nullptr);
    StopPlayerScriptRuntime();
}

TEST_F(EngineStartTest, TheFirstSceneLoadsSceneZeroFromMainData)
{
    StartEngine();
    // StartEngine has loaded the first scene once already, so the list's last entry is the one
    // this call added.
    LoadFirstScene();
    // Each call loads scene 0 ("mainData") as the start-up scene.
    const dynamic_array<LoadedScene*>& scenes = GetSceneManager().GetScenes();
    ASSERT_FALSE(scenes.empty());
    EXPECT_EQ(scenes.back()->levelPath, "mainData");
    EXPECT_EQ(scenes.back()->assetPath, "sharedassets0.assets");
    EXPECT_TRUE(scenes.back()->loaded);
    EXPECT_EQ(GetSceneManager().GetLoadedLevelIndex(), 0);
}
TEST_F(EngineStartTest, AQuitBeforeTheInputManagerLoadedStillCleansUp)
{
    ASSERT_TRUE(InitializeEngine());
    // No manager has been loaded at this point, so the settings are made by hand and put in their
    // slot. That leaves one manager to destroy and no input manager to ask about the quit.
    Object* settings = ProduceObject(ClassID::PlayerSettings, 0, kMemBaseObject, kCreateObjectDefault);
    settings->Reset();
    SetManagerInSlot(kPlayerSettingsSlot, settings);
    std::vector<std::string> destroyed;
    g_Destroyed = &destroyed;
    settings->AddEvent(&RecordDestroyed, const_cast<char*>("PlayerSettings"));
    EXPECT_TRUE(PlayerCleanup(false));
    g_Destroyed = nullptr;
    EXPECT_THAT(destroyed, ElementsAre("PlayerSettings"));
    EXPECT_EQ(FindClassRecord(ClassID::GameObject), nullptr);
}
} // namespace
