#pragma once
#include "Platform/QuartzCore/CGAffineTransform.h"
#include "Platform/QuartzCore/CGGeometry.h"

#include <cstdint>
#include <functional>
#include <vector>

class UIView;

// The course of an interface rotation as a controller sees it: the rotation it applies and the work to run
// along with it and after it. A desktop does not rotate, so transitions come from tests or callers, who end
// them with FinishTransition (the animations, then the completions, in the order given).
class UIViewControllerTransitionCoordinator
{
public:
    explicit UIViewControllerTransitionCoordinator(CGAffineTransform targetTransform)
        : m_TargetTransform(targetTransform)
    {
    }

    CGAffineTransform TargetTransform() const { return m_TargetTransform; }
    void AnimateAlongsideTransition(std::function<void()> animation, std::function<void()> completion);
    void FinishTransition();

private:
    CGAffineTransform m_TargetTransform;
    std::vector<std::function<void()>> m_Animations;
    std::vector<std::function<void()>> m_Completions;
};

// Holds a view (not owned) and answers how its interface may rotate. Appearance calls come from the window
// whose root it becomes or stops being.
class UIViewController
{
public:
    virtual ~UIViewController() = default;

    UIView* View() const { return m_View; }
    void SetView(UIView* view) { m_View = view; }

    // Interface orientation mask (1 << orientation): all four by default.
    virtual uint32_t SupportedInterfaceOrientations() const { return 30u; }
    virtual bool ShouldAutorotate() const { return true; }
    virtual bool PrefersStatusBarHidden() const { return false; }
    virtual int32_t PreferredStatusBarStyle() const { return 0; }
    bool WantsFullScreenLayout() const { return m_WantsFullScreenLayout; }
    void SetWantsFullScreenLayout(bool wants) { m_WantsFullScreenLayout = wants; }

    // The orientation the interface has under this controller: the application's status bar orientation
    // when the controller supports it, else the first one it supports (portrait, upside down, landscape
    // right, landscape left), which is where the interface would turn.
    int32_t InterfaceOrientation() const;

    virtual void ViewWillAppear(bool) {}
    virtual void ViewDidAppear(bool) {}
    virtual void ViewWillDisappear(bool) {}
    virtual void ViewDidDisappear(bool) {}

    // Rotation: before system version 8 in two steps, from 8 on as a transition. The base transition gives
    // the view the new size.
    virtual void WillRotateToInterfaceOrientation(int32_t, double) {}
    virtual void DidRotateFromInterfaceOrientation(int32_t) {}
    virtual void ViewWillTransitionToSize(CGSize size, UIViewControllerTransitionCoordinator& coordinator);

    // Asks the interface to rotate to the device orientation now. A desktop does not rotate, so this only
    // counts the requests (for the shell and its tests); no controller changes orientation.
    static void AttemptRotationToDeviceOrientation();
    static int32_t RotationAttemptCount();

private:
    UIView* m_View = nullptr;
    bool m_WantsFullScreenLayout = false;
};
