// Frame driving, headless: 600 display-link ticks at interval 1 through the shell with a player loop that
// does nothing, beside a bare SDL loop that sleeps to the same 60 Hz deadlines. Prints the mean period, the
// 99th percentile of the period's distance from 1/60 s, and the shell's own time per repaint.
#include "Classes/DisplayManager.h"
#include "Classes/OxlenAppController.h"
#include "Classes/PlayerEntry.h"
#include "Classes/ShellBridgeInstallation.h"
#include "Classes/ShellState.h"
#include "Platform/Foundation/RunLoop.h"
#include "Runtime/foundation/files/FileSystem.h"
#include "Runtime/platform_ios/IPhoneScreenState.h"
#include "Runtime/player/loop/PlayerLoop.h"
#include "Runtime/testsupport/platform_ios/EngineDoubles.h"
#include "support/BuildSettingsGraphicsApis.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <vector>

namespace
{
using Clock = std::chrono::steady_clock;
constexpr size_t kTicks = 600;
constexpr double kPeriod = 1.0 / 60.0;

class TimedPlayerLoop : public RecordingPlayerLoop
{
public:
    using RecordingPlayerLoop::RecordingPlayerLoop;
    std::vector<Clock::time_point> frames;
    void PlayerLoop(bool, bool, void*) override { frames.push_back(Clock::now()); }
};

void PrintPeriods(const char* name, const std::vector<Clock::time_point>& times)
{
    std::vector<double> periods;
    std::vector<double> deviations;
    for (size_t i = 1; i < times.size(); ++i)
    {
        periods.push_back(std::chrono::duration<double>(times[i] - times[i - 1]).count());
        deviations.push_back(std::fabs(periods.back() - kPeriod));
    }
    double mean = 0.0;
    for (double period : periods)
        mean += period;
    mean /= static_cast<double>(periods.size());
    std::sort(deviations.begin(), deviations.end());
    const double p99 = deviations[static_cast<size_t>(0.99 * static_cast<double>(deviations.size() - 1))];
    std::printf("%-26s %zu periods: mean %.4f ms (%+.3f%% of 1/60 s), p99 distance from 1/60 s %.3f ms\n",
                name, periods.size(), mean * 1e3, (mean / kPeriod - 1.0) * 100.0, p99 * 1e3);
}

void RunShell()
{
    EngineCallLog log;
    TimedPlayerLoop player(log);
    RecordingGraphicsDevice device(log);
    // The shell selects OpenGL ES 3 from the build settings' list.
    BuildSettingsGraphicsApis graphicsApis({11});
    // Interval 1: the player's target rate of 60 frames a second.
    SetTargetFrameRate(60);
    ScopedService<PlayerLoopService> playerSlot(&player);
    ScopedService<GraphicsDeviceService> deviceSlot(&device);
    CreateFileSystem();
    InstallShellBridge();
    SetOSVersionFacts();
    // What the engine's start requests for the player settings' default orientation (portrait); the
    // recording player loop starts no engine.
    IPhoneSetRequestedOrientation(1);

    UIApplication& application = UIApplication::Create(std::make_unique<OxlenAppController>());
    application.Launch({});
    application.BecomeActive();
    while (player.frames.size() < kTicks + 1)
        RunLoop::Main().RunOnce(Clock::now() + std::chrono::seconds(1));
    PrintPeriods("display link, shell",
                 std::vector<Clock::time_point>(player.frames.begin() + 1, player.frames.end()));

    // The shell's own time: repaints with a player loop that does nothing.
    constexpr int kRepaints = 10000;
    const Clock::time_point start = Clock::now();
    for (int i = 0; i < kRepaints; ++i)
        GetAppController()->repaint();
    const double perRepaint = std::chrono::duration<double>(Clock::now() - start).count() / kRepaints;
    std::printf("%-26s %.2f us a repaint\n", "shell time", perRepaint * 1e6);

    UIApplication::Destroy();
    DisplayManager::Destroy();
    PlayerShutdown();
    DestroyFileSystem();
}

void RunBareSdlLoop()
{
    SDL_Init(SDL_INIT_TIMER);
    std::vector<Clock::time_point> times;
    const uint64_t frequency = SDL_GetPerformanceFrequency();
    const uint64_t step = static_cast<uint64_t>(static_cast<double>(frequency) * kPeriod);
    uint64_t deadline = SDL_GetPerformanceCounter();
    for (size_t tick = 0; tick < kTicks + 1; ++tick)
    {
        deadline += step;
        const uint64_t now = SDL_GetPerformanceCounter();
        if (deadline > now)
            SDL_Delay(static_cast<uint32_t>((deadline - now) * 1000 / frequency));
        while (SDL_GetPerformanceCounter() < deadline)
        {
        }
        times.push_back(Clock::now());
    }
    SDL_Quit();
    PrintPeriods("bare SDL loop", times);
}
} // namespace

int main()
{
    RunShell();
    RunBareSdlLoop();
    return 0;
}
