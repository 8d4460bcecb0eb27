/*
 * Drives the player through the application's life cycle. Launch loads the player and builds the
 * window, view, display and UI, but the engine itself starts only after the first activation,
 * through a delayed startOxlen. Later activations and resignations pause, resume and refocus it,
 * steered by the shell state's engineReady, startScheduled and appInactive flags. Incoming
 * notifications, tokens and errors are posted to observers first and then passed on to the player.
 */
#include "Classes/OxlenAppController.h"

#include "Classes/DisplayManager.h"
#include "Classes/OxlenView.h"
#include "Classes/PlayerEntry.h"
#include "Classes/ShellAssertion.h"
#include "Classes/ShellBridgeInstallation.h"
#include "Classes/ShellMain.h"
#include "Classes/ShellPlayerFocus.h"
#include "Classes/ShellPlayerPause.h"
#include "Classes/ShellPlayerSettings.h"
#include "Classes/ShellState.h"
#include "Classes/Video/MovieContext.h"
#include "Classes/startup/ClassesStartup.h"
#include "Platform/Foundation/Bundle.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/QuartzCore/CADisplayLink.h"
#include "Platform/UIKit/UIDevice.h"
#include "Platform/UIKit/UIScreen.h"
#include "Platform/UIKit/UIWindow.h"
#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/platform_ios/NotificationIntake.h"
#include "Runtime/platform_ios/entry/DeferredShellEvents.h"
#include "Runtime/platform_ios/input/TouchInput.h"
#include "Runtime/platform_ios/keyboard/KeyboardDelegate.h"
#include "Runtime/platform_ios/sensors/MotionSensors.h"

#include <cstdio>

OxlenAppController::OxlenAppController(DeprecatedOverrides deprecated)
{
    // The flags are worked out from the concrete class at registration
    // (DetectDeprecatedOverrides), so a subclass that still declares an old hook is reported at
    // construction instead of having the hook silently ignored.
    ShellAssert(!deprecated.createOxlenViewImpl,
                "createOxlenViewImpl is deprecated and will not be called. Override createOxlenView");
    ShellAssert(
        !deprecated.createViewHierarchyImpl,
        "createViewHierarchyImpl is deprecated and will not be called. Override willStartWithViewController");
    ShellAssert(!deprecated.createViewHierarchy,
                "createViewHierarchy is deprecated and will not be implemented. Use createUI");
    ConnectShellBridge(this);
}

OxlenAppController::~OxlenAppController()
{
    // The bridge is disconnected and the global view pointer cleared in the destructor body,
    // before the members, the view among them, are destroyed.
    DisconnectShellBridge(this);
    SetMainGameView(nullptr);
}

OxlenAppController* GetAppController()
{
    UIApplication* application = UIApplication::SharedApplication();
    // Null also when the application's delegate is of another class, so callers must check the
    // result.
    return application != nullptr ? dynamic_cast<OxlenAppController*>(application->Delegate()) : nullptr;
}

void PostAppNotification(const std::string& name, NotificationInfo userInfo)
{
    NotificationCenter::Default().Post(name, GetAppController(), std::move(userInfo));
}

void OxlenAppController::setRenderDelegate(std::shared_ptr<RenderPluginDelegate> delegate)
{
    // Kept even when there is no view yet; launch hands the stored delegate to the view once it is
    // made.
    _renderDelegate = std::move(delegate);
    if (_oxlenView)
        _oxlenView->setRenderDelegate(_renderDelegate);
}

bool OxlenAppController::WillFinishLaunchingWithOptions(UIApplication&, const NotificationInfo&)
{
    return true;
}

bool OxlenAppController::DidFinishLaunchingWithOptions(UIApplication& application,
                                                       const NotificationInfo& options)
{
    std::puts("-> applicationDidFinishLaunching()");

    // A notification that launched the application goes straight to the player's intake, without
    // the post that didReceiveLocalNotification makes.
    if (const auto local = options.find("UIApplicationLaunchOptionsLocalNotificationKey");
        local != options.end())
        ReceiveLocalNotification(local->second);
    if (const auto remote = options.find("UIApplicationLaunchOptionsRemoteNotificationKey");
        remote != options.end())
        if (const auto* payload = std::any_cast<NotificationInfo>(&remote->second))
            ReceiveRemoteNotification(*payload);

    UIDevice& device = UIDevice::CurrentDevice();
    if (!device.IsGeneratingDeviceOrientationNotifications())
        device.BeginGeneratingDeviceOrientationNotifications();

    // A failed start stage ends the application through its termination, with status 1.
    if (!PlayerLoadApplication(Bundle::Main().BundlePath().c_str()))
    {
        application.Terminate(1);
        return false;
    }

    // The API must be chosen before the rendering view class is set up for it, and both come
    // before createOxlenView makes a view.
    selectRenderingAPI();
    OxlenRenderingView::InitializeForAPI(renderingAPI());

    _window = std::make_unique<UIWindow>(UIScreen::MainScreen()->Bounds());
    _oxlenView = createOxlenView();
    // Registers a plain pointer; _oxlenView keeps the ownership, and the destructor clears the
    // registration.
    SetMainGameView(_oxlenView.get());

    DisplayManager::Initialize();
    _mainDisplay = DisplayManager::Instance().mainDisplay();
    _mainDisplay->createWithWindowAndView(_window.get(), _oxlenView.get());
    // createOxlenView can be overridden and may return null, hence the check.
    if (_oxlenView)
    {
        _oxlenView->setDisplayManager(&DisplayManager::Instance());
        _oxlenView->setRenderDelegate(_renderDelegate);
    }

    createUI();
    // The subclass hook runs when the UI exists but the engine's graphics have not been started.
    preStartOxlen();
    KeyboardDelegate::Initialize();
    return true;
}

void OxlenAppController::DidBecomeActive(UIApplication&)
{
    std::puts("-> applicationDidBecomeActive()");
    ShellState& state = GetShellState();

    if (_snapshotView)
    {
        // The root view was given only a raw pointer, so the snapshot leaves the hierarchy before
        // it is freed.
        _snapshotView->RemoveFromSuperview();
        _snapshotView.reset();
    }

    if (state.engineReady)
    {
        // If the background behaviour left the player running, there is nothing to resume and only
        // the focus is given back.
        if (PlayerIsPaused())
        {
            PlayerSetPaused(false);
            PlayerQueueApplicationResumed();
        }
        PlayerSetFocus(true);
    }
    else if (!state.startScheduled)
    {
        // Set before the delayed call runs, so a second activation in between cannot schedule
        // startOxlen again and trip its assertion.
        state.startScheduled = true;
        PerformAfterDelay([this] { startOxlen(); }, 0.0);
    }

    state.appInactive = false;
}

void OxlenAppController::WillResignActive(UIApplication&)
{
    std::puts("-> applicationWillResignActive()");
    ShellState& state = GetShellState();

    // Before the engine is ready there is no movie, focus or frame to deal with, and only
    // appInactive is set.
    if (state.engineReady)
    {
        PlayerFinishMovie();
        PlayerSetFocus(false);

        // A repaint after the pause would draw nothing, and the pause message would wait for the next
        // frame after resuming: the last frame is drawn first, and the snapshot shows it.
        const uint32_t behaviour = static_cast<uint32_t>(GetIosAppInBackgroundBehavior());
        // Any other behaviour value takes the focus away but neither pauses the player nor shows a
        // snapshot.
        if (behaviour == 0 || behaviour == 1)
        {
            PlayerQueueApplicationPaused();
            repaint();
            PlayerSetPaused(true);
            _snapshotView = createSnapshotView();
            if (_snapshotView && _rootView != nullptr)
                _rootView->AddSubview(_snapshotView.get());
        }
    }

    state.appInactive = true;
}

void OxlenAppController::DidEnterBackground(UIApplication&)
{
    // Pausing is already done by then, as the system calls WillResignActive first.
    std::puts("-> applicationDidEnterBackground()");
}

void OxlenAppController::WillEnterForeground(UIApplication&)
{
    std::puts("-> applicationWillEnterForeground()");
    // Runs before DidBecomeActive, so the surface is renewed before the player resumes and draws.
    if (GetShellState().engineReady && _oxlenView)
        _oxlenView->recreateGLESSurfaceIfNeeded();
}

void OxlenAppController::DidReceiveMemoryWarning(UIApplication&)
{
    std::puts("WARNING -> applicationDidReceiveMemoryWarning()");
    // The heaps keep emptied pages for the next load; under memory pressure they go back to the system.
    GetMemoryManager().ReleaseRetainedMemory();
}

void OxlenAppController::WillTerminate(UIApplication&)
{
    std::puts("-> applicationWillTerminate()");
    // The player shuts down first, while sensors and classes are still there, and the shell log is
    // removed last.
    PlayerShutdown();
    StopMotionSensors();
    StopClasses();
    RemoveShellLog();
}

int32_t OxlenAppController::supportedInterfaceOrientationsForWindow(UIWindow*) const
{
    // Equals 2 + 4 + 8 + 16, the interface mask of all four orientations, as
    // AllowedMaskToInterfaceMask(15) gives.
    return 30;
}

void OxlenAppController::didReceiveLocalNotification(const std::any& notification)
{
    PostAppNotification("kOxlenDidReceiveLocalNotification", {{"notification", notification}});
    ReceiveLocalNotification(notification);
}

void OxlenAppController::didReceiveRemoteNotification(const NotificationInfo& payload)
{
    // The payload itself is the user info here, whereas a local notification is wrapped under the
    // key "notification".
    PostAppNotification("kOxlenDidReceiveRemoteNotification", payload);
    ReceiveRemoteNotification(payload);
}

void OxlenAppController::didRegisterForRemoteNotificationsWithDeviceToken(const std::string& token)
{
    PostAppNotification("kOxlenDidRegisterForRemoteNotificationsWithDeviceToken", {{"token", token}});
    StoreDeviceToken(token);
}

void OxlenAppController::didFailToRegisterForRemoteNotificationsWithError(const std::string& error)
{
    PostAppNotification("kOxlenDidFailToRegisterForRemoteNotificationsWithError", {{"error", error}});
    StoreRegistrationError(error);
}

bool OxlenAppController::openURL(const std::any& url, const std::any& sourceApplication,
                                 const std::any& annotation)
{
    // A missing value leaves its key out, so observers must look a key up before reading it. The
    // answer is true whether or not anyone observes the post.
    NotificationInfo info;
    if (url.has_value())
        info["url"] = url;
    if (sourceApplication.has_value())
        info["sourceApplication"] = sourceApplication;
    if (annotation.has_value())
        info["annotation"] = annotation;
    PostAppNotification("kOxlenOnOpenURL", std::move(info));
    return true;
}

void OxlenAppController::startOxlen()
{
    ShellAssert(!GetShellState().engineReady,
                "[OxlenAppController startOxlen:] called after Oxlen has been initialized");
    // On failure the application is ended with status 1, and the return keeps the steps below from
    // running without graphics.
    if (!PlayerInitGraphics())
    {
        if (UIApplication* application = UIApplication::SharedApplication())
            application->Terminate(1);
        return;
    }
    DisplayManager::Instance().updateDisplayListInOxlen();
    PlayerStart();
    showGameUI();
    // The frame driver is made only after the player has started and the game UI is shown.
    createDisplayLink();
    PlayerSetFocus(true);
}
