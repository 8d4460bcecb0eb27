/*
 * Drives the app controller through launch and first activation, display link pacing, rendering
 * API selection, deprecated overrides, URL opening and notifications. The launch test runs the
 * whole start on the main run loop and compares the log, the printed text and the surface handles
 * with what the start should leave. The others call single controller operations and read the
 * result back from the controller or from global state. That state, such as the selected API, the
 * Metal framework pointer and the notification intake, outlives a controller, so tests that depend
 * on it reset it themselves.
 */
#include "Classes/ShellAssertion.h"
#include "Platform/EAGL/CAEAGLLayer.h"
#include "Platform/UIKit/UIWindow.h"
#include "Runtime/gfx_device/GfxDeviceGlobals.h"
#include "Runtime/gfx_device/opengles/FramebufferGLES.h"
#include "Runtime/gfx_device/opengles/RenderSurfaceGLES.h"
#include "Runtime/platform_ios/NotificationIntake.h"
#include "Runtime/player/startup/EngineVersion.h"
#include "Runtime/player/startup/PlayerScriptRuntime.h"
#include "Runtime/player/startup/PlayerStartupStages.h"
#include "Runtime/serialization/scenes/SceneManager.h"
#include "Runtime/testsupport/SanitizerRegionReports.h"
#include "support/BuildSettingsGraphicsApis.h"
#include "support/PlayerStageLog.h"
#include "support/ShellFixture.h"

#include <gmock/gmock.h>

#include <optional>

using ::testing::ElementsAre;
using ::testing::HasSubstr;

TEST_F(ShellTest, LaunchLoadsTheApplicationAndTheFirstActivationSchedulesTheStartOnce)
{
    // Held in an optional so that it can be ended partway through the test, once the start has
    // been checked.
    std::optional<PlayerStageLog> stages(std::in_place, log);
    OxlenAppController& controller = MakeApplication();
    UIApplication& application = *UIApplication::SharedApplication();

    // Launch and start both print, so they run inside the capture and the text is compared as a
    // whole afterwards.
    const std::string printed = QuietStandardOutput(
        [&]
        {
            // The launch starts the script runtime and the engine without graphics on the bundle's data,
            // whose build settings select the rendering API.
            EXPECT_TRUE(application.Launch({}));
            EXPECT_TRUE(IsPlayerScriptRuntimeRunning());
            EXPECT_FALSE(IsEngineGraphicsInitialized());
            // The log is still empty: launch loads the engine, but device creation and the
            // graphics stage wait for the activation.
            EXPECT_THAT(log.calls, ElementsAre());
            EXPECT_FALSE(IsGfxDeviceCreated());
            EXPECT_EQ(ShellSelectedRenderingAPI(), apiOpenGLES3);
            EXPECT_EQ(controller.window()->Frame().size, UIScreen::MainScreen()->Bounds().size);
            EXPECT_EQ(controller.mainDisplay()->view(), static_cast<UIView*>(controller.oxlenView()));
            EXPECT_EQ(controller.rootView(), static_cast<UIView*>(controller.oxlenView()));
            EXPECT_TRUE(UIDevice::CurrentDevice().IsGeneratingDeviceOrientationNotifications());

            // Resigning before the engine is ready only marks the application inactive; a second
            // activation before the start ran schedules nothing more.
            application.BecomeActive();
            application.ResignActive();
            EXPECT_TRUE(GetShellState().appInactive);
            application.BecomeActive();
            EXPECT_FALSE(GetShellState().appInactive);
            EXPECT_TRUE(log.calls.empty());
            EXPECT_FALSE(IsGfxDeviceCreated());

            // The activation only scheduled the start, so nothing is created until the loop turns.
            // The first pass waits up to a second for it, and the second gives a further
            // millisecond to anything still queued.
            RunLoop::Main().RunOnce(RunLoop::Clock::now() + std::chrono::seconds(1));
            RunLoop::Main().RunOnce(RunLoop::Clock::now() + std::chrono::milliseconds(1));
        });

    // An exact comparison, so an extra or missing line fails. The resolution and engine version
    // lines appear once although the application was activated twice, which shows that the start
    // ran once.
    EXPECT_EQ(WithDeviceBannerShortened(WithoutSanitizerRegionReports(printed)),
              "-> applicationDidFinishLaunching()\n-> applicationDidBecomeActive()\n"
              "-> applicationWillResignActive()\n-> applicationDidBecomeActive()\n"
              "Requesting Native Resolution\n[device banner]\nInitialize engine version: " +
                  std::string(GetEngineVersionText()) + "\n");
    // The device is made first; graphics ready builds the main surface at the screen's size on it (the
    // device's handles over the screen's renderbuffers, drawn through its framebuffer), then the engine's
    // graphics stage runs and the first scene loads; the game UI rebuilds the surface, draws one frame
    // unpresented and repaints once. The player settings' portrait request met the landscape window, so that
    // repaint first switches to the landscape controller. Each frame draws into the main surface's pair.
    EXPECT_THAT(log.calls, ElementsAre("device creation", "engine graphics"));
    ASSERT_TRUE(IsGfxDeviceCreated());
    const OxlenDisplaySurfaceGLES& surface = *controller.mainDisplay()->surfaceGLES();
    const RenderTargetSetupGLES pair = FramebufferGLES::MakeSetup(surface.colorBuffer, surface.depthBuffer);
    ASSERT_TRUE(surface.colorBuffer != nullptr && surface.depthBuffer != nullptr);
    // The cast relies on the OpenGL ES device being the one created, as the selected API checked
    // above implies.
    EXPECT_EQ(static_cast<const RenderSurfaceGLES*>(surface.colorBuffer)->renderbuffer,
              surface.systemColorRB);
    EXPECT_EQ(static_cast<const RenderSurfaceGLES*>(surface.depthBuffer)->renderbuffer, surface.depthRB);
    EXPECT_EQ(surface.colorBuffer->width, 1280);
    // Looking up the colour and depth pair must find the screen's own framebuffer. A newly made
    // one would draw somewhere that is not presented.
    EXPECT_EQ(Device().Framebuffer().GetOrCreateFramebuffer(pair), surface.systemFB);
    EXPECT_EQ(Device().Framebuffer().DefaultFramebuffer(), surface.systemFB);
    EXPECT_EQ(Device().Framebuffer().ActiveFramebuffer(), surface.systemFB);
    EXPECT_TRUE(Device().frameStats.timingFrame) << "the start began the frame statistics";
    // Ends the stage log before the player frames are counted.
    stages.reset();
    EXPECT_EQ(PlayerFrames(), 2);
    EXPECT_EQ(GetSceneManager().GetLoadedLevelIndex(), 0);
    EXPECT_TRUE(GetShellState().engineReady);
    EXPECT_TRUE(GetShellState().gfxInited);
    EXPECT_FALSE(GetShellState().presentSuppressed);
    ASSERT_NE(controller.displayLink(), nullptr);
    EXPECT_EQ(controller.displayLink()->FrameInterval(), 1);
    EXPECT_EQ(UIWindow::KeyWindow(), controller.window());

    // The display link draws one frame a tick, each presented on the main display.
    const int32_t presents = surface.layer->PresentCount();
    // Three ticks take the player from 2 frames to 5 and add three presents. Presents are counted
    // from a value read just before, so those made during the start do not matter.
    RunFrames(3);
    EXPECT_EQ(PlayerFrames(), 5);
    EXPECT_EQ(surface.layer->PresentCount(), presents + 3);
    EXPECT_EQ(Device().Framebuffer().ActiveFramebuffer(), surface.systemFB);

    // The engine has already started, so a second start is refused with an assertion.
    EXPECT_THROW(controller.startOxlen(), ShellException);
}

// The interval counts 60 Hz ticks per frame and is 60 / rate rounded down, but at least 1: 45
// gives 1, 25 gives 2, 7 gives 8 and 120 gives 1. Rates of 0 and -1 differ by path: at creation
// they give 2, as 30 does, and on a later change they give 1.
TEST_F(ShellTest, DisplayLinkIntervalsAtStartAndWhenTheRateChanges)
{
    const std::pair<int32_t, int> atStart[] = {{0, 2},  {30, 2}, {60, 1}, {120, 1},
                                               {45, 1}, {25, 2}, {7, 8},  {-1, 2}};
    // The rate is set before the link is created, and each rate gets a new controller, so no
    // interval carries over from the case before.
    for (const auto& [rate, interval] : atStart)
    {
        SetTargetFrameRate(rate);
        OxlenAppController controller;
        controller.createDisplayLink();
        EXPECT_EQ(controller.displayLink()->FrameInterval(), interval) << rate;
    }

    const std::pair<int32_t, int> later[] = {{0, 1},  {-1, 1}, {1, 60}, {7, 8},
                                             {30, 2}, {60, 1}, {61, 1}, {120, 1}};
    // This half keeps one application controller and one link. The callback takes only the rate
    // and has to reach that link through the application.
    UIApplication::Create(std::make_unique<OxlenAppController>());
    GetAppController()->createDisplayLink();
    for (const auto& [rate, interval] : later)
    {
        ShellCallbackFramerateChange(rate);
        EXPECT_EQ(GetAppController()->displayLink()->FrameInterval(), interval) << rate;
    }
}

namespace
{
// Stands in for the Metal framework and records each call in order, so a test can tell whether
// Metal was left alone, kept loaded or unloaded again. Loading always succeeds here, and only the
// device decides the outcome.
class RecordingMetal : public MetalFramework
{
public:
    std::vector<std::string> calls;
    // Handed out as the system device. Null plays a system whose framework loads but has no Metal
    // device.
    void* device = nullptr;

    bool Load() override
    {
        calls.push_back("load");
        return true;
    }
    void* CreateSystemDefaultDevice() override
    {
        calls.push_back("create");
        return device;
    }
    void Unload() override { calls.push_back("unload"); }
};
} // namespace

// Each case sets the API list, system version and Metal device, runs the selection once, then
// checks the choice, the Metal calls and the context or device it left behind.
TEST_F(ShellTest, RenderingApiSelectionTriesTheListInOrder)
{
    int metalDevice = 0;
    // Lives across all cases. It starts with an empty list, which each case replaces.
    BuildSettingsGraphicsApis graphicsApiSettings({});
    struct Case
    {
        std::vector<int32_t> list;
        const char* version;
        bool metalDevice;
        int32_t expected;
        std::vector<std::string> metalCalls;
    };
    // For {16, 8} on 9.0, a device ends the search at Metal, while without one the framework is
    // unloaded and the next entry, 8, gives OpenGL ES 2. On 7.1 the 16 is passed over without
    // loading anything, and nothing is left to choose. The 11 is skipped on 6.1 and taken on 7.0.
    // {8, 11} stops at 8, so list order counts, not the higher version.
    const Case cases[] = {
        {{16}, "7.1", true, apiNone, {}},
        {{16, 8}, "9.0", false, apiOpenGLES2, {"load", "create", "unload"}},
        {{16, 8}, "9.0", true, apiMetal, {"load", "create"}},
        {{11, 8}, "6.1", false, apiOpenGLES2, {}},
        {{11, 8}, "7.0", false, apiOpenGLES3, {}},
        {{8, 11}, "9.0", false, apiOpenGLES2, {}},
    };
    for (const Case& c : cases)
    {
        // The selected API is global and a second selection throws, so the previous case's choice
        // has to be cleared first.
        ResetShellRendering();
        RecordingMetal metal;
        metal.device = c.metalDevice ? &metalDevice : nullptr;
        SetMetalFramework(&metal);
        UIDevice::CurrentDevice().SetSystemVersion(c.version);
        // Called after the version is set, so that the facts are taken from this case's version.
        SetOSVersionFacts();
        graphicsApiSettings.Set(c.list);

        OxlenAppController controller;
        controller.selectRenderingAPI();
        EXPECT_EQ(ShellSelectedRenderingAPI(), c.expected) << c.version;
        EXPECT_EQ(OxlenSelectedRenderingAPI(), c.expected);
        EXPECT_EQ(metal.calls, c.metalCalls) << c.version;
        // A selection that found nothing counts as none made, so asking for the API raises the
        // same assertion as asking too early.
        if (c.expected == apiNone)
        {
            try
            {
                controller.renderingAPI();
                ADD_FAILURE() << "no assertion";
            }
            catch (const ShellException& e)
            {
                EXPECT_STREQ(e.what(), "[OxlenAppController renderingAPI] called before [OxlenAppController "
                                       "selectRenderingApi]");
            }
        }
        else
        {
            EXPECT_EQ(controller.renderingAPI(), c.expected);
        }

        // Only the two OpenGL ES choices leave a context. The ASSERT stops the test before the
        // context is dereferenced if that does not hold.
        const bool gles = c.expected == apiOpenGLES2 || c.expected == apiOpenGLES3;
        ASSERT_EQ(GetShellEAGLContext() != nullptr, gles);
        if (gles)
        {
            EXPECT_EQ(GetShellEAGLContext()->API(), c.expected);
        }
        EXPECT_EQ(Shell::GetShellMetalDevice(), c.expected == apiMetal ? &metalDevice : nullptr);
        // Once an API is chosen, selecting again is an assertion.
        if (c.expected != apiNone)
        {
            EXPECT_THROW(controller.selectRenderingAPI(), ShellException);
        }
        // The recorder is local to this pass of the loop, so the global pointer to it is cleared
        // before it goes away.
        SetMetalFramework(nullptr);
    }
}

namespace
{
// Declares the deprecated operation again, which is what the detection looks for. The inherited
// constructor lets the test pass in the detection result.
class LegacyController : public OxlenAppController
{
public:
    using OxlenAppController::OxlenAppController;
    void createViewHierarchyImpl() {}
};
} // namespace

// The detection finds nothing on the base controller. For the subclass its result goes to the
// constructor, which throws, so the failure line runs only if construction wrongly succeeds.
TEST_F(ShellTest, ASubclassStillDeclaringADeprecatedOperationFailsItsConstruction)
{
    EXPECT_FALSE(DetectDeprecatedOverrides<OxlenAppController>().createViewHierarchyImpl);
    try
    {
        LegacyController controller(DetectDeprecatedOverrides<LegacyController>());
        ADD_FAILURE() << "no assertion";
    }
    catch (const ShellException& e)
    {
        EXPECT_EQ(e.Name(), "NSInternalInconsistencyException");
        EXPECT_EQ(e.Reason(), "createViewHierarchyImpl is deprecated and will not be called. Override "
                              "willStartWithViewController");
    }
}

// The notification carries a key only for a value that was given: the first call leaves out the
// source application and annotation, the second has all three. The expected keys are in
// alphabetical order, not in argument order.
TEST_F(ShellTest, OpenURLPostsOnlyTheValuesGiven)
{
    OxlenAppController& controller = MakeApplication();
    std::vector<std::string> keys;
    int observer = 0;
    NotificationCenter::Default().AddObserver(&observer, "kOxlenOnOpenURL",
                                              [&](const Notification& n)
                                              {
                                                  // The notification names the controller itself as
                                                  // its sender.
                                                  EXPECT_EQ(n.object, &controller);
                                                  for (const auto& [key, value] : n.userInfo)
                                                      keys.push_back(key);
                                              });
    EXPECT_TRUE(controller.openURL(std::string("oxlen://x"), {}, {}));
    EXPECT_THAT(keys, ElementsAre("url"));
    keys.clear();
    controller.openURL(std::string("oxlen://x"), std::string("mail"), 5);
    EXPECT_THAT(keys, ElementsAre("annotation", "sourceApplication", "url"));
    // The observer captures locals by reference, so it has to be removed before the test returns.
    NotificationCenter::Default().RemoveObserver(&observer);
    EXPECT_EQ(controller.supportedInterfaceOrientationsForWindow(nullptr), 30);
}

// Sends one local and one remote notification through the launch options, then a remote one, a
// device token and a failure through the controller, and reads them all back from the intake.
TEST_F(ShellTest, NotificationsAtLaunchAndLaterReachTheIntake)
{
    // The intake is global, so entries left by earlier work would upset the counts below.
    ResetNotificationIntake();
    OxlenAppController& controller = MakeApplication();
    QuietStandardOutput(
        []
        {
            UIApplication::SharedApplication()->Launch(
                {{"UIApplicationLaunchOptionsRemoteNotificationKey",
                  NotificationInfo{{"aps", NotificationInfo{{"alert", std::string("at launch")}}}}},
                 {"UIApplicationLaunchOptionsLocalNotificationKey", std::string("local")}});
        });
    controller.didReceiveRemoteNotification({{"aps", NotificationInfo{{"badge", int64_t{2}}}}});
    controller.didRegisterForRemoteNotificationsWithDeviceToken("token");
    controller.didFailToRegisterForRemoteNotificationsWithError("");

    const NotificationIntake& intake = GetNotificationIntake();
    ASSERT_EQ(intake.localNotifications.size(), 1u);
    // The cast throws unless the entry was stored as a std::string, so this checks the type as
    // well as the text.
    EXPECT_EQ(std::any_cast<std::string>(intake.localNotifications[0]), "local");
    // Entries keep their arrival order: the launch notification is at index 0, the later one with
    // badge 2 at index 1.
    ASSERT_EQ(intake.remoteNotifications.size(), 2u);
    EXPECT_EQ(intake.remoteNotifications[0].alertBody, "at launch");
    EXPECT_EQ(intake.remoteNotifications[1].badge, 2);
    EXPECT_EQ(intake.deviceToken, std::optional<std::string>("token"));
    // An empty error text is replaced, so a failed registration never looks like no error.
    EXPECT_EQ(intake.registrationError, "unknown error");
    ResetNotificationIntake();
}
