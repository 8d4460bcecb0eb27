#pragma once
#include "Runtime/platform_ios/HardwareStatsReport.h"

#include <cstdint>
#include <string>

// What the player asks of the graphics device, installed by it when it is created (ServiceSlot). While none
// is installed no graphics device exists: the player counts every frame as valid and ready and skips the
// device's steps.
class GraphicsDeviceServices
{
public:
    virtual bool IsValidState() = 0;
    // Tries to recover a device in an invalid state; false skips the frame.
    virtual bool HandleInvalidState() = 0;
    // 1 when ready.
    virtual int32_t IsReadyToRender() = 0;
    virtual bool IsInsideFrame() = 0;
    virtual void BeginFrame() = 0;
    virtual void EndFrame() = 0;
    virtual void PresentToScreen() = 0;
    virtual void EndDynamicVBOFrame() = 0;
    virtual void ResetFrameStats() = 0;
    virtual void SyncAsyncJobs() = 0;
    virtual void SetStereoTarget(int32_t eye) = 0;
    virtual bool GetSRGBWrite() = 0;
    virtual void SetSRGBWrite(bool enabled) = 0;
    // The device's capabilities allow rendering in linear colour.
    virtual bool SupportsLinearColor() = 0;
    // Forgets the render state the device believes is set, so that the next draw sets it all again.
    virtual void InvalidateState() = 0;
    // Empty when the device meets the engine's requirements, else the text printed after
    // "PlayerInitEngineGraphics: GPU not supported; ". A device without requirements answers empty.
    virtual std::string GetRequirementMessage() { return {}; }
    // Waits until the GPU has finished the queued rendering (the engine's clean-up, before objects go).
    virtual void FinishRendering() = 0;
    // The capability facts of the hardware statistics report.
    virtual GraphicsCapsFacts GetGraphicsCaps() = 0;

protected:
    ~GraphicsDeviceServices() = default;
};
