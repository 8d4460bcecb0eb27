/*
 * Keeps the main view's size, orientation and pixel format in step with the surface the engine
 * draws into. A layout or rotation records the new size or orientation, and a size change only
 * raises _recreateView; the rebuild follows in didRotate or at the next repaint through
 * recreateGLESSurfaceIfNeeded. recreateGLESSurface does the rebuild between the render plug-in's
 * two callbacks, then draws a frame that is not presented. Touches go straight on to the engine's
 * touch tracking.
 */
#include "Classes/OxlenView.h"

#include "Classes/DisplayManager.h"
#include "Classes/GlesSurfaces.h"
#include "Classes/Orientation.h"
#include "Classes/OxlenAppController.h"
#include "Classes/PlayerEntry.h"
#include "Classes/ShellPlayerPause.h"
#include "Classes/ShellPlayerSettings.h"
#include "Classes/ShellState.h"
#include "Platform/EAGL/CAEAGLLayer.h"
#include "Platform/Metal/Metal.h"
#include "Platform/UIKit/UIScreen.h"
#include "Runtime/foundation/math/ColorSpace.h"
#include "Runtime/platform_ios/IPhoneScreenState.h"
#include "Runtime/platform_ios/entry/DisplaySurface.h"
#include "Runtime/platform_ios/entry/RenderingApi.h"
#include "Runtime/platform_ios/input/TouchInput.h"
#include "Runtime/player/settings/QualitySettings.h"

#include <algorithm>

namespace
{
// Read by MakeLayer, so InitializeForAPI has to run before a view's layer is made; changing it
// later does not alter existing layers.
int s_RenderingAPI = 0;

// The surface the view's settings ask for: the current quality level's anti-aliasing (none without quality
// settings) and the active colour space.
RenderingSurfaceParams WantedSurfaceParams()
{
    const QualitySettings* quality = FindQualitySettings();
    const ScreenResolution target = GetRequestedResolution();

    RenderingSurfaceParams params{};
    // The sample count is kept within 0 to 4, so a quality level that asks for 8 gets 4.
    params.msaaSampleCount = std::clamp(quality != nullptr ? quality->GetCurrent().antiAliasing : 0, 0, 4);
    // The rendering size is the requested resolution, not the view's bounds, so it can differ from
    // the pixel size of the layer.
    params.renderW = target.width;
    params.renderH = target.height;
    params.srgb = GetActiveColorSpace() == kLinearColorSpace ? 1 : 0;
    params.disableDepthAndStencil = GetDisableDepthAndStencilBuffers() ? 1 : 0;
    params.useCVTextureCache = 0;
    return params;
}
} // namespace

void OxlenRenderingView::InitializeForAPI(int api)
{
    s_RenderingAPI = api;
}

int OxlenRenderingView::RenderingAPI()
{
    return s_RenderingAPI;
}

std::unique_ptr<CALayer> OxlenRenderingView::MakeLayer()
{
    if (s_RenderingAPI == apiMetal)
        return std::make_unique<CAMetalLayer>();
    return std::make_unique<CAEAGLLayer>();
}

OxlenView::OxlenView(CGRect frame, double scaleFactor) : OxlenRenderingView(frame)
{
    SetMultipleTouchEnabled(true);
    SetExclusiveTouch(true);
    SetContentScaleFactor(scaleFactor);
    SetIsAccessibilityElement(true);
    SetAccessibilityTraits(kUIAccessibilityTraitAllowsDirectInteraction);
    // The scale factor must be set by now, because the pixel size is computed from it.
    onUpdateSurfaceSize(frame.size);
    // Metal drawables are framebuffer-only by default; switching that off lets their textures be
    // read or sampled as well as rendered to.
    if (auto* metalLayer = dynamic_cast<CAMetalLayer*>(&Layer()))
        metalLayer->SetFramebufferOnly(false);
}

std::unique_ptr<OxlenView> OxlenView::initFromMainScreen()
{
    UIScreen* screen = UIScreen::MainScreen();
    return std::make_unique<OxlenView>(screen->Bounds(), static_cast<float>(screen->NativeScale()));
}

// Takes points and reports pixels: 375 x 667 at scale 2 becomes 750 x 1334. The orientation goes
// in and the possibly corrected one comes back. The Metal layer's drawable size is set from the
// same pixels, without cutting fractions.
void OxlenView::onUpdateSurfaceSize(CGSize size)
{
    _surfaceSize = size;
    const double scale = ContentScaleFactor();
    const CGSize pixels{size.width * scale, size.height * scale};
    _curOrientation = UpdateSurfaceSize(static_cast<uint32_t>(pixels.width),
                                        static_cast<uint32_t>(pixels.height), _curOrientation);
    if (auto* metalLayer = dynamic_cast<CAMetalLayer*>(&Layer()))
        metalLayer->SetDrawableSize(pixels);
}

void OxlenView::LayoutSubviews()
{
    const CGSize size = Bounds().size;
    // Must be compared before onUpdateSurfaceSize overwrites _surfaceSize, or a change would never
    // be noticed. Only the request is recorded here, not the rebuild itself.
    if (_surfaceSize.width != size.width || _surfaceSize.height != size.height)
        _recreateView = true;
    onUpdateSurfaceSize(size);
    for (UIView* subview : Subviews())
        if (auto* listener = dynamic_cast<OxlenViewLayoutListener*>(subview))
            listener->onOxlenUpdateViewLayout();
    OxlenRenderingView::LayoutSubviews();
}

void OxlenView::willRotateToOrientation(int32_t toOrientation, int32_t fromOrientation)
{
    const int32_t to = ConvertToIosScreenOrientation(toOrientation);
    const int32_t from = ConvertToIosScreenOrientation(fromOrientation);
    // The content orientation is turned by the step between the two interface orientations rather
    // than set to the new one, so a content orientation that differs from the interface keeps its
    // relation to it.
    if (from == 0)
        _curOrientation = to;
    else
        _curOrientation = OrientationAfterTransform(_curOrientation, OrientationChangeTransform(from, to));
}

void OxlenView::didRotate()
{
    // Without a size change during the rotation the old surface still fits and nothing is drawn.
    // Otherwise the extra frame below can be presented at once, unlike the one recreateGLESSurface
    // draws itself.
    if (!_recreateView)
        return;
    recreateGLESSurface();
    if (GetShellState().engineReady && !PlayerIsPaused())
        RepaintMainDisplay();
}

void OxlenView::recreateGLESSurfaceIfNeeded()
{
    const DisplayConnection* display = _displays != nullptr ? _displays->mainDisplay() : nullptr;
    const OxlenDisplaySurfaceBase* surface = display != nullptr ? display->surface() : nullptr;
    const RenderingSurfaceParams wanted = WantedSurfaceParams();
    // Runs at each repaint, so it must settle once the surface matches. The sample count is
    // ignored where multisampling is unsupported: a wanted 4 that the surface could not reach
    // would otherwise force a rebuild at each repaint.
    const bool unchanged =
        surface != nullptr && !_recreateView && static_cast<int32_t>(surface->targetW) == wanted.renderW &&
        static_cast<int32_t>(surface->targetH) == wanted.renderH &&
        surface->disableDepthAndStencil == wanted.disableDepthAndStencil &&
        (!GetSurfaceCapabilities().msaaSupported || surface->msaaSamples == wanted.msaaSampleCount) &&
        surface->srgb == wanted.srgb;
    if (!unchanged)
        recreateGLESSurface();
}

void OxlenView::recreateGLESSurface()
{
    DisplayConnection* display = _displays != nullptr ? _displays->mainDisplay() : nullptr;
    ShellState& state = GetShellState();
    if (state.gfxInited && display != nullptr)
    {
        RenderingSurfaceParams params = WantedSurfaceParams();
        // The copy keeps the plug-in alive until both callbacks are done, even if
        // setRenderDelegate replaces it meanwhile, and makes both go to the same object.
        const std::shared_ptr<RenderPluginDelegate> delegate = _renderDelegate;
        // The plug-in gets a pointer to the parameters and may change them before the surface is
        // built.
        if (delegate && delegate->RespondsTo(RenderPluginSelector::onBeforeMainDisplaySurfaceRecreate))
            delegate->onBeforeMainDisplaySurfaceRecreate(&params);
        display->recreateSurface(params);
        if (display->surface() != nullptr)
            PlayerSetMainSurfaceSize(*display->surface());
        if (delegate && delegate->RespondsTo(RenderPluginSelector::onAfterMainDisplaySurfaceRecreate))
            delegate->onAfterMainDisplaySurfaceRecreate();

        if (state.engineReady)
        {
            // callbackPresent reads this flag and skips the present. The frame still goes through
            // RepaintMainDisplay, so it counts against the frame limit like any other.
            state.presentSuppressed = true;
            if (!PlayerIsPaused())
                RepaintMainDisplay();
            // A threaded device presents on its worker, which asks the shell whether to: the frame is
            // finished while the present is still suppressed.
            PlayerFinishRendering();
            state.presentSuppressed = false;
        }
    }
    // Cleared even when nothing was rebuilt. A request made before graphics are ready is not lost,
    // because callbackGfxInited calls this method itself.
    _recreateView = false;
}

// The event's full touch set goes along with the changed touches in all four handlers.
void OxlenView::TouchesBegan(const UITouchSet& touches, const UIEvent& event)
{
    ProcessTouches(touches, event.allTouches);
}

void OxlenView::TouchesMoved(const UITouchSet& touches, const UIEvent& event)
{
    ProcessTouches(touches, event.allTouches);
}

void OxlenView::TouchesEnded(const UITouchSet& touches, const UIEvent& event)
{
    ProcessTouches(touches, event.allTouches);
}

void OxlenView::TouchesCancelled(const UITouchSet& touches, const UIEvent& event)
{
    ProcessTouches(touches, event.allTouches);
}
