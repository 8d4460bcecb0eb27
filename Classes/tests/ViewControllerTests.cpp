#include "Classes/Orientation.h"
#include "Classes/ShellAssertion.h"
#include "Classes/ViewControllers.h"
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
    using OxlenViewControllerBase::OxlenViewControllerBase;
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

TEST_F(ShellTest, ControllerCreationRejectsOrientationsOutsideOneToFour)
{
    OxlenAppController& controller = LaunchAndStart();
    EXPECT_EQ(AssertionText([&] { controller.createOxlenViewControllerForOrientation(7); }),
              "bad UIInterfaceOrientation provided");
    EXPECT_EQ(AssertionText([&] { controller.createRootViewControllerForOrientation(0); }),
              "Bad UIInterfaceOrientation provided");
    // The auto-rotating controller is only for a game that asked to autorotate.
    OxlenDefaultViewController automatic(nullptr);
    EXPECT_EQ(AssertionText([&] { automatic.SupportedInterfaceOrientations(); }),
              "OxlenDefaultViewController should be used only if oxlen is set to autorotate");
    // Asked to autorotate, it answers the started player's screen manager: the player settings allow all four
    // interface orientations.
    IPhoneSetRequestedOrientation(kAutoRotationOrientation);
    EXPECT_EQ(automatic.SupportedInterfaceOrientations(), 30u);
}

TEST_F(ShellTest, BeforeSystemVersionEightTheRotateHandlersTurnAndNoSnapshotIsMade)
{
    UIDevice::CurrentDevice().SetSystemVersion("7.1");
    SetOSVersionFacts();
    OxlenAppController& controller = LaunchAndStart();
    EXPECT_EQ(controller.createSnapshotView(), nullptr);

    AnyOrientationController any(&controller);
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
    OxlenPortraitOnlyViewController portrait(nullptr);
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
