#include "Classes/OxlenAppController.h"
#include "Classes/OxlenView.h"
#include "Classes/ShellState.h"
#include "Platform/UIKit/UIScreen.h"
#include "Platform/UIKit/UIWindow.h"
#include "Runtime/platform_ios/entry/PlayerEntry.h"

std::unique_ptr<OxlenView> OxlenAppController::createOxlenView()
{
    return OxlenView::initFromMainScreen();
}

void OxlenAppController::createUI()
{
    _rootController = std::make_unique<UIViewController>();
    _rootController->SetView(_oxlenView.get());
    _rootView = _oxlenView.get();
}

void OxlenAppController::showGameUI()
{
    _oxlenView->recreateGLESSurface();
    _window->SetRootViewController(_rootController.get());
    _window->MakeKeyAndVisible();

    ShellState& state = GetShellState();
    state.engineReady = true;
    state.presentSuppressed = true;
    if (!PlayerIsPaused())
        RepaintMainDisplay();
    state.presentSuppressed = false;
    repaint();
}

std::unique_ptr<UIView> OxlenAppController::createSnapshotView()
{
    if (!GetShellState().osAtLeast8_0 || _rootView == nullptr)
        return nullptr;
    return std::make_unique<UIView>(_rootView->Bounds());
}
