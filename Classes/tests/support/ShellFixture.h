#pragma once
#include "Classes/DisplayManager.h"
#include "Classes/OxlenAppController.h"
#include "Classes/OxlenView.h"
#include "Classes/PlayerEntry.h"
#include "Classes/ShellBridgeInstallation.h"
#include "Classes/ShellRendering.h"
#include "Classes/ShellState.h"
#include "Classes/SplashScreen.h"
#include "Platform/EAGL/EAGLContext.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/QuartzCore/CADisplayLink.h"
#include "Platform/UIKit/UIApplication.h"
#include "Platform/UIKit/UIDevice.h"
#include "Platform/UIKit/UIScreen.h"
#include "Runtime/foundation/files/FileSystem.h"
#include "Runtime/platform_ios/IPhoneScreenState.h"
#include "Runtime/platform_ios/entry/RenderingApi.h"
#include "Runtime/platform_ios/entry/ShellBridge.h"
#include "Runtime/platform_ios/keyboard/KeyboardDelegate.h"
#include "Runtime/player/loop/PlayerLoop.h"
#include "Runtime/testsupport/platform_ios/EngineDoubles.h"
#include "support/BuildSettingsGraphicsApis.h"
#include "support/GlesDeviceDouble.h"

#include <gtest/gtest.h>

#include <cstdio>

// The shell on fresh state for each test: the engine doubles installed, an application with an
// OxlenAppController delegate (no window system: tests drive the life cycle and turn the main run loop).
class ShellTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        GetShellState() = ShellState();
        ResetIPhoneScreenState();
        // What the engine's start requests through the screen manager for the player settings' default
        // orientation (portrait); the recording player loop starts no engine.
        IPhoneSetRequestedOrientation(1);
        UIDevice::CurrentDevice().SetSystemVersion("9.0");
        UIView::SetAnimationsEnabled(true);
        SetOSVersionFacts();
        RunLoop::Main().Reset();
        ResetShellRendering();
        CreateFileSystem();
        InstallShellBridge();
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
        UninstallShellBridge();
        PlayerShutdown();
        DestroyFileSystem();
    }

    OxlenAppController& MakeApplication()
    {
        UIApplication::Create(std::make_unique<OxlenAppController>());
        return *GetAppController();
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

    // Turns the main run loop until the player has run the given number of further frames.
    void RunFrames(size_t frames)
    {
        const size_t target = engine.log.Matching("PlayerLoop").size() + frames;
        const auto limit = RunLoop::Clock::now() + std::chrono::seconds(5);
        while (engine.log.Matching("PlayerLoop").size() < target && RunLoop::Clock::now() < limit)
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

    // OpenGL ES 3 unless a test lists others.
    BuildSettingsGraphicsApis graphicsApis{{kGraphicsApiOpenGLES3}};
    InstalledEngineDoubles engine;
    // The main display's surface is built at start, so the device binds framebuffers for real.
    GlesDeviceDouble glesDevice{engine.log};
    ScopedService<GraphicsDeviceService> glesDeviceSlot{&glesDevice};
};
