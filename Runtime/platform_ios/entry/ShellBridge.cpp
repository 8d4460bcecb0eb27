/*
 * Forwards the engine's plain function calls to whichever ShellBridge sits in the service slot.
 * Each function fetches the bridge anew, passes its arguments on and returns the bridge's answer;
 * with an empty slot it returns 0, false or null, or does nothing. No state is kept here, so calls
 * made before the shell is installed are dropped, not queued.
 */
#include "Runtime/platform_ios/entry/ShellBridge.h"

namespace
{
ShellBridge* Shell()
{
    // Not cached: a shell installed after an earlier call is seen by the next one.
    return ServiceSlot<ShellBridge>::Get();
}
} // namespace

void ShellCallbackGfxInited()
{
    if (ShellBridge* shell = Shell())
        shell->CallbackGfxInited();
}

void ShellCallbackPresent(const OxlenFrameStats* stats)
{
    ShellBridge* shell = Shell();
    // The bridge takes the stats by reference, so a null pointer has to stop here.
    if (shell != nullptr && stats != nullptr)
        shell->CallbackPresent(*stats);
}

void ShellCallbackFramerateChange(int32_t rate)
{
    if (ShellBridge* shell = Shell())
        shell->CallbackFramerateChange(rate);
}

void ShellInitMainDisplayRendering()
{
    if (ShellBridge* shell = Shell())
        shell->InitMainDisplayRendering();
}

int32_t OxlenSelectedRenderingAPI()
{
    ShellBridge* shell = Shell();
    // 0 equals apiNone, so no shell reads like no API selected.
    return shell != nullptr ? shell->SelectedRenderingApi() : 0;
}

void StartDisplayFrameRendering()
{
    if (ShellBridge* shell = Shell())
        shell->StartDisplayFrameRendering();
}

int GetDisplayCount()
{
    ShellBridge* shell = Shell();
    return shell != nullptr ? shell->DisplayCount() : 0;
}

bool IsDisplayAvailable(const void* screen)
{
    ShellBridge* shell = Shell();
    return shell != nullptr && shell->DisplayAvailable(screen);
}

void GetDisplaySystemExtents(const void* screen, int32_t* width, int32_t* height)
{
    // With no shell, width and height stay unwritten; a caller that reads them afterwards must
    // have set them first.
    if (ShellBridge* shell = Shell())
        shell->DisplaySystemExtents(screen, width, height);
}

void GetDisplayRenderingBuffers(const void* screen, RenderSurfaceBase** color, RenderSurfaceBase** depth)
{
    // The same holds for both surface pointers here.
    if (ShellBridge* shell = Shell())
        shell->DisplayRenderingBuffers(screen, color, depth);
}

void RequestDisplayResolution(const void* screen, int32_t width, int32_t height)
{
    if (ShellBridge* shell = Shell())
        shell->RequestDisplayResolution(screen, width, height);
}

EAGLContext* GetShellEAGLContext()
{
    ShellBridge* shell = Shell();
    return shell != nullptr ? shell->ShellEAGLContext() : nullptr;
}

void* GetShellMetalBundle()
{
    ShellBridge* shell = Shell();
    return shell != nullptr ? shell->ShellMetalBundle() : nullptr;
}

MTLDevice* GetShellMetalDevice()
{
    ShellBridge* shell = Shell();
    return shell != nullptr ? shell->ShellMetalDevice() : nullptr;
}

EAGLContext* GetMainDisplayGlesContext()
{
    ShellBridge* shell = Shell();
    return shell != nullptr ? shell->MainDisplayGlesContext() : nullptr;
}

RenderSurfaceBase* GetMainDisplayColorSurface()
{
    ShellBridge* shell = Shell();
    return shell != nullptr ? shell->MainDisplayColorSurface() : nullptr;
}

RenderSurfaceBase* GetMainDisplayDepthSurface()
{
    ShellBridge* shell = Shell();
    return shell != nullptr ? shell->MainDisplayDepthSurface() : nullptr;
}

MTLCommandQueue* GetMainDisplayCommandQueue()
{
    ShellBridge* shell = Shell();
    return shell != nullptr ? shell->MainDisplayCommandQueue() : nullptr;
}
