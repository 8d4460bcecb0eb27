#pragma once
#include "Runtime/platform_ios/entry/QuietShellBridge.h"

// A shell bridge that answers only what the video code asks: the selected API, the main display's GLES
// context and the Metal device.
class VideoShellDouble : public QuietShellBridge
{
public:
    int32_t api = 3;
    EAGLContext* glesContext = nullptr;
    MTLDevice* metalDevice = nullptr;

    int32_t SelectedRenderingApi() override { return api; }
    EAGLContext* MainDisplayGlesContext() override { return glesContext; }
    MTLDevice* ShellMetalDevice() override { return metalDevice; }

    EAGLContext* ShellEAGLContext() override { return glesContext; }
};
