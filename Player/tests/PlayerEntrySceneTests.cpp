#include "Classes/PlayerEntry.h"
#include "Classes/ShellFrameRate.h"
#include "Classes/ShellPlayerPause.h"
#include "Classes/ShellRendering.h"
#include "Classes/ShellResolutionRequests.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/UIKit/UIApplication.h"
#include "Runtime/foundation/files/FileSystem.h"
#include "Runtime/gfx_device/GfxDeviceGlobals.h"
#include "Runtime/objects/managers/ManagerTable.h"
#include "Runtime/platform_ios/entry/DisplaySurface.h"
#include "Runtime/player/input/InputManager.h"
#include "Runtime/player/loop/PauseAndFocus.h"
#include "Runtime/player/loop/PlayerLoop.h"
#include "Runtime/player/screen/ScreenManager.h"
#include "Runtime/player/settings/PlayerSettings.h"
#include "Runtime/player/time/TimeManager.h"
#include "support/PlayerBundleFixture.h"

#include <gtest/gtest.h>

#include <utility>

namespace
{
using PlayerEntryTest = FullScreenFrames<PlayerBundleTest>;
} // namespace

// The start mounts "res:" and hands the player settings' orientations to the screen manager; the shut-down
// unmounts it.
TEST_F(PlayerEntryTest, TheStartMountsTheResourcesAndAppliesTheSettingsOrientations)
{
    ASSERT_NE(GetMountedResourceHandler(), nullptr);
    EXPECT_TRUE(GetFileSystem()->IsAbsolute("res:sounds/click"));

    const PlayerSettings* settings = FindPlayerSettings();
    ASSERT_NE(settings, nullptr);
    // The settings' flags (portrait, upside down, landscape right, landscape left) as the mask's bits.
    const std::pair<int32_t, uint32_t> flags[] = {{0, 1u}, {1, 2u}, {2, 8u}, {3, 4u}};
    uint32_t expectedMask = 0;
    for (const auto& [flag, bit] : flags)
        if (settings->GetAutoRotationAllowed(flag))
            expectedMask |= bit;
    const ScreenManager& screen = *GetScreenManager();
    EXPECT_EQ(screen.GetAutorotationMask(), expectedMask);
    // The settings' orientations in their order (portrait, upside down, landscape right, landscape left,
    // auto) as requested orientations.
    const int32_t requested[] = {1, 2, 4, 3, 5};
    ASSERT_GE(settings->GetDefaultScreenOrientation(), 0);
    ASSERT_LT(settings->GetDefaultScreenOrientation(), 5);
    EXPECT_EQ(screen.GetRequestedOrientation(), requested[settings->GetDefaultScreenOrientation()]);

    ShutDown();
    EXPECT_EQ(GetMountedResourceHandler(), nullptr);
}

// Each repaint of the shell runs one player frame; resigning active pauses the player, becoming active again
// lets it run.
TEST_F(PlayerEntryTest, RepaintsAdvanceTheFramesAndTheShellsActivationPausesAndResumesThePlayer)
{
    const int32_t before = GetTimeManager().GetFrameCount();
    for (int frame = 0; frame < 3; ++frame)
        RunFrame();
    EXPECT_EQ(GetTimeManager().GetFrameCount(), before + 3);
    EXPECT_FALSE(PlayerIsPaused());

    UIApplication::SharedApplication()->ResignActive();
    EXPECT_EQ(GetPlayerPauseState(), kPlayerPaused);
    EXPECT_TRUE(PlayerIsPaused());

    UIApplication::SharedApplication()->BecomeActive();
    EXPECT_EQ(GetPlayerPauseState(), kPlayerRunning);
    const int32_t resumed = GetTimeManager().GetFrameCount();
    RunFrame();
    EXPECT_EQ(GetTimeManager().GetFrameCount(), resumed + 1);
}

// The shell's frame rate is the engine's target rate, below 1 read as 30 and above 60 as 60.
TEST_F(PlayerEntryTest, TheShellsFrameRateIsTheTargetRateClamped)
{
    const std::pair<int32_t, int32_t> cases[] = {{0, 30},  {-1, 30}, {1, 1},   {30, 30},
                                                 {60, 60}, {61, 60}, {120, 60}};
    for (const auto& [rate, expected] : cases)
    {
        SetTargetFrameRate(rate);
        EXPECT_EQ(PlayerGetTargetFrameRate(), expected) << rate;
    }
}

// A resolution request is printed and reaches the screen manager; the next frames render the main display at
// that size, which becomes the screen's.
TEST_F(PlayerEntryTest, AResolutionRequestRendersTheMainDisplayAtThatSize)
{
    RunFrame();
    PlayerRequestResolution(640, 360);
    EXPECT_TRUE(console->Contains("Requesting Resolution: 640x360"));
    for (int frame = 0; frame < 2; ++frame)
        RunFrame();
    const OxlenDisplaySurfaceBase* surface = GetMainDisplaySurface();
    ASSERT_NE(surface, nullptr);
    EXPECT_EQ(surface->targetW, 640u);
    EXPECT_EQ(surface->targetH, 360u);
    EXPECT_EQ(GetScreenManager()->GetWidth(), 640);
    EXPECT_EQ(GetScreenManager()->GetHeight(), 360);

    PlayerRequestResolution(0, 0);
    EXPECT_TRUE(console->Contains("Requesting Native Resolution"));
}

// A quit request of the scripts ends the application after the frame that saw it: that frame ends with the
// player running, then the application's termination, queued on the main run loop, shuts it down ("res:"
// unmounted, the graphics device destroyed, the engine's managers gone).
TEST_F(PlayerEntryTest, AQuitRequestTerminatesTheApplicationAfterTheFrame)
{
    RunFrame();
    ASSERT_FALSE(GetInputManager().GetQuitRequested());
    GetInputManager().RequestQuit();
    RunFrame();
    const UIApplication* application = UIApplication::SharedApplication();
    ASSERT_NE(application, nullptr);
    EXPECT_FALSE(application->IsTerminating()) << "the frame in progress ends first";
    EXPECT_TRUE(IsGfxDeviceCreated());

    RunLoop::Main().RunOnce(RunLoop::Clock::now());
    EXPECT_TRUE(application->IsTerminating());
    EXPECT_EQ(GetMountedResourceHandler(), nullptr);
    EXPECT_FALSE(IsGfxDeviceCreated());
    EXPECT_FALSE(HasManagerInSlot(kInputManagerSlot));
}
