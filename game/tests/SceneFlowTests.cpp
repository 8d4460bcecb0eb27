/*
 * Drives the scene controller frame by frame over a small boot scene that the fixture builds:
 * screen scales, camera framing, shake, game over, level and panel transitions, the tile curtain
 * and restarts. The engine's level loads are replaced by natives that record the request, so a
 * test compares g_Loads and no scene really changes. Much of the state sits in statics, which the
 * fixture initializes before it activates the controller. A loader clone starts out inactive, so a
 * test that wants a transition to proceed calls RunningLoader first. One RunFrame is 1/8 s of game
 * time at normal speed.
 */
#include "Runtime/Mono/ScriptingBindings.h"
#include "Runtime/foundation/utility/ServiceSlot.h"
#include "Runtime/objects/registry/ObjectRegistry.h"
#include "Runtime/objects/tags/TagManager.h"
#include "Runtime/testsupport/ReportCapture.h"
#include "Runtime/testsupport/TemporaryFolder.h"
#include "Runtime/testsupport/sprite_ui/EngineCameras.h"
#include "game/field/ArcadeRunManager.h"
#include "game/flow/AppLifecycle.h"
#include "game/flow/FlowTexts.h"
#include "game/flow/LevelRestarter.h"
#include "game/flow/SceneController.h"
#include "game/flow/ScreenSwitcher.h"
#include "game/flow/SoundPlayer.h"
#include "game/flow/TileCurtain.h"
#include "game/screens/SceneLoader.h"
#include "game/services/PlatformServices.h"
#include "game/services/StubPlatformService.h"
#include "game/state/GameStateStore.h"
#include "game/state/MemberRecord.h"
#include "game/state/PersistenceStore.h"
#include "game/state/ScriptValues.h"
#include "script_api/bindings/BindingSlotTable.h"
#include "script_api/cameras/Camera.h"
#include "script_api/screen/Screen.h"
#include "script_api/time/Time.h"
#include "script_api/transforms/TransformHandle.h"
#include "sprite_ui/sprites/SimpleSprite.h"
#include "support/GameSceneFixture.h"

#include <string>
#include <vector>

namespace
{
namespace api = OxlenEngine;

// The level loads the engine was asked for ("<name> <additive>"), and the level it reports as loaded.
std::vector<std::string> g_Loads;
// Read anew at each call of LoadedLevel, so a test can change the reported level at any point.
std::string g_LoadedLevel;

// The binding table takes this as an untyped pointer, so the compiler can't check the parameters
// against the caller's; they have to be kept equal by hand. Null is returned because there is no
// running load to hand back.
ScriptingObject* RecordLoad(BindingString name, int32_t, bool additive, bool)
{
    g_Loads.push_back(std::string(BindingString::ToUtf8(name).c_str()) + (additive ? " additive" : ""));
    return nullptr;
}

ScriptingString* LoadedLevel()
{
    return ScriptingStringNew(g_LoadedLevel.c_str());
}

void RegisterNoSceneFlowScripts(script_runtime::ImageBuilder&) {}

// A boot scene: the scene controller (awake) with its main camera at (0, 0, -10) (the scene double's, one
// world unit per pixel), a fixed-layout object, a debug overlay, a loader prefab (inactive, with a strip
// prefab carrying a simple sprite) and a sound player; the game state over a data folder of its own with the
// stub platform service; the engine's level loads recorded and its loaded level set by the test.
class SceneFlowTest : public GameSceneTest
{
protected:
    SceneFlowTest() : GameSceneTest(&RegisterNoSceneFlowScripts) {}

    void SetUp() override
    {
        GameSceneTest::SetUp();
        // Both globals outlive a test, so loads recorded by an earlier one have to be dropped
        // here.
        g_Loads.clear();
        g_LoadedLevel = "Boot";
        // A slot that has already looked up its function keeps it. Without the reset before
        // registering, calls could still go to the function found earlier instead of the
        // recorders.
        ResetBindingSlots();
        RegisterBinding("OxlenEngine.Application::LoadLevelAsync",
                        reinterpret_cast<const void*>(&RecordLoad));
        RegisterBinding("OxlenEngine.Application::get_loadedLevelName",
                        reinterpret_cast<const void*>(&LoadedLevel));

        Morrowcart::PersistenceStore::InitializeStatics(data.Path());
        Morrowcart::GameStateStore::InitializeStatics();
        Morrowcart::PlatformServices::InitializeStatics();
        auto* stub = script_runtime::New<Morrowcart::StubPlatformService>();
        Morrowcart::PlatformServices::service = AsPlatformService(stub);
        Morrowcart::SceneController::InitializeStatics();

        cameras.Start();
        camera = cameras.NewCamera("Camera", Vector3f(0.0f, 0.0f, -10.0f));

        GameObject* strip = NewGameObject("Strip", false);
        GameBehaviour<SpriteUI::SimpleSprite>(strip, "SimpleSprite");
        loaderPrefab = NewGameObject("Loader", false);
        GameBehaviour<Morrowcart::SceneLoader>(loaderPrefab, "SceneLoader")->stripPrefab =
            Handle<api::Object>(strip);

        auto* soundPlayer = GameBehaviour<Morrowcart::SoundPlayer>(NewGameObject("Sounds"), "SoundPlayer");
        soundPlayer->musicSource = NewAudioSource("Music");
        soundPlayer->effectsSource = NewAudioSource("Effects");
        soundPlayer->interfaceSource = NewAudioSource("Interface");

        // Created inactive so that the camera, the two objects and the loader prefab can be
        // assigned first. Activating the object wakes the controller, which already uses them.
        controllerObject = NewGameObject("Controller", false);
        controller = GameBehaviour<Morrowcart::SceneController>(controllerObject, "SceneController");
        controller->mainCamera = camera;
        fixedLayout = Handle<api::GameObject>(NewGameObject("FixedLayout"));
        overlay = Handle<api::GameObject>(NewGameObject("Overlay"));
        controller->fixedLayoutObject = fixedLayout;
        controller->debugOverlay = overlay;
        controller->loaderPrefabRef = Handle<api::GameObject>(loaderPrefab);
        controllerObject->Activate();
    }
    void TearDown() override
    {
        // The shake test stops time and doesn't start it again; without this line the following
        // tests would run with a standing clock.
        api::Time::set_timeScale(1.0f);
        GameSceneTest::TearDown();
        ResetBindingSlots();
    }

    // The slots keep what they resolved; recording natives must not outlive the test.
    static void ResetBindingSlots()
    {
        // Clearing the function pointer makes the next call through a slot look its function up
        // again.
        for (std::span<api::NamedBindingSlot> table : api::AllBindingSlotTables())
            for (api::NamedBindingSlot& slot : table)
                slot.slot.function = nullptr;
    }

    // The active loader, activated as a clone of a prefab asset would be.
    Morrowcart::SceneLoader* RunningLoader()
    {
        // A transition must have been requested before this is called, because ActiveLoader is
        // used without a null check.
        Morrowcart::SceneController::ActiveLoader->SetActive(true);
        return Morrowcart::SceneController::ActiveLoader->GetComponent<Morrowcart::SceneLoader>();
    }

    // The five members with the leader dead.
    static void LeaderDead()
    {
        // The members array has to exist before its first entry is replaced. The leader is entry
        // 0, and a health of 0 is what counts as dead.
        Morrowcart::GameStateStore::EnsureMembers();
        Morrowcart::MemberRecord* leader = Morrowcart::NewMemberRecord();
        leader->Name = Morrowcart::NewString("Ada");
        leader->Health = 0;
        (*Morrowcart::GameStateStore::Members)[0] = leader;
    }

    TemporaryFolder data;
    EngineCameras cameras;
    api::Camera* camera = nullptr;
    GameObject* loaderPrefab = nullptr;
    GameObject* controllerObject = nullptr;
    Morrowcart::SceneController* controller = nullptr;
    api::GameObject* fixedLayout = nullptr;
    api::GameObject* overlay = nullptr;
};

TEST_F(SceneFlowTest, AwakeTakesTheScreenAndTheScalesAndTheClockRunsAtItsRate)
{
    EXPECT_EQ(Morrowcart::SceneController::Instance, controller);
    EXPECT_EQ(Morrowcart::Utf8(Morrowcart::SceneController::CurrentLevelName),
              Morrowcart::SceneTexts::kStartLevel);
    // Both objects were created active, so finding them inactive shows that waking the controller
    // switched them off.
    EXPECT_FALSE(fixedLayout->get_activeSelf());
    EXPECT_FALSE(overlay->get_activeSelf());
    const float width = static_cast<float>(api::Screen::get_width());
    const float height = static_cast<float>(api::Screen::get_height());
    // The extent is twice the screen's size in pixels. WidthScale is taken from this doubled
    // width, while HeightScale uses the plain screen height.
    EXPECT_FLOAT_EQ(Morrowcart::SceneController::ScreenExtent.x, 2.0f * width);
    EXPECT_FLOAT_EQ(Morrowcart::SceneController::ScreenExtent.y, 2.0f * height);
    EXPECT_FLOAT_EQ(Morrowcart::SceneController::FixedScale, 0.20833333f);
    EXPECT_FLOAT_EQ(Morrowcart::SceneController::HeightScale, height / 768.0f);
    EXPECT_FLOAT_EQ(Morrowcart::SceneController::WidthScale, 2.0f * width / 1024.0f);

    RunFrame();
    // On the first frame there is no earlier reading to subtract, so the delta is the whole real
    // time since startup. From the second frame on it is the 0.125 s between frames, as checked at
    // the end of the test.
    EXPECT_FLOAT_EQ(Morrowcart::SceneController::RealDelta, api::Time::get_realtimeSinceStartup());
    EXPECT_FLOAT_EQ(Morrowcart::SceneController::GameTime, 0.125f);
    // A rate of 0 holds game time at 0.125 over two more frames, but the real delta goes on being
    // measured.
    Morrowcart::SceneController::set_RateFactor(0.0f);
    RunFrame();
    RunFrame();
    EXPECT_FLOAT_EQ(Morrowcart::SceneController::GameTime, 0.125f);
    EXPECT_FLOAT_EQ(Morrowcart::SceneController::RealDelta, 0.125f);
}

TEST_F(SceneFlowTest, WithTheLifeCycleTheMainCameraGoesBackToItsSavedFramingEachFrame)
{
    auto* main = api::AsInstanceOf<api::Camera>(Morrowcart::SceneController::get_MainObject());
    ASSERT_NE(main, nullptr);
    // Size, mask and position are all moved away from the saved framing, so each has to be put
    // back for the checks at the end to hold.
    main->set_orthographicSize(7.0f);
    main->set_cullingMask(3);
    main->get_transform()->set_position({4.0f, 4.0f, -10.0f});
    // Without the life-cycle object nothing is framed.
    RunFrame();
    EXPECT_FLOAT_EQ(main->get_transform()->get_position().x, 4.0f);

    Morrowcart::AppLifecycle::InitializeStatics();
    GameBehaviour<Morrowcart::AppLifecycle>(NewGameObject("App"), "AppLifecycle");
    RunFrame();
    // The stub's view scale is 1: the saved size itself.
    EXPECT_FLOAT_EQ(main->get_orthographicSize(), controller->savedOrthoSize);
    EXPECT_EQ(main->get_cullingMask(), controller->savedCullingMask);
    EXPECT_FLOAT_EQ(main->get_transform()->get_position().x, controller->savedCameraPosition.x);
}

TEST_F(SceneFlowTest, InTheArcadeSceneTheMainCameraTakesTheArcadeCamerasFramingAndSeesItsLayer)
{
    // The controller's scene name is also a layer name here. Registering it as layer 9 lets the
    // last mask check tell which bit was added.
    TagManager* tags = Produce<TagManager>();
    tags->Reset();
    tags->RegisterLayer(9, Morrowcart::SceneTexts::kArcadeScene);
    SetManagerInSlot(kTagManagerSlot, tags);
    Morrowcart::AppLifecycle::InitializeStatics();
    GameBehaviour<Morrowcart::AppLifecycle>(NewGameObject("App"), "AppLifecycle");
    controller->loadedLevelName = Morrowcart::NewString(Morrowcart::SceneTexts::kArcadeScene);
    auto* main = api::AsInstanceOf<api::Camera>(Morrowcart::SceneController::get_MainObject());
    ASSERT_NE(main, nullptr);
    main->set_orthographicSize(7.0f);
    main->set_cullingMask(3);
    // Before the run manager has started nothing is framed.
    RunFrame();
    EXPECT_FLOAT_EQ(main->get_orthographicSize(), 7.0f);

    Morrowcart::ArcadeRunManager::InitializeStatics();
    // Left inactive, and made the Instance by hand below, so the test alone decides when the
    // controller can see a run manager.
    auto* arcade =
        GameBehaviour<Morrowcart::ArcadeRunManager>(NewGameObject("Arcade Run", false), "ArcadeRunManager");
    arcade->camera = cameras.NewCamera("Arcade Camera", Vector3f(0.0f, 0.0f, -10.0f), 1.0f, false);
    arcade->camera->set_orthographicSize(300.0f);
    arcade->camera->get_transform()->set_position({50.0f, 20.0f, -10.0f});
    Morrowcart::ArcadeRunManager::Instance = arcade;
    RunFrame();
    EXPECT_FLOAT_EQ(main->get_orthographicSize(), 300.0f);
    EXPECT_FLOAT_EQ(main->get_transform()->get_position().x, 50.0f);
    EXPECT_FLOAT_EQ(main->get_transform()->get_position().y, 20.0f);
    // The layer's bit is added to the mask the camera has at that moment: 3 | 512 = 515. Replacing
    // the mask would hide what the camera showed before.
    EXPECT_EQ(main->get_cullingMask(), 3 | (1 << 9));
    // The static Instance and the manager slot would otherwise still point at this test's objects
    // after they are gone.
    Morrowcart::ArcadeRunManager::InitializeStatics();
    SetManagerInSlot(kTagManagerSlot, nullptr);
}

TEST_F(SceneFlowTest, CheckScreenSizeRecomputesForPortraitOrAChangedWidthOnly)
{
    const api::Vector2 landscape = Morrowcart::SceneController::ScreenExtent;
    ASSERT_GE(landscape.x, landscape.y);
    // 0 serves as a marker: it is still there after the call if nothing was recomputed, and it is
    // replaced by the real scale if something was.
    Morrowcart::SceneController::FixedScale = 0.0f;
    Morrowcart::SceneController::CheckScreenSize();
    EXPECT_FLOAT_EQ(Morrowcart::SceneController::FixedScale, 0.0f);

    for (int32_t call = 0; call < 2; ++call)
    {
        // Swapping the sides makes a portrait extent, higher than it is wide. The second round
        // shows that portrait leads to a new computation on a repeated call too, not just the
        // first time.
        Morrowcart::SceneController::ScreenExtent = {landscape.y, landscape.x + 1.0f};
        Morrowcart::SceneController::FixedScale = 0.0f;
        Morrowcart::SceneController::CheckScreenSize();
        EXPECT_FLOAT_EQ(Morrowcart::SceneController::FixedScale, 0.20833333f);
        // The extent is taken from the real screen again, which undoes the swapped values set
        // above.
        EXPECT_FLOAT_EQ(Morrowcart::SceneController::ScreenExtent.x, landscape.x);
    }
}

TEST_F(SceneFlowTest, AShakeOfHalfASecondEndsAfterHalfASecondButNeverWhileTimeStands)
{
    Morrowcart::SceneController::ShakeWith(0.5f, 0.7f, 1.0f);
    // Three frames use 0.375 s of the half second and leave 0.125 s; the fourth uses up the rest.
    for (int32_t frame = 0; frame < 3; ++frame)
        RunFrame();
    EXPECT_GT(controller->shakeTime, 0.0f);
    RunFrame();
    EXPECT_LE(controller->shakeTime, 0.0f);
    // The camera started 10 units from the origin, at (0, 0, -10). After the shake it stands
    // within 0.7 of the origin, the strength passed to ShakeWith, so its place is set from the
    // shake offset alone and not added to where it stood.
    const api::Vector3 shaken = camera->get_transform()->get_localPosition();
    EXPECT_LE(api::Vector3::Magnitude(shaken), 0.7f);
    EXPECT_NE(api::Vector3::Magnitude(shaken), 10.0f);

    // With a time scale of 0 a frame brings no game time, so even 20 frames take nothing off the
    // 0.5 s.
    api::Time::set_timeScale(0.0f);
    Morrowcart::SceneController::Shake(0.5f);
    for (int32_t frame = 0; frame < 20; ++frame)
        RunFrame();
    EXPECT_FLOAT_EQ(controller->shakeTime, 0.5f);
}

TEST_F(SceneFlowTest, ALostLeaderEndsTheGameOnceOutsideTheMenuUntilCleared)
{
    ReportCapture reports;
    // The game over also saves, and both steps log. These four texts are expected here, so they
    // are declared before the first frame runs.
    reports.Ignore(std::string(Morrowcart::SceneTexts::kGameOverLog), "the game over is logged");
    reports.Ignore("Sync", "the save hands the store over");
    reports.Ignore("life-cycle", "no life-cycle object takes the save yet");
    reports.Ignore("Run text", "the save logs what it writes");
    LeaderDead();
    // The leader is already dead, but in the menu nothing may happen: no flag is set and no loader
    // is made.
    controller->loadedLevelName = Morrowcart::NewString(Morrowcart::SceneTexts::kMenuScene);
    RunFrame();
    EXPECT_FALSE(Morrowcart::SceneController::GameOverHandled);
    EXPECT_EQ(Morrowcart::SceneController::ActiveLoader, nullptr);

    controller->loadedLevelName = Morrowcart::NewString("Field");
    RunFrame();
    EXPECT_TRUE(Morrowcart::SceneController::GameOverHandled);
    EXPECT_EQ(Morrowcart::Utf8(Morrowcart::SceneController::CurrentLevelName),
              Morrowcart::SceneTexts::kGameOverScene);
    api::GameObject* loader = Morrowcart::SceneController::ActiveLoader;
    ASSERT_NE(loader, nullptr);
    // The leader is still dead on this frame. The handled flag keeps the controller from asking
    // for the game over scene again, so the loader is the same object.
    RunFrame();
    EXPECT_EQ(Morrowcart::SceneController::ActiveLoader, loader);

    Morrowcart::SceneController::ClearGameOver();
    // Clearing the flag is not enough, because a request for the level that is already current
    // makes no new loader. With the name gone, the next frame can request the game over scene
    // again.
    Morrowcart::SceneController::CurrentLevelName = nullptr;
    RunFrame();
    EXPECT_TRUE(Morrowcart::SceneController::GameOverHandled);
    EXPECT_NE(Morrowcart::SceneController::ActiveLoader, loader);
}

TEST_F(SceneFlowTest, ALevelLoadsOnTheFirstLoaderUpdateAfterItsCoverAndOnlyOncePerName)
{
    RunFrame();
    Morrowcart::SceneController::LoadLevelSimple(Morrowcart::NewString("Menu"));
    api::GameObject* loader = Morrowcart::SceneController::ActiveLoader;
    ASSERT_NE(loader, nullptr);
    EXPECT_TRUE(Morrowcart::SceneController::IsTransitionActive());
    // A second request for the same name is dropped, so a repeated click can't start the cover
    // over again.
    Morrowcart::SceneController::LoadLevelSimple(Morrowcart::NewString("Menu"));
    EXPECT_EQ(Morrowcart::SceneController::ActiveLoader, loader);

    // The cover takes 1.0 s of game time from the request: eight frames of 1/8 s reach its end, the ninth
    // passes it.
    Morrowcart::SceneLoader* running = RunningLoader();
    for (int32_t frame = 0; frame < 8; ++frame)
        RunFrame();
    EXPECT_TRUE(g_Loads.empty());
    // The strips are all built while the cover still runs, before any load is requested.
    EXPECT_EQ(running->strips->GetCount(), 16);
    RunFrame();
    EXPECT_EQ(g_Loads, std::vector<std::string>{"Menu"});

    // Without a cover the loader's first update loads (the scene change would have taken the first loader).
    api::Object::DestroyImmediateNow(loader);
    g_Loads.clear();
    // Passing true asks for the load without a cover, so one loader update is enough where the
    // request above took nine frames.
    Morrowcart::SceneController::LoadLevel(Morrowcart::NewString("Field"), true);
    RunningLoader();
    RunFrame();
    EXPECT_EQ(g_Loads, std::vector<std::string>{"Field"});
}

TEST_F(SceneFlowTest, ThePanelLoaderReplacesTheActiveOneShowsItsPanelAfterTheCoverAndEndsTwoUpdatesLater)
{
    // A level transition is started first so that the panel transition has a loader to replace.
    Morrowcart::SceneController::LoadLevelSimple(Morrowcart::NewString("Menu"));
    api::GameObject* levelLoader = Morrowcart::SceneController::ActiveLoader;
    api::GameObject* panel = Handle<api::GameObject>(NewGameObject("Panel"));
    auto* switcher =
        GameBehaviour<Morrowcart::ScreenSwitcher>(NewGameObject("Switcher", false), "ScreenSwitcher");
    // The switcher needs an entry for the panel; this one has a single entry, and its object is
    // the panel to be shown.
    switcher->entries = Morrowcart::NewArray<Morrowcart::PanelEntry*>(1);
    (*switcher->entries)[0] = script_runtime::New<Morrowcart::PanelEntry>();
    (*switcher->entries)[0]->panelObject = panel;
    Morrowcart::SceneController::ShowPanelAfterTransition(switcher, panel);
    ASSERT_NE(Morrowcart::SceneController::ActiveLoader, levelLoader);
    Morrowcart::SceneLoader* loader = RunningLoader();
    EXPECT_EQ(loader->panelToShow, panel);
    // A panel is not a level: the current level name stays as the replaced request left it.
    EXPECT_EQ(Morrowcart::Utf8(Morrowcart::SceneController::CurrentLevelName), "Menu");

    // The cover lasts as long as for a level: eight frames of 1/8 s reach its end at 1.0 s and the
    // ninth passes it, which shows the panel.
    for (int32_t frame = 0; frame < 8; ++frame)
        RunFrame();
    EXPECT_EQ(switcher->currentPanel, nullptr);
    RunFrame();
    EXPECT_EQ(switcher->currentPanel, panel);
    // One frame after the panel appeared the transition is still on; two further frames end it,
    // with no level load at any point.
    RunFrame();
    EXPECT_TRUE(Morrowcart::SceneController::IsTransitionActive());
    RunFrame();
    RunFrame();
    EXPECT_FALSE(Morrowcart::SceneController::IsTransitionActive());
    EXPECT_TRUE(g_Loads.empty());
}

TEST_F(SceneFlowTest, FromTheHubALevelIsAddedAndTheHubRootHiddenAndTheHubComesBackWithoutALoad)
{
    // The controller takes the hub's root when it is told of a loaded level while the engine
    // reports the hub. Later steps hide and show that object, so this call has to come first.
    g_LoadedLevel = Morrowcart::SceneTexts::kHubScene;
    GameObject* hubRoot = NewGameObject("HubRoot");
    controller->OnLevelLoaded(0);
    EXPECT_EQ(Morrowcart::SceneController::HubRoot, Handle<api::GameObject>(hubRoot));

    Morrowcart::SceneController::LoadLevel(Morrowcart::NewString("Field"), true);
    RunningLoader();
    RunFrame();
    // The hub stays in memory, so the level is loaded beside it and the hub's root is merely
    // hidden. As no scene is replaced, the transition also has to end by itself.
    EXPECT_EQ(g_Loads, std::vector<std::string>{"Field additive"});
    EXPECT_FALSE(Morrowcart::SceneController::HubRoot->get_activeSelf());
    EXPECT_FALSE(Morrowcart::SceneController::IsTransitionActive());

    GameObject* levelRoot = NewGameObject("LevelRoot");
    // The object is destroyed on the way back to the hub, after which its pointer must not be
    // used. The ID can still be looked up and then gives null.
    const int32_t levelRootID = levelRoot->GetInstanceID();
    Morrowcart::SceneController::LoadLevel(Morrowcart::NewString(Morrowcart::SceneTexts::kHubScene), true);
    RunningLoader();
    RunFrame();
    // Still the one load from before: the hub is shown again and the level's root removed, without
    // asking the engine for a scene.
    EXPECT_EQ(g_Loads.size(), 1u);
    EXPECT_TRUE(Morrowcart::SceneController::HubRoot->get_activeSelf());
    EXPECT_EQ(DereferencePPtr(levelRootID), nullptr);

    // The menu is always an ordinary load.
    Morrowcart::SceneController::LoadLevel(Morrowcart::NewString(Morrowcart::SceneTexts::kMenuScene), true);
    RunningLoader();
    RunFrame();
    EXPECT_EQ(g_Loads.back(), "Menu");
}

TEST_F(SceneFlowTest, TheStripsSpanTheScreenFromTheTop)
{
    Morrowcart::SceneController::ScreenExtent = {1024.0f, 768.0f};
    Morrowcart::SceneController::LoadLevelSimple(Morrowcart::NewString("Menu"));
    Morrowcart::SceneLoader* loader = RunningLoader();
    RunFrame();
    ASSERT_EQ(loader->strips->GetCount(), 16);
    // First and last strip stand for the row. Sixteen strips over 768 units are 48 high each, and
    // the screen's top edge is at 384, so strip 0 is centred at 360 and strip 15 at 384 - 720 - 24
    // = -360.
    for (int32_t i : {0, 15})
    {
        api::Transform* strip = (*loader->strips)[i]->get_transform();
        EXPECT_FLOAT_EQ(strip->get_position().y, 384.0f - 48.0f * static_cast<float>(i) - 24.0f) << i;
        EXPECT_FLOAT_EQ(strip->get_localScale().x, 1024.0f);
        EXPECT_FLOAT_EQ(strip->get_localScale().y, 48.0f);
        // As children of the loader, the strips go when the loader's object is destroyed.
        EXPECT_EQ(strip->get_parent(), loader->get_transform());
    }
}
TEST_F(SceneFlowTest, TheCurtainLaysTilesOf64RowByRowAndRemovesOnePerIntervalOrGoesAtOnceWithoutTiles)
{
    GameObject* tilePrefab = NewGameObject("Tile", false);
    GameBehaviour<SpriteUI::SimpleSprite>(tilePrefab, "SimpleSprite");
    // Sets the extent before the curtain wakes and assigns its fields while its object is
    // inactive. The one frame at the end lets the curtain lay its tiles, or remove itself, before
    // the caller looks at it.
    auto curtainOn = [&](api::Vector2 extent)
    {
        Morrowcart::SceneController::ScreenExtent = extent;
        GameObject* curtainObject = NewGameObject("Curtain", false);
        auto* curtain = GameBehaviour<Morrowcart::TileCurtain>(curtainObject, "TileCurtain");
        curtain->tilePrefab = Handle<api::GameObject>(tilePrefab);
        // 192 tiles over 24 s: one per frame of 1/8 s.
        curtain->duration = 24.0f;
        curtainObject->Activate();
        RunFrame();
        return curtain;
    };

    Morrowcart::TileCurtain* curtain = curtainOn({1024.0f, 768.0f});
    // 1024 / 64 gives 16 columns and 768 / 64 gives 12 rows, 192 tiles in all.
    EXPECT_FLOAT_EQ(curtain->columns, 16.0f);
    EXPECT_FLOAT_EQ(curtain->rows, 12.0f);
    EXPECT_FLOAT_EQ(curtain->cellSize.x, 64.0f);
    ASSERT_EQ(curtain->tiles->GetCount(), 192);
    const api::Vector3 first = (*curtain->tiles)[0]->get_transform()->get_position();
    // The first tile's centre is half a tile in from the top left corner: -512 + 32 = -480 and 384
    // - 32 = 352. The second is 64 further right at -416, so the tiles are laid along the row
    // first.
    EXPECT_FLOAT_EQ(first.x, -480.0f);
    EXPECT_FLOAT_EQ(first.y, 352.0f);
    EXPECT_FLOAT_EQ(first.z, -495.0f);
    EXPECT_FLOAT_EQ((*curtain->tiles)[1]->get_transform()->get_position().x, -416.0f);
    RunFrame();
    RunFrame();
    // The count is taken here and compared by difference, so the test fixes the pace of one tile
    // per frame without fixing the frame on which the removal starts.
    const int32_t before = curtain->tiles->GetCount();
    EXPECT_LT(before, 192);
    for (int32_t frame = 0; frame < 5; ++frame)
        RunFrame();
    EXPECT_EQ(curtain->tiles->GetCount(), before - 5);

    // 60 units are less than one tile, so there are no columns and nothing to remove. The pointer
    // itself is not null; op_Implicit tells whether the engine object behind it still exists.
    Morrowcart::TileCurtain* empty = curtainOn({60.0f, 768.0f});
    EXPECT_FALSE(api::Object::op_Implicit(empty));
}
TEST_F(SceneFlowTest, RestartsRequestTheirPanelAndLoadTheBootScene)
{
    auto* restarter = GameBehaviour<Morrowcart::LevelRestarter>(NewGameObject("Restarter"), "LevelRestarter");
    restarter->RestartToPanel();
    EXPECT_EQ(Morrowcart::Utf8(Morrowcart::ScreenSwitcher::requestedPanel),
              Morrowcart::SceneTexts::kRestartPanelName);
    // A plain restart has to clear the panel left by RestartToPanel, or the boot scene would open
    // on a panel nobody asked for this time.
    restarter->Restart();
    EXPECT_EQ(Morrowcart::ScreenSwitcher::requestedPanel, nullptr);
    EXPECT_EQ(g_Loads, (std::vector<std::string>{"Boot", "Boot"}));

    // The life-cycle object goes before the boot scene makes a new one.
    Morrowcart::AppLifecycle::InitializeStatics();
    GameBehaviour<Morrowcart::AppLifecycle>(NewGameObject("App"), "AppLifecycle");
    ASSERT_NE(Morrowcart::AppLifecycle::Instance, nullptr);
    restarter->Restart();
    // The instance is checked after a frame has run, which gives the removal requested by Restart
    // time to take effect.
    RunFrame();
    EXPECT_EQ(Morrowcart::AppLifecycle::Instance, nullptr);
}
} // namespace
