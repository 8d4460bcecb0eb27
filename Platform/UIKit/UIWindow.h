#pragma once
#include "Platform/UIKit/UIView.h"
#include "Platform/UIKit/UIViewController.h"

#include <cstdint>

class UIScreen;

// A window on a screen. The key window is the one made key and visible last.
class UIWindow : public UIView
{
public:
    explicit UIWindow(CGRect frame);
    ~UIWindow() override;

    UIScreen* Screen() const { return m_Screen; }
    void SetScreen(UIScreen* screen) { m_Screen = screen; }
    UIViewController* RootViewController() const { return m_RootViewController; }
    // The new root's view joins the window, fills it and is laid out (the old root's view leaves it when it
    // is another view); on a visible window the old root disappears and the new one appears.
    void SetRootViewController(UIViewController* controller);
    // A window that was hidden shows its root, which appears.
    void MakeKeyAndVisible();

    static UIWindow* KeyWindow();
    // The player's window was resized: the key window and its root view controller's view take the new
    // size (in points), which lays them out.
    static void ResizeKeyWindow(CGSize size);

private:
    UIScreen* m_Screen;
    UIViewController* m_RootViewController = nullptr;
};
