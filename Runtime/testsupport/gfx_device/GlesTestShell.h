#pragma once
#include "Platform/EAGL/EAGLContext.h"
#include "Runtime/platform_ios/entry/QuietShellBridge.h"

#include <memory>

// A shell with one real OpenGL ES 3 context (surfaceless EGL), selected and current, that counts presents.
class GlesTestShell : public QuietShellBridge
{
public:
    int32_t SelectedRenderingApi() override { return 3; }
    EAGLContext* ShellEAGLContext() override { return context.get(); }
    EAGLContext* MainDisplayGlesContext() override { return context.get(); }
    void CallbackPresent(const OxlenFrameStats& stats) override
    {
        ++presents;
        lastStats = stats;
    }

    std::unique_ptr<EAGLContext> context = EAGLContext::Create(3);
    int32_t presents = 0;
    OxlenFrameStats lastStats = {};
};
