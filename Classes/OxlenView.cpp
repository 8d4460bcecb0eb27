#include "Classes/OxlenView.h"

#include "Platform/EAGL/CAEAGLLayer.h"
#include "Platform/Metal/Metal.h"
#include "Runtime/platform_ios/entry/RenderingApi.h"

namespace
{
int s_RenderingAPI = 0;
}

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
