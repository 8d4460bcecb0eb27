// Frame driving, headless: display-link ticks at interval 1 through the shell and the started player on an
// empty scene (ShellPlayer.h), drawn and presented by the player's OpenGL ES device on Mesa, beside a bare
// SDL loop that sleeps to the same 60 Hz deadlines and clears a framebuffer of its own each tick. The sides
// alternate, 200 ticks a round. Prints the mean period, the 99th percentile of the period's distance from
// 1/60 s, and the shell's own time per repaint beside the bare clear. "--frames N" runs one short round of N
// ticks and N repaints on each side (what CI runs, so that a crash fails it).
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
#include "Runtime/objects/managers/ManagerTable.h"
#include "Runtime/player/loop/PlayerLoop.h"
#include "Runtime/player/time/TimeManager.h"
#include "Runtime/testsupport/TemporaryFolder.h"
#include "support/ShellPlayer.h"

#include <GLES3/gl3.h>
#include <SDL2/SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace
{
using Clock = std::chrono::steady_clock;
// Ticks of a round, rounds and repaints; "--frames N" makes them N, 1 and N.
struct Sizes
{
    size_t ticksPerRound = 200;
    int rounds = 3;
    int repaints = 2000;
    int repaintRounds = 5;
};
Sizes gSizes;
constexpr double kPeriod = 1.0 / 60.0;

// An empty frame: the framebuffer the shell bound cleared.
void ClearFrame()
{
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
}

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

// The shell launched on the started player; each round runs the main run loop for its ticks, taking the time
// when a turn has run one more frame of the player.
class ShellSide
{
public:
    ShellSide()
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
        // The launch starts the player on the run loop's first turns: its time manager counts the frames.
        const Clock::time_point limit = Clock::now() + std::chrono::seconds(10);
        while (!HasManagerInSlot(kTimeManagerSlot) && Clock::now() < limit)
            RunLoop::Main().RunOnce(Clock::now() + std::chrono::milliseconds(100));
    }

    bool Started() const { return HasManagerInSlot(kTimeManagerSlot); }

    ~ShellSide()
    {
        UIApplication::Destroy();
        DisplayManager::Destroy();
        PlayerShutdown();
        StopClasses();
    }

    Periods Round()
    {
        std::vector<Clock::time_point> frames;
        int32_t frameCount = GetTimeManager().GetFrameCount();
        while (frames.size() < gSizes.ticksPerRound + 1)
        {
            RunLoop::Main().RunOnce(Clock::now() + std::chrono::seconds(1));
            if (GetTimeManager().GetFrameCount() == frameCount)
                continue;
            frameCount = GetTimeManager().GetFrameCount();
            frames.push_back(Clock::now());
        }
        return PrintPeriods("display link, shell", frames);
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
        for (size_t tick = 0; tick < gSizes.ticksPerRound + 1; ++tick)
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

int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], "--frames") == 0)
    {
        const int frames = std::atoi(argv[2]);
        if (frames < 2)
        {
            std::fprintf(stderr, "--frames needs a count of at least 2\n");
            return 2;
        }
        gSizes = {static_cast<size_t>(frames), 1, frames, 1};
    }
    GC_INIT();
    ShellSide shell;
    if (!shell.Started())
    {
        std::fprintf(stderr, "the shell did not start the player\n");
        return 1;
    }
    BareSdlSide bare;
    std::vector<double> shellMeans;
    std::vector<double> bareMeans;
    std::vector<double> shellP99;
    std::vector<double> bareP99;
    for (int round = 0; round < gSizes.rounds; ++round)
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
    const std::vector<std::vector<double>> times =
        bench_figures::Alternate(gSizes.repaintRounds, {[&] { return shell.Repaints(gSizes.repaints); },
                                                        [&] { return bare.Clears(gSizes.repaints); }});
    const bench_figures::Spread repaint = bench_figures::SpreadOf(times[0]);
    const bench_figures::Spread clear = bench_figures::SpreadOf(times[1]);
    std::printf("shell repaint %.2f us [%.2f-%.2f], bare clear and flush %.2f us [%.2f-%.2f]\n",
                repaint.median * 1e6, repaint.lowest * 1e6, repaint.highest * 1e6, clear.median * 1e6,
                clear.lowest * 1e6, clear.highest * 1e6);
    return 0;
}
