#pragma once
#include "Platform/QuartzCore/CGGeometry.h"

#include <memory>
#include <utility>
#include <vector>

class UIScreen;
class UIView;
class UIWindow;
struct OxlenDisplaySurfaceBase;

// One connected screen: its window, view and display surface.
class DisplayConnection
{
public:
    // init: keeps the screen, selects its preferred mode, overscan compensation 2, and measures the mode.
    explicit DisplayConnection(UIScreen* screen);
    ~DisplayConnection();

    DisplayConnection(const DisplayConnection&) = delete;
    DisplayConnection& operator=(const DisplayConnection&) = delete;

    // Keeps both (they stay owned by the caller); the screen size becomes the view layer's bounds, each
    // side rounded and multiplied by the view's content scale.
    void createWithWindowAndView(UIWindow* window, UIView* view);

    UIScreen* screen() const { return _screen; }
    UIWindow* window() const { return _window; }
    UIView* view() const { return _view; }
    CGSize screenSize() const { return _screenSize; }
    OxlenDisplaySurfaceBase* surface() const { return _surface; }

private:
    bool _needRecreateSurface = false;
    CGSize _requestedRenderingSize{-1.0, -1.0};
    UIScreen* _screen;
    UIWindow* _window = nullptr;
    UIView* _view = nullptr;
    CGSize _screenSize;
    OxlenDisplaySurfaceBase* _surface = nullptr;
};

// The connections of every connected screen, in the order they were registered; follows screens as they
// connect and disconnect, and tells the engine which screens exist. One shared instance per process.
class DisplayManager
{
public:
    // Makes the shared instance; a second call fails an assertion and keeps the existing one.
    static void Initialize();
    // The shared instance, made on first use.
    static DisplayManager& Instance();
    // Drops the shared instance (process end and tests).
    static void Destroy();

    ~DisplayManager();

    int displayCount() const { return static_cast<int>(_displayConnection.size()); }
    bool displayAvailable(const UIScreen* screen) const { return display(screen) != nullptr; }
    DisplayConnection* display(const UIScreen* screen) const;
    DisplayConnection* mainDisplay() const { return _mainDisplay; }

    void registerScreen(UIScreen* screen);
    void startFrameRendering();
    void endFrameRendering();
    void present();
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
