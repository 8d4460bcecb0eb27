/*
 * Gives each pure virtual call of ShellBridge an empty body or a zero, false, null or empty
 * result, so a derived class can be created with just the overrides it needs and the plain bridge
 * functions answer through it as they do with no shell installed.
 */
#pragma once
#include "Runtime/platform_ios/entry/ShellBridge.h"

// A shell bridge that does nothing and answers none: tools and test doubles override only what they record or
// answer.
class QuietShellBridge : public ShellBridge
{
public:
    void CallbackGfxInited() override {}
    void CallbackPresent(const OxlenFrameStats&) override {}
    void CallbackFramerateChange(int32_t) override {}
    void InitMainDisplayRendering() override {}
    int32_t SelectedRenderingApi() override { return 0; }
    void StartDisplayFrameRendering() override {}
    std::vector<const void*> AvailableScreens() override { return {}; }
    int32_t DisplayCount() override { return 0; }
    bool DisplayAvailable(const void*) override { return false; }
    // Leaves width and height unwritten, as DisplayRenderingBuffers does with its surfaces, so a
    // caller reads back whatever it put there first.
    void DisplaySystemExtents(const void*, int32_t*, int32_t*) override {}
    void DisplayRenderingBuffers(const void*, RenderSurfaceBase**, RenderSurfaceBase**) override {}
    void RequestDisplayResolution(const void*, int32_t, int32_t) override {}
    EAGLContext* ShellEAGLContext() override { return nullptr; }
    void* ShellMetalBundle() override { return nullptr; }
    MTLDevice* ShellMetalDevice() override { return nullptr; }
    EAGLContext* MainDisplayGlesContext() override { return nullptr; }
    RenderSurfaceBase* MainDisplayColorSurface() override { return nullptr; }
    RenderSurfaceBase* MainDisplayDepthSurface() override { return nullptr; }
    MTLCommandQueue* MainDisplayCommandQueue() override { return nullptr; }
};
