/*
 * Builds the controllers that own the engine view, brings the interface up behind a splash screen,
 * and swaps controllers when another orientation is requested. Controllers are made on first use
 * and kept in _viewControllerForOrientation: slot 0 holds the autorotating one, slots 1 to 4 the
 * fixed ones. A single _rootView moves from controller to controller, and _curOrientation holds
 * the orientation last applied, 0 before the first. createUI needs the view and window made
 * beforehand; showGameUI then replaces the splash with the engine's drawing. Later requests come
 * in through checkOrientationRequest and end in transitionToViewController.
 */
#include "Classes/Orientation.h"
#include "Classes/OxlenAppController.h"
#include "Classes/OxlenView.h"
#include "Classes/PlayerEntry.h"
#include "Classes/ShellAssertion.h"
#include "Classes/ShellPlayerPause.h"
#include "Classes/ShellState.h"
#include "Classes/SplashScreen.h"
#include "Classes/ViewControllers.h"
#include "Platform/Foundation/Bundle.h"
#include "Platform/QuartzCore/CATransaction.h"
#include "Platform/UIKit/UIScreen.h"
#include "Platform/UIKit/UIWindow.h"
#include "Runtime/platform_ios/IPhoneScreenState.h"
#include "Runtime/platform_ios/keyboard/KeyboardDelegate.h"

std::unique_ptr<OxlenView> OxlenAppController::createOxlenView()
{
    return OxlenView::initFromMainScreen();
}

std::unique_ptr<UIViewController> OxlenAppController::createAutorotatingOxlenViewController()
{
    return std::make_unique<OxlenDefaultViewController>(this);
}

std::unique_ptr<UIViewController>
OxlenAppController::createOxlenViewControllerForOrientation(int32_t orientation)
{
    switch (orientation)
    {
    case 1:
        return std::make_unique<OxlenPortraitOnlyViewController>(this);
    case 2:
        return std::make_unique<OxlenPortraitUpsideDownOnlyViewController>(this);
    case 3:
        return std::make_unique<OxlenLandscapeRightOnlyViewController>(this);
    case 4:
        return std::make_unique<OxlenLandscapeLeftOnlyViewController>(this);
    default:
        ShellAssert(false, "bad UIInterfaceOrientation provided");
        return nullptr;
    }
}

// The slot keeps ownership and the caller gets a plain pointer, so a second request for the same
// orientation returns the same controller. A value outside 1 to 4 leaves its slot null, and the
// result is null too.
UIViewController* OxlenAppController::createRootViewControllerForOrientation(int32_t orientation)
{
    ShellAssert(orientation != 0, "Bad UIInterfaceOrientation provided");
    std::unique_ptr<UIViewController>& slot = _viewControllerForOrientation[orientation];
    if (!slot)
        slot = createOxlenViewControllerForOrientation(orientation);
    return slot.get();
}

UIViewController* OxlenAppController::createRootViewController()
{
    UIViewController* controller = nullptr;
    if (IsAutorotationRequested())
    {
        if (!_viewControllerForOrientation[0])
            _viewControllerForOrientation[0] = createAutorotatingOxlenViewController();
        controller = _viewControllerForOrientation[0].get();
    }
    else
    {
        controller =
            createRootViewControllerForOrientation(ConvertToIosScreenOrientation(GetRequestedOrientation()));
    }
    // Only the first controller sets the orientation here; on later calls _curOrientation is
    // already non-zero and a rotation has to change it. This reaches into _oxlenView, so the view
    // must exist before the first call.
    if (_curOrientation == 0 && controller != nullptr)
        updateAppOrientation(controller->InterfaceOrientation());
    return controller;
}

void OxlenAppController::willStartWithViewController(UIViewController* controller)
{
    _oxlenView->SetContentScaleFactor(UIScreen::MainScreen()->NativeScale());
    // 18 is UIKit's flexible width (2) plus flexible height (16): the view follows its parent's
    // size in both directions.
    _oxlenView->SetAutoresizingMask(18);
    _rootView = _oxlenView.get();
    controller->SetView(_rootView);
    controller->SetWantsFullScreenLayout(true);
}

void OxlenAppController::willTransitionToViewController(UIViewController* toController,
                                                        UIViewController* fromController)
{
    // The view is detached before it is attached. In the other order, a transition from a
    // controller to itself would end with no view.
    if (fromController != nullptr)
        fromController->SetView(nullptr);
    toController->SetView(_rootView);
}

void OxlenAppController::transitionToViewController(UIViewController* controller)
{
    // Runs while _rootController still names the outgoing controller; assigning first would leave
    // the old one holding the view.
    willTransitionToViewController(controller, _rootController);
    _rootController = controller;
    _window->SetRootViewController(controller);
    _rootView->LayoutSubviews();
}

void OxlenAppController::updateAppOrientation(int32_t orientation)
{
    _curOrientation = orientation;
    _oxlenView->willRotateToOrientation(orientation, 0);
    _oxlenView->didRotate();
}

void OxlenAppController::interfaceWillChangeOrientationTo(int32_t orientation)
{
    // The old value is saved before the overwrite because the view needs both ends of the
    // rotation.
    const int32_t previous = static_cast<int32_t>(_curOrientation);
    _curOrientation = orientation;
    _oxlenView->willRotateToOrientation(orientation, previous);
}

void OxlenAppController::interfaceDidChangeOrientationFrom(int32_t)
{
    _oxlenView->didRotate();
}

void OxlenAppController::createUI()
{
    ShellAssert(_oxlenView != nullptr, "_oxlenView should be inited at this point");
    ShellAssert(_window != nullptr, "_window should be inited at this point");

    _rootController = createRootViewController();
    willStartWithViewController(_rootController);

    ShellAssert(_rootView != nullptr, "_rootView  should be inited at this point");
    ShellAssert(_rootController != nullptr, "_rootController should be inited at this point");

    _window->MakeKeyAndVisible();
    // Animations stay off from here until the end of showGameUI.
    UIView::SetAnimationsEnabled(false);

    ShowSplashScreen(_window.get(), this);
    const PlistDictionary& info = Bundle::Main().InfoDictionary();
    // The style stays -1 when the key is absent or its value is not an integer.
    int32_t style = -1;
    if (const auto found = info.find("Oxlen_LoadingActivityIndicatorStyle"); found != info.end())
        if (const int64_t* value = std::get_if<int64_t>(&found->second))
            style = static_cast<int32_t>(*value);
    ShowActivityIndicator(SplashScreen::Instance(), style);
}

void OxlenAppController::showGameUI()
{
    HideActivityIndicator();
    HideSplashScreen();
    _oxlenView->recreateGLESSurface();

    _window->AddSubview(_rootView);
    _window->SetRootViewController(_rootController);
    _window->BringSubviewToFront(_rootView);

    ShellState& state = GetShellState();
    state.engineReady = true;
    // The first frame is drawn into the new surface without being shown; repaint below runs once
    // presents are allowed again. A paused player skips that first drawing but still gets the
    // repaint.
    state.presentSuppressed = true;
    if (!PlayerIsPaused())
        RepaintMainDisplay();
    // A threaded device presents on its worker, which asks the shell whether to: the frame is finished
    // while the present is still suppressed.
    PlayerFinishRendering();
    state.presentSuppressed = false;
    repaint();

    UIView::SetAnimationsEnabled(true);
}

void OxlenAppController::orientInterface(int32_t orientation)
{
    // The same orientation is still work to do when the autorotating controller is the root: it
    // has to give way to the fixed one, or the interface would go on rotating.
    if (orientation == _curOrientation && _rootController != _viewControllerForOrientation[0].get())
        return;
    // Rendering in progress is finished before the view changes hands; until showGameUI sets
    // engineReady there is no wait.
    if (GetShellState().engineReady)
        PlayerFinishRendering();

    KeyboardDelegate::StartReorientation();
    CATransaction::Begin();
    // Taken before interfaceWillChangeOrientationTo overwrites it. Going from 1 to 3, previous is
    // 1, the view is told 3 and 1, the controller in slot 3 takes the view, and the status bar is
    // set to 3. The transaction and the keyboard's reorientation enclose all of this, so a return
    // added in between would leave both open.
    const int32_t previous = static_cast<int32_t>(_curOrientation);
    interfaceWillChangeOrientationTo(orientation);
    transitionToViewController(createRootViewControllerForOrientation(orientation));
    interfaceDidChangeOrientationFrom(previous);

    if (UIApplication* application = UIApplication::SharedApplication())
        application->SetStatusBarOrientation(orientation);
    CATransaction::Commit();
    KeyboardDelegate::FinishReorientation();
}

void OxlenAppController::orientOxlen(int32_t orientation)
{
    orientInterface(ConvertToIosScreenOrientation(orientation));
}

void OxlenAppController::checkOrientationRequest()
{
    if (IsAutorotationRequested())
    {
        if (_rootController == _viewControllerForOrientation[0].get())
            return;
        // Leaving a fixed orientation: the autorotating controller becomes the root first, since
        // the fixed one supports just its own orientation and would not follow the device.
        transitionToViewController(createRootViewController());
        UIViewController::AttemptRotationToDeviceOrientation();
        return;
    }
    // Nothing has been asked for yet (no screen manager has stored a request).
    const int32_t requested = GetRequestedOrientation();
    if (requested != 0)
        orientOxlen(requested);
}

// Null before system version 8 or without a root view, so the caller must check. The true argument
// has pending view changes included in the picture.
std::unique_ptr<UIView> OxlenAppController::createSnapshotView()
{
    if (!GetShellState().osAtLeast8_0 || _rootView == nullptr)
        return nullptr;
    return _rootView->SnapshotViewAfterScreenUpdates(true);
}
