#include "Classes/OxlenView.h"
#include "Classes/ViewControllers.h"
#include "Platform/QuartzCore/CATransaction.h"
#include "Platform/UIKit/UIApplication.h"
#include "Platform/UIKit/UIWindow.h"
#include "Runtime/platform_ios/IPhoneScreenState.h"
#include "Runtime/platform_ios/entry/DisplaySurface.h"
#include "Runtime/player/screen/ScreenManager.h"
#include "Runtime/player/time/TimeManager.h"
#include "support/PlayerBundleFixture.h"

#include <gtest/gtest.h>

#include <numbers>

namespace
{
// A controller of the engine view that supports every interface orientation.
class EveryOrientationController : public OxlenViewControllerBase
{
public:
    using OxlenViewControllerBase::OxlenViewControllerBase;
    uint32_t SupportedInterfaceOrientations() const override { return 30u; }
};

using ShellOrientationPlayerTest = FullScreenFrames<PlayerBundleTest>;
} // namespace

// The built folder's settings ask for auto rotation: the started player's view stands under the
// auto-rotating controller. A fixed request of the engine (landscape right) moves the view to that
// orientation's controller at the next repaint and turns the interface, the status bar and the view; auto
// rotation moves it back and asks the device once; a fixed upside down turns everything again, with the
// player running on.
TEST_F(ShellOrientationPlayerTest, OrientationRequestsOfTheEngineSwitchControllersAtTheNextRepaint)
{
    ASSERT_EQ(GetScreenManager()->GetRequestedOrientation(), kAutoRotationOrientation);
    OxlenAppController& controller = *GetAppController();
    EXPECT_EQ(controller.rootViewController(), controller.viewControllerForOrientation(0));
    EXPECT_EQ(controller.window()->RootViewController(), controller.rootViewController());

    GetScreenManager()->RequestOrientation(3);
    controller.repaint();
    EXPECT_EQ(controller.interfaceOrientation(), 3);
    EXPECT_EQ(controller.rootViewController(), controller.viewControllerForOrientation(3));
    EXPECT_EQ(controller.rootViewController()->View(), controller.rootView());
    EXPECT_EQ(controller.oxlenView()->contentOrientation(), 3);
    EXPECT_EQ(UIApplication::SharedApplication()->StatusBarOrientation(), 3);
    EXPECT_EQ(CATransaction::Depth(), 0);

    const int32_t attempts = UIViewController::RotationAttemptCount();
    GetScreenManager()->RequestOrientation(kAutoRotationOrientation);
    controller.repaint();
    EXPECT_EQ(controller.rootViewController(), controller.viewControllerForOrientation(0));
    EXPECT_EQ(controller.viewControllerForOrientation(3)->View(), nullptr);
    EXPECT_EQ(controller.rootViewController()->View(), controller.rootView());
    EXPECT_EQ(UIViewController::RotationAttemptCount(), attempts + 1);
    controller.repaint();
    EXPECT_EQ(UIViewController::RotationAttemptCount(), attempts + 1);

    const int32_t frames = GetTimeManager().GetFrameCount();
    GetScreenManager()->RequestOrientation(4);
    controller.repaint();
    EXPECT_EQ(controller.rootViewController(), controller.viewControllerForOrientation(4));
    EXPECT_EQ(controller.rootViewController()->SupportedInterfaceOrientations(), 16u);
    EXPECT_EQ(UIApplication::SharedApplication()->StatusBarOrientation(), 4);
    EXPECT_EQ(controller.oxlenView()->contentOrientation(), 4);
    EXPECT_GT(GetTimeManager().GetFrameCount(), frames);
}

// Under the fixed landscape right controller a transition to portrait changes nothing; under a controller of
// every orientation the interface turns to portrait, and the transition's end rebuilds the main display at
// the portrait size, which becomes the engine's screen, drawing the rebuild's frame and a repaint.
TEST_F(ShellOrientationPlayerTest, ATransitionTurnsTheInterfaceAndTheEnginesScreenOnlyWhenSupported)
{
    constexpr double kPi = std::numbers::pi;
    OxlenAppController& controller = *GetAppController();
    GetScreenManager()->RequestOrientation(3);
    controller.repaint();
    UIViewController& fixed = *controller.rootViewController();
    ASSERT_EQ(&fixed, controller.viewControllerForOrientation(3));
    UIViewControllerTransitionCoordinator refused(CGAffineTransformMakeRotation(-kPi / 2.0));
    fixed.ViewWillTransitionToSize({720.0, 1280.0}, refused);
    refused.FinishTransition();
    EXPECT_EQ(controller.rootView()->Bounds().size, (CGSize{1280.0, 720.0}));
    EXPECT_EQ(controller.interfaceOrientation(), 3);
    EXPECT_EQ(GetScreenManager()->GetWidth(), 1280);

    EveryOrientationController every(&controller);
    controller.transitionToViewController(&every);
    const int32_t frames = GetTimeManager().GetFrameCount();
    UIViewControllerTransitionCoordinator accepted(CGAffineTransformMakeRotation(-kPi / 2.0));
    every.ViewWillTransitionToSize({720.0, 1280.0}, accepted);
    EXPECT_EQ(controller.interfaceOrientation(), 1);
    EXPECT_EQ(controller.oxlenView()->contentOrientation(), 1);
    EXPECT_EQ(controller.mainDisplay()->surface()->targetW, 1280u);
    accepted.FinishTransition();
    EXPECT_EQ(controller.mainDisplay()->surface()->targetW, 720u);
    EXPECT_EQ(GetScreenManager()->GetWidth(), 720);
    EXPECT_EQ(GetScreenManager()->GetHeight(), 1280);
    EXPECT_EQ(GetTimeManager().GetFrameCount(), frames + 2);
    // The window's root goes back to a controller of the shell before the test's own one goes.
    controller.transitionToViewController(controller.createRootViewControllerForOrientation(1));
}
