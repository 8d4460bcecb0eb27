/*
 * Keeps one connection per known screen and takes it from bare screen to presented frame. The
 * manager registers screens at start and on connect notifications; a connection gets its window
 * and view first, then a surface record, whose buffers recreateSurface builds and later rebuilds
 * only where sizes or settings differ. The Shell functions are the engine's way in and build a
 * missing surface on demand, so even a size query can create a window. The selected rendering API
 * decides whether a connection holds a GLES or a Metal record.
 */
#include "Classes/DisplayManager.h"

#include "Classes/DisplayCameras.h"
#include "Classes/GlesSurfaces.h"
#include "Classes/MetalSurfaces.h"
#include "Classes/OxlenAppController.h"
#include "Classes/OxlenView.h"
#include "Classes/PlayerEntry.h"
#include "Classes/ShellAssertion.h"
#include "Classes/ShellDisplayList.h"
#include "Classes/ShellPlayerSettings.h"
#include "Classes/ShellRendering.h"
#include "Classes/ShellResolutionRequests.h"
#include "Platform/EAGL/CAEAGLLayer.h"
#include "Platform/EAGL/EAGLContext.h"
#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/Metal/Metal.h"
#include "Platform/UIKit/PlayerWindow.h"
#include "Platform/UIKit/UIScreen.h"
#include "Platform/UIKit/UIWindow.h"
#include "Runtime/platform_ios/entry/RenderingApi.h"

#include <cmath>

DisplayConnection::DisplayConnection(UIScreen* screen) : _screen(screen)
{
    _screen->SetCurrentMode(_screen->PreferredMode());
    _screen->SetOverscanCompensation(2);
    _screenSize = _screen->CurrentMode()->size;
}

DisplayConnection::~DisplayConnection()
{
    if (_glesSurface)
    {
        OxlenDisplaySurfaceGLES* surface = _glesSurface.get();
        const GlesContextScope scope(surface->context);
        ReleaseSystemSurfaceGLES(surface);
        ReleaseTargetSurfaceGLES(surface);
        ReleaseDepthSurfaceGLES(surface);
        ReleaseEngineBuffersGLES(surface);
        surface->layer = nullptr;
    }
    if (_metalSurface)
    {
        OxlenDisplaySurfaceMTL* surface = _metalSurface.get();
        ReleaseSystemSurfaceMTL(surface);
        ReleaseTargetSurfaceMTL(surface);
        ReleaseDepthSurfaceMTL(surface);
        ReleaseEngineBuffersMTL(surface);
        if (surface->commandQueue != nullptr)
            surface->commandQueue->Release();
        surface->layer = nullptr;
    }
    // _surface only aliases one of the two records, so it is cleared before they go. The context
    // outlives the GLES record that points to it, and the view outlives both, because their layers
    // came from it.
    _surface = nullptr;
    _glesSurface.reset();
    _metalSurface.reset();
    _context.reset();
    _ownedView.reset();
    _ownedWindow.reset();
}

void DisplayConnection::createWithWindowAndView(UIWindow* window, UIView* view)
{
    _window = window;
    _view = view;
    const CGSize bounds = view->Layer().Bounds().size;
    const double scale = view->ContentScaleFactor();
    // Rounding comes before scaling: a layer 375.6 wide at scale 2 gives 376 * 2 = 752.
    // recreateSurface later replaces this with the truncated product at the screen's native scale,
    // 751 if that is also 2.
    _screenSize = {std::round(bounds.width) * scale, std::round(bounds.height) * scale};
}

void DisplayConnection::createView(bool useForRendering, bool showRightAway)
{
    ShellAssert(_screen != UIScreen::MainScreen(),
                "DisplayConnection for mainScreen should be created with createWithWindow:andView:");
    if (_view != nullptr)
        return;
    const CGRect bounds = _screen->Bounds();
    _ownedWindow = std::make_unique<UIWindow>(bounds);
    _ownedWindow->SetScreen(_screen);
    if (useForRendering)
        _ownedView = std::make_unique<OxlenRenderingView>(bounds);
    else
        _ownedView = std::make_unique<UIView>(bounds);
    // Must precede createWithWindowAndView, which reads the view's scale to work out the screen
    // size.
    _ownedView->SetContentScaleFactor(_screen->NativeScale());
    createWithWindowAndView(_ownedWindow.get(), _ownedView.get());
    if (showRightAway)
    {
        _ownedWindow->AddSubview(_ownedView.get());
        _ownedWindow->MakeKeyAndVisible();
    }
}

void DisplayConnection::shouldShowWindow(bool show)
{
    if (_window == nullptr)
        return;
    _window->SetHidden(!show);
    _window->SetScreen(show ? _screen : nullptr);
}

void DisplayConnection::initRendering()
{
    // Returning early when a record exists lets recreateSurface call this on every pass; without a
    // view there is no layer to draw into, so _surface stays null.
    if (_surface != nullptr || _view == nullptr)
        return;
    const int32_t api = ShellSelectedRenderingAPI();
    if (api == apiMetal)
    {
        _metalSurface = std::make_unique<OxlenDisplaySurfaceMTL>();
        _metalSurface->layer = dynamic_cast<CAMetalLayer*>(&_view->Layer());
        _metalSurface->device = static_cast<MTLDevice*>(Shell::GetShellMetalDevice());
        if (_metalSurface->device != nullptr)
            _metalSurface->commandQueue = _metalSurface->device->NewCommandQueue();
        _surface = _metalSurface.get();
    }
    else
    {
        _glesSurface = std::make_unique<OxlenDisplaySurfaceGLES>();
        _glesSurface->layer = dynamic_cast<CAEAGLLayer*>(&_view->Layer());
        _context = CreateGlesContext(Shell::GetShellEAGLContext());
        _glesSurface->context = _context.get();
        _surface = _glesSurface.get();
    }
    _surface->api = api;
}

OxlenDisplaySurfaceGLES* DisplayConnection::surfaceGLES() const
{
    // Reads _surface without a null test, so a surface must exist before this is asked; surfaceMTL
    // has the same precondition.
    ShellAssert(_surface->api != apiMetal, "_surface->api != apiMetal");
    return _glesSurface.get();
}

OxlenDisplaySurfaceMTL* DisplayConnection::surfaceMTL() const
{
    ShellAssert(_surface->api == apiMetal, "_surface->api == apiMetal");
    return _metalSurface.get();
}

void DisplayConnection::recreateSurface(const RenderingSurfaceParams& params)
{
    initRendering();
    if (_surface == nullptr)
        return;
    const PlayerDeviceContextScope device;
    const GlesContextScope scope(_glesSurface ? _glesSurface->context : nullptr);
    OxlenDisplaySurfaceBase* surface = _surface;

    const float scale = static_cast<float>(_screen->NativeScale());
    const CGSize bounds = _view->Layer().Bounds().size;
    const uint32_t systemW = static_cast<uint32_t>(bounds.width * scale);
    const uint32_t systemH = static_cast<uint32_t>(bounds.height * scale);
    _screenSize = {static_cast<double>(systemW), static_cast<double>(systemH)};

    // The change flags compare the request with what the record still holds, so they must be
    // worked out before the fields are overwritten below. A new record is zero-filled, so its
    // first pass with a non-empty layer sees a changed size and builds everything.
    const bool systemChanged = systemW != surface->systemW || systemH != surface->systemH;
    // Without MSAA support the record holds 0 samples, and comparing that with a request for 4
    // would rebuild target and depth on each call.
    const bool msaaChanged =
        GetSurfaceCapabilities().msaaSupported && surface->msaaSamples != params.msaaSampleCount;
    // A positive render size is compared with the current target; zero or less means follow the
    // system size. With system width 2048 and target width 1024, a request of 1024 changes
    // nothing, while -1 finds 1024 != 2048 and brings the target back to 2048.
    const bool everythingChanged =
        systemChanged || (params.renderW > 0 && static_cast<uint32_t>(params.renderW) != surface->targetW) ||
        (params.renderH > 0 && static_cast<uint32_t>(params.renderH) != surface->targetH) ||
        (params.renderW <= 0 && surface->targetW != surface->systemW) ||
        (params.renderH <= 0 && surface->targetH != surface->systemH);
    const bool recreateTarget =
        everythingChanged || msaaChanged || params.useCVTextureCache != surface->useCVTextureCache;
    const bool recreateDepth =
        everythingChanged || msaaChanged || params.disableDepthAndStencil != surface->disableDepthAndStencil;
    // The engine's handles are remade after a depth rebuild too: its depth handle would otherwise name the
    // deleted depth buffer.

    surface->disableDepthAndStencil = params.disableDepthAndStencil;
    surface->systemW = systemW;
    surface->systemH = systemH;
    surface->targetW = params.renderW > 0 ? static_cast<uint32_t>(params.renderW) : systemW;
    surface->targetH = params.renderH > 0 ? static_cast<uint32_t>(params.renderH) : systemH;
    surface->msaaSamples = GetSurfaceCapabilities().msaaSupported ? params.msaaSampleCount : 0;
    surface->useCVTextureCache = params.useCVTextureCache;
    surface->srgb = params.srgb;

    if (_glesSurface)
    {
        OxlenDisplaySurfaceGLES* gles = _glesSurface.get();
        // The order matters: the system step sets the colour format that multisampled storage
        // needs, the depth step attaches to a framebuffer made by the earlier steps, and the
        // engine step wraps the finished names. A zero systemFB means the system part is not
        // built, whatever the sizes say.
        const bool recreateSystem = systemChanged || gles->systemFB == 0;
        if (recreateSystem)
            BuildSystemSurfaceGLES(gles);
        if (recreateTarget)
            BuildTargetSurfaceGLES(gles);
        if (recreateDepth)
            BuildDepthSurfaceGLES(gles);
        if (recreateTarget || recreateSystem || recreateDepth)
            BuildEngineBuffersGLES(gles);
    }
    else
    {
        OxlenDisplaySurfaceMTL* metal = _metalSurface.get();
        const bool recreateSystem = systemChanged || metal->drawableTex == nullptr;
        if (recreateSystem)
            BuildSystemSurfaceMTL(metal);
        if (recreateTarget)
            BuildTargetSurfaceMTL(metal);
        if (recreateDepth)
            BuildDepthSurfaceMTL(metal);
        if (recreateTarget || recreateSystem || recreateDepth)
            BuildEngineBuffersMTL(metal);
    }
}

void DisplayConnection::present(RenderPluginDelegate* plugin)
{
    if (_surface == nullptr)
        return;
    if (_glesSurface)
    {
        const GlesContextScope scope(_glesSurface->context);
        PreparePresentGLES(_glesSurface.get(), plugin);
        PresentSurfaceGLES(_glesSurface.get(),
                           _screen == UIScreen::MainScreen() ? PlayerWindow::Presenting() : nullptr);
    }
    else
    {
        PreparePresentMTL(_metalSurface.get(), plugin);
        PresentSurfaceMTL(_metalSurface.get());
    }

    // A requested resolution is applied here, after the frame has been presented, so buffers are
    // not replaced while that frame is being drawn. The other settings are carried over from the
    // current surface.
    if (_needRecreateSurface)
    {
        const RenderingSurfaceParams params{_surface->msaaSamples,
                                            static_cast<int32_t>(_requestedRenderingSize.width),
                                            static_cast<int32_t>(_requestedRenderingSize.height),
                                            _surface->srgb,
                                            _surface->disableDepthAndStencil,
                                            _surface->cvTextureCache != nullptr};
        recreateSurface(params);
        _needRecreateSurface = false;
        // Afterwards the request reads as the size really used: asking for -1 by -1 on a 1920 by
        // 1080 screen leaves 1920 by 1080 here.
        _requestedRenderingSize = {static_cast<double>(_surface->targetW),
                                   static_cast<double>(_surface->targetH)};
    }
}

void DisplayConnection::requestRenderingResolution(CGSize size)
{
    // Only recorded; the next present rebuilds the surface, and a later request before then
    // replaces this one.
    _requestedRenderingSize = size;
    _needRecreateSurface = true;
}

namespace
{
// The pointer is empty until Instance fills it and again after Destroy, which is how Existing can
// answer without creating a manager.
std::unique_ptr<DisplayManager>& Shared()
{
    static std::unique_ptr<DisplayManager> manager;
    return manager;
}
} // namespace

void DisplayManager::Initialize()
{
    ShellAssert(!Shared(), "[DisplayManager Initialize] called after creating handler");
    Instance();
}

DisplayManager& DisplayManager::Instance()
{
    // While the constructor runs Shared() is still empty, so code it reaches must not call
    // Instance(), which would start constructing another manager. Plain new is used because
    // make_unique cannot reach the private constructor.
    if (!Shared())
        Shared().reset(new DisplayManager());
    return *Shared();
}

DisplayManager* DisplayManager::Existing()
{
    return Shared().get();
}

void DisplayManager::Destroy()
{
    Shared().reset();
}

DisplayManager::DisplayManager()
{
    NotificationCenter& center = NotificationCenter::Default();
    // The callbacks capture this, so the destructor has to remove both before the object goes.
    center.AddObserver(this, "UIScreenDidConnectNotification",
                       [this](const Notification& n)
                       { screenDidConnect(static_cast<UIScreen*>(const_cast<void*>(n.object))); });
    center.AddObserver(this, "UIScreenDidDisconnectNotification",
                       [this](const Notification& n)
                       { screenDidDisconnect(static_cast<UIScreen*>(const_cast<void*>(n.object))); });
    for (UIScreen* screen : UIScreen::Screens())
        registerScreen(screen);
    _mainDisplay = display(UIScreen::MainScreen());
}

DisplayManager::~DisplayManager()
{
    NotificationCenter::Default().RemoveObserver(this);
}

DisplayConnection* DisplayManager::display(const UIScreen* screen) const
{
    for (const auto& [key, connection] : _displayConnection)
        if (key == screen)
            return connection.get();
    return nullptr;
}

// Registering a known screen replaces its connection in its old place in the list, so pointers to
// the previous one stop being valid. The new connection has no view or surface until one is asked
// for.
void DisplayManager::registerScreen(UIScreen* screen)
{
    auto connection = std::make_unique<DisplayConnection>(screen);
    for (auto& [key, existing] : _displayConnection)
        if (key == screen)
        {
            // Compared and redirected before the move, which destroys the old connection and
            // changes what existing points to.
            if (_mainDisplay == existing.get())
                _mainDisplay = connection.get();
            existing = std::move(connection);
            return;
        }
    // The list holds pointers, so connections keep their address when it grows and _mainDisplay
    // stays good.
    _displayConnection.emplace_back(screen, std::move(connection));
}

void DisplayManager::startFrameRendering()
{
    // enumerateDisplaysWithBlock skips connections without a surface, so surface() needs no test
    // here. GLES surfaces have nothing to do at this point.
    enumerateDisplaysWithBlock(
        [](DisplayConnection& connection)
        {
            if (connection.surface()->api == apiMetal)
                BeginSurfaceFrameMTL(connection.surfaceMTL());
        });
}

void DisplayManager::endFrameRendering()
{
    enumerateDisplaysWithBlock(
        [](DisplayConnection& connection)
        {
            if (connection.surface()->api == apiMetal)
                EndSurfaceFrameMTL(connection.surfaceMTL());
        });
}

void DisplayManager::present(RenderPluginDelegate* plugin)
{
    enumerateDisplaysWithBlock([plugin](DisplayConnection& connection) { connection.present(plugin); });
}

void DisplayManager::updateDisplayListInOxlen()
{
    UpdateDisplayListInScripts(AvailableScreens());
}

std::vector<const void*> DisplayManager::AvailableScreens() const
{
    std::vector<const void*> screens;
    for (UIScreen* screen : UIScreen::Screens())
        if (displayAvailable(screen))
            screens.push_back(screen);
    return screens;
}

void DisplayManager::screenDidConnect(UIScreen* screen)
{
    // Registered first, because AvailableScreens lists only screens that have a connection.
    registerScreen(screen);
    updateDisplayListInOxlen();
}

void DisplayManager::screenDidDisconnect(UIScreen* screen)
{
    DisplayConnection* connection = display(screen);
    // Cameras let go of the buffers while these still exist; erasing the entry then destroys the
    // connection with its surface, and only after that is the engine given the shorter list.
    if (connection != nullptr && connection->surface() != nullptr)
        ReleaseDisplayCameras(connection->surface()->colorBuffer, connection->surface()->depthBuffer);
    std::erase_if(_displayConnection, [screen](const auto& entry) { return entry.first == screen; });
    updateDisplayListInOxlen();
}

void PrepareDisplayRendering(DisplayConnection& connection)
{
    // The main screen must already have its view through createWithWindowAndView, since createView
    // asserts against that screen.
    if (connection.view() == nullptr)
        connection.createView(true);
    const OxlenDisplaySurfaceBase* surface = connection.surface();
    // Unbuilt means no record, or a record without its essential part: the layer on Metal, the
    // system framebuffer on GLES. A surface that is already built keeps its size and settings.
    const bool unbuilt =
        surface == nullptr || (surface->api == apiMetal ? connection.surfaceMTL()->layer == nullptr
                                                        : connection.surfaceGLES()->systemFB == 0);
    if (unbuilt)
    {
        connection.recreateSurface({0, -1, -1, 0, GetDisableDepthAndStencilBuffers() ? 1 : 0, 0});
    }

    DisplayConnection* main = DisplayManager::Instance().mainDisplay();
    if (ShellSelectedRenderingAPI() == apiMetal)
    {
        if (main != nullptr && main->surface() != nullptr)
            BeginSurfaceFrameMTL(main->surfaceMTL());
    }
    else
        MakeGlesContextCurrent(Shell::GetMainDisplayGlesContext());
}

namespace
{
// The screen's connection with its view and surface made (PrepareDisplayRendering); null without one.
DisplayConnection* PreparedConnectionOf(const void* screen)
{
    DisplayConnection* connection = DisplayManager::Instance().display(static_cast<const UIScreen*>(screen));
    if (connection != nullptr)
        PrepareDisplayRendering(*connection);
    return connection;
}
} // namespace

int Shell::GetDisplayCount()
{
    return DisplayManager::Instance().displayCount();
}

bool Shell::IsDisplayAvailable(const void* screen)
{
    return DisplayManager::Instance().displayAvailable(static_cast<const UIScreen*>(screen));
}

void Shell::GetDisplaySystemExtents(const void* screen, int32_t* width, int32_t* height)
{
    // When the screen has no connection or no surface the outputs are left untouched, so callers
    // should set them beforehand. Either pointer may be null.
    DisplayConnection* connection = PreparedConnectionOf(screen);
    if (connection == nullptr)
        return;
    if (connection->surface() == nullptr)
        return;
    if (width != nullptr)
        *width = static_cast<int32_t>(connection->surface()->systemW);
    if (height != nullptr)
        *height = static_cast<int32_t>(connection->surface()->systemH);
}

void Shell::GetDisplayRenderingBuffers(const void* screen, RenderSurfaceBase** color,
                                       RenderSurfaceBase** depth)
{
    // The handles are lent: they belong to the surface and are destroyed with it.
    DisplayConnection* connection = PreparedConnectionOf(screen);
    if (connection == nullptr)
        return;
    if (connection->surface() == nullptr)
        return;
    if (color != nullptr)
        *color = connection->surface()->colorBuffer;
    if (depth != nullptr)
        *depth = connection->surface()->depthBuffer;
}

void Shell::RequestDisplayResolution(const void* screen, int32_t width, int32_t height)
{
    DisplayConnection* connection = PreparedConnectionOf(screen);
    if (connection == nullptr)
        return;
    // The main display's size goes through the player; another screen's request waits for that
    // connection's next present, where zero or less means the system size.
    if (connection == DisplayManager::Instance().mainDisplay())
        PlayerRequestResolution(static_cast<uint32_t>(width), static_cast<uint32_t>(height));
    else
        connection->requestRenderingResolution({static_cast<double>(width), static_cast<double>(height)});
}

// None once the display manager is gone (asking makes no new one: the device's last context calls come after
// the displays' end).
EAGLContext* Shell::GetMainDisplayGlesContext()
{
    DisplayManager* displays = DisplayManager::Existing();
    DisplayConnection* main = displays != nullptr ? displays->mainDisplay() : nullptr;
    return main != nullptr ? main->glesContext() : nullptr;
}
