#pragma once
#include <cstdint>

// The natives of OxlenEngine.Display over the shell's display bridge. A display's native pointer is the
// platform screen the shell handed out; pointer 0 (the default display, before the shell hands the list
// over) stands for the main screen.
namespace display_natives
{
// The script RenderBuffer: a render texture instance ID, then the native buffer pointer. The natives write
// only the pointer.
struct RenderBufferRecord
{
    int32_t renderTextureInstanceID;
    void* bufferPtr;
};

// The screen a display pointer stands for: itself, or the main screen (the shell's first available screen)
// for 0; null without a shell.
const void* ScreenOfDisplay(void* nativeDisplay);

// Both extents are the surface's size, made or re-made first by the shell.
void GetSystemExtImpl(void* nativeDisplay, int32_t* width, int32_t* height);
void GetRenderingExtImpl(void* nativeDisplay, int32_t* width, int32_t* height);
void GetRenderingBuffersImpl(void* nativeDisplay, RenderBufferRecord* color, RenderBufferRecord* depth);
// The main screen's rendering resolution request, else the display connection's.
void SetRenderingResolutionImpl(void* nativeDisplay, int32_t width, int32_t height);
// Displays are activated by the platform: nothing to do.
void ActivateDisplayImpl(void* nativeDisplay, int32_t width, int32_t height, int32_t refreshRate);
void SetParamsImpl(void* nativeDisplay, int32_t width, int32_t height, int32_t x, int32_t y);
// No relative mouse position on this platform: (0, 0) and display 0.
int32_t RelativeMouseAtImpl(int32_t x, int32_t y, int32_t* relativeX, int32_t* relativeY);
} // namespace display_natives
