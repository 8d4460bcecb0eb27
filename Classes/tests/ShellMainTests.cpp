#include "Classes/RenderPluginDelegate.h"
#include "Classes/ShellAssertion.h"
#include "Classes/ShellMain.h"
#include "Runtime/player/startup/PlayerStartupStages.h"
#include "Runtime/testsupport/SanitizerRegionReports.h"
#include "Runtime/textures/screenshots/ScreenshotCapture.h"
#include "support/PlayerStageLog.h"
#include "support/ShellFixture.h"

#include <gmock/gmock.h>

#include "Runtime/foundation/logging/Logging.h"

#include <unistd.h>

using ::testing::ElementsAre;

namespace
{
class RecordingPlugin : public RenderPluginDelegate
{
public:
    RecordingPlugin(std::vector<std::string>& log, std::string name, bool respondsToAll)
        : m_Log(log), m_Name(std::move(name)), m_RespondsToAll(respondsToAll)
    {
    }

    bool RespondsTo(RenderPluginSelector selector) const override
    {
        return m_RespondsToAll || selector == RenderPluginSelector::onFrameResolved;
    }
    bool RespondsTo(LifeCycleSelector selector) const override
    {
        return m_RespondsToAll || selector == LifeCycleSelector::didBecomeActive;
    }
    void mainDisplayInited(OxlenDisplaySurfaceBase* surface) override
    {
        RenderPluginDelegate::mainDisplayInited(surface);
        m_Log.push_back(m_Name + " inited");
    }
    void onFrameResolved() override { m_Log.push_back(m_Name + " resolved"); }
    void onAfterMainDisplaySurfaceRecreate() override { m_Log.push_back(m_Name + " recreated"); }
    void didBecomeActive(const Notification&) override { m_Log.push_back(m_Name + " active"); }
    void willTerminate(const Notification&) override { m_Log.push_back(m_Name + " terminate"); }

private:
    std::vector<std::string>& m_Log;
    std::string m_Name;
    bool m_RespondsToAll;
};

void ThrowFromNoexcept() noexcept
{
    ShellAssert(false, "animationFrameInterval >= 1");
}
} // namespace

TEST_F(ShellTest, RenderPluginArrayForwardsInOrderToTheElementsThatAnswer)
{
    std::vector<std::string> log;
    auto array = std::make_shared<RenderPluginArrayDelegate>();
    array->delegateArray = {std::make_shared<RecordingPlugin>(log, "first", false),
                            std::make_shared<RecordingPlugin>(log, "second", true)};
    OxlenAppController& controller = LaunchAndStart();
    controller.setRenderDelegate(array);
    controller.callbackGfxInited();
    array->onFrameResolved();
    array->onAfterMainDisplaySurfaceRecreate();
    NotificationCenter::Default().Post("UIApplicationWillTerminateNotification", nullptr);
    QuietStandardOutput([] { UIApplication::SharedApplication()->ResignActive(); });
    QuietStandardOutput([] { UIApplication::SharedApplication()->BecomeActive(); });

    // The elements registered as listeners themselves as well, for what they answer; graphics ready
    // rebuilds the main surface, which the second element hears of.
    EXPECT_THAT(log,
                ElementsAre("first inited", "second inited", "second recreated", "first resolved",
                            "second resolved", "second recreated", "second terminate", "second terminate",
                            "first active", "second active", "first active", "second active"));
}

TEST(ShellMainDeathTest, AnUncaughtShellAssertionIsLoggedWithNameReasonAndStack)
{
    ::testing::FLAGS_gtest_death_test_style = "threadsafe";
    EXPECT_DEATH(
        {
            InstallUncaughtExceptionHandler();
            ThrowFromNoexcept();
        },
        "^Uncaught exception: NSInternalInconsistencyException: animationFrameInterval >= "
        "1\n.*ShellException");
}

TEST_F(ShellTest, ShellMainRunsHeadlessForTheGivenFramesAsksForTheLastOnesScreenshotAndTerminates)
{
    ::testing::FLAGS_gtest_death_test_style = "threadsafe";
    static EngineCallLog* s_ChildLog = nullptr;
    ASSERT_TRUE(WriteShellPlayerData(bundleFolder.Path(), graphicsApis));
    StopClasses();
    const auto runShell = [this]
    {
        // Standard output joins standard error, unbuffered, so the lines keep their order.
        dup2(2, 1);
        std::setvbuf(stdout, nullptr, _IONBF, 0);
        unsetenv("DISPLAY");
        unsetenv("WAYLAND_DISPLAY");
        unsetenv("SDL_VIDEODRIVER");
        setenv("OXLEN_FRAMES", "3", 1);
        setenv("OXLEN_SCREENSHOT", "last.png", 1);
        s_ChildLog = &engine.log;
        static PlayerStageLog s_Stages(engine.log);
        std::atexit(
            []
            {
                for (const std::string& call : s_ChildLog->calls)
                    if (call.rfind("SetRenderTargets", 0) != 0 && call.rfind("BindRenderTargets", 0) != 0 &&
                        call.rfind("BindFramebuffer", 0) != 0)
                        std::fprintf(stderr, "%s;", call.c_str());
                if (!IsEngineRuntimeInitialized())
                    std::fprintf(stderr, "engine runtime stopped;");
                // The last frame's screenshot request waits for a present of the engine's device.
                if (IsScreenshotPending())
                    std::fprintf(stderr, "ScreenshotPending;");
            });
        char program[] = "player";
        char* arguments[] = {program, nullptr};
        ShellMain(1, arguments);
    };
    EXPECT_EXIT(
        runShell(), ::testing::ExitedWithCode(0),
        "\n-> registered mono modules 0x[0-9a-f]+\n"
        "-> applicationDidFinishLaunching\\(\\)\n-> applicationDidBecomeActive\\(\\)\n"
        "Initialize engine version: [^\n]*\n" +
            SanitizerRegionReportsPattern() +
            "-> applicationWillTerminate\\(\\)\n"
            "CreateGfxDevice;"
            "CreateDisplayRenderSurface 1 color tex 0 rb 1 1280x720x0;"
            "CreateDisplayRenderSurface 2 depth tex 0 rb 2 1280x720x0;RegisterFramebufferSurfaces 1 1 2;"
            "engine graphics;BeginFrameStats;FinishRendering;player quit after 3 frames;"
            "DestroyDisplayRenderSurface 1;DestroyDisplayRenderSurface 2;DestroyGfxDevice;"
            "engine runtime stopped;"
            "ScreenshotPending;$");
}

TEST(GlesContextScope, RestoresThePreviousContextAlsoWhenAnExceptionLeaves)
{
    std::unique_ptr<EAGLContext> outer = EAGLContext::Create(3);
    std::unique_ptr<EAGLContext> frame = EAGLContext::Create(2, outer->Sharegroup());
    ASSERT_TRUE(outer && frame);
    ASSERT_TRUE(EAGLContext::SetCurrentContext(outer.get()));
    try
    {
        const GlesContextScope scope(frame.get());
        EXPECT_EQ(EAGLContext::CurrentContext(), frame.get());
        throw std::runtime_error("quit");
    }
    catch (const std::runtime_error&)
    {
    }
    EXPECT_EQ(EAGLContext::CurrentContext(), outer.get());
    {
        const GlesContextScope same(outer.get());
        EXPECT_EQ(EAGLContext::CurrentContext(), outer.get());
    }
    EXPECT_EQ(EAGLContext::CurrentContext(), outer.get());
    EAGLContext::SetCurrentContext(nullptr);
}

TEST(ShellMainDeathTest, EngineLinesGoToTheSystemLogOnlyWhenStandardOutputCannotSeek)
{
    ::testing::FLAGS_gtest_death_test_style = "threadsafe";
    const auto printWith = [](bool seekable)
    {
        if (seekable)
        {
            char path[] = "/tmp/oxlen-stdout-XXXXXX";
            dup2(mkstemp(path), 1);
            unlink(path);
        }
        else
        {
            int pipeEnds[2];
            if (pipe(pipeEnds) == 0)
                dup2(pipeEnds[1], 1);
        }
        InitAppShell();
        PrintToConsole("engine line\n");
        std::exit(0);
    };
    EXPECT_EXIT(printWith(false), ::testing::ExitedWithCode(0), "engine line");
    EXPECT_EXIT(printWith(true), ::testing::ExitedWithCode(0), "^(Running main\\(\\) from [^\n]*\n)?$");
}
