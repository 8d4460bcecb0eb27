#pragma once
#include "Classes/DisplayManager.h"
#include "Classes/OxlenAppController.h"
#include "Classes/PlayerEntry.h"
#include "Classes/ShellBridgeInstallation.h"
#include "Classes/ShellMain.h"
#include "Classes/ShellRendering.h"
#include "Classes/ShellState.h"
#include "Classes/SplashScreen.h"
#include "Platform/Foundation/Bundle.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/UIKit/TouchDispatcher.h"
#include "Platform/UIKit/UIApplication.h"
#include "Player/registration/EngineTables.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Mono/startup/MonoStartup.h"
#include "Runtime/foundation/files/AsyncReadManager.h"
#include "Runtime/foundation/files/FileOperations.h"
#include "Runtime/foundation/utility/ServiceSlot.h"
#include "Runtime/objects/classes/ClassIDs.h"
#include "Runtime/objects/classes/ClassRegistration.h"
#include "Runtime/objects/classes/ProduceObject.h"
#include "Runtime/objects/gameobject/AddComponentByName.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/platform_ios/SecondsSinceStartup.h"
#include "Runtime/platform_ios/keyboard/KeyboardDelegate.h"
#include "Runtime/player/services/GraphicsDeviceServices.h"
#include "Runtime/player/startup/GlobalRandomState.h"
#include "Runtime/player/time/TimeManager.h"
#include "Runtime/serialization/persistent/PersistentManager.h"
#include "Runtime/testsupport/ConsoleCapture.h"
#include "Runtime/testsupport/Produce.h"
#include "artifacts/generated/common/runtime/RegisterAllBindings.h"
#include "game/MorrowcartImage.h"
#include "game/flow/SceneController.h"
#include "script_api/OxlenEngineImage.h"
#include "sprite_ui/SpriteUIImage.h"
#include "support/InputRecorder.h"
#include "support/SceneScripts.h"
#include "support/SharedDataFolders.h"
#include "support/SmallScreenFrames.h"
#include "tools/datafolder/DataFolderBuilder.h"
#include "ui_package/UIPackageImage.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <exception>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>

// The player as its main starts it, in this process and without a display: the player entry's tables set to
// the engine's tables, the app shell, the engine runtime (which starts the libraries above the player), then
// the application with an "OxlenAppController" delegate launched and made active, which starts the engine on
// the bundle's "Data" folder (the process's own bundle folder, PlayerTestMain.cpp) and its first scene. The
// script runtime's content is the generated binding list with the script API's image, the UI package's and
// the game's image "SceneScripts.dll"; the data lists the UI package's image, the kit's and the game's.
// Before the start the test writes that folder with the data folder builder: scene 0 holds the game object
// "Mover" with its Transform and a Mover behaviour whose speed is 2, whose script asset lies in
// "sharedassets0.assets". A fixture that names its folder shares the run's one written copy instead
// (SharedDataFolderName).
//
// Frames are the shell's repaints after the start (whose own first repaints ran on the real clock), on the
// time manager's real-time source replaced by a clock the test advances by 1/8 s before each frame.
// Everything the engine prints is captured from the start on.
//
// The frames are drawn small (a quarter of the default screen's pixels, at its shape), without multisampling
// and without anisotropic texture filtering: their rendering is most of a test's processor time, and most
// tests read no pixel. A test
// that reads the presented frame or checks the screen's own size calls DrawFullScreenFrames() before this
// fixture's SetUp (in its fixture's constructor, or in its SetUp before the base's). A fixture that
// configures a screen of its own does so there too, and its size holds; if it reads pixels it also calls
// KeepTheQualityLevel().
//
// As under the player's main, a process starts the player once: the engine's start-up callbacks (the GUI
// event queue, the plug-in interface registry, ...) run once per process, and the shut-down leaves the pause
// state it stored. The test main (PlayerTestMain.cpp) runs each selected test in a process of its own; a
// second start in one process fails the test.
class PlayerBundleTest : public ::testing::Test
{
protected:
    static constexpr double kFrameSeconds = 0.125;
    static constexpr float kWrittenSpeed = 2.0f;
    static constexpr uint64_t kFrameRandomSeed = 1;

    PlayerBundleTest() { ConfigureSmallMainScreen(); }

    // The default main screen, drawn as the quality level in force draws it (its multisampling and texture
    // filtering), for a test that reads pixels or sizes.
    void DrawFullScreenFrames()
    {
        UIScreen::ConfigureMainScreen(UIScreen::kDefaultMainScreenSize, 1.0);
        KeepTheQualityLevel();
    }

    // The quality level in force as it is (its multisampling and texture filtering), for a test that reads
    // pixels on a screen of its own.
    void KeepTheQualityLevel() { m_FullQuality = true; }

    // The folder written as a development build's (before the fixture's SetUp).
    void WriteDevelopmentBuild() { m_DevelopmentBuild = true; }

    void SetUp() override
    {
        ASSERT_FALSE(s_StartedInThisProcess) << "the player starts once per process; the test main runs each "
                                                "selected test in a process of its own";
        s_StartedInThisProcess = true;
        m_Started = true;
        m_PreviousTerminateHandler = std::get_terminate();
        // The player's run variables in the environment the tests run in (a frame limit with its screenshot,
        // a scene loaded after the first) would end the fixture's frames early or load another scene.
        for (const char* runVariable : {"OXLEN_FRAMES", "OXLEN_SCREENSHOT", "OXLEN_SCENE"})
            unsetenv(runVariable);
        SetPlayerEntryTables(Tables());
        InitAppShell();
        static char program[] = "Morrowcart";
        static const char* const arguments[] = {program};
        PlayerInitRuntime(1, arguments);
        {
            ConsoleCapture quiet;
            ExpectPlayerStartTexts(quiet);
            ASSERT_TRUE(PrepareDataFolder()) << quiet.All();
        }
        console = std::make_unique<ConsoleCapture>(std::source_location::current());
        ExpectPlayerStartTexts(*console);

        UIApplication& application = UIApplication::Create(MakeApplicationDelegate("OxlenAppController"));
        application.Launch({});
        application.BecomeActive();
        RunLoop::Main().RunOnce(RunLoop::Clock::now() + std::chrono::seconds(1));
        ASSERT_TRUE(GetShellState().engineReady) << console->All();
        // The OpenGL ES device of the surfaceless display renders the frames.
        ASSERT_NE(ServiceSlot<GraphicsDeviceServices>::Get(), nullptr);

        // The injected clock takes over where the real one stands, so that times taken during the start (a
        // save's stamp) never lie ahead of the frames' times, however long the start took.
        s_ClockNow = SecondsSinceStartup();
        GetTimeManager().SetRealTimeSource(&InjectedClock);
        // The engine seeds its random numbers from the wall clock; the frames draw from a fixed seed, so that
        // what a scene rolls (a run's events, a wave's entries) is the same in every run of a test.
        SeedGlobalRandomState(kFrameRandomSeed);
        if (!m_FullQuality)
            DrawWithoutMultisamplingOrAnisotropy();
    }

    void TearDown() override { ShutDown(); }

    // What the player's exit does: the application terminates, which shuts the player down (the engine's
    // stages and runtime, the libraries above the player with it) and stops the shell; then the shell's
    // statics are reset and the entry's tables emptied as the process's end would leave them. Once.
    void ShutDown()
    {
        if (!m_Started)
            return;
        m_Started = false;
        Terminate();
        ResetShell();
        console.reset();
        std::set_terminate(m_PreviousTerminateHandler);
    }

    // After the termination: the shell's statics reset, the application gone and the entry's tables emptied,
    // as the process's end would leave them.
    static void ResetShell()
    {
        KeyboardDelegate::Destroy();
        HideActivityIndicator();
        HideSplashScreen();
        UIApplication::Destroy();
        DisplayManager::Destroy();
        RunLoop::Main().Reset();
        ResetShellRendering();
        GetShellState() = ShellState();
        UninstallShellBridge();
        SetPlayerEntryTables(PlayerTables());
    }

    // What a start of the player shows besides errors: the gaps of the engine image, its progress prints and
    // the scene behaviour's log of its wake and start.
    static void ExpectPlayerStartTexts(ConsoleCapture& capture)
    {
        capture.IgnoreLevel(kConsolePlain, "the player prints its progress");
        for (const char* lifecycle : {"Mover Awake", "Mover Start"})
            capture.Ignore(lifecycle, "the scene's behaviour logs its wake and its start");
        capture.Ignore("The remote data could not be fetched: No save file to load",
                       "the game's start looks for a save in the test's own home, which holds none yet");
    }

    // The application terminates as the window system ends it: the shell shuts the player down.
    static void Terminate()
    {
        UIApplication* application = UIApplication::SharedApplication();
        if (application != nullptr && !application->IsTerminating())
            application->Terminate();
    }

    // One frame: the clock advances by 1/8 s, then the shell repaints the main display (the input's update,
    // then the player loop). A road being recorded notes the frame, and what the road added to the game's
    // scene clock before it.
    static void RunFrame()
    {
        input_recording::Recorder* recorder = input_recording::Recorder::Active();
        if (recorder != nullptr)
            recorder->BeforeFrame(Morrowcart::SceneController::GameTime);
        s_ClockNow += kFrameSeconds;
        GetAppController()->repaint();
        if (recorder != nullptr)
            recorder->AfterFrame(Morrowcart::SceneController::GameTime);
    }

    // For a road that is recorded or replayed: the clocks start from where no start of the player reaches,
    // the same in every process (the start's own frames ran on the real clock, a different count each time).
    // The injected clock stands at kReplayClockStart, the engine's time starts again from 0 there, and the
    // game's scene clock stands at kReplaySceneClockStart.
    static void StartClocksAfresh()
    {
        ASSERT_LT(s_ClockNow, kReplayClockStart) << "the start took longer than the clocks' fresh start";
        ASSERT_LT(Morrowcart::SceneController::GameTime, kReplaySceneClockStart);
        s_ClockNow = kReplayClockStart;
        GetTimeManager().ResetTime(true);
        Morrowcart::SceneController::GameTime = kReplaySceneClockStart;
    }
    static constexpr double kReplayClockStart = 1000.0;
    static constexpr float kReplaySceneClockStart = 100.0f;

    // The draws seeded again, as the road's recording notes it.
    static void SeedDraws(uint64_t seed)
    {
        input_recording::NoteReseed(seed);
        SeedGlobalRandomState(seed);
    }

    static double Now() { return s_ClockNow; }

    // A tap of the dispatcher's finger (its first unless given) at the screen point: it lands, a frame runs,
    // it lifts, a frame runs.
    template <typename Fingers> static void TapAt(Fingers& fingers, CGPoint point, int32_t finger = 1)
    {
        fingers.ContactBegan(finger, point, Now());
        RunFrame();
        fingers.ContactEnded(finger, point, Now());
        RunFrame();
    }

    static std::string DataFolder() { return Bundle::Main().BundlePath() + "/Data"; }

    // What a fixture adds to the written folder besides the mover, with the script runtime of the writing.
    virtual bool AddToDataFolder(DataFolderContent&) { return true; }

    // A fixture whose written folder is the same for each of its tests, and whose writing leaves nothing in
    // the process that its tests read, names the folder here: under ctest the processes of a run then share
    // one read-only copy of it (SharedDataFolders.h), as players share an installed game's data. Empty: each
    // test writes its own.
    virtual std::string_view SharedDataFolderName() const { return {}; }

    std::unique_ptr<ConsoleCapture> console;

    // Classes of a test that the player does not register, registered after the engine's for the writing
    // and the run (set before the fixture's start; a process runs one test).
    static inline ClassRegistrationCallback s_FurtherClasses = nullptr;

    // The engine's tables with the scene's script image after the engine's, the UI package's, the kit's and
    // the game's.
    static PlayerTables Tables()
    {
        static constexpr script_runtime::ImageDefinition kImages[] = {
            {OxlenEngine::kOxlenEngineImageName, &OxlenEngine::RegisterOxlenEngineImage},
            {UIPackage::kUIPackageImageName, &UIPackage::RegisterUIPackageImage},
            {SpriteUI::kSpriteUIImageName, &SpriteUI::RegisterSpriteUIImage},
            {Morrowcart::kMorrowcartImageName, &Morrowcart::RegisterMorrowcartImage,
             &Morrowcart::ReleaseMorrowcartImage},
            {scene_scripts::kImageName, &scene_scripts::RegisterSceneScripts},
        };
        PlayerTables tables = GetEngineTables();
        tables.registerClasses = &RegisterEngineAndFurtherClasses;
        tables.scriptContent = ScriptRuntimeContent{&RegisterAllBindings, kImages, std::size(kImages)};
        return tables;
    }

private:
    static void RegisterEngineAndFurtherClasses(void* userData)
    {
        GetEngineTables().registerClasses(userData);
        if (s_FurtherClasses != nullptr)
            s_FurtherClasses(userData);
    }

    static double InjectedClock() { return s_ClockNow; }

    // The bundle's "Data" folder: the run's shared copy where the fixture names one and registers no classes
    // of its own (they would change what is written), else a folder the test writes.
    bool PrepareDataFolder()
    {
        std::string name(SharedDataFolderName());
        if (!name.empty() && m_DevelopmentBuild)
            name += "Development";
        const std::string shared = s_FurtherClasses == nullptr ? SharedDataFolderPath(name) : std::string();
        if (shared.empty())
            return WriteDataFolder(DataFolder());
        return MakeSharedDataFolderOnce(shared, [this](const std::string& folder)
                                        { return WriteDataFolder(folder); }) &&
               LinkSharedDataFolder(shared, DataFolder());
    }

    // Written with the engine's classes and the script runtime started for the writing only, and the shaders
    // the player runs with (stopping them after the writing would leave the player without its property
    // names). The behaviour wakes as it joins its active game object; that run of the scripts ends with the
    // writing.
    bool WriteDataFolder(const std::string& folder)
    {
        DeletePath(EngineString(folder.c_str()));
        StartMono(Tables().scriptContent);
        StartObjectModel(Tables().registerClasses);
        PostInitializeAllClasses();
        CreateAsyncReadManager();
        CreatePersistentManager();

        // An awake script manager over the images resolves the script asset's class.
        MonoManager* scripts = Produce<MonoManager>();
        scripts->GetAssemblyNames() = {
            EngineString(OxlenEngine::kOxlenEngineImageName), EngineString(UIPackage::kUIPackageImageName),
            EngineString(SpriteUI::kSpriteUIImageName), EngineString(Morrowcart::kMorrowcartImageName),
            EngineString(scene_scripts::kImageName)};
        scripts->AwakeFromLoad(kAwakePlain);
        MonoScript* script = Produce<MonoScript>();
        script->Init("", scene_scripts::kMoverClassName, scene_scripts::kNamespace, scene_scripts::kImageName,
                     false);
        script->AwakeFromLoad(kAwakePlain);
        GameObject& mover = CreateGameObject("Mover", "Transform", nullptr);
        MonoBehaviour* behaviour = Produce<MonoBehaviour>();
        behaviour->SetScript(script->GetInstanceID());
        mover.AddComponentInternal(behaviour);
        auto* instance = static_cast<scene_scripts::Mover*>(behaviour->GetInstance());
        bool built = instance != nullptr;
        if (built)
        {
            instance->speed = kWrittenSpeed;
            DataFolderContent content;
            content.developmentBuild = m_DevelopmentBuild;
            content.assemblies = {UIPackage::kUIPackageImageName, SpriteUI::kSpriteUIImageName,
                                  Morrowcart::kMorrowcartImageName, scene_scripts::kImageName};
            content.sceneGameObjects = {&mover};
            content.sharedAssets = {script};
            built = AddToDataFolder(content) && BuildDataFolder(folder, content);
        }

        DestroyPersistentManager();
        StopObjectModel();
        StopMono();
        return built;
    }

    static inline double s_ClockNow = 0.0;
    static inline bool s_StartedInThisProcess = false;
    bool m_Started = false;
    bool m_FullQuality = false;
    bool m_DevelopmentBuild = false;
    std::terminate_handler m_PreviousTerminateHandler = nullptr;
};

// A fixture on the default screen drawn at the quality level in force, for tests that read the presented
// frame or check the screen's own size: a fixture of such tests only, or the suite of those tests of a
// fixture whose others read no pixel.
template <class Fixture> class FullScreenFrames : public Fixture
{
protected:
    FullScreenFrames() { this->DrawFullScreenFrames(); }
};
