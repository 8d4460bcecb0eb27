// Presenting a 1280 x 720 display surface with 4x multisampling and a 960 x 540 offscreen target on Mesa:
// 1,000 presents a row, in alternating rounds of 250, through PreparePresentGLES and PresentSurfaceGLES with
// nobody reading the pixels (the headless player), with the layer reading them back (a test), and into a
// presenting window under SDL's offscreen driver (the window's copy), beside the headless present's GL calls
// issued by hand on the same objects. Each row gives the wall time and the main thread's CPU time a present
// (llvmpipe rasterises on threads of its own).
#include "Classes/DisplayManager.h"
#include "Classes/GlesSurfaces.h"
#include "Classes/OxlenAppController.h"
#include "Classes/PlayerEntry.h"
#include "Classes/ShellRendering.h"
#include "Classes/ShellState.h"
#include "Classes/startup/ClassesStartup.h"
#include "Platform/EAGL/CAEAGLLayer.h"
#include "Platform/EAGL/EAGLContext.h"
#include "Platform/Foundation/Bundle.h"
#include "Platform/UIKit/PlayerWindow.h"
#include "Platform/script_runtime/GarbageCollector.h"
#include "Runtime/foundation/bench/BenchmarkFigures.h"
#include "Runtime/testsupport/TemporaryFolder.h"
#include "support/ShellPlayer.h"

#include <GLES3/gl3.h>
#include <SDL2/SDL.h>

#include <chrono>
#include <cstdio>
#include <ctime>

namespace
{
using Clock = std::chrono::steady_clock;
constexpr int kPresents = 250;

// The target's colour blitted into the screen's buffer.
void Copy(const OxlenDisplaySurfaceGLES& s)
{
    glBindFramebuffer(GL_READ_FRAMEBUFFER, s.targetFB);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, s.systemFB);
    glBlitFramebuffer(0, 0, static_cast<GLint>(s.targetW), static_cast<GLint>(s.targetH), 0, 0,
                      static_cast<GLint>(s.systemW), static_cast<GLint>(s.systemH), GL_COLOR_BUFFER_BIT,
                      GL_LINEAR);
}

void ByHand(OxlenDisplaySurfaceGLES& s)
{
    const GLenum depthStencil[] = {GL_DEPTH_ATTACHMENT, GL_STENCIL_ATTACHMENT};
    const GLenum all[] = {GL_COLOR_ATTACHMENT0, GL_DEPTH_ATTACHMENT, GL_STENCIL_ATTACHMENT};
    const GLint w = static_cast<GLint>(s.targetW);
    const GLint h = static_cast<GLint>(s.targetH);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, s.msaaFB);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, s.targetFB);
    glInvalidateFramebuffer(GL_READ_FRAMEBUFFER, 2, depthStencil);
    glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    Copy(s);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, s.msaaFB);
    glInvalidateFramebuffer(GL_READ_FRAMEBUFFER, 3, all);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, s.targetFB);
    glInvalidateFramebuffer(GL_FRAMEBUFFER, 3, all);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, s.systemFB);
    glInvalidateFramebuffer(GL_FRAMEBUFFER, 2, depthStencil);
    glBindRenderbuffer(GL_RENDERBUFFER, s.systemColorRB);
    glFlush();
}

double ThreadSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

struct Timing
{
    double wall = 0.0;
    double mainThread = 0.0;
};

template <typename Present> void Time(Timing& timing, Present present)
{
    const Clock::time_point start = Clock::now();
    const double cpuStart = ThreadSeconds();
    for (int i = 0; i < kPresents; ++i)
        present();
    glFinish();
    timing.mainThread += ThreadSeconds() - cpuStart;
    timing.wall += std::chrono::duration<double>(Clock::now() - start).count();
}

void Print(const char* name, const Timing& timing, const Timing& peer, int presents)
{
    std::printf("%-34s %8.1f us wall, %8.1f us main-thread CPU a present (%.3fx the hand-issued wall)\n",
                name, timing.wall / presents * 1e6, timing.mainThread / presents * 1e6,
                timing.wall / peer.wall);
}
} // namespace

int main()
{
    GC_INIT();
    // The shell launched on the started player (ShellPlayer.h), whose data selects OpenGL ES 3.
    const TemporaryFolder bundle;
    Bundle::Main() = Bundle(bundle.Path());
    SetPlayerEntryTables(ShellPlayerTables());
    static const char* const arguments[] = {"player"};
    PlayerInitRuntime(1, arguments);
    StartClasses();
    SetOSVersionFacts();
    if (!WriteShellPlayerData(bundle.Path(), {11}))
        std::fprintf(stderr, "the bundle's data folder could not be written\n");
    UIApplication::Create(std::make_unique<OxlenAppController>());
    UIApplication::SharedApplication()->Launch({});

    // The player's graphics start: its OpenGL ES device, which builds the main display's surface.
    PlayerInitGraphics();
    DisplayConnection* display = GetAppController()->mainDisplay();
    EAGLContext::SetCurrentContext(display->glesContext());
    display->recreateSurface({4, 960, 540, 0, 0, 0});
    OxlenDisplaySurfaceGLES& surface = *display->surfaceGLES();

    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    SDL_InitSubSystem(SDL_INIT_VIDEO);
    std::unique_ptr<PlayerWindow> window = PlayerWindow::Create({1280.0, 720.0});
    CAEAGLLayer& layer = *surface.layer;
    const auto present = [&]
    {
        PreparePresentGLES(&surface, nullptr);
        PresentSurfaceGLES(&surface, nullptr);
    };
    const auto toWindow = [&]
    {
        PreparePresentGLES(&surface, nullptr);
        PresentSurfaceGLES(&surface, window.get());
    };

    // Once each to warm up, then alternating rounds.
    present();
    ByHand(surface);
    Timing shell, reading, windowed, hand;
    constexpr int kRounds = 4;
    for (int round = 0; round < kRounds; ++round)
    {
        layer.SetReadsBackPresents(false);
        Time(shell, present);
        Time(hand, [&] { ByHand(surface); });
        layer.SetReadsBackPresents(true);
        Time(reading, present);
        Time(windowed, toWindow);
    }
    const int presents = kRounds * kPresents;
    std::printf("%d presents a row, 1280x720 with 4x MSAA and a 960x540 target:\n", presents);
    Print("headless, nobody reads (shell)", shell, hand, presents);
    Print("headless, same GL calls by hand", hand, hand, presents);
    Print("read back into the layer", reading, hand, presents);
    Print("read back and shown in the window", windowed, hand, presents);
    // No target is set; the headless present against the same GL calls by hand is printed as a figure (the
    // rounds are added up, so it has no spread).
    const double ratio = shell.wall / hand.wall;
    bench_figures::PrintUntargetedFigure("headless present / same GL calls by hand (wall)",
                                         {ratio, ratio, ratio}, "x");

    window.reset();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    UIApplication::Destroy();
    DisplayManager::Destroy();
    EAGLContext::SetCurrentContext(nullptr);
    ResetShellRendering();
    PlayerShutdown();
    StopClasses();
    return 0;
}
