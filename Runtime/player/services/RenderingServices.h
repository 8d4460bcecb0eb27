#pragma once
#include <cstdint>

// What the player asks of the rendering pipeline, installed by it when it starts (ServiceSlot); while none
// is installed the player skips these steps.
class RenderingServices
{
public:
    // The level-of-detail group manager's distance bias and finest level; nothing while that manager does
    // not exist.
    virtual void SetLODBias(float bias) = 0;
    virtual void SetMaximumLODLevel(int32_t level) = 0;
    // Flushes the pending renderer updates (bounds, transforms).
    virtual void UpdateAllRenderers() = 0;
    // The renderer scene's begin-of-frame and end-of-frame steps.
    virtual void BeginRendererSceneFrame() = 0;
    virtual void EndRendererSceneFrame() = 0;
    // Prepares the camera list, then every camera renders.
    virtual void RenderCameras() = 0;
    // The camera list's render without a graphics device.
    virtual void RenderCamerasOffline() = 0;
    // The camera list, made and destroyed with the graphics settings class.
    virtual void CreateRenderCameraList() = 0;
    virtual void DestroyRenderCameraList() = 0;

protected:
    ~RenderingServices() = default;
};
