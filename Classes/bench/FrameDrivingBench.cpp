// Frame driving, headless: display-link ticks at interval 1 through the shell and the started player on an
// empty scene (ShellPlayer.h: the device is the GL double, whose frame begin clears the bound framebuffer),
// beside a bare SDL loop that sleeps to the same 60 Hz deadlines and clears a framebuffer of its own each
// tick. The sides alternate, 200 ticks a round. Prints the mean
// period, the 99th percentile of the period's distance from 1/60 s, and the shell's own time per repaint
// beside the bare clear.
#include "Classes/DisplayManager.h"
#include "Classes/OxlenAppController.h"
#include "Classes/PlayerEntry.h"
#include "Classes/ShellState.h"
#include "Classes/startup/ClassesStartup.h"
#include "Platform/EAGL/EAGLContext.h"
#include "Platform/Foundation/Bundle.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/script_runtime/GarbageCollector.h"
#include "Runtime/foundation/bench/BenchmarkFigures.h"
#include "Runtime/player/loop/PlayerLoop.h"
#include "Runtime/testsupport/TemporaryFolder.h"
#include "Runtime/testsupport/platform_ios/EngineDoubles.h"
#include "support/GlesDeviceDouble.h"
#include "support/ShellPlayer.h"

#include <GLES3/gl3.h>
#include <SDL2/SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <vector>

namespace
{
using Clock = std::chrono::steady_clock;
constexpr size_t kTicksPerRound = 200;
constexpr int kRounds = 3;
constexpr double kPeriod = 1.0 / 60.0;

// An empty frame: the framebuffer the shell bound cleared.
void ClearFrame()
{
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
}

// The GL device double whose frame begin (the main surface's render targets set before each player loop)
// clears the bound framebuffer and takes the time.
class TimedGlesDevice : public GlesDeviceDouble
{
public:
    using GlesDeviceDouble::GlesDeviceDouble;
    std::vector<Clock::time_point> frames;
    void SetRenderTargets(RenderSurfaceBase*, RenderSurfaceBase*) override
    {
        ClearFrame();
        frames.push_back(Clock::now());
    }
};

struct Periods
{
    double mean;
    double p99;
};

Periods PrintPeriods(const char* name, const std::vector<Clock::time_point>& times)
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
    return {mean, p99};
}

// The shell launched on the started player with the timed device; each round runs the main run loop for its
// ticks.
class ShellSide
{
public:
    ShellSide() : m_Device(m_Log), m_DeviceSlot(&m_Device)
    {
        // Interval 1: the player's target rate of 60 frames a second.
        SetTargetFrameRate(60);
        Bundle::Main() = Bundle(m_Bundle.Path());
        SetPlayerEntryTables(ShellPlayerTables());
        static const char* const arguments[] = {"player"};
        PlayerInitRuntime(1, arguments);
        StartClasses();
        SetOSVersionFacts();
        // The shell selects OpenGL ES 3 from the build settings' list.
        if (!WriteShellPlayerData(m_Bundle.Path(), {11}))
            std::fprintf(stderr, "the bundle's data folder could not be written\n");
        UIApplication& application = UIApplication::Create(std::make_unique<OxlenAppController>());
        application.Launch({});
        application.BecomeActive();
    }

    ~ShellSide()
    {
        UIApplication::Destroy();
        DisplayManager::Destroy();
        PlayerShutdown();
        StopClasses();
    }

    Periods Round()
    {
        const size_t first = m_Device.frames.size();
        while (m_Device.frames.size() < first + kTicksPerRound + 1)
            RunLoop::Main().RunOnce(Clock::now() + std::chrono::seconds(1));
        return PrintPeriods("display link, shell", std::vector<Clock::time_point>(
                                                       m_Device.frames.begin() + static_cast<long>(first) + 1,
                                                       m_Device.frames.end()));
    }

    // The shell's own time: seconds a repaint, with the empty frame.
    double Repaints(int repaints)
    {
        const Clock::time_point start = Clock::now();
        for (int i = 0; i < repaints; ++i)
            GetAppController()->repaint();
        return std::chrono::duration<double>(Clock::now() - start).count() / repaints;
    }

private:
    TemporaryFolder m_Bundle;
    EngineCallLog m_Log;
    TimedGlesDevice m_Device;
    ScopedService<GraphicsDeviceService> m_DeviceSlot;
};

// SDL's timer and a GLES context of its own with a framebuffer of the shell's screen size, cleared and
// flushed each tick.
class BareSdlSide
{
public:
    BareSdlSide() : m_Context(EAGLContext::Create(3, nullptr))
    {
        SDL_Init(SDL_INIT_TIMER);
        EAGLContext* previous = EAGLContext::CurrentContext();
        EAGLContext::SetCurrentContext(m_Context.get());
        glGenRenderbuffers(1, &m_Renderbuffer);
        glBindRenderbuffer(GL_RENDERBUFFER, m_Renderbuffer);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, 1280, 720);
        glGenFramebuffers(1, &m_Framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, m_Framebuffer);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, m_Renderbuffer);
        EAGLContext::SetCurrentContext(previous);
    }

    ~BareSdlSide()
    {
        EAGLContext* previous = EAGLContext::CurrentContext();
        EAGLContext::SetCurrentContext(m_Context.get());
        glDeleteFramebuffers(1, &m_Framebuffer);
        glDeleteRenderbuffers(1, &m_Renderbuffer);
        EAGLContext::SetCurrentContext(previous);
        m_Context.reset();
        SDL_Quit();
    }

    Periods Round()
    {
        EAGLContext* previous = EAGLContext::CurrentContext();
        EAGLContext::SetCurrentContext(m_Context.get());
        std::vector<Clock::time_point> times;
        const uint64_t frequency = SDL_GetPerformanceFrequency();
        const uint64_t step = static_cast<uint64_t>(static_cast<double>(frequency) * kPeriod);
        uint64_t deadline = SDL_GetPerformanceCounter();
        for (size_t tick = 0; tick < kTicksPerRound + 1; ++tick)
        {
            deadline += step;
            const uint64_t now = SDL_GetPerformanceCounter();
            if (deadline > now)
                SDL_Delay(static_cast<uint32_t>((deadline - now) * 1000 / frequency));
            while (SDL_GetPerformanceCounter() < deadline)
            {
            }
            ClearFrame();
            glFlush();
            times.push_back(Clock::now());
        }
        EAGLContext::SetCurrentContext(previous);
        return PrintPeriods("bare SDL loop", std::vector<Clock::time_point>(times.begin() + 1, times.end()));
    }

    // Seconds of one clear and flush.
    double Clears(int clears)
    {
        EAGLContext* previous = EAGLContext::CurrentContext();
        EAGLContext::SetCurrentContext(m_Context.get());
        const Clock::time_point start = Clock::now();
        for (int i = 0; i < clears; ++i)
        {
            ClearFrame();
            glFlush();
        }
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count() / clears;
        EAGLContext::SetCurrentContext(previous);
        return seconds;
    }

private:
    std::unique_ptr<EAGLContext> m_Context;
    GLuint m_Renderbuffer = 0;
    GLuint m_Framebuffer = 0;
};
} // namespace

int main()
{
    GC_INIT();
    ShellSide shell;
    BareSdlSide bare;
    std::vector<double> shellMeans;
    std::vector<double> bareMeans;
    std::vector<double> shellP99;
    std::vector<double> bareP99;
    for (int round = 0; round < kRounds; ++round)
    {
        const bool shellFirst = round % 2 == 0;
        const Periods first = shellFirst ? shell.Round() : bare.Round();
        const Periods second = shellFirst ? bare.Round() : shell.Round();
        const Periods& ofShell = shellFirst ? first : second;
        const Periods& ofBare = shellFirst ? second : first;
        shellMeans.push_back(ofShell.mean / kPeriod);
        bareMeans.push_back(ofBare.mean / kPeriod);
        shellP99.push_back(ofShell.p99 * 1e3);
        bareP99.push_back(ofBare.p99 * 1e3);
    }
    const bench_figures::Spread bareMean = bench_figures::SpreadOf(bareMeans);
    const bench_figures::Spread bareSpread = bench_figures::SpreadOf(bareP99);
    std::printf("bare SDL loop: mean period %.4fx 1/60 s [%.4f-%.4f], p99 distance %.3f ms [%.3f-%.3f]\n",
                bareMean.median, bareMean.lowest, bareMean.highest, bareSpread.median, bareSpread.lowest,
                bareSpread.highest);
    const bench_figures::Spread shellSpread = bench_figures::SpreadOf(shellP99);
    std::printf("shell: p99 distance %.3f ms [%.3f-%.3f]\n", shellSpread.median, shellSpread.lowest,
                shellSpread.highest);
    // The display link keeps the 60 Hz grid on average: its mean period within 1 % of 1/60 s.
    bench_figures::PrintFigure("shell mean period / (1/60 s)", bench_figures::SpreadOf(shellMeans), "x", 1.01,
                               bench_figures::Bound::kAtMost);

    // The shell's repaint with the empty frame beside the bare clear and flush, alternated; the shell
    // adds its frame begin and end, the present and the player loop over the empty scene.
    constexpr int kRepaints = 2000;
    const std::vector<std::vector<double>> times = bench_figures::Alternate(
        5, {[&] { return shell.Repaints(kRepaints); }, [&] { return bare.Clears(kRepaints); }});
    const bench_figures::Spread repaint = bench_figures::SpreadOf(times[0]);
    const bench_figures::Spread clear = bench_figures::SpreadOf(times[1]);
    std::printf("shell repaint %.2f us [%.2f-%.2f], bare clear and flush %.2f us [%.2f-%.2f]\n",
                repaint.median * 1e6, repaint.lowest * 1e6, repaint.highest * 1e6, clear.median * 1e6,
                clear.lowest * 1e6, clear.highest * 1e6);
    return 0;
}
