#pragma once
#include "Runtime/foundation/utility/ServiceSlot.h"
#include "Runtime/platform_ios/entry/OxlenFrameStats.h"

#include <cstdint>
#include <vector>

class EAGLContext;
class MTLCommandQueue;
class MTLDevice;
struct RenderSurfaceBase;

// The app shell's side of the bridge: the shell installs its implementation at launch
// (ServiceSlot<ShellBridge>) and the engine reaches it through the plain functions below, which do nothing
// (or answer none) while no shell is installed.
class ShellBridge
{
public:
    virtual ~ShellBridge() = default;

    virtual void CallbackGfxInited() = 0;
    virtual void CallbackPresent(const OxlenFrameStats& stats) = 0;
    virtual void CallbackFramerateChange(int32_t rate) = 0;
    virtual void InitMainDisplayRendering() = 0;
    virtual int32_t SelectedRenderingApi() = 0;
    virtual void StartDisplayFrameRendering() = 0;
    // The connected screens the display manager reports as available, in the platform's screen order.
    virtual std::vector<const void*> AvailableScreens() = 0;

    // Displays (screens are the platform's screen objects).
    virtual int32_t DisplayCount() = 0;
    virtual bool DisplayAvailable(const void* screen) = 0;
    virtual void DisplaySystemExtents(const void* screen, int32_t* width, int32_t* height) = 0;
    virtual void DisplayRenderingBuffers(const void* screen, RenderSurfaceBase** color,
                                         RenderSurfaceBase** depth) = 0;
    virtual void RequestDisplayResolution(const void* screen, int32_t width, int32_t height) = 0;

    // The objects the shell made for rendering.
    virtual EAGLContext* ShellEAGLContext() = 0;
    virtual void* ShellMetalBundle() = 0;
    virtual MTLDevice* ShellMetalDevice() = 0;
    virtual EAGLContext* MainDisplayGlesContext() = 0;
    virtual RenderSurfaceBase* MainDisplayColorSurface() = 0;
    virtual RenderSurfaceBase* MainDisplayDepthSurface() = 0;
    virtual MTLCommandQueue* MainDisplayCommandQueue() = 0;
};

void ShellCallbackGfxInited();
void ShellCallbackPresent(const OxlenFrameStats* stats);
void ShellCallbackFramerateChange(int32_t rate);
void ShellInitMainDisplayRendering();
// The rendering API kind the shell selected (0 when none is selected or no shell is installed).
int32_t OxlenSelectedRenderingAPI();
void StartDisplayFrameRendering();

// The display bridge: count 0 and no screen available while no shell is installed.
int GetDisplayCount();
bool IsDisplayAvailable(const void* screen);
void GetDisplaySystemExtents(const void* screen, int32_t* width, int32_t* height);
void GetDisplayRenderingBuffers(const void* screen, RenderSurfaceBase** color, RenderSurfaceBase** depth);
void RequestDisplayResolution(const void* screen, int32_t width, int32_t height);

// The shell's rendering objects and the main display's surfaces (none while no shell is installed).
EAGLContext* GetShellEAGLContext();
void* GetShellMetalBundle();
MTLDevice* GetShellMetalDevice();
EAGLContext* GetMainDisplayGlesContext();
RenderSurfaceBase* GetMainDisplayColorSurface();
RenderSurfaceBase* GetMainDisplayDepthSurface();
MTLCommandQueue* GetMainDisplayCommandQueue();
