#include "Classes/PlayerEntry.h"
#include "Runtime/foundation/commandline/PlayerCommandLine.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/platform_ios/entry/DeferredShellEvents.h"
#include "Runtime/platform_ios/entry/QuietShellBridge.h"
#include "Runtime/platform_ios/entry/RenderingApi.h"
#include "Runtime/platform_ios/entry/ShellBridge.h"
#include "Runtime/platform_ios/sensors/MotionSensors.h"
#include "Runtime/player/loop/ShellScriptMethods.h"
#include "Runtime/player/startup/PlayerScriptRuntime.h"
#include "Runtime/player/startup/PlayerStartupStages.h"
#include "Runtime/player/time/TimeManager.h"
#include "Runtime/serialization/scenes/SceneManager.h"
#include "Runtime/testsupport/TemporaryFolder.h"
#include "Runtime/testsupport/platform_ios/EngineDoubles.h"
#include "support/BuildSettingsGraphicsApis.h"
#include "support/PlayerStageLog.h"
#include "support/ShellPlayer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>

using ::testing::ElementsAre;

namespace
{
// Console text goes to standard error, where death tests read it.
int ConsoleToStandardError(int32_t, const char* format, va_list arguments)
{
    std::vfprintf(stderr, format, arguments);
    return 0;
}

class RecordingEntryShell : public QuietShellBridge
{
public:
    explicit RecordingEntryShell(EngineCallLog& log) : m_Log(log) {}

    int32_t api = apiOpenGLES3;
    std::vector<const void*> screens;

    void CallbackGfxInited() override { m_Log.Add("ShellGfxInited"); }
    void CallbackPresent(const OxlenFrameStats&) override { m_Log.Add("ShellPresent"); }
    void CallbackFramerateChange(int32_t rate) override
    {
        m_Log.Add("ShellFramerate " + std::to_string(rate));
    }
    void InitMainDisplayRendering() override { m_Log.Add("ShellInitMainDisplayRendering"); }
    int32_t SelectedRenderingApi() override { return api; }
    int32_t DisplayCount() override { return static_cast<int32_t>(screens.size()); }
    void StartDisplayFrameRendering() override { m_Log.Add("ShellStartDisplayFrameRendering"); }
    std::vector<const void*> AvailableScreens() override { return screens; }

private:
    EngineCallLog& m_Log;
};

// The engine runtime started through the entry with the shell's player tables (ShellPlayer.h).
class PlayerEntry : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SetPlayerEntryTables(ShellPlayerTables());
        static const char* const arguments[] = {"player"};
        PlayerInitRuntime(1, arguments);
    }
    // The graphics start starts the motion sensors; the app shell stops them after the player's shut-down, so
    // the fixture does too and leaves no sensor state to later tests of the process.
    void TearDown() override
    {
        PlayerShutdown();
        StopMotionSensors();
        SetPlayerEntryTables(PlayerTables());
    }

    // The application loaded from a bundle whose data folder the test wrote.
    void LoadApplication()
    {
        ASSERT_TRUE(WriteShellPlayerData(bundle.Path(), {kGraphicsApiOpenGLES3}));
        PlayerLoadApplication(bundle.Path().c_str());
    }

    TemporaryFolder bundle;
    InstalledEngineDoubles engine;
    RecordingEntryShell shell{engine.log};
    ScopedService<ShellBridge> shellSlot{&shell};
};
} // namespace

TEST(PlayerEntryTables, GraphicsApiList)
{
    struct Case
    {
        std::vector<int32_t> list;
        std::vector<int32_t> expected;
    };
    const Case cases[] = {
        {{16, 8}, {4, 2}},
        {{11}, {3}},
        {{}, {2}},
        {{9, 17}, {2}},
        {{8, 11, 16, 8, 11}, {2, 3, 4}},
        {{17, 17, 17, 16}, {2}},
        {{17, 16, 17, 11}, {4}},
    };
    for (const Case& c : cases)
    {
        int32_t out[3] = {-1, -1, -1};
        const int32_t count = RenderingApisOfGraphicsApiList(c.list.data(), c.list.size(), 3, out);
        EXPECT_EQ(std::vector<int32_t>(out, out + count), c.expected) << ::testing::PrintToString(c.list);
    }

    // The build settings' list; without them, the empty one.
    int32_t out[3] = {-1, -1, -1};
    EXPECT_EQ(PlayerGetGraphicsApiList(3, out), 1);
    EXPECT_EQ(out[0], apiOpenGLES2);
    BuildSettingsGraphicsApis settings({16, 11});
    EXPECT_EQ(PlayerGetGraphicsApiList(3, out), 2);
    EXPECT_EQ(std::vector<int32_t>(out, out + 2), (std::vector<int32_t>{apiMetal, apiOpenGLES3}));
}

TEST(PlayerEntryTables, DefaultOrientationSettingsMapToRequests)
{
    const std::pair<int32_t, int32_t> cases[] = {{0, 1}, {1, 2}, {2, 4}, {3, 3}, {4, 5}, {5, 0}, {-1, 0}};
    for (const auto& [setting, expected] : cases)
        EXPECT_EQ(RequestedOrientationOfSetting(setting), expected) << setting;
}

TEST_F(PlayerEntry, GraphicsStartCallsTheShellBetweenDeviceAndEngineGraphics)
{
    LoadApplication();
    {
        const PlayerStageLog stages(engine.log);
        PlayerInitGraphics();
        PlayerStart();
    }
    EXPECT_THAT(engine.log.calls,
                ElementsAre("CreateGfxDevice", "ShellGfxInited", "engine graphics", "BeginFrameStats"));
    EXPECT_EQ(GetSceneManager().GetLoadedLevelIndex(), 0);
}

TEST_F(PlayerEntry, FailedStartupStagesPrintTheirLineAndExitWithStatusOne)
{
    ::testing::FLAGS_gtest_death_test_style = "threadsafe";
    ServiceSlot<ConsoleLogHook>::Install(&ConsoleToStandardError);
    // A bundle without data: the engine finds no "mainData".
    EXPECT_EXIT(PlayerLoadApplication(bundle.Path().c_str()), ::testing::ExitedWithCode(1),
                "^No mainData file was found, quitting player!\n   engine intialization failed\n$");
    engine.device.createResult = false;
    EXPECT_EXIT(PlayerInitGraphics(), ::testing::ExitedWithCode(1), "^   gfx device intialization failed\n$");
    // The graphics stage before the application was loaded: the engine has not started.
    engine.device.createResult = true;
    EXPECT_EXIT(PlayerInitGraphics(), ::testing::ExitedWithCode(1),
                "^PlayerInitEngineGraphics: InitializeEngineGraphics failed\n   gfx intialization failed\n$");
    ServiceSlot<ConsoleLogHook>::Install(nullptr);
}

// Without a quit request of the scripts (the bundle's tests make one) a frame only runs the loop.
TEST_F(PlayerEntry, AFrameWithoutAQuitRequestRunsTheLoopOnly)
{
    LoadApplication();
    PlayerInitGraphics();
    PlayerStart();
    engine.log.calls.clear();
    PlayerRunFrame();
    PlayerRunFrame();
    EXPECT_EQ(GetTimeManager().GetFrameCount(), 2);
    EXPECT_THAT(engine.log.calls, ElementsAre());
    EXPECT_TRUE(IsEngineRuntimeInitialized());
}

// The shut-down undoes what the start did, once: the player's clean-up (script runtime, engine) and the
// device only after the application was loaded, the engine runtime in every case.
TEST_F(PlayerEntry, TheShutdownUnwindsTheStartOnce)
{
    LoadApplication();
    EXPECT_NE(GetMountedResourceHandler(), nullptr);
    PlayerInitGraphics();
    PlayerStart();
    engine.log.calls.clear();
    PlayerShutdown();
    EXPECT_THAT(engine.log.calls, ElementsAre("DestroyGfxDevice"));
    EXPECT_EQ(GetMountedResourceHandler(), nullptr);
    EXPECT_FALSE(IsPlayerScriptRuntimeRunning());
    EXPECT_FALSE(IsEngineRuntimeInitialized());
    PlayerShutdown();
    EXPECT_THAT(engine.log.calls, ElementsAre("DestroyGfxDevice"));

    // A runtime started without the application loaded: only the runtime stops.
    static const char* const arguments[] = {"player"};
    PlayerInitRuntime(1, arguments);
    engine.log.calls.clear();
    PlayerShutdown();
    EXPECT_THAT(engine.log.calls, ElementsAre());
    EXPECT_FALSE(IsEngineRuntimeInitialized());
}

// The loop's step takes the script events (their scripts run on the started player) and leaves the
// keyboard's for the repaint.
TEST_F(PlayerEntry, TheScriptEventStepLeavesTheKeyboardForTheRepaint)
{
    const DeferredShellEvent scriptEvents[] = {kDeferredDisplaysChanged, kDeferredBannerClicked,
                                               kDeferredBannerLoaded, kDeferredBannerFailed,
                                               kDeferredInterstitialLoaded};
    for (DeferredShellEvent event : scriptEvents)
        RaiseDeferredShellEvent(event);
    RaiseDeferredShellEvent(kDeferredKeyboardShowPending);
    InvokeDeferredShellScriptMethods();
    for (DeferredShellEvent event : scriptEvents)
        EXPECT_FALSE(IsDeferredShellEventRaised(event)) << event;

    EXPECT_TRUE(IsDeferredShellEventRaised(kDeferredKeyboardShowPending));
    PlayerShowPendingKeyboard();
    EXPECT_FALSE(IsDeferredShellEventRaised(kDeferredKeyboardShowPending));
}

TEST_F(PlayerEntry, MainSurfaceFrameFollowsTheSelectedApi)
{
    int color = 0, depth = 0;
    auto* colorSurface = reinterpret_cast<RenderSurfaceBase*>(&color);
    auto* depthSurface = reinterpret_cast<RenderSurfaceBase*>(&depth);

    shell.api = apiOpenGLES2;
    PlayerBeginMainSurfaceFrame(colorSurface, depthSurface);
    PlayerCommitMetalFrame();
    shell.api = apiMetal;
    PlayerBeginMainSurfaceFrame(colorSurface, depthSurface);
    PlayerCommitMetalFrame();
    EXPECT_THAT(engine.log.calls,
                ElementsAre("SetRenderTargets color depth", "ShellStartDisplayFrameRendering",
                            "BeginMetalFrame", "CommitMetalCommandBuffer"));
}

TEST_F(PlayerEntry, ExtensionsAreRefusedWithNoExtensionsOnTheCommandLine)
{
    engine.device.extensions = {"GL_EXT_discard_framebuffer"};
    static const char* const plain[] = {"player"};
    SetupCommandLine(1, plain);
    EXPECT_TRUE(GlesIsExtensionSupported("GL_EXT_discard_framebuffer"));
    EXPECT_FALSE(GlesIsExtensionSupported("GL_APPLE_framebuffer_multisample"));
    static const char* const refusing[] = {"player", "-no-extensions"};
    SetupCommandLine(2, refusing);
    EXPECT_FALSE(GlesIsExtensionSupported("GL_EXT_discard_framebuffer"));
    SetupCommandLine(1, plain);
}
