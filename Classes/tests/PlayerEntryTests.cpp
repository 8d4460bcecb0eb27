#include "Classes/PlayerEntry.h"
#include "Runtime/foundation/commandline/PlayerCommandLine.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/gfx_device/GfxDevice.h"
#include "Runtime/gfx_device/GfxDeviceGlobals.h"
#include "Runtime/gfx_device/GraphicsDeviceSeams.h"
#include "Runtime/gfx_device/opengles/CallLayerGLES.h"
#include "Runtime/gfx_device/opengles/FramebufferGLES.h"
#include "Runtime/gfx_device/opengles/GfxDeviceGLES.h"
#include "Runtime/platform_ios/entry/DeferredShellEvents.h"
#include "Runtime/platform_ios/entry/QuietShellBridge.h"
#include "Runtime/platform_ios/entry/RenderingApi.h"
#include "Runtime/platform_ios/entry/ShellBridge.h"
#include "Runtime/platform_ios/sensors/MotionSensors.h"
#include "Runtime/player/loop/ShellScriptMethods.h"
#include "Runtime/player/services/GraphicsDeviceServices.h"
#include "Runtime/player/startup/PlayerScriptRuntime.h"
#include "Runtime/player/startup/PlayerStartupStages.h"
#include "Runtime/player/time/TimeManager.h"
#include "Runtime/serialization/scenes/SceneManager.h"
#include "Runtime/testsupport/RequireDisplay.h"
#include "Runtime/testsupport/TemporaryFolder.h"
#include "Runtime/testsupport/gfx_device/GlesTestShell.h"
#include "Runtime/testsupport/platform_ios/EngineDoubles.h"
#include "support/BuildSettingsGraphicsApis.h"
#include "support/PlayerStageLog.h"
#include "support/ShellPlayer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <GLES3/gl3.h>

#include <cstdio>
#include <cstdlib>

using ::testing::ElementsAre;

namespace
{
// Console text goes to standard error, where death tests read it.
int ConsoleToStandardError(int32_t, const char* format, va_list arguments)
{
    std::vfprintf(stderr, format, arguments);
    return 0;
}

// The test shell's OpenGL ES context (the main display's) with the shell calls recorded.
class RecordingEntryShell : public GlesTestShell
{
public:
    explicit RecordingEntryShell(EngineCallLog& log) : m_Log(log) {}

    int32_t api = apiOpenGLES3;
    std::vector<const void*> screens;

    void CallbackGfxInited() override
    {
        m_Log.Add(IsGfxDeviceCreated() ? "ShellGfxInited with a device" : "ShellGfxInited");
    }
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

// The engine runtime started through the entry with the shell's player tables (ShellPlayer.h), the shell's
// context current, so that the graphics start makes the OpenGL ES device on Mesa.
class PlayerEntry : public ::testing::Test
{
protected:
    void SetUp() override
    {
        OXLEN_REQUIRE_DISPLAY(shell.context != nullptr);
        EAGLContext::SetCurrentContext(shell.context.get());
        SetPlayerEntryTables(ShellPlayerTables());
        static const char* const arguments[] = {"player"};
        PlayerInitRuntime(1, arguments);
    }
    // The graphics start starts the motion sensors; the app shell stops them after the player's shut-down, so
    // the fixture does too and leaves no sensor state to later tests of the process.
    // A device made without the application loaded is not the shut-down's: the fixture destroys it before
    // the shut-down, whose engine stop takes the memory manager the device's blocks came from.
    void TearDown() override
    {
        if (!m_ApplicationLoaded)
            DestroyPlayerGfxDevice();
        PlayerShutdown();
        StopMotionSensors();
        SetPlayerEntryTables(PlayerTables());
        EAGLContext::SetCurrentContext(nullptr);
    }

    // The application loaded from a bundle whose data folder the test wrote.
    void LoadApplication()
    {
        ASSERT_TRUE(WriteShellPlayerData(bundle.Path(), {kGraphicsApiOpenGLES3}));
        PlayerLoadApplication(bundle.Path().c_str());
        m_ApplicationLoaded = true;
    }

    // The device's surfaces over two renderbuffers of the context: a colour and a depth one, 64 x 32.
    void MakeSurfaces()
    {
        glGenRenderbuffers(2, renderbuffers);
        glBindRenderbuffer(GL_RENDERBUFFER, renderbuffers[0]);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, 64, 32);
        glBindRenderbuffer(GL_RENDERBUFFER, renderbuffers[1]);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, 64, 32);
        RenderSurfaceDesc desc;
        desc.width = 64;
        desc.height = 32;
        DisplaySurfaceSource colorSource;
        colorSource.glRenderbuffer = renderbuffers[0];
        colorSource.format = GL_RGBA8;
        DisplaySurfaceSource depthSource;
        depthSource.glRenderbuffer = renderbuffers[1];
        depthSource.format = GL_DEPTH24_STENCIL8;
        color = CreateDisplayRenderSurfaces(nullptr, true, colorSource, desc);
        depth = CreateDisplayRenderSurfaces(nullptr, false, depthSource, desc);
        ASSERT_TRUE(color != nullptr && depth != nullptr);
    }
    void DestroySurfaces()
    {
        DestroyDisplayRenderSurface(color);
        DestroyDisplayRenderSurface(depth);
        glDeleteRenderbuffers(2, renderbuffers);
    }

    static FramebufferGLES& Framebuffers() { return GetActiveGfxDeviceGLES()->Framebuffer(); }

    TemporaryFolder bundle;
    EngineCallLog log;
    GLuint renderbuffers[2] = {};
    RenderSurfaceBase* color = nullptr;
    RenderSurfaceBase* depth = nullptr;
    RecordingEntryShell shell{log};
    ScopedService<ShellBridge> shellSlot{&shell};
    bool m_ApplicationLoaded = false;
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
        const PlayerStageLog stages(log);
        PlayerInitGraphics();
        PlayerStart();
    }
    EXPECT_THAT(log.calls, ElementsAre("device creation", "ShellInitMainDisplayRendering",
                                       "ShellGfxInited with a device", "engine graphics"));
    ASSERT_TRUE(IsGfxDeviceCreated());
    EXPECT_EQ(GetGfxDevice().rendererKind, kRendererOpenGLES3);
    EXPECT_NE(ServiceSlot<GraphicsDeviceServices>::Get(), nullptr) << "the player reaches the device";
    EXPECT_TRUE(GetGfxDevice().frameStats.timingFrame) << "the start began the frame statistics";
    EXPECT_EQ(GetSceneManager().GetLoadedLevelIndex(), 0);
}

// Each stage runs in a child process, which ends with status 1 when the stage answered false.
TEST_F(PlayerEntry, FailedStartupStagesPrintTheirLineAndAnswerFalse)
{
    ::testing::FLAGS_gtest_death_test_style = "threadsafe";
    ServiceSlot<ConsoleLogHook>::Install(&ConsoleToStandardError);
    // A bundle without data: the engine finds no "mainData".
    EXPECT_EXIT(std::exit(PlayerLoadApplication(bundle.Path().c_str()) ? 0 : 1), ::testing::ExitedWithCode(1),
                "^No mainData file was found, quitting player!\n   engine intialization failed\n$");
    // Metal selected without the shell's Metal device: the device's creation prints the screen size and
    // finds none.
    shell.api = apiMetal;
    EXPECT_EXIT(std::exit(PlayerInitGraphics() ? 0 : 1), ::testing::ExitedWithCode(1),
                "^Init: screen size [0-9]+x[0-9]+\n   gfx device intialization failed\n$");
    // The graphics stage before the application was loaded: the device starts, the engine has not.
    shell.api = apiOpenGLES3;
    EXPECT_EXIT(std::exit(PlayerInitGraphics() ? 0 : 1), ::testing::ExitedWithCode(1),
                "^Renderer: .*\nOPENGL LOG: Creating OpenGL ES [^\n]*\nPlayerInitEngineGraphics: "
                "InitializeEngineGraphics failed\n"
                "   gfx intialization failed\n$");
    ServiceSlot<ConsoleLogHook>::Install(nullptr);
}

// Without a quit request of the scripts (the bundle's tests make one) a frame only runs the loop, which
// draws and presents the frame through the device.
TEST_F(PlayerEntry, AFrameWithoutAQuitRequestRunsTheLoopOnly)
{
    LoadApplication();
    PlayerInitGraphics();
    PlayerStart();
    log.calls.clear();
    PlayerRunFrame();
    PlayerRunFrame();
    EXPECT_EQ(GetTimeManager().GetFrameCount(), 2);
    EXPECT_THAT(log.calls, ElementsAre("ShellPresent", "ShellPresent"));
    EXPECT_TRUE(IsEngineRuntimeInitialized());
    EXPECT_TRUE(IsGfxDeviceCreated());
}

// The shut-down undoes what the start did, once: the player's clean-up (script runtime, engine) and the
// device only after the application was loaded, the engine runtime in every case.
TEST_F(PlayerEntry, TheShutdownUnwindsTheStartOnce)
{
    LoadApplication();
    EXPECT_NE(GetMountedResourceHandler(), nullptr);
    PlayerInitGraphics();
    PlayerStart();
    PlayerShutdown();
    EXPECT_FALSE(IsGfxDeviceCreated());
    EXPECT_EQ(ServiceSlot<GraphicsDeviceServices>::Get(), nullptr);
    EXPECT_EQ(GetMountedResourceHandler(), nullptr);
    EXPECT_FALSE(IsPlayerScriptRuntimeRunning());
    EXPECT_FALSE(IsEngineRuntimeInitialized());
    PlayerShutdown();
    EXPECT_FALSE(IsEngineRuntimeInitialized());

    // A runtime started without the application loaded: only the runtime stops, a device stays.
    static const char* const arguments[] = {"player"};
    PlayerInitRuntime(1, arguments);
    ASSERT_TRUE(CreatePlayerGfxDevice());
    PlayerShutdown();
    EXPECT_TRUE(IsGfxDeviceCreated());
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

// OpenGL ES: the pair becomes the device's back buffer and its render target before the displays' frame
// starts; Metal without a Metal device: nothing reaches the OpenGL ES device.
TEST_F(PlayerEntry, MainSurfaceFrameFollowsTheSelectedApi)
{
    ASSERT_TRUE(CreatePlayerGfxDevice());
    MakeSurfaces();
    const RenderTargetSetupGLES pair = FramebufferGLES::MakeSetup(color, depth);
    log.calls.clear();

    shell.api = apiOpenGLES2;
    PlayerBeginMainSurfaceFrame(color, depth);
    PlayerCommitMetalFrame();
    EXPECT_THAT(log.calls, ElementsAre("ShellStartDisplayFrameRendering"));
    EXPECT_EQ(Framebuffers().ActiveSetup(), pair);
    EXPECT_EQ(Framebuffers().DefaultFramebuffer(), Framebuffers().GetOrCreateFramebuffer(pair))
        << "the pair's framebuffer is the back buffer";

    const RenderTargetSetupGLES none = FramebufferGLES::MakeSetup(nullptr, nullptr);
    Framebuffers().Activate(none);
    log.calls.clear();
    shell.api = apiMetal;
    PlayerBeginMainSurfaceFrame(color, depth);
    PlayerCommitMetalFrame();
    EXPECT_THAT(log.calls, ElementsAre());
    EXPECT_EQ(Framebuffers().ActiveSetup(), none);
    EXPECT_EQ(PlayerCurrentMetalCommandBuffer(), nullptr);
    DestroySurfaces();
}

// A rebuilt main surface: its pair is bound as one colour surface with the depth surface, the pending load
// and store actions taken into the binding.
TEST_F(PlayerEntry, TheMainSurfacesPairBecomesTheRenderTargetWithItsPendingActions)
{
    ASSERT_TRUE(CreatePlayerGfxDevice());
    MakeSurfaces();
    OxlenDisplaySurfaceGLES surface = {};
    surface.colorBuffer = color;
    surface.depthBuffer = depth;
    surface.targetW = 64;
    surface.targetH = 32;
    color->loadAction = kLoadActionDontCare;
    PlayerSetMainSurfaceSize(surface);
    EXPECT_EQ(Framebuffers().ActiveSetup(), FramebufferGLES::MakeSetup(color, depth));
    EXPECT_EQ(color->loadAction, 0) << "the re-created surfaces' actions are taken";
    DestroySurfaces();
}

// The answers are the device's, from the driver's extension string.
TEST_F(PlayerEntry, ExtensionsAreRefusedWithNoExtensionsOnTheCommandLine)
{
    static const char* const plain[] = {"player"};
    SetupCommandLine(1, plain);
    EXPECT_FALSE(GlesIsExtensionSupported("GL_EXT_discard_framebuffer")) << "no device answers";
    ASSERT_TRUE(CreatePlayerGfxDevice());
    const std::string extensions = GetActiveCallLayerGLES()->GetExtensionString();
    const std::string first = extensions.substr(1, extensions.find(' ', 1) - 1);
    ASSERT_EQ(first.rfind("GL_", 0), 0u) << extensions;
    EXPECT_TRUE(GlesIsExtensionSupported(first.c_str()));
    EXPECT_FALSE(GlesIsExtensionSupported("GL_NO_SUCH_extension"));
    static const char* const refusing[] = {"player", "-no-extensions"};
    SetupCommandLine(2, refusing);
    EXPECT_FALSE(GlesIsExtensionSupported(first.c_str()));
    SetupCommandLine(1, plain);
}
