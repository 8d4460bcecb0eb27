/*
 * Answers script queries about displays by turning the display pointer into a platform screen and
 * asking the shell's display functions about it. ScreenOfDisplay is the common first step of the
 * size, buffer and resolution natives. The remaining natives have no effect beyond zeroing their
 * outputs.
 */
#include "artifacts/generated/common/runtime/DisplayNatives.h"

#include "Runtime/foundation/utility/ServiceSlot.h"
#include "Runtime/platform_ios/entry/ShellBridge.h"

#include <vector>

namespace display_natives
{
const void* ScreenOfDisplay(void* nativeDisplay)
{
    if (nativeDisplay != nullptr)
        return nativeDisplay;
    ShellBridge* shell = ServiceSlot<ShellBridge>::Get();
    if (shell == nullptr)
        return nullptr;
    // The list is a local copy, but the element returned is the screen pointer itself, so it
    // remains usable after the vector is gone.
    std::vector<const void*> screens = shell->AvailableScreens();
    return screens.empty() ? nullptr : screens.front();
}

void GetSystemExtImpl(void* nativeDisplay, int32_t* width, int32_t* height)
{
    GetDisplaySystemExtents(ScreenOfDisplay(nativeDisplay), width, height);
}

void GetRenderingExtImpl(void* nativeDisplay, int32_t* width, int32_t* height)
{
    GetDisplaySystemExtents(ScreenOfDisplay(nativeDisplay), width, height);
}

void GetRenderingBuffersImpl(void* nativeDisplay, RenderBufferRecord* color, RenderBufferRecord* depth)
{
    // Both surfaces start as null, so a display that yields no buffers gives script null pointers
    // instead of indeterminate ones.
    RenderSurfaceBase* colorSurface = nullptr;
    RenderSurfaceBase* depthSurface = nullptr;
    GetDisplayRenderingBuffers(ScreenOfDisplay(nativeDisplay), &colorSurface, &depthSurface);
    // Either record may be left out; the instance ID in a given record is left untouched.
    if (color != nullptr)
        color->bufferPtr = colorSurface;
    if (depth != nullptr)
        depth->bufferPtr = depthSurface;
}

void SetRenderingResolutionImpl(void* nativeDisplay, int32_t width, int32_t height)
{
    RequestDisplayResolution(ScreenOfDisplay(nativeDisplay), width, height);
}

void ActivateDisplayImpl(void*, int32_t, int32_t, int32_t) {}

void SetParamsImpl(void*, int32_t, int32_t, int32_t, int32_t) {}

int32_t RelativeMouseAtImpl(int32_t, int32_t, int32_t* relativeX, int32_t* relativeY)
{
    if (relativeX != nullptr)
        *relativeX = 0;
    if (relativeY != nullptr)
        *relativeY = 0;
    return 0;
}
} // namespace display_natives
