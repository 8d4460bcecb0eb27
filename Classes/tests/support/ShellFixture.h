#pragma once
#include "Classes/DisplayManager.h"
#include "Classes/OxlenAppController.h"
#include "Classes/OxlenView.h"
#include "Classes/PlayerEntry.h"
#include "Classes/ShellBridgeInstallation.h"
#include "Classes/ShellRendering.h"
#include "Classes/ShellState.h"
#include "Classes/SplashScreen.h"
#include "Classes/startup/ClassesStartup.h"
#include "Platform/EAGL/EAGLContext.h"
#include "Platform/Foundation/Bundle.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/QuartzCore/CADisplayLink.h"
#include "Platform/UIKit/UIApplication.h"
#include "Platform/UIKit/UIDevice.h"
#include "Platform/UIKit/UIScreen.h"
#include "Runtime/gfx_device/opengles/GfxDeviceGLES.h"
#include "Runtime/objects/managers/ManagerTable.h"
#include "Runtime/platform_ios/IPhoneScreenState.h"
#include "Runtime/platform_ios/entry/RenderingApi.h"
#include "Runtime/platform_ios/entry/ShellBridge.h"
#include "Runtime/platform_ios/keyboard/KeyboardDelegate.h"
#include "Runtime/player/loop/PauseAndFocus.h"
#include "Runtime/player/loop/PlayerLoop.h"
#include "Runtime/player/time/TimeManager.h"
#include "Runtime/testsupport/TemporaryFolder.h"
#include "Runtime/testsupport/platform_ios/EngineDoubles.h"
#include "support/ShellPlayer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

// The printed text with the lines the graphics device prints at its creation (renderer, vendor, version, API
// level, the extensions in pieces, then "OPENGL LOG: Creating OpenGL ... graphics device") as one line
// "[device banner]".
inline std::string WithDeviceBannerShortened(const std::string& printed)
{
    const size_t start = printed.find("Renderer: ");
    const size_t last = printed.find("OPENGL LOG: Creating OpenGL", start == std::string::npos ? 0 : start);
    if (start == std::string::npos || last == std::string::npos || (start != 0 && printed[start - 1] != '\n'))
        return printed;
    const size_t end = printed.find('\n', last);
    return printed.substr(0, start) + "[device banner]" +
           (end == std::string::npos ? std::string() : printed.substr(end));
}

// The shell on fresh state for each test, with the engine runtime started through the player entry (the
// shell's player tables, ShellPlayer.h); the main bundle is a temporary folder. The player's graphics start
// makes its OpenGL ES device on Mesa, which the tests read. An application with an OxlenAppController
// delegate gets a data folder there, whose build settings list the fixture's graphics APIs, so that its
// launch starts the player on it (no window system: tests drive the life cycle and turn the main run loop).
class ShellTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_PreviousBundle = Bundle::Main();
        Bundle::Main() = Bundle(bundleFolder.Path());
        GetShellState() = ShellState();
        ResetIPhoneScreenState();
        UIDevice::CurrentDevice().SetSystemVersion("9.0");
        UIView::SetAnimationsEnabled(true);
        SetOSVersionFacts();
        RunLoop::Main().Reset();
        ResetShellRendering();
        // An earlier test's player clean-up left the player paused.
        GetPlayerPauseAndFocus().StoreState(kPlayerRunning);
        SetPlayerEntryTables(playerTables);
        static const char* const arguments[] = {"player"};
        PlayerInitRuntime(1, arguments);
        StartClasses();
        SetTargetFrameRate(60);
    }

    void TearDown() override
    {
        KeyboardDelegate::Destroy();
        HideActivityIndicator();
        HideSplashScreen();
        UIApplication::Destroy();
        DisplayManager::Destroy();
        RunLoop::Main().Reset();
        ResetShellRendering();
        PlayerShutdown();
        StopClasses();
        SetPlayerEntryTables(PlayerTables());
        Bundle::Main() = m_PreviousBundle;
    }

    // Writes the bundle's data folder with the fixture's graphics APIs, then makes the application.
    OxlenAppController& MakeApplication()
    {
        EXPECT_TRUE(WriteShellPlayerData(bundleFolder.Path(), graphicsApis));
        UIApplication::Create(std::make_unique<OxlenAppController>());
        return *GetAppController();
    }

    // The launch, then the player's graphics start as the scheduled start begins it: the OpenGL ES device,
    // which builds the main display's surface, the shell's graphics-ready step and the engine's graphics.
    OxlenAppController& LaunchWithGraphics()
    {
        OxlenAppController& controller = MakeApplication();
        QuietStandardOutput(
            []
            {
                UIApplication::SharedApplication()->Launch({});
                PlayerInitGraphics();
            });
        return controller;
    }

    // The started player's OpenGL ES device.
    static GfxDeviceGLES& Device()
    {
        GfxDeviceGLES* device = GetActiveGfxDeviceGLES();
        EXPECT_NE(device, nullptr);
        return *device;
    }

    // Launch and the first activation, then the turn that runs the scheduled start.
    OxlenAppController& LaunchAndStart()
    {
        OxlenAppController& controller = MakeApplication();
        UIApplication* application = UIApplication::SharedApplication();
        QuietStandardOutput(
            [&]
            {
                application->Launch({});
                application->BecomeActive();
                RunLoop::Main().RunOnce(RunLoop::Clock::now() + std::chrono::seconds(1));
            });
        return controller;
    }

    // The frames the started player's loop ran (its time manager's count); 0 before the engine's start.
    static int32_t PlayerFrames()
    {
        return HasManagerInSlot(kTimeManagerSlot) ? GetTimeManager().GetFrameCount() : 0;
    }

    // Turns the main run loop until the player has run the given number of further frames.
    void RunFrames(int32_t frames)
    {
        const int32_t target = PlayerFrames() + frames;
        const auto limit = RunLoop::Clock::now() + std::chrono::seconds(5);
        while (PlayerFrames() < target && RunLoop::Clock::now() < limit)
            RunLoop::Main().RunOnce(limit);
    }

    // Runs the work with standard output captured; answers what was printed.
    template <typename Work> std::string QuietStandardOutput(Work work)
    {
        std::fflush(stdout);
        ::testing::internal::CaptureStdout();
        work();
        std::fflush(stdout);
        return ::testing::internal::GetCapturedStdout();
    }

    TemporaryFolder bundleFolder;
    // The tables the player starts with: the shell's player unless a test's constructor adds to them.
    PlayerTables playerTables = ShellPlayerTables();
    // The graphics API identifiers of the data folder's build settings: OpenGL ES 3 unless a test lists
    // others.
    std::vector<int32_t> graphicsApis{kGraphicsApiOpenGLES3};
    // What the tests' stage logs record.
    EngineCallLog log;

private:
    Bundle m_PreviousBundle{""};
};
