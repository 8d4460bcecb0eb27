#pragma once
#include "Platform/UIKit/UIView.h"

#include <cstdint>
#include <memory>

class DisplayManager;
class RenderPluginDelegate;

// A view the engine renders into: its layer is the drawable layer of the rendering API chosen at launch.
class OxlenRenderingView : public UIView
{
public:
    using UIView::UIView;

    // Chooses the layer kind of every rendering view made afterwards (the selected rendering API).
    static void InitializeForAPI(int api);
    static int RenderingAPI();

protected:
    // A CAMetalLayer for Metal, else a CAEAGLLayer.
    std::unique_ptr<CALayer> MakeLayer() override;
};

// A subview of the engine view told after each layout of the engine view.
class OxlenViewLayoutListener
{
public:
    virtual ~OxlenViewLayoutListener() = default;
    virtual void onOxlenUpdateViewLayout() = 0;
};

// The engine's main view: reports its surface size and content orientation to the screen manager and
// rebuilds the main display's surface when the size or the rendering settings change.
class OxlenView : public OxlenRenderingView
{
public:
    explicit OxlenView(CGRect frame, double scaleFactor = 1.0);
    // Over the main screen's bounds at its native scale.
    static std::unique_ptr<OxlenView> initFromMainScreen();

    // Stores the size and reports it in pixels with the content orientation to the screen manager, which
    // may correct the orientation.
    void onUpdateSurfaceSize(CGSize size);
    // A bounds size other than the reported one asks for a surface rebuild.
    void LayoutSubviews() override;
    // Interface orientations; values above 4 read as 1; an old orientation of 0 takes the new one as is.
    void willRotateToOrientation(int32_t toOrientation, int32_t fromOrientation);
    void didRotate();
    // Rebuilds the main display's surface when the view asked for it or a rendering setting changed.
    void recreateGLESSurfaceIfNeeded();
    // Rebuilds once graphics are ready and, with the engine ready, draws one frame into it unpresented.
    void recreateGLESSurface();

    // Every change goes to the engine's touch tracking, which reads each touch's phase; the base is not
    // called.
    void TouchesBegan(const UITouchSet& touches, const UIEvent& event) override;
    void TouchesMoved(const UITouchSet& touches, const UIEvent& event) override;
    void TouchesEnded(const UITouchSet& touches, const UIEvent& event) override;
    void TouchesCancelled(const UITouchSet& touches, const UIEvent& event) override;

    // What the view works with, handed over by the app controller that made it: the display manager whose
    // main display's surface a rebuild remakes (none: a rebuild only clears the request) and the render
    // plug-in told before and after each rebuild (none: nobody).
    void setDisplayManager(DisplayManager* displays) { _displays = displays; }
    void setRenderDelegate(std::shared_ptr<RenderPluginDelegate> delegate)
    {
        _renderDelegate = std::move(delegate);
    }

    int32_t contentOrientation() const { return _curOrientation; }
    CGSize surfaceSize() const { return _surfaceSize; }
    bool recreateViewRequested() const { return _recreateView; }

private:
    CGSize _surfaceSize;
    int32_t _curOrientation = 0;
    bool _recreateView = false;
    DisplayManager* _displays = nullptr;
    std::shared_ptr<RenderPluginDelegate> _renderDelegate;
};
