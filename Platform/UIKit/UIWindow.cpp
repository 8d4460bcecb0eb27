/*
 * Tracks the one key window and gives root controllers their appearance calls. A window starts
 * hidden, so a root set before MakeKeyAndVisible is placed and laid out at once but hears that it
 * appears only when the window is shown. The key window is a plain pointer shared by all windows,
 * and the destructor clears it if it points to the window being destroyed.
 */
#include "Platform/UIKit/UIWindow.h"

#include "Platform/UIKit/UIScreen.h"

namespace
{
UIWindow* s_KeyWindow = nullptr;
}

UIWindow::UIWindow(CGRect frame) : UIView(frame), m_Screen(UIScreen::MainScreen())
{
    SetHidden(true);
}

UIWindow::~UIWindow()
{
    if (s_KeyWindow == this)
        s_KeyWindow = nullptr;
}

void UIWindow::SetRootViewController(UIViewController* controller)
{
    UIViewController* previous = m_RootViewController;
    if (previous == controller)
        return;
    // Read once, so the calls before and after the change stay paired even if a callback hides or
    // shows the window.
    const bool visible = !IsHidden();
    if (previous != nullptr && visible)
        previous->ViewWillDisappear(false);
    if (visible && controller != nullptr)
        controller->ViewWillAppear(false);
    // The old view stays if the new controller shares it, or if it now sits under another parent.
    if (previous != nullptr && previous->View() != nullptr && previous->View()->Superview() == this &&
        (controller == nullptr || previous->View() != controller->View()))
        previous->View()->RemoveFromSuperview();
    m_RootViewController = controller;
    if (controller != nullptr && controller->View() != nullptr)
    {
        UIView* view = controller->View();
        AddSubview(view);
        view->SetFrame(Bounds());
        view->LayoutSubviews();
    }
    if (previous != nullptr && visible)
        previous->ViewDidDisappear(false);
    if (visible && controller != nullptr)
        controller->ViewDidAppear(false);
}

void UIWindow::MakeKeyAndVisible()
{
    // Must be read before SetHidden(false) changes it. On a window already shown, this call only
    // makes it key again.
    const bool appearing = IsHidden();
    if (appearing && m_RootViewController != nullptr)
        m_RootViewController->ViewWillAppear(false);
    SetHidden(false);
    s_KeyWindow = this;
    if (appearing && m_RootViewController != nullptr)
        m_RootViewController->ViewDidAppear(false);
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
