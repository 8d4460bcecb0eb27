#include "Platform/UIKit/UIWindow.h"

#include "Platform/UIKit/UIScreen.h"

namespace
{
UIWindow* s_KeyWindow = nullptr;
}

UIWindow::UIWindow(CGRect frame) : UIView(frame), m_Screen(UIScreen::MainScreen()) {}

UIWindow::~UIWindow()
{
    if (s_KeyWindow == this)
        s_KeyWindow = nullptr;
}

void UIWindow::SetRootViewController(UIViewController* controller)
{
    m_RootViewController = controller;
    if (controller != nullptr && controller->View() != nullptr)
        AddSubview(controller->View());
}

void UIWindow::MakeKeyAndVisible()
{
    m_Hidden = false;
    s_KeyWindow = this;
}

UIWindow* UIWindow::KeyWindow()
{
    return s_KeyWindow;
}

void UIWindow::ResizeKeyWindow(CGSize size)
{
    UIWindow* window = s_KeyWindow;
    if (window == nullptr)
        return;
    window->SetFrame({window->Frame().origin, size});
    UIViewController* controller = window->RootViewController();
    if (controller != nullptr && controller->View() != nullptr)
        controller->View()->SetFrame({controller->View()->Frame().origin, size});
}

namespace
{
int32_t s_RotationAttempts = 0;
}

void UIViewController::AttemptRotationToDeviceOrientation()
{
    ++s_RotationAttempts;
}

int32_t UIViewController::RotationAttemptCount()
{
    return s_RotationAttempts;
}
