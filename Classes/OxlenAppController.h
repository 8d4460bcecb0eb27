#pragma once
#include "Classes/RenderPluginDelegate.h"
#include "Platform/UIKit/UIApplication.h"
#include "Runtime/platform_ios/entry/OxlenFrameStats.h"

#include <concepts>
#include <cstdint>
#include <memory>

class CADisplayLink;
class DisplayConnection;
class OxlenView;
class UIView;
class UIViewController;
class UIWindow;

// Which deprecated operations a subclass still declares; such a subclass fails its construction.
struct DeprecatedOverrides
{
    bool createOxlenViewImpl = false;
    bool createViewHierarchyImpl = false;
    bool createViewHierarchy = false;
};

// The application delegate: turns the application's launch and life cycle into player entry calls, drives
// frames from the display link and receives the engine's graphics callbacks. Main thread only.
class OxlenAppController : public UIApplicationDelegate
{
public:
    explicit OxlenAppController(DeprecatedOverrides deprecated = {});
    ~OxlenAppController() override;

    // Launch and life cycle; each prints its line first where it has one.
    bool WillFinishLaunchingWithOptions(UIApplication& application, const NotificationInfo& options) override;
    bool DidFinishLaunchingWithOptions(UIApplication& application, const NotificationInfo& options) override;
    void DidBecomeActive(UIApplication& application) override;
    void WillResignActive(UIApplication& application) override;
    void DidEnterBackground(UIApplication& application) override;
    void WillEnterForeground(UIApplication& application) override;
    void DidReceiveMemoryWarning(UIApplication& application) override;
    void WillTerminate(UIApplication& application) override;
    int32_t supportedInterfaceOrientationsForWindow(UIWindow* window) const;

    void didReceiveLocalNotification(const std::any& notification);
    void didReceiveRemoteNotification(const NotificationInfo& payload);
    void didRegisterForRemoteNotificationsWithDeviceToken(const std::string& token);
    void didFailToRegisterForRemoteNotificationsWithError(const std::string& error);
    // Posts "kOxlenOnOpenURL" with the values given (none are left out as empty): url, sourceApplication,
    // annotation.
    bool openURL(const std::any& url, const std::any& sourceApplication, const std::any& annotation);

    // Scheduled by the first activation.
    void startOxlen();
    // Hooks for subclasses.
    virtual void preStartOxlen() {}
    virtual void shouldAttachRenderDelegate() {}

    // View handling: the engine view, the root view controllers (one auto-rotating, four fixed, made on
    // first use and kept), the game UI, the orientation switches and the snapshot shown while inactive.
    virtual std::unique_ptr<OxlenView> createOxlenView();
    virtual std::unique_ptr<UIViewController> createAutorotatingOxlenViewController();
    // Interface orientations 1 to 4; any other fails "bad UIInterfaceOrientation provided".
    virtual std::unique_ptr<UIViewController> createOxlenViewControllerForOrientation(int32_t orientation);
    UIViewController* createRootViewControllerForOrientation(int32_t orientation);
    UIViewController* createRootViewController();
    virtual void willStartWithViewController(UIViewController* controller);
    virtual void willTransitionToViewController(UIViewController* toController,
                                                UIViewController* fromController);
    void transitionToViewController(UIViewController* controller);
    void updateAppOrientation(int32_t orientation);
    void interfaceWillChangeOrientationTo(int32_t orientation);
    void interfaceDidChangeOrientationFrom(int32_t orientation);
    void createUI();
    void showGameUI();
    // Interface orientation; nothing when it is current under a fixed controller.
    void orientInterface(int32_t orientation);
    void orientOxlen(int32_t orientation);
    // The scripts' orientation request, taken at every repaint.
    void checkOrientationRequest();
    std::unique_ptr<UIView> createSnapshotView();

    // Rendering: the API choice, the frame driver and the engine's callbacks.
    bool paused() const;
    void setPaused(bool paused);
    void selectRenderingAPI();
    int32_t renderingAPI() const;
    void createDisplayLink();
    void repaintDisplayLink();
    void repaint();
    void callbackGfxInited();
    void callbackPresent(const OxlenFrameStats& stats);
    void callbackFramerateChange(int32_t rate);

    OxlenView* oxlenView() const { return _oxlenView.get(); }
    CADisplayLink* oxlenDisplayLink() const { return _oxlenDisplayLink; }
    CADisplayLink* displayLink() const { return _displayLink.get(); }
    UIWindow* window() const { return _window.get(); }
    UIView* rootView() const { return _rootView; }
    UIViewController* rootViewController() const { return _rootController; }
    UIViewController* viewControllerForOrientation(int32_t slot) const
    {
        return _viewControllerForOrientation[slot].get();
    }
    UIView* snapshotView() const { return _snapshotView.get(); }
    DisplayConnection* mainDisplay() const { return _mainDisplay; }
    std::shared_ptr<RenderPluginDelegate> renderDelegate() const { return _renderDelegate; }
    // The engine view gets it too.
    void setRenderDelegate(std::shared_ptr<RenderPluginDelegate> delegate);
    int64_t interfaceOrientation() const { return _curOrientation; }

private:
    std::unique_ptr<OxlenView> _oxlenView;
    std::unique_ptr<CADisplayLink> _displayLink;
    std::unique_ptr<UIWindow> _window;
    UIView* _rootView = nullptr;
    UIViewController* _rootController = nullptr;
    std::unique_ptr<UIView> _snapshotView;
    DisplayConnection* _mainDisplay = nullptr;
    std::unique_ptr<UIViewController> _viewControllerForOrientation[5];
    int64_t _curOrientation = 0;
    std::shared_ptr<RenderPluginDelegate> _renderDelegate;
    CADisplayLink* _oxlenDisplayLink = nullptr;
};

// The deprecated operations a controller class declares.
template <typename Controller> DeprecatedOverrides DetectDeprecatedOverrides()
{
    return {requires(Controller & c){c.createOxlenViewImpl();
}
, requires(Controller& c)
{
    c.createViewHierarchyImpl();
}
, requires(Controller& c)
{
    c.createViewHierarchy();
}
}
;
}

// Registers the application delegate class "OxlenAppController" (or a subclass under that name).
template <typename Controller = OxlenAppController>
void RegisterAppControllerClass(const char* name = "OxlenAppController")
{
    RegisterApplicationDelegateClass(
        name, [] { return std::make_unique<Controller>(DetectDeprecatedOverrides<Controller>()); });
}

// The application delegate as OxlenAppController (null when there is none).
OxlenAppController* GetAppController();

// Runs one engine frame on the main display (also called directly by view code). After the frame that saw the
// scripts' quit request or reached the frame limit, outside the frame's context scope, the application's
// termination is queued on the main run loop; no frame is drawn after it.
void RepaintMainDisplay();
// Posts on the default notification center with the application delegate as object.
void PostAppNotification(const std::string& name, NotificationInfo userInfo);
