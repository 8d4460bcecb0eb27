#pragma once
#include "Platform/UIKit/UIView.h"

#include <cstdint>

class UIScreen;
class UIViewController;

// A window on a screen. The key window is the one made key and visible last.
class UIWindow : public UIView
{
public:
    explicit UIWindow(CGRect frame);
    ~UIWindow() override;

    UIScreen* Screen() const { return m_Screen; }
    void SetScreen(UIScreen* screen) { m_Screen = screen; }
    bool IsHidden() const { return m_Hidden; }
    void SetHidden(bool hidden) { m_Hidden = hidden; }
    UIViewController* RootViewController() const { return m_RootViewController; }
    void SetRootViewController(UIViewController* controller);
    void MakeKeyAndVisible();

    static UIWindow* KeyWindow();
    // The player's window was resized: the key window and its root view controller's view take the new
    // size (in points), which lays them out.
    static void ResizeKeyWindow(CGSize size);

private:
    UIScreen* m_Screen;
    bool m_Hidden = true;
    UIViewController* m_RootViewController = nullptr;
};

// Holds a view; the controller does not own it.
class UIViewController
{
public:
    virtual ~UIViewController() = default;

    UIView* View() const { return m_View; }
    void SetView(UIView* view) { m_View = view; }

    // Asks the interface to rotate to the device orientation now. A desktop does not rotate, so this only
    // counts the requests (for the shell and its tests); no controller changes orientation.
    static void AttemptRotationToDeviceOrientation();
    static int32_t RotationAttemptCount();

private:
    UIView* m_View = nullptr;
};
