#include "Classes/Orientation.h"
#include "Classes/ShellAssertion.h"
#include "Classes/ViewControllers.h"
#include "Platform/QuartzCore/CATransaction.h"
#include "Platform/UIKit/UIWindow.h"
#include "support/ShellFixture.h"

#include <gmock/gmock.h>

#include <numbers>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace
{
constexpr double kPi = std::numbers::pi;

// A controller of the engine view that supports every interface orientation.
class AnyOrientationController : public OxlenViewControllerBase
{
public:
    uint32_t SupportedInterfaceOrientations() const override { return 30u; }
};

class RecordingListener : public ViewControllerListener
{
public:
    bool RespondsTo(ViewControllerSelector selector) const override
    {
        return selector == ViewControllerSelector::viewWillAppear ||
               selector == ViewControllerSelector::interfaceDidChangeOrientation;
    }
    void viewWillAppear(const Notification& n) override { calls.push_back("willAppear " + n.name); }
    void interfaceDidChangeOrientation(const Notification& n) override
    {
        calls.push_back("didChange " + n.name);
    }

    std::vector<std::string> calls;
};

std::string AssertionText(const std::function<void()>& work)
{
    try
    {
        work();
    }
    catch (const ShellException& exception)
    {
        return exception.Reason();
    }
    return "";
}
} // namespace

TEST_F(ShellTest, AFixedOrientationRequestSwitchesControllersOnlyWhenSomethingChanges)
{
    OxlenAppController& controller = LaunchAndStart();
    // Portrait was requested, but the landscape window corrected it: the landscape controller is root.
    EXPECT_EQ(controller.interfaceOrientation(), 3);
    EXPECT_EQ(controller.rootViewController(), controller.viewControllerForOrientation(3));
    EXPECT_EQ(controller.oxlenView()->contentOrientation(), 3);
    EXPECT_EQ(UIApplication::SharedApplication()->StatusBarOrientation(), 3);
    EXPECT_EQ(controller.window()->RootViewController(), controller.rootViewController());
    EXPECT_EQ(controller.rootViewController()->View(), controller.rootView());

    // The orientation that is current under its fixed controller: nothing happens.
    engine.log.calls.clear();
    controller.orientInterface(3);
    EXPECT_THAT(engine.log.Matching("FinishRendering"), IsEmpty());

    // Auto rotation: the next repaint moves the view to the auto-rotating controller and asks the device.
    const int32_t attempts = UIViewController::RotationAttemptCount();
    IPhoneSetRequestedOrientation(kAutoRotationOrientation);
    controller.repaint();
    EXPECT_EQ(controller.rootViewController(), controller.viewControllerForOrientation(0));
    EXPECT_EQ(controller.viewControllerForOrientation(3)->View(), nullptr);
    EXPECT_EQ(controller.rootViewController()->View(), controller.rootView());
    EXPECT_EQ(UIViewController::RotationAttemptCount(), attempts + 1);
    controller.repaint();
    EXPECT_EQ(UIViewController::RotationAttemptCount(), attempts + 1);

    // The current orientation asked for under the auto-rotating controller still switches to the fixed one,
    // after the device has finished its rendering, inside one transaction.
    engine.log.calls.clear();
    controller.orientInterface(3);
    EXPECT_EQ(controller.rootViewController(), controller.viewControllerForOrientation(3));
    EXPECT_THAT(engine.log.Matching("FinishRendering"), ElementsAre("FinishRendering"));
    EXPECT_EQ(CATransaction::Depth(), 0);

    // A fixed request of upside down, then portrait: each turns the interface, the status bar and the view.
    IPhoneSetRequestedOrientation(4);
    controller.repaint();
    EXPECT_EQ(controller.rootViewController(), controller.viewControllerForOrientation(4));
    EXPECT_EQ(controller.rootViewController()->SupportedInterfaceOrientations(), 16u);
    EXPECT_EQ(UIApplication::SharedApplication()->StatusBarOrientation(), 4);
    EXPECT_EQ(controller.oxlenView()->contentOrientation(), 4);
}

TEST_F(ShellTest, ControllerCreationRejectsOrientationsOutsideOneToFour)
{
    OxlenAppController& controller = LaunchAndStart();
    EXPECT_EQ(AssertionText([&] { controller.createOxlenViewControllerForOrientation(7); }),
              "bad UIInterfaceOrientation provided");
    EXPECT_EQ(AssertionText([&] { controller.createRootViewControllerForOrientation(0); }),
              "Bad UIInterfaceOrientation provided");
    // The auto-rotating controller is only for a game that asked to autorotate.
    OxlenDefaultViewController automatic;
    EXPECT_EQ(AssertionText([&] { automatic.SupportedInterfaceOrientations(); }),
              "OxlenDefaultViewController should be used only if oxlen is set to autorotate");
    IPhoneSetRequestedOrientation(kAutoRotationOrientation);
    EXPECT_EQ(automatic.SupportedInterfaceOrientations(), 0u);
}

TEST_F(ShellTest, ATransitionTurnsTheInterfaceOnlyTowardsASupportedOrientation)
{
    OxlenAppController& controller = LaunchAndStart();
    UIViewController& fixed = *controller.rootViewController();

    // Landscape to portrait is not supported by the landscape controller: nothing at all happens.
    UIViewControllerTransitionCoordinator refused(CGAffineTransformMakeRotation(-kPi / 2.0));
    fixed.ViewWillTransitionToSize({720.0, 1280.0}, refused);
    refused.FinishTransition();
    EXPECT_EQ(controller.rootView()->Bounds().size, (CGSize{1280.0, 720.0}));
    EXPECT_EQ(controller.interfaceOrientation(), 3);

    // A controller supporting every orientation turns: the new size reaches the view, the completion lays it
    // out and rebuilds the surface; animations stay off while the interface turns (no OS autorotation).
    AnyOrientationController any;
    controller.transitionToViewController(&any);
    engine.log.calls.clear();
    UIViewControllerTransitionCoordinator accepted(CGAffineTransformMakeRotation(-kPi / 2.0));
    any.ViewWillTransitionToSize({720.0, 1280.0}, accepted);
    EXPECT_EQ(controller.interfaceOrientation(), 1);
    EXPECT_EQ(controller.oxlenView()->contentOrientation(), 1);
    EXPECT_FALSE(UIView::AreAnimationsEnabled());
    EXPECT_THAT(engine.log.Matching("CreateDisplayRenderSurface"), IsEmpty());
    accepted.FinishTransition();
    EXPECT_TRUE(UIView::AreAnimationsEnabled());
    EXPECT_EQ(controller.mainDisplay()->surface()->targetW, 720u);
    EXPECT_EQ(GetIPhoneScreenState().currentWidth, 720);
    EXPECT_EQ(engine.log.Matching("PlayerLoop").size(), 2u);
}

TEST_F(ShellTest, BeforeSystemVersionEightTheRotateHandlersTurnAndNoSnapshotIsMade)
{
    UIDevice::CurrentDevice().SetSystemVersion("7.1");
    SetOSVersionFacts();
    OxlenAppController& controller = LaunchAndStart();
    EXPECT_EQ(controller.createSnapshotView(), nullptr);

    AnyOrientationController any;
    controller.transitionToViewController(&any);
    RecordingListener listener;
    RegisterViewControllerListener(&listener);

    // The transition handler is not installed: only the plain controller's resize happens.
    UIViewControllerTransitionCoordinator coordinator(CGAffineTransformMakeRotation(-kPi / 2.0));
    any.ViewWillTransitionToSize({720.0, 1280.0}, coordinator);
    EXPECT_EQ(controller.interfaceOrientation(), 3);

    any.WillRotateToInterfaceOrientation(1, 0.3);
    EXPECT_EQ(controller.interfaceOrientation(), 1);
    any.DidRotateFromInterfaceOrientation(3);
    EXPECT_EQ(controller.mainDisplay()->surface()->targetW, 720u);
    EXPECT_THAT(listener.calls, ElementsAre("didChange kOxlenInterfaceDidChangeOrientation"));

    // Listeners hear the appearance of the next root; after removal nothing more.
    controller.transitionToViewController(controller.createRootViewControllerForOrientation(1));
    EXPECT_EQ(listener.calls.back(), "willAppear kOxlenViewWillAppear");
    UnregisterViewControllerListener(&listener);
    listener.calls.clear();
    controller.transitionToViewController(&any);
    EXPECT_THAT(listener.calls, IsEmpty());
}

TEST(ViewControllers, StatusBarFactsComeFromTheInformationFile)
{
    EXPECT_TRUE(StatusBarHiddenFromInfo({}));
    EXPECT_FALSE(StatusBarHiddenFromInfo({{"UIStatusBarHidden", false}}));
    EXPECT_EQ(StatusBarStyleFromInfo({}), 0);
    EXPECT_EQ(StatusBarStyleFromInfo({{"UIStatusBarStyle", std::string("UIStatusBarStyleBlackTranslucent")}}),
              1);
    EXPECT_EQ(StatusBarStyleFromInfo({{"UIStatusBarStyle", std::string("UIStatusBarStyleBlackOpaque")}}), 1);
    EXPECT_EQ(StatusBarStyleFromInfo({{"UIStatusBarStyle", std::string("UIStatusBarStyleDefault")}}), 0);
}

TEST_F(ShellTest, ApplyingAnOrientationTurnsTheViewAndSwapsItsBounds)
{
    MakeApplication();
    UIApplication::SharedApplication()->SetStatusBarOrientation(1);
    OxlenPortraitOnlyViewController portrait;
    UIView view({{0.0, 0.0}, {320.0, 480.0}});

    ApplyOrientationToView(portrait, view, 3);
    EXPECT_NEAR(view.Transform().b, 1.0, 1e-12);
    EXPECT_NEAR(view.Bounds().size.width, 480.0, 1e-9);
    EXPECT_NEAR(view.Bounds().size.height, 320.0, 1e-9);
    // Turning on to upside down from the turned view: the bounds turn back.
    ApplyOrientationToView(portrait, view, 2);
    EXPECT_NEAR(view.Bounds().size.width, 320.0, 1e-9);
    EXPECT_NEAR(view.Transform().a, -1.0, 1e-12);
}
