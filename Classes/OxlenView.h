#pragma once
#include "Platform/UIKit/UIView.h"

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

// The engine's main view, made over the main screen.
class OxlenView : public OxlenRenderingView
{
public:
    using OxlenRenderingView::OxlenRenderingView;
};
