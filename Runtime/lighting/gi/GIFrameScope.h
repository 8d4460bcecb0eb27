#pragma once
#include "Runtime/gfx_device/GfxDevice.h"

// Begins a device frame unless one is running, and ends the frame it began: the GI captures draw outside the
// player's frame too.
class GIFrameScope
{
public:
    explicit GIFrameScope(GfxDevice& device) : m_Device(device), m_Began(!device.IsInsideFrame())
    {
        if (m_Began)
            m_Device.BeginFrame();
    }
    ~GIFrameScope()
    {
        if (m_Began)
            m_Device.EndFrame();
    }
    GIFrameScope(const GIFrameScope&) = delete;
    GIFrameScope& operator=(const GIFrameScope&) = delete;

private:
    GfxDevice& m_Device;
    bool m_Began;
};
