#pragma once
#include "Runtime/foundation/utility/ServiceSlot.h"

struct RenderSurfaceBase;

// What the player entry needs of the graphics device, the cameras and the screenshot; installed by the
// graphics device when it is created (ServiceSlot<GraphicsDeviceService>).
class GraphicsDeviceService
{
public:
    virtual ~GraphicsDeviceService() = default;

    // Creates the device for the selected rendering API; false when no device results.
    virtual bool CreateGfxDevice() = 0;
    virtual void BeginFrameStats() = 0;
    // Binds one colour surface and a depth surface as the real device's render target (mip 0, no face).
    virtual void SetRenderTargets(RenderSurfaceBase* color, RenderSurfaceBase* depth) = 0;
    // Metal: begins the frame on the device; commits the current command buffer when there is one.
    virtual void BeginMetalFrame() = 0;
    virtual void CommitMetalCommandBuffer() = 0;
};

// The screenshot request of the scripts (ServiceSlot<ScreenshotService>).
class ScreenshotService
{
public:
    virtual ~ScreenshotService() = default;

    virtual bool IsScreenshotPending() = 0;
    // Captures the pending screenshot from the current back buffer.
    virtual void CaptureScreenshot() = 0;
};

// The cameras (ServiceSlot<CameraService>).
class CameraService
{
public:
    virtual ~CameraService() = default;

    // Points every camera that renders into the given buffers back at the main screen.
    virtual void ReleaseCamerasRenderingInto(RenderSurfaceBase* color, RenderSurfaceBase* depth) = 0;
};
