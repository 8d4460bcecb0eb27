/*
 * Loads and unloads scenes through the scene manager and the preload queue, with data files
 * written by the fixture's own helpers. Those helpers build live objects, write them out and
 * destroy them, so what a load brings back can only come from disk. A fake service object answers
 * name and index questions and counts the steps a load asks for, while a probe component gathers
 * level messages in one static list; the tests compare both with the objects left alive. SetUp
 * registers classes and callbacks and installs the services before it creates the scene manager,
 * and TearDown removes the queue, the manager and the services in that order.
 */
#include "Platform/UIKit/UIWindow.h"
#include "Runtime/foundation/files/CurrentFolder.h"
#include "Runtime/foundation/utility/ServiceSlot.h"
#include "Runtime/objects/callbacks/GlobalCallbacks.h"
#include "Runtime/objects/gameobject/Component.h"
#include "Runtime/objects/gameobject/DestroyObject.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/objects/managers/GameManager.h"
#include "Runtime/objects/managers/ManagerTable.h"
#include "Runtime/objects/messages/EngineMessages.h"
#include "Runtime/objects/messages/MessageDispatch.h"
#include "Runtime/objects/transform/Transform.h"
#include "Runtime/platform_ios/entry/DeferredShellEvents.h"
#include "Runtime/platform_ios/input/TouchInput.h"
#include "Runtime/platform_ios/keyboard/KeyboardBindings.h"
#include "Runtime/platform_ios/keyboard/KeyboardDelegate.h"
#include "Runtime/serialization/collection/ReachableObjectCollection.h"
#include "Runtime/serialization/loading/PreloadQueue.h"
#include "Runtime/serialization/loading/UnloadUnusedAssetsOperation.h"
#include "Runtime/serialization/resources/PreloadData.h"
#include "Runtime/serialization/scenes/LevelUnload.h"
#include "Runtime/serialization/scenes/LoadSceneOperation.h"
#include "Runtime/serialization/scenes/SceneLoadServices.h"
#include "Runtime/serialization/scenes/SceneManager.h"
#include "Runtime/testsupport/ConsoleCapture.h"
#include "support/PersistentManagerFixture.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

namespace
{
// A scene component that records the level indices of "OnLevelWasLoaded" and follows one reference.
class SceneProbe : public Component
{
    OXLEN_CLASS_WITH_ID(SceneProbe, Component, 318, false)

public:
    SceneProbe(MemoryLabel label, ObjectCreationMode mode) : Component(label, mode) {}

    // Static and blind to the component it is called for, so all probes share one list: two probes
    // that hear of level 1 leave {1, 1}.
    static void HandleLevelWasLoaded(Component*, int32_t, MessageData& data)
    {
        LevelsLoaded().push_back(data.GetData<int32_t>());
    }
    // The list is created on first use and lives until the process ends, which is why SetUp has to
    // clear it for each test.
    static std::vector<int32_t>& LevelsLoaded()
    {
        static std::vector<int32_t> levels;
        return levels;
    }

    PPtr<Object> m_Follow;

    template <typename TransferFunction> void Transfer(TransferFunction& transfer)
    {
        Super::Transfer(transfer);
        // The flag marks this reference as one to follow when reachable objects are collected. The
        // single-load test depends on it to keep "Followed" alive, which is neither marked nor a
        // child of a marked object.
        transfer.Transfer(m_Follow, "m_Follow", IDCollectorFunctor::kFollowedReference);
    }
};

// A level manager without state of its own: the tests only ask whether an instance is alive and
// which one sits in the manager slot.
class RenderSettings : public LevelGameManager
{
    OXLEN_CLASS(RenderSettings, LevelGameManager)

public:
    using LevelGameManager::LevelGameManager;
};

// The build settings' scenes and the player's steps, counted.
class FakeSceneLoadServices : public SceneLoadServices
{
public:
    // Entries 1 and 2 both reduce to "menu" when folder, extension and case are ignored, so a
    // lookup of that name shows which of two matches wins.
    std::vector<std::string> scenes{"Assets/Boot.unity", "Assets/Menu.unity", "Other/MENU.scene"};
    // Counters rather than flags, so that a step run twice by one load is noticed as well as a
    // step left out.
    int32_t levelTimeRestarts = 0;
    int32_t afterSceneLoadSteps = 0;
    int32_t qualityApplies = 0;

    // Walks the list in order and stops at the first match. For "menu", "Boot" has the right
    // length but other letters, "Menu" matches and 1 is returned; "MENU" at index 2 is not
    // reached.
    int32_t FindSceneIndex(std::string_view name) override
    {
        for (size_t index = 0; index < scenes.size(); ++index)
        {
            const std::string scene = GetSceneName(static_cast<int32_t>(index)).c_str();
            // The lengths are compared first because this form of std::equal reads as many
            // characters from the name as the scene has, and would run past the end of a shorter
            // name.
            if (scene.size() == name.size() &&
                std::equal(scene.begin(), scene.end(), name.begin(),
                           [](char a, char b) { return std::tolower(a) == std::tolower(b); }))
                return static_cast<int32_t>(index);
        }
        // No scene can have this index: the two lookups below answer an empty string for a
        // negative one.
        return -1;
    }
    EngineString GetSceneName(int32_t index) override
    {
        if (index < 0 || index >= static_cast<int32_t>(scenes.size()))
            return EngineString();
        const std::string& path = scenes[static_cast<size_t>(index)];
        // In "Assets/Menu.unity" the slash is at 6 and the dot at 11, so the name starts at 7 and
        // is 4 characters long. A path without a slash works too, since npos + 1 wraps round to 0.
        const size_t start = path.rfind('/') + 1;
        return EngineString(path.substr(start, path.rfind('.') - start).c_str());
    }
    EngineString GetLevelFileName(int32_t index) override
    {
        if (index < 0 || index >= static_cast<int32_t>(scenes.size()))
            return EngineString();
        // Scene 0 has a file name of its own, so the numbered level files lag one behind the scene
        // index: scene 2 is "level1". The shared assets keep the scene's own number,
        // "sharedassets2.assets" in this case.
        return index == 0 ? EngineString("mainData")
                          : EngineString(("level" + std::to_string(index - 1)).c_str());
    }
    void RestartLevelTime() override { ++levelTimeRestarts; }
    void ApplyQualitySettings() override { ++qualityApplies; }
    void RunAfterSceneLoadSteps() override { ++afterSceneLoadSteps; }
    void UpdateAllRenderers() override {}
};

class SceneLoadingTest : public PersistentManagerTest
{
protected:
    void SetUp() override
    {
        PersistentManagerTest::SetUp();
        RegisterObjectModelTransfer<SceneProbe>();
        RegisterObjectModelTransfer<RenderSettings>();
        RegisterObjectModelTransfer<PreloadData>();
        // Registered ahead of BuildMessageDispatch, so that the dispatch built there knows the
        // probe's handler.
        RegisterMessageCallback(SceneProbe::kClassID, Messages::OnLevelWasLoaded,
                                &SceneProbe::HandleLevelWasLoaded, kMessageParameterInt);
        BuildMessageDispatch();
        SceneProbe::LevelsLoaded().clear();
        SetCurrentFolder(Path("").c_str());
        // The slot refers to a member of the fixture, so TearDown has to empty it before the
        // fixture is destroyed.
        ServiceSlot<SceneLoadServices>::Install(&services);
        CreateSceneManager(nullptr);
    }
    void TearDown() override
    {
        // The queue goes first, while the scene manager and the services that its operations may
        // still use exist.
        DestroyPreloadQueue();
        DestroySceneManager(nullptr);
        ServiceSlot<SceneLoadServices>::Install(nullptr);
        PersistentManagerTest::TearDown();
    }
    void RegisterFixtureClasses() override
    {
        PersistentManagerTest::RegisterFixtureClasses();
        RegisterClassOf<SceneProbe>();
        RegisterClassOf<RenderSettings>();
        RegisterPreloadDataClass();
    }

    // A game object with its transform, under the parent when one is given, and optionally a probe.
    GameObject* NewGameObject(const char* name, GameObject* parent = nullptr, SceneProbe** probe = nullptr)
    {
        auto* gameObject = Produce<GameObject>();
        gameObject->SetName(name);
        auto* transform = Produce<Transform>();
        transform->Reset();
        gameObject->AddComponentInternal(transform);
        if (parent != nullptr)
        {
            EXPECT_TRUE(transform->SetParent(parent->GetTransformComponent(), kLocalPositionStays));
        }
        // The pointer is both the request and the result: null means that no probe is made.
        if (probe != nullptr)
        {
            *probe = Produce<SceneProbe>();
            gameObject->AddComponentInternal(*probe);
        }
        // Activation comes last, once the transform, the parent and the probe are in place.
        gameObject->Activate();
        return gameObject;
    }

    // Writes the objects (path ID, object) to the file named relative to the data folder, then destroys
    // them, so that only the file holds them.
    void WriteAndDrop(const char* name, const std::vector<std::pair<int64_t, Object*>>& objects)
    {
        SerializedFileWriter writer;
        writer.SetWriteTypeTrees(true);
        // A failed ASSERT leaves only this helper, not the test that called it: the objects would
        // stay alive and the test would run on.
        ASSERT_TRUE(Manager().WriteFile(name, objects, writer));
        // The IDs are gathered before anything is destroyed, because destroying a game object can
        // take its listed transform and probe along. Asking a later entry for its ID inside the
        // destroying loop could then touch a dead object.
        std::vector<int32_t> ids;
        for (const auto& entry : objects)
            ids.push_back(entry.second->GetInstanceID());
        for (int32_t id : ids)
            DestroyObjectImmediate(Registered(id), true);
    }

    // A scene file holding one game object with its transform and a probe, and, optionally, a level manager.
    void WriteScene(const char* name, const char* gameObjectName, bool withRenderSettings = false)
    {
        SceneProbe* probe = nullptr;
        GameObject* gameObject = NewGameObject(gameObjectName, nullptr, &probe);
        // Components need entries of their own beside their game object, since the file holds each
        // object under its own path ID.
        std::vector<std::pair<int64_t, Object*>> objects{
            {1, gameObject}, {2, gameObject->GetTransformComponent()}, {3, probe}};
        // Gives an additive load a second manager of a class that may already have a current one.
        if (withRenderSettings)
            objects.push_back({4, Produce<RenderSettings>()});
        WriteAndDrop(name, objects);
    }

    // A shared-assets file with an empty preload data at path ID 1 and one asset.
    void WriteSharedAssets(const char* name)
    {
        auto* preloadData = Produce<PreloadData>();
        WriteAndDrop(name, {{1, preloadData}, {2, NewAsset("shared")}});
    }

    // "mainData" (scene 0), level0 (scene 1) and level1 (scene 2), each with its shared assets, on a fresh
    // manager.
    void WriteDataFolder()
    {
        WriteScene("mainData", "Boot");
        WriteSharedAssets("sharedassets0.assets");
        WriteScene("level0", "Menu");
        WriteSharedAssets("sharedassets1.assets");
        WriteScene("level1", "Extra", true);
        WriteSharedAssets("sharedassets2.assets");
        RestartManager();
    }

    static std::vector<std::string> GameObjectNames()
    {
        dynamic_array<Object*> found(kMemDynamicArray);
        FindObjectsOfClass(GameObject::kClassID, found, true);
        std::vector<std::string> names;
        for (Object* object : found)
            names.push_back(object->GetName());
        // Sorted so that the expected lists can be written alphabetically, whatever order the
        // search finds the objects in.
        std::sort(names.begin(), names.end());
        return names;
    }

    static int32_t CountObjects(int32_t classID)
    {
        dynamic_array<Object*> found(kMemDynamicArray);
        FindObjectsOfClass(classID, found, false);
        return static_cast<int32_t>(found.size());
    }

    // A member of the fixture, which the test framework builds anew for every test, so the
    // counters start at zero each time.
    FakeSceneLoadServices services;
};

TEST_F(SceneLoadingTest, ScenesResolveByIndexAndByNameAndAnUnknownOneReports)
{
    struct Case
    {
        const char* name;
        int32_t index;
        const char* levelPath;
        const char* assetPath;
        int32_t buildIndex;
    };
    // A null name selects by index, while a name is passed with index -1. Both ways must give the
    // same pair of files and the same build index.
    const Case cases[] = {
        {nullptr, 1, "level0", "sharedassets1.assets", 1},
        {nullptr, 0, "mainData", "sharedassets0.assets", 0},
        {"menu", -1, "level0", "sharedassets1.assets",
         1}, // folder and extension dropped, any case; first wins
        {"BOOT", -1, "mainData", "sharedassets0.assets", 0},
    };
    for (const Case& c : cases)
    {
        EngineString levelPath;
        EngineString assetPath;
        // No case expects 99, so a call that succeeds without setting the build index is caught.
        int32_t buildIndex = 99;
        ASSERT_TRUE(ResolveSceneFiles(c.name, c.index, levelPath, assetPath, buildIndex)) << c.levelPath;
        EXPECT_EQ(levelPath, c.levelPath);
        EXPECT_EQ(assetPath, c.assetPath);
        EXPECT_EQ(buildIndex, c.buildIndex);
    }

    ConsoleCapture console;
    EXPECT_EQ(StartLevelLoad("Nowhere", -1, false, true), nullptr);
    // There are three scenes, so index 7 is out of range; with no name given, the report is
    // recognised by its number.
    EXPECT_EQ(StartLevelLoad(nullptr, 7, false, true), nullptr);
    EXPECT_TRUE(
        console.Contains("Scene 'Nowhere' (-1) couldn't be loaded because it has not been added to the "
                         "build settings or the asset bundle has not been loaded."));
    EXPECT_TRUE(console.Contains("(7) couldn't be loaded"));
    // A refused load must leave nothing behind, neither a scene record nor queued work.
    EXPECT_TRUE(GetSceneManager().GetScenes().empty());
    EXPECT_FALSE(GetPreloadQueue().HasWork());
}

TEST_F(SceneLoadingTest, ASingleLoadReplacesTheLevelButKeepsSurvivorsAndWhatTheyFollow)
{
    WriteDataFolder();
    SceneManager& scenes = GetSceneManager();
    // Called ahead of the start-up load; the handles then count up from 100, and the next load
    // gets 101.
    scenes.ResetForFirstScene(0);
    LoadedScene* first = scenes.LoadScene("mainData", "sharedassets0.assets", 0, kSceneLoadMainData);
    EXPECT_EQ(first->handle, 100);
    EXPECT_TRUE(first->loaded);
    EXPECT_EQ(GameObjectNames(), (std::vector<std::string>{"Boot"}));
    EXPECT_EQ(services.qualityApplies, 1);
    // The start-up scene holds a probe as well, yet this kind of load sends it no level message.
    EXPECT_TRUE(SceneProbe::LevelsLoaded().empty());

    // "Keeper" is marked below, its children survive through the hierarchy, and "Followed"
    // survives only through the reference held by the probe on "Holder". "Doomed" and its child
    // have none of these ties and must go.
    GameObject* keeper = NewGameObject("Keeper");
    NewGameObject("KeeperChild", keeper);
    SceneProbe* follower = nullptr;
    GameObject* followed = NewGameObject("Followed");
    NewGameObject("Holder", keeper, &follower);
    follower->m_Follow = followed;
    GameObject* doomed = NewGameObject("Doomed");
    NewGameObject("DoomedChild", doomed);
    keeper->SetHideFlags(0);
    MarkDontDestroyOnLoad(keeper);
    // Null has to be accepted as an argument and change nothing.
    MarkDontDestroyOnLoad(nullptr);
    // Only the ID is kept: the asset is expected to be destroyed, after which a pointer to it
    // could not be used for the check at the end.
    const int32_t orphan = NewAsset("orphan")->GetInstanceID();

    ConsoleCapture console;
    console.IgnoreLevel(kConsolePlain, "the unused-asset collection prints its progress");
    LoadedScene* second = scenes.LoadScene("level0", "sharedassets1.assets", 1, kSceneLoadSingle);
    EXPECT_EQ(second->handle, 101);
    EXPECT_EQ(GameObjectNames(),
              (std::vector<std::string>{"Followed", "Holder", "Keeper", "KeeperChild", "Menu"}));
    // Bit 4 is what lets a game object outlast UnloadLevel, as the level unload test shows. The
    // survivor must not carry it once the load is over.
    EXPECT_EQ(keeper->GetHideFlags() & 4u, 0u);
    // Every active game object hears of the level: the new scene's probe and the surviving holder's.
    EXPECT_EQ(SceneProbe::LevelsLoaded(), (std::vector<int32_t>{1, 1}));
    EXPECT_EQ(services.levelTimeRestarts, 1);
    EXPECT_EQ(services.afterSceneLoadSteps, 1);
    EXPECT_EQ(scenes.GetLoadedLevelIndex(), 1);
    EXPECT_EQ(GetLoadedLevelName(), "Menu");
    // The level unload dropped the start-up record; the unused-asset collection ran after the load.
    EXPECT_EQ(scenes.FindScene(100), nullptr);
    EXPECT_EQ(scenes.FindScene(101), second);
    EXPECT_TRUE(console.Contains("UnloadTime: "));
    EXPECT_EQ(Registered(orphan), nullptr);
}

TEST_F(SceneLoadingTest, ASingleLoadHidesTheOnScreenKeyboardAndAnAdditiveOneLeavesIt)
{
    WriteDataFolder();
    GetSceneManager().ResetForFirstScene(0);
    GetSceneManager().LoadScene("mainData", "sharedassets0.assets", 0, kSceneLoadMainData);
    // The window and the view live on the stack, so the main game view has to be reset before the
    // test returns.
    UIWindow window{{{0.0, 0.0}, {320.0, 480.0}}};
    UIView mainView{{{0.0, 0.0}, {320.0, 480.0}}};
    window.AddSubview(&mainView);
    window.MakeKeyAndVisible();
    SetMainGameView(&mainView);
    ScriptKeyboardRecord record;
    ScriptKeyboardOpen(record, "name", 0, true, false, false, false, "");
    PlayerShowPendingKeyboard();
    // Without a keyboard that is really showing, the checks after the loads would prove nothing,
    // so the test stops here if it is not active.
    ASSERT_TRUE(KeyboardIsActive());

    // The additive load runs first, because it must leave the keyboard showing for the single load
    // to hide.
    GetSceneManager().LoadScene("level1", "sharedassets2.assets", 2, kSceneLoadAdditive);
    EXPECT_TRUE(KeyboardIsActive());
    ConsoleCapture console;
    console.IgnoreLevel(kConsolePlain, "the unused-asset collection prints its progress");
    GetSceneManager().LoadScene("level0", "sharedassets1.assets", 1, kSceneLoadSingle);
    EXPECT_FALSE(KeyboardIsActive());
    KeyboardDelegate::Destroy();
    SetMainGameView(nullptr);
}

TEST_F(SceneLoadingTest, AnAdditiveLoadKeepsTheCurrentLevelManagerAndSendsNoLevelMessage)
{
    WriteDataFolder();
    auto* current = Produce<RenderSettings>();
    // The scene loaded below brings a RenderSettings of its own. Afterwards one instance may be
    // left, and it must be the one placed here, not the one from the file.
    SetManagerInSlot(kRenderSettingsSlot, current);
    NewGameObject("Present");

    GetSceneManager().LoadScene("level1", "sharedassets2.assets", 2, kSceneLoadAdditive);
    EXPECT_EQ(GameObjectNames(), (std::vector<std::string>{"Extra", "Present"}));
    EXPECT_EQ(CountObjects(RenderSettings::kClassID), 1);
    EXPECT_EQ(FindManagerInTable(kRenderSettingsSlot), current);
    // "Extra" carries a probe, so a level message sent by this load would show up in the list.
    EXPECT_TRUE(SceneProbe::LevelsLoaded().empty());
    EXPECT_EQ(services.levelTimeRestarts, 0);
    // Empties the slot so that the manager table does not go on pointing at this object after the
    // test.
    SetManagerInSlot(kRenderSettingsSlot, nullptr);
}

TEST_F(SceneLoadingTest, ALoadDemandingCompletionIsActiveAfterTheNextFrame)
{
    WriteDataFolder();
    // The fifth argument demands completion, so one frame has to finish the load however far the
    // reading has come.
    LoadSceneOperation* operation = GetSceneManager().LoadSceneAsync("level0", "sharedassets1.assets", 1,
                                                                     kSceneLoadAdditive, true, nullptr);
    GetPreloadQueue().IntegrateFrame();
    EXPECT_TRUE(operation->IsDone());
    EXPECT_EQ(operation->GetProgress(), 1.0f);
    EXPECT_TRUE(operation->GetScene().loaded);
    EXPECT_EQ(GameObjectNames(), (std::vector<std::string>{"Menu"}));
    // The caller holds the operation returned by an asynchronous load, so it is released only
    // after the last look at it.
    operation->Release();
}

TEST_F(SceneLoadingTest, AnAsynchronousLoadWithoutActivationStaysAtNinetyPercentAndHoldsLaterWork)
{
    WriteDataFolder();
    PreloadQueue& queue = GetPreloadQueue();
    LoadedScene* scene = nullptr;
    LoadSceneOperation* operation = GetSceneManager().LoadSceneAsync("level0", "sharedassets1.assets", 1,
                                                                     kSceneLoadAdditive, false, &scene);
    // Activation is forbidden before any frame is integrated, so the load cannot finish ahead of
    // the checks.
    operation->SetAllowSceneActivation(false);
    // Queued behind the held load: it must wait although it has nothing to do with the scene.
    UnloadUnusedAssetsOperation* later = CreateUnloadUnusedAssetsOperation(false);
    // The preload thread reaches 90 % when it will: the frames wait for it, up to a minute when loaded.
    for (int32_t frame = 0; frame < 30000 && operation->GetProgress() < 0.9f; ++frame)
    {
        queue.IntegrateFrame();
        Thread::Sleep(0.002);
    }
    // A few more frames show that the load stays at 90 % and is not merely passing through it.
    for (int32_t frame = 0; frame < 5; ++frame)
        queue.IntegrateFrame();
    EXPECT_FLOAT_EQ(operation->GetProgress(), 0.9f);
    EXPECT_FALSE(operation->IsDone());
    // The scene record is handed out when the load is requested, well before the scene counts as
    // loaded.
    EXPECT_FALSE(scene->loaded);
    EXPECT_FALSE(later->IsDone());

    // Activation has to be allowed before CompleteAll, since until then the held load keeps the
    // queue from running empty.
    operation->SetAllowSceneActivation(true);
    queue.CompleteAll();
    EXPECT_TRUE(operation->IsDone());
    EXPECT_TRUE(later->IsDone());
    EXPECT_TRUE(scene->loaded);
    operation->Release();
    later->Release();
}

TEST_F(SceneLoadingTest, AMissingSceneFileReportsAndTheLoadStillUnloadsTheLevel)
{
    NewGameObject("Old");
    ConsoleCapture console;
    console.IgnoreLevel(kConsolePlain, "the unused-asset collection after the load prints its progress");
    // Nothing was written for this scene. The file is named in the report, but the record still
    // ends as loaded and "Old" is gone, so a failed read does not bring the former level back.
    LoadedScene* scene = GetSceneManager().LoadScene("level5", "sharedassets6.assets", 6, kSceneLoadSingle);
    EXPECT_TRUE(console.Contains("level5"));
    EXPECT_TRUE(scene->loaded);
    EXPECT_TRUE(GameObjectNames().empty());
}

TEST_F(SceneLoadingTest, LevelUnloadTakesRootsThenLeftoversThenLevelManagers)
{
    GameObject* root = NewGameObject("Root");
    NewGameObject("A", root);
    NewGameObject("B", root);
    GameObject* marked = NewGameObject("Marked");
    NewGameObject("UnmarkedChild", marked);
    // Sets the flag directly instead of calling MarkDontDestroyOnLoad, so that it covers this one
    // object and not its child.
    marked->SetHideFlags(4);
    auto* manager = Produce<RenderSettings>();
    SetManagerInSlot(kRenderSettingsSlot, manager);
    // Taken while the manager is alive, since the unload is expected to destroy it and only the ID
    // can be looked up afterwards.
    const int32_t managerID = manager->GetInstanceID();

    dynamic_array<int32_t> collected(kMemDynamicArray);
    CollectSceneGameObjects(collected);
    // Five game objects exist and "Marked" is left out, which leaves "Root", "A", "B" and
    // "UnmarkedChild".
    EXPECT_EQ(collected.size(), 4u);

    ConsoleCapture console;
    UnloadLevel();
    // "UnmarkedChild" goes although its parent stays: the flag protects only the object that has
    // it.
    EXPECT_EQ(GameObjectNames(), (std::vector<std::string>{"Marked"}));
    EXPECT_EQ(Registered(managerID), nullptr);
    EXPECT_TRUE(console.Contains("UnloadTime: "));
    DestroyObjectImmediate(marked, false);

    // Nothing left but a manager: it still goes, and the time is printed.
    auto* lone = Produce<RenderSettings>();
    SetManagerInSlot(kRenderSettingsSlot, lone);
    const int32_t loneID = lone->GetInstanceID();
    // A new capture, so that the line printed by the first unload cannot satisfy the check on the
    // second.
    ConsoleCapture second;
    UnloadLevel();
    EXPECT_EQ(Registered(loneID), nullptr);
    EXPECT_TRUE(second.Contains("UnloadTime: "));
    SetManagerInSlot(kRenderSettingsSlot, nullptr);
}
TEST_F(SceneLoadingTest, TheScenesPreloadAssetsAreReadWithIt)
{
    CountingAsset* listed = NewAsset("listed");
    CountingAsset* unlisted = NewAsset("unlisted");
    // A first write gives the listed asset its place in its file, so the preload data can refer to it.
    SerializedFileWriter writer;
    ASSERT_TRUE(Manager().WriteFile("extra.assets", {{1, listed}, {2, unlisted}}, writer));
    auto* preloadData = Produce<PreloadData>();
    // The list holds instance IDs, so the writer has to turn this one into a reference to path ID
    // 1 of "extra.assets".
    preloadData->GetAssets().push_back(listed->GetInstanceID());
    // Written while the listed asset is still alive and has its place; the assets are dropped only
    // by the second write of their file.
    WriteAndDrop("sharedassets1.assets", {{1, preloadData}});
    WriteAndDrop("extra.assets", {{1, listed}, {2, unlisted}});
    WriteScene("level0", "Menu");
    RestartManager();

    GetSceneManager().LoadScene("level0", "sharedassets1.assets", 1, kSceneLoadAdditive);
    // The restart leaves the old instance IDs without meaning, so the assets are looked up by file
    // and path ID.
    EXPECT_NE(Registered(Manager().InstanceIDForPathAndPathID("extra.assets", 1)), nullptr);
    // The control: both assets share a file, so a load that read the whole file instead of the
    // listed objects would fail here.
    EXPECT_EQ(Registered(Manager().InstanceIDForPathAndPathID("extra.assets", 2)), nullptr);
    EXPECT_EQ(GameObjectNames(), (std::vector<std::string>{"Menu"}));
}
} // namespace
