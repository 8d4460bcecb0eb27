/*
 * Picks the rendering API for this launch, ties the display link to the player loop and ends the
 * application when a quit or frame limit is seen. One shared RenderingState holds the chosen API,
 * its context or Metal device, and the frame limit; selectRenderingAPI must fill it before
 * renderingAPI is asked. A display link tick queues repaint on the main thread, which brings
 * orientation and surface up to date and then calls RepaintMainDisplay for one frame. The graphics
 * callback sets up the main surface, and the present callback decides whether a finished frame
 * reaches the screen.
 */
#include "Classes/DisplayManager.h"
#include "Classes/GlesSurfaces.h"
#include "Classes/MetalSurfaces.h"
#include "Classes/OxlenAppController.h"
#include "Classes/OxlenView.h"
#include "Classes/PlayerEntry.h"
#include "Classes/ShellAssertion.h"
#include "Classes/ShellFrameRate.h"
#include "Classes/ShellPlayerPause.h"
#include "Classes/ShellRendering.h"
#include "Classes/ShellState.h"
#include "Platform/EAGL/EAGLContext.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/QuartzCore/CADisplayLink.h"
#include "Runtime/platform_ios/entry/DeferredShellEvents.h"
#include "Runtime/platform_ios/entry/RenderingApi.h"
#include "Runtime/textures/screenshots/ScreenshotCapture.h"

#include <memory>
#include <string>

namespace
{
struct RenderingState
{
    int32_t selectedApi = apiNone;
    std::unique_ptr<EAGLContext> context;
    MetalFramework* metalFramework = nullptr;
    MetalFramework* metalBundle = nullptr;
    void* metalDevice = nullptr;
    // The frames RepaintMainDisplay may still draw before the application terminates; negative: no limit;
    // 0 also once a quit was seen.
    int64_t framesLeft = -1;
    // Where the last of those frames is written as a PNG; empty: nowhere.
    std::string lastFrameScreenshot;
};

RenderingState& Rendering()
{
    static RenderingState state;
    return state;
}
} // namespace

int32_t ShellSelectedRenderingAPI()
{
    return Rendering().selectedApi;
}

EAGLContext* Shell::GetShellEAGLContext()
{
    return Rendering().context.get();
}

void SetMetalFramework(MetalFramework* framework)
{
    Rendering().metalFramework = framework;
}

MetalFramework* Shell::GetShellMetalBundle()
{
    return Rendering().metalBundle;
}

void* Shell::GetShellMetalDevice()
{
    return Rendering().metalDevice;
}

void SetShellFrameLimit(int64_t frames)
{
    Rendering().framesLeft = frames;
}

void SetShellLastFrameScreenshot(const char* path)
{
    Rendering().lastFrameScreenshot = path != nullptr ? path : "";
}

// Returns everything to its defaults, including an unlimited frame count of -1, but keeps the
// registered Metal framework so that selectRenderingAPI can run again without a new
// SetMetalFramework call.
void ResetShellRendering()
{
    RenderingState& state = Rendering();
    // The assignment below destroys the owned context, so it must stop being current first; a
    // context that belongs to someone else stays current.
    if (EAGLContext::CurrentContext() == state.context.get())
        EAGLContext::SetCurrentContext(nullptr);
    MetalFramework* framework = state.metalFramework;
    state = RenderingState();
    state.metalFramework = framework;
}

bool OxlenAppController::paused() const
{
    return PlayerIsPaused();
}

void OxlenAppController::setPaused(bool paused)
{
    PlayerSetPaused(paused);
}

// The list is in order of preference and the loop stops at the first API that really starts. With
// Metal, OpenGL ES 3, OpenGL ES 2 on a system at 7.0 but below 8.0, Metal is passed over and an ES
// 3 context is tried; if that fails, ES 2 follows. When none starts, selectedApi stays apiNone and
// renderingAPI asserts.
void OxlenAppController::selectRenderingAPI()
{
    RenderingState& state = Rendering();
    ShellAssert(state.selectedApi == apiNone, "[OxlenAppController selectRenderingApi] called twice");

    int32_t apis[3];
    const int32_t count = PlayerGetGraphicsApiList(3, apis);
    for (int32_t index = 0; index < count && state.selectedApi == apiNone; ++index)
    {
        const int32_t api = apis[index];
        if (api == apiOpenGLES2 || (api == apiOpenGLES3 && GetShellState().osAtLeast7_0))
        {
            state.context = EAGLContext::Create(api);
            if (state.context)
                state.selectedApi = api;
        }
        else if (api == apiMetal && GetShellState().osAtLeast8_0 && state.metalFramework != nullptr)
        {
            MetalFramework& metal = *state.metalFramework;
            metal.Load();
            state.metalBundle = &metal;
            state.metalDevice = metal.CreateSystemDefaultDevice();
            if (state.metalDevice != nullptr)
                state.selectedApi = apiMetal;
            else
            {
                // The framework was loaded only to ask for a device. Without one it is unloaded
                // and the bundle pointer cleared, so GetShellMetalBundle does not hand out an
                // unloaded framework while the loop tries the next API.
                metal.Unload();
                state.metalBundle = nullptr;
            }
        }
    }
}

int32_t OxlenAppController::renderingAPI() const
{
    const int32_t api = Rendering().selectedApi;
    ShellAssert(api != apiNone,
                "[OxlenAppController renderingAPI] called before [OxlenAppController selectRenderingApi]");
    return api;
}

void OxlenAppController::createDisplayLink()
{
    const int32_t rate = PlayerGetTargetFrameRate();
    // The interval counts 60 Hz ticks per frame and is cut to a whole number: 30 gives 2, 25 gives
    // 2 (from 2.4), 60 gives 1. A rate above 60 gives 0 and trips the assertion.
    const int interval = static_cast<int>(60.0 / rate);
    ShellAssert(interval >= 1, "animationFrameInterval >= 1");

    _displayLink = std::make_unique<CADisplayLink>([this](CADisplayLink&) { repaintDisplayLink(); });
    _displayLink->SetFrameInterval(interval);
    _displayLink->AddToRunLoop(RunLoop::Main());
}

void OxlenAppController::repaintDisplayLink()
{
    // The link stays paused until the queued repaint is done, so ticks do not pile up on the main
    // queue when a frame takes longer than its interval. The link is tested again afterwards
    // because it may be gone by then.
    _displayLink->SetPaused(true);
    DispatchAsyncMain(
        [this]
        {
            if (!GetShellState().appInactive)
                repaint();
            if (_displayLink)
                _displayLink->SetPaused(false);
        });
}

// The surface is checked before the frame is drawn, so a changed size or setting already applies
// to this frame. A paused player skips only the drawing; orientation, surface and keyboard are
// still served.
void OxlenAppController::repaint()
{
    if (_window && _rootController != nullptr)
        checkOrientationRequest();
    if (_oxlenView)
        _oxlenView->recreateGLESSurfaceIfNeeded();
    PlayerShowPendingKeyboard();
    if (!PlayerIsPaused())
        RepaintMainDisplay();
}

void RepaintMainDisplay()
{
    RenderingState& state = Rendering();
    if (state.framesLeft == 0)
        return;

    // The request has to be in place before the player loop runs, since the frame about to be
    // drawn is the last one.
    if (state.framesLeft == 1 && !state.lastFrameScreenshot.empty())
        RequestScreenshot(state.lastFrameScreenshot.c_str(), 1);
    DisplayManager& displays = DisplayManager::Instance();
    {
        const GlesContextScope scope(GetMainDisplaySurface());
        PlayerUpdateInput();
        PlayerBeginMainSurfaceFrame(Shell::GetMainDisplayColorSurface(), Shell::GetMainDisplayDepthSurface());
        PlayerRunFrame();
        displays.endFrameRendering();
        PlayerCommitMetalFrame();
    }

    // The application ends after the frame, outside its context scope, through the one stop sequence of its
    // termination: when the scripts asked to quit or the frame limit is reached. No frame is drawn after.
    const bool limitReached = state.framesLeft > 0 && --state.framesLeft == 0;
    // The limit counts down after each drawn frame: 3 becomes 2, 1, then 0, which ends the run
    // after the third. The short circuit keeps a negative count from being decremented, so "no
    // limit" never turns into a limit.
    if (limitReached || PlayerIsQuitRequested())
    {
        // Termination is only queued, so another repaint may come first; the zero makes it return
        // at once, also when a quit arrived with frames left or without a limit.
        state.framesLeft = 0;
        DispatchAsyncMain(
            []
            {
                if (UIApplication* application = UIApplication::SharedApplication())
                    application->Terminate();
            });
    }
}

// gfxInited must be set before recreateGLESSurface, which otherwise builds nothing. The render
// delegate is tested only after shouldAttachRenderDelegate had its chance to attach one, and it
// hears of the main display before the surface is rebuilt.
void OxlenAppController::callbackGfxInited()
{
    if (ShellSelectedRenderingAPI() == apiMetal)
        InitRenderingMTL();
    else
        InitRenderingGLES();
    ShellState& state = GetShellState();
    state.gfxInited = true;
    shouldAttachRenderDelegate();
    if (_renderDelegate)
        _renderDelegate->mainDisplayInited(GetMainDisplaySurface());
    if (_oxlenView)
        _oxlenView->recreateGLESSurface();
    if (OxlenDisplaySurfaceBase* surface = GetMainDisplaySurface())
        surface->allowScreenshot = 1;
}

// Nothing is shown while OxlenView::recreateGLESSurface fills a new surface, nor while the
// application is inactive.
void OxlenAppController::callbackPresent(const OxlenFrameStats&)
{
    const ShellState& state = GetShellState();
    if (!state.presentSuppressed && !state.appInactive)
        DisplayManager::Instance().present(_renderDelegate.get());
}

void OxlenAppController::callbackFramerateChange(int32_t rate)
{
    // Here out-of-range rates are clamped instead of asserted: 0 or less gives 1, and 120 gives 0,
    // which is raised to 1.
    int interval = rate < 1 ? 1 : static_cast<int>(60.0 / rate);
    if (interval < 1)
        interval = 1;
    if (_displayLink)
        _displayLink->SetFrameInterval(interval);
}
