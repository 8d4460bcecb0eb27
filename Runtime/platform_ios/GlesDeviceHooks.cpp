#include "Runtime/platform_ios/GlesDeviceHooks.h"

#include "Platform/EAGL/EAGLContext.h"
#include "Runtime/foundation/utility/ServiceSlot.h"
#include "Runtime/platform_ios/CameraService.h"
#include "Runtime/platform_ios/CopyToScreenBlitter.h"
#include "Runtime/platform_ios/entry/ShellBridge.h"

#include <memory>

namespace
{
struct GlesDeviceContexts
{
    EAGLContext* shellContext = nullptr;
    std::unique_ptr<CopyToScreenBlitter> blitter;
};

GlesDeviceContexts& Contexts()
{
    static GlesDeviceContexts contexts;
    return contexts;
}
} // namespace

bool GlesDeviceInitialize()
{
    GlesDeviceContexts& contexts = Contexts();
    contexts.shellContext = GetShellEAGLContext();
    ShellInitMainDisplayRendering();
    EAGLContext::SetCurrentContext(GetMainDisplayGlesContext());
    if (CameraService* cameras = ServiceSlot<CameraService>::Get())
        cameras->ResetImplicitAspects();
    contexts.blitter.reset();
    return contexts.shellContext != nullptr;
}

bool GlesDeviceStateValid()
{
    return true;
}

bool GlesDeviceResetAfterInvalidState(bool* resetNeeded)
{
    if (resetNeeded != nullptr)
        *resetNeeded = false;
    return true;
}

// The main display's context is asked for each time: the display goes before the device at shut-down, and a
// threaded device's worker binds the context once more as it ends, when there is none left to bind.
bool GlesAcquireContext()
{
    EAGLContext::SetCurrentContext(GetMainDisplayGlesContext());
    return true;
}

void GlesReleaseContext()
{
    EAGLContext::SetCurrentContext(nullptr);
}

EAGLContext* GlesCurrentContext()
{
    return EAGLContext::CurrentContext();
}

CopyToScreenBlitter& GetCopyToScreenBlitter()
{
    GlesDeviceContexts& contexts = Contexts();
    if (!contexts.blitter)
        contexts.blitter = std::make_unique<CopyToScreenBlitter>();
    contexts.blitter->Prepare();
    return *contexts.blitter;
}

void ReleaseCopyToScreenBlitter()
{
    GlesDeviceContexts& contexts = Contexts();
    if (contexts.blitter)
        contexts.blitter->Release();
    contexts.blitter.reset();
}

EAGLContext* GlesDeviceShellContext()
{
    return Contexts().shellContext;
}
