/*
 * Checks the iPhone screen manager that the engine reaches through GetScreenManager. The fixture
 * installs the services and then creates the manager, and takes both down in reverse. The tests
 * change the shared screen state or the manager and read the result from the other side.
 */
#include "Classes/ScreenManagerIPhone.h"
#include "Classes/ViewControllers.h"

#include "Platform/UIKit/UIWindow.h"
#include "Runtime/player/screen/ScreenPlatform.h"
#include "support/ShellFixture.h"

namespace
{
class ScreenManagerIPhoneTest : public ShellTest
{
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        // The services must come first: InitScreenManager without them leaves no manager, as the
        // last test shows.
        InstallScreenManagerServices();
        InitScreenManager();
    }

    void TearDown() override
    {
        ReleaseScreenManager();
        UninstallScreenManagerServices();
        ShellTest::TearDown();
    }
};
} // namespace

TEST_F(ScreenManagerIPhoneTest, PlayerScreenManagerAnswersThroughTheScreenState)
{
    MakeApplication();
    ScreenManager* screen = GetScreenManager();
    ASSERT_NE(dynamic_cast<ScreenManagerIPhone*>(screen), nullptr);

    // The wide surface gives orientation 3, which is returned and also stored for the manager to
    // report.
    EXPECT_EQ(UpdateSurfaceSize(2048, 1536, 1), 3);
    EXPECT_EQ(screen->GetScreenOrientation(), 3);
    EXPECT_EQ(screen->GetWidth(), 2048);
    EXPECT_EQ(screen->GetHeight(), 1536);
    const Resolution current = screen->GetCurrentResolution();
    EXPECT_EQ(current.width, 2048);
    EXPECT_EQ(current.refreshRate, 60);

    // The base keeps the request as asked; the screen state keeps it in the orientation's shape.
    screen->RequestOrientation(1);
    // With orientation 1 requested, 1024 x 768 is turned into 768 x 1024 in the screen state,
    // while the pending width stays 1024.
    screen->RequestResolution(1024, 768, 1, -1);
    EXPECT_EQ(screen->GetRequestedOrientation(), 1);
    EXPECT_EQ(screen->GetPendingWidth(), 1024);
    EXPECT_EQ(GetRequestedResolution().width, 768);
    EXPECT_EQ(GetRequestedResolution().height, 1024);
    EXPECT_TRUE(screen->SetResolutionImmediate(640, 480, true, 60));

    testing::internal::CaptureStdout();
    // This call only prints its line; the orientation stays 3.
    screen->SetScreenOrientation(2);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "DO NOT CALL ScreenManagerIPhone::SetScreenOrientation\n");
    EXPECT_EQ(screen->GetScreenOrientation(), 3);

    screen->SetSleepTimeout(-1);
    EXPECT_EQ(screen->GetSleepTimeout(), -1);
    // A timeout of -1 keeps the screen awake by disabling the idle timer.
    EXPECT_TRUE(UIApplication::SharedApplication()->IsIdleTimerDisabled());
    screen->SetSleepTimeout(30);
    // The requested 30 is not kept; the getter answers 15.
    EXPECT_EQ(screen->GetSleepTimeout(), 15);
}

TEST_F(ScreenManagerIPhoneTest, AllowedRotationChangesAskTheInterfaceToRotateUntilShutdown)
{
    // The attempt count outlives a single test, so only the difference is compared: one attempt
    // for each of the two changes.
    const int32_t before = UIViewController::RotationAttemptCount();
    GetScreenManager()->SetAllowedAutorotation(kAutorotateLandscapeLeft, true);
    GetScreenManager()->SetAllowedAutorotation(kAutorotatePortrait, false);
    EXPECT_EQ(UIViewController::RotationAttemptCount(), before + 2);
    EXPECT_TRUE(IsOrientationAllowed(3));
    EXPECT_FALSE(IsOrientationAllowed(1));
    // 5 is not one of the four orientations, so it is refused whatever the mask holds.
    EXPECT_FALSE(IsOrientationAllowed(5));
    // The auto-rotating controller supports what the mask allows, as interface orientations.
    IPhoneSetRequestedOrientation(kAutoRotationOrientation);
    // 8 is the single interface bit for orientation 3; the disallowed portrait bit is absent.
    EXPECT_EQ(OxlenDefaultViewController(nullptr).SupportedInterfaceOrientations(), 8u);

    // TearDown repeats the release and the uninstall, so both must tolerate a second call.
    ReleaseScreenManager();
    UninstallScreenManagerServices();
    InitScreenManager();
    EXPECT_EQ(GetScreenManager(), nullptr);
    EXPECT_EQ(ServiceSlot<DeviceRotationService>::Get(), nullptr);
}
