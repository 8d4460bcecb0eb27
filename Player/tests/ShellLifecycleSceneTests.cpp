#include "Classes/OxlenView.h"
#include "Classes/PlayerEntry.h"
#include "Classes/ScreenManagerIPhone.h"
#include "Classes/ShellAssertion.h"
#include "Classes/ShellPlayerPause.h"
#include "Classes/ShellRendering.h"
#include "Platform/QuartzCore/CADisplayLink.h"
#include "Platform/UIKit/UIScreen.h"
#include "Platform/UIKit/UIWindow.h"
#include "Runtime/platform_ios/entry/DeferredShellEvents.h"
#include "Runtime/platform_ios/entry/DisplaySurface.h"
#include "Runtime/platform_ios/entry/PlayerInputService.h"
#include "Runtime/player/loop/PauseAndFocus.h"
#include "Runtime/player/loop/PlayerLoop.h"
#include "Runtime/player/screen/ScreenPlatform.h"
#include "Runtime/player/settings/PlayerSettings.h"
#include "Runtime/player/time/TimeManager.h"
#include "support/PlayerBundleFixture.h"

#include <gtest/gtest.h>

#include <chrono>

namespace
{
// The app shell's life cycle around the started player: what the shell shows and the player's state.
class ShellLifecyclePlayerTest : public FullScreenFrames<PlayerBundleTest>
{
protected:
    static int32_t Frames() { return GetTimeManager().GetFrameCount(); }

    // Turns the main run loop for the time given: the display link's ticks repaint.
    static void TurnRunLoop(std::chrono::milliseconds time)
    {
        const auto end = RunLoop::Clock::now() + time;
        while (RunLoop::Clock::now() < end)
            RunLoop::Main().RunOnce(end);
    }
};
} // namespace

// The start built the main display at the screen's size in the key window, and the display link repaints
// every second tick for the player's rate (none set: 30 frames a second), every tick once the scripts set 60;
// a second start is refused.
TEST_F(ShellLifecyclePlayerTest, TheStartShowsTheMainDisplayAtTheScreensSizeAndTheDisplayLinkRunsFrames)
{
    OxlenAppController& controller = *GetAppController();
    const ShellState& state = GetShellState();
    EXPECT_TRUE(state.engineReady);
    EXPECT_TRUE(state.gfxInited);
    EXPECT_FALSE(state.presentSuppressed);
    EXPECT_EQ(UIWindow::KeyWindow(), controller.window());
    EXPECT_EQ(controller.window()->Frame().size, UIScreen::MainScreen()->Bounds().size);
    EXPECT_EQ(controller.rootView(), static_cast<UIView*>(controller.oxlenView()));
    const OxlenDisplaySurfaceBase* surface = GetMainDisplaySurface();
    ASSERT_NE(surface, nullptr);
    // The main display's rendering started with the native resolution request, on the selected API's context.
    EXPECT_TRUE(console->Contains("Requesting Native Resolution"));
    EXPECT_EQ(surface->api, ShellSelectedRenderingAPI());
    EXPECT_NE(controller.mainDisplay()->glesContext(), nullptr);
    EXPECT_EQ(surface->targetW, 1280u);
    EXPECT_EQ(surface->targetH, 720u);
    EXPECT_EQ(GetScreenManager()->GetWidth(), 1280);
    EXPECT_EQ(GetScreenManager()->GetHeight(), 720);

    ASSERT_NE(controller.displayLink(), nullptr);
    EXPECT_EQ(controller.displayLink()->FrameInterval(), 2);
    SetTargetFrameRate(60);
    EXPECT_EQ(controller.displayLink()->FrameInterval(), 1);
    const int32_t before = Frames();
    TurnRunLoop(std::chrono::milliseconds(100));
    EXPECT_GT(Frames(), before);

    EXPECT_THROW(controller.startOxlen(), ShellException);
}

// With the built folder's background behaviour (0: suspend), resigning draws a last frame, pauses the player
// and shows a snapshot; ticks while inactive draw nothing; becoming active again resumes the player, queues
// the resume message and drops the snapshot; both focus changes reach the player.
TEST_F(ShellLifecyclePlayerTest, ResignationDrawsALastFramePausesThePlayerAndActivationResumesIt)
{
    ASSERT_EQ(FindPlayerSettings()->GetIOSAppInBackgroundBehavior(), 0);
    OxlenAppController& controller = *GetAppController();
    UIApplication& application = *UIApplication::SharedApplication();

    const int32_t before = Frames();
    application.ResignActive();
    EXPECT_EQ(Frames(), before + 1);
    EXPECT_EQ(GetPlayerPauseState(), kPlayerPaused);
    EXPECT_TRUE(GetShellState().appInactive);
    ASSERT_NE(controller.snapshotView(), nullptr);
    EXPECT_EQ(controller.snapshotView()->Superview(), controller.rootView());

    TurnRunLoop(std::chrono::milliseconds(60));
    EXPECT_EQ(Frames(), before + 1);

    application.BecomeActive();
    EXPECT_EQ(GetPlayerPauseState(), kPlayerRunning);
    // The focus changes reached the player, which hands them on to the scripts of the built data.
    EXPECT_TRUE(GetPlayerPauseAndFocus().SendsFocusMessages());
    EXPECT_TRUE(IsDeferredShellEventRaised(kDeferredApplicationResumed));
    EXPECT_EQ(controller.snapshotView(), nullptr);
    EXPECT_FALSE(GetShellState().appInactive);
}

// A repaint while the player is paused runs no frame and one after it runs one (a direct repaint is not
// paced: only a frame limit of the run, which the fixture leaves out, skips its frame); the termination shuts
// the player down, unmounting "res:" and removing the shell's screen manager, rotation and input services.
TEST_F(ShellLifecyclePlayerTest, WhilePausedTheRepaintRunsNoFrameAndTerminationShutsThePlayerDown)
{
    OxlenAppController& controller = *GetAppController();
    PlayerSetPaused(true);
    const int32_t before = Frames();
    controller.repaint();
    EXPECT_EQ(Frames(), before);
    PlayerSetPaused(false);
    controller.repaint();
    EXPECT_EQ(Frames(), before + 1);

    ASSERT_NE(ServiceSlot<ScreenManagerFactory>::Get(), nullptr);
    Terminate();
    EXPECT_EQ(GetMountedResourceHandler(), nullptr);
    EXPECT_EQ(ServiceSlot<ScreenManagerFactory>::Get(), nullptr);
    EXPECT_EQ(ServiceSlot<DeviceRotationService>::Get(), nullptr);
    EXPECT_EQ(ServiceSlot<PlayerInputService>::Get(), nullptr);
}
