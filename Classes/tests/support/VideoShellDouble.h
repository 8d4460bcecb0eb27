#pragma once
#include "Runtime/platform_ios/entry/ShellBridge.h"

// A shell bridge that answers only what the video code asks: the selected API, the main display's GLES
// context and the Metal device.
class VideoShellDouble : public ShellBridge
{
public:
    int32_t api = 3;
    EAGLContext* glesContext = nullptr;
    MTLDevice* metalDevice = nullptr;

    int32_t SelectedRenderingApi() override { return api; }
    EAGLContext* MainDisplayGlesContext() override { return glesContext; }
    MTLDevice* ShellMetalDevice() override { return metalDevice; }

    void CallbackGfxInited() override {}
    void CallbackPresent(const OxlenFrameStats&) override {}
    void CallbackFramerateChange(int32_t) override {}
    void InitMainDisplayRendering() override {}
    void StartDisplayFrameRendering() override {}
    std::vector<const void*> AvailableScreens() override { return {}; }
    int32_t DisplayCount() override { return 0; }
    bool DisplayAvailable(const void*) override { return false; }
    void DisplaySystemExtents(const void*, int32_t*, int32_t*) override {}
    void DisplayRenderingBuffers(const void*, RenderSurfaceBase**, RenderSurfaceBase**) override {}
    void RequestDisplayResolution(const void*, int32_t, int32_t) override {}
    EAGLContext* ShellEAGLContext() override { return glesContext; }
    void* ShellMetalBundle() override { return nullptr; }
    RenderSurfaceBase* MainDisplayColorSurface() override { return nullptr; }
    RenderSurfaceBase* MainDisplayDepthSurface() override { return nullptr; }
    MTLCommandQueue* MainDisplayCommandQueue() override { return nullptr; }
};
