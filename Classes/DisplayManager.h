#pragma once
#include "Platform/QuartzCore/CGGeometry.h"
#include "Runtime/platform_ios/entry/DisplaySurface.h"

#include <memory>
#include <utility>
#include <vector>

class EAGLContext;
class RenderPluginDelegate;
class UIScreen;
class UIView;
class UIWindow;

// One connected screen: its window, view and display surface.
class DisplayConnection
{
public:
    // init: keeps the screen, selects its preferred mode, overscan compensation 2, and measures the mode.
    explicit DisplayConnection(UIScreen* screen);
    // dealloc: releases the surface's system part, target, depth and engine buffers, then the record, the
    // view and the window.
    ~DisplayConnection();

    DisplayConnection(const DisplayConnection&) = delete;
    DisplayConnection& operator=(const DisplayConnection&) = delete;

    // Keeps both (the main screen's stay owned by the caller); the screen size becomes the view layer's
    // bounds, each side rounded and multiplied by the view's content scale.
    void createWithWindowAndView(UIWindow* window, UIView* view);
    // For a screen other than the main one, once: a window and a view of the screen's bounds (a rendering
    // view when used for rendering), shown at once unless asked otherwise.
    void createView(bool useForRendering, bool showRightAway = true);
    void shouldShowWindow(bool show);

    // Makes the zero-filled surface record of the selected API with the view's layer.
    void initRendering();
    void recreateSurface(const RenderingSurfaceParams& params);
    // Prepare-present and present, then a pending resolution request; the render plug-in (none: nothing)
    // hears each resolved frame.
    void present(RenderPluginDelegate* plugin);
    void requestRenderingResolution(CGSize size);

    UIScreen* screen() const { return _screen; }
    UIWindow* window() const { return _window; }
    UIView* view() const { return _view; }
    CGSize screenSize() const { return _screenSize; }
    CGSize requestedRenderingSize() const { return _requestedRenderingSize; }
    OxlenDisplaySurfaceBase* surface() const { return _surface; }
    OxlenDisplaySurfaceGLES* surfaceGLES() const;
    OxlenDisplaySurfaceMTL* surfaceMTL() const;
    // The GLES surface's context (none before rendering is initialised and on Metal).
    EAGLContext* glesContext() const { return _context.get(); }

private:
    bool _needRecreateSurface = false;
    CGSize _requestedRenderingSize{-1.0, -1.0};
    UIScreen* _screen;
    UIWindow* _window = nullptr;
    UIView* _view = nullptr;
    CGSize _screenSize;
    OxlenDisplaySurfaceBase* _surface = nullptr;

    std::unique_ptr<UIWindow> _ownedWindow;
    std::unique_ptr<UIView> _ownedView;
    std::unique_ptr<OxlenDisplaySurfaceGLES> _glesSurface;
    std::unique_ptr<OxlenDisplaySurfaceMTL> _metalSurface;
    std::unique_ptr<EAGLContext> _context;
};

// The connections of every connected screen, in the order they were registered; follows screens as they
// connect and disconnect, tells the engine which screens exist and drives every surface through the frame.
// One shared instance per process.
class DisplayManager
{
public:
    // Makes the shared instance; a second call fails an assertion and keeps the existing one.
    static void Initialize();
    // The shared instance, made on first use.
    static DisplayManager& Instance();
    // The shared instance, or none before it is made.
    static DisplayManager* Existing();
    // Drops the shared instance (process end and tests).
    static void Destroy();

    ~DisplayManager();

    int displayCount() const { return static_cast<int>(_displayConnection.size()); }
    bool displayAvailable(const UIScreen* screen) const { return display(screen) != nullptr; }
    DisplayConnection* display(const UIScreen* screen) const;
    DisplayConnection* mainDisplay() const { return _mainDisplay; }

    void registerScreen(UIScreen* screen);
    // Calls the block with every connection that has a surface, in order.
    template <typename Block> void enumerateDisplaysWithBlock(Block block) const
    {
        for (const auto& [screen, connection] : _displayConnection)
            if (connection->surface() != nullptr)
                block(*connection);
    }
    void startFrameRendering();
    void endFrameRendering();
    // Presents every display (DisplayConnection::present).
    void present(RenderPluginDelegate* plugin);
    void updateDisplayListInOxlen();

    // The screens with a connection, in the platform's screen order.
    std::vector<const void*> AvailableScreens() const;

private:
    DisplayManager();
    void screenDidConnect(UIScreen* screen);
    void screenDidDisconnect(UIScreen* screen);

    std::vector<std::pair<const UIScreen*, std::unique_ptr<DisplayConnection>>> _displayConnection;
    DisplayConnection* _mainDisplay = nullptr;
};

// The shell's side of the display bridge; the engine calls the plain functions of the same names
// (ShellBridge.h), which reach these. Screens are the platform's UIScreen objects.
namespace Shell
{
int GetDisplayCount();
bool IsDisplayAvailable(const void* screen);
void GetDisplaySystemExtents(const void* screen, int32_t* width, int32_t* height);
void GetDisplayRenderingBuffers(const void* screen, RenderSurfaceBase** color, RenderSurfaceBase** depth);
void RequestDisplayResolution(const void* screen, int32_t width, int32_t height);
} // namespace Shell

// Creates the view and builds the surface at the screen's size when missing, then makes the main display's
// context current again (GLES) or begins the main display's Metal frame again.
void PrepareDisplayRendering(DisplayConnection& connection);
