/*
 * Tests the application shell from single parts up to a whole run: how render plug-ins hear of
 * events, how an uncaught exception is logged, how a headless run starts and ends, how a scoped GL
 * context restores the one before it, and where engine lines are printed. The cases that end the
 * process or replace its standard output run as death tests, so a child process takes the damage
 * and the parent judges it by exit code and standard error. In the plug-in test, both plug-ins
 * write to one log, which makes the order between them visible.
 */
#include "Classes/RenderPluginDelegate.h"
#include "Classes/ShellAssertion.h"
#include "Classes/ShellMain.h"
#include "Runtime/gfx_device/GfxDeviceGlobals.h"
#include "Runtime/objects/callbacks/GlobalCallbacks.h"
#include "Runtime/player/startup/PlayerStartupStages.h"
#include "Runtime/testsupport/SanitizerRegionReports.h"
#include "Runtime/textures/screenshots/ScreenshotCapture.h"
#include "support/PlayerStageLog.h"
#include "support/ShellFixture.h"

#include <gmock/gmock.h>

#include "Runtime/foundation/logging/Logging.h"

#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

using ::testing::ElementsAre;

namespace
{
// Appends its name and the event to a log it does not own, which must stay alive for as long as
// events can arrive. Without respondsToAll it answers for one selector of each kind,
// onFrameResolved and didBecomeActive, so a missing entry shows that the sender asked RespondsTo
// before calling.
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
        // The override adds a log entry to the base behaviour and must not replace it.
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

// An exception that leaves a noexcept function ends in std::terminate. Without noexcept, the test
// framework could catch the exception itself and the installed handler would not run.
void ThrowFromNoexcept() noexcept
{
    ShellAssert(false, "animationFrameInterval >= 1");
}
} // namespace

TEST_F(ShellTest, RenderPluginArrayForwardsInOrderToTheElementsThatAnswer)
{
    std::vector<std::string> log;
    auto array = std::make_shared<RenderPluginArrayDelegate>();
    // "first" answers for two selectors and "second" for all of them, so the recreate and
    // terminate entries below come from "second" alone.
    array->delegateArray = {std::make_shared<RecordingPlugin>(log, "first", false),
                            std::make_shared<RecordingPlugin>(log, "second", true)};
    OxlenAppController& controller = LaunchAndStart();
    controller.setRenderDelegate(array);
    controller.callbackGfxInited();
    array->onFrameResolved();
    array->onAfterMainDisplaySurfaceRecreate();
    // Gives two "second terminate" entries: one forwarded by the array, one from the element's own
    // registration. The active entries further on are doubled in the same way.
    NotificationCenter::Default().Post("UIApplicationWillTerminateNotification", nullptr);
    QuietStandardOutput([] { UIApplication::SharedApplication()->ResignActive(); });
    QuietStandardOutput([] { UIApplication::SharedApplication()->BecomeActive(); });

    // The elements registered as listeners themselves as well, for what they answer; graphics ready
    // rebuilds the main surface, which the second element hears of; resigning draws and presents the last
    // frame, whose resolve both hear of.
    EXPECT_THAT(log, ElementsAre("first inited", "second inited", "second recreated", "first resolved",
                                 "second resolved", "second recreated", "second terminate",
                                 "second terminate", "first resolved", "second resolved", "first active",
                                 "second active", "first active", "second active"));
}

TEST(ShellMainDeathTest, AnUncaughtShellAssertionIsLoggedWithNameReasonAndStack)
{
    ::testing::FLAGS_gtest_death_test_style = "threadsafe";
    // The threadsafe style starts the test program anew for the child, so the handler is installed
    // there and the parent keeps its own.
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
    // std::atexit takes a plain function, so the lambda given to it can capture nothing and
    // reaches its data through statics.
    static EngineCallLog* s_ChildLog = nullptr;
    static std::string s_Screenshot;
    s_Screenshot = bundleFolder.Path() + "/last.png";
    ASSERT_TRUE(WriteShellPlayerData(bundleFolder.Path(), graphicsApis));
    StopClasses();
    const auto runShell = [this]
    {
        // Standard output joins standard error, unbuffered, so the lines keep their order.
        dup2(2, 1);
        std::setvbuf(stdout, nullptr, _IONBF, 0);
        // With no display named in the environment, the run has to manage without a window system.
        unsetenv("DISPLAY");
        unsetenv("WAYLAND_DISPLAY");
        unsetenv("SDL_VIDEODRIVER");
        // This count returns in the expected text as "player quit after 3 frames".
        setenv("OXLEN_FRAMES", "3", 1);
        setenv("OXLEN_SCREENSHOT", s_Screenshot.c_str(), 1);
        s_ChildLog = &log;
        static PlayerStageLog s_Stages(log);
        // The textures' start, which is not run here, joins the screenshot writer at the player's clean-up,
        // while the file system still runs.
        GetGlobalCallbacks().Register(kPlayerQuitCallbacks, &StopScreenshotWriterThread);
        // Exit handlers run in reverse order of registration. This one is registered before
        // ShellMain, so it runs after those that ShellMain adds and reports the state they leave.
        // std::exit does not unwind the stack, so the fixture and its log still exist at that
        // point.
        std::atexit(
            []
            {
                for (const std::string& call : s_ChildLog->calls)
                    std::fprintf(stderr, "%s;", call.c_str());
                // The good outcome is what gets printed here, so a device left alive shows as a
                // gap in the expected text.
                if (!IsGfxDeviceCreated())
                    std::fprintf(stderr, "no device;");
                if (!IsEngineRuntimeInitialized())
                    std::fprintf(stderr, "engine runtime stopped;");
                // The last frame's screenshot is taken at its present.
                if (IsScreenshotPending())
                    std::fprintf(stderr, "ScreenshotPending;");
                if (std::filesystem::exists(s_Screenshot))
                    std::fprintf(stderr, "screenshot written;");
            });
        // argv needs writable characters and a closing null pointer, hence the local arrays.
        char program[] = "player";
        char* arguments[] = {program, nullptr};
        std::exit(ShellMain(1, arguments));
    };
    // The closing "$" and the unbroken last lines make the match strict: a "ScreenshotPending;"
    // would stand before "screenshot written;" and fail it.
    EXPECT_EXIT(
        runShell(), ::testing::ExitedWithCode(0),
        "\n-> registered mono modules 0x[0-9a-f]+\n"
        "-> applicationDidFinishLaunching\\(\\)\n-> applicationDidBecomeActive\\(\\)\n"
        "Requesting Native Resolution\nRenderer: .*\nOPENGL LOG: Creating OpenGL ES [^\n]*\n"
        "Initialize engine version: [^\n]*\n" +
            SanitizerRegionReportsPattern() +
            "-> applicationWillTerminate\\(\\)\n"
            "device creation;engine graphics;player quit after 3 frames;no device;engine runtime stopped;"
            "screenshot written;$");
}

TEST(GlesContextScope, RestoresThePreviousContextAlsoWhenAnExceptionLeaves)
{
    std::unique_ptr<EAGLContext> outer = EAGLContext::Create(3);
    // Created in the sharegroup of the outer context, though with another API version.
    std::unique_ptr<EAGLContext> frame = EAGLContext::Create(2, outer->Sharegroup());
    ASSERT_TRUE(outer && frame);
    ASSERT_TRUE(EAGLContext::SetCurrentContext(outer.get()));
    try
    {
        // The throw below leaves this block early, so the restoring depends on the destructor of
        // the scope.
        const GlesContextScope scope(frame.get());
        EXPECT_EQ(EAGLContext::CurrentContext(), frame.get());
        throw std::runtime_error("quit");
    }
    catch (const std::runtime_error&)
    {
    }
    EXPECT_EQ(EAGLContext::CurrentContext(), outer.get());
    {
        // A scope for the context that is already current must leave it current at its end too.
        const GlesContextScope same(outer.get());
        EXPECT_EQ(EAGLContext::CurrentContext(), outer.get());
    }
    EXPECT_EQ(EAGLContext::CurrentContext(), outer.get());
    // The contexts are destroyed when the test returns, so none of them may stay current.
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
            // A regular file can seek. It is unlinked at once, and the open descriptor keeps it
            // usable until the child exits.
            dup2(mkstemp(path), 1);
            unlink(path);
        }
        else
        {
            int pipeEnds[2];
            // A pipe cannot seek. Its read end stays open in the child, so a write to it does not
            // fail for want of a reader.
            if (pipe(pipeEnds) == 0)
                dup2(pipeEnds[1], 1);
        }
        InitAppShell();
        PrintToConsole("engine line\n");
        std::exit(0);
    };
    // Death tests match standard error alone, so finding the line here means that it went to the
    // log as well as, or instead of, the pipe.
    EXPECT_EXIT(printWith(false), ::testing::ExitedWithCode(0), "engine line");
    // The pattern allows nothing but the test runner's own greeting, so an engine line on standard
    // error fails it.
    EXPECT_EXIT(printWith(true), ::testing::ExitedWithCode(0), "^(Running main\\(\\) from [^\n]*\n)?$");
}
