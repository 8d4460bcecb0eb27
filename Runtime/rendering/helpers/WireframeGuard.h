#pragma once
#include "Runtime/gfx_device/GfxDevice.h"

// Sets the device's wireframe flag back to what it was at construction when the scope ends, however it ends.
class WireframeGuard
{
public:
    explicit WireframeGuard(GfxDevice& device) : m_Device(device), m_Wireframe(device.GetWireframe()) {}
    ~WireframeGuard() { m_Device.SetWireframe(m_Wireframe); }
    WireframeGuard(const WireframeGuard&) = delete;
    WireframeGuard& operator=(const WireframeGuard&) = delete;

private:
    GfxDevice& m_Device;
    bool m_Wireframe;
};
