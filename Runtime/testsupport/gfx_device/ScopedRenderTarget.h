#pragma once
#include "Runtime/gfx_device/GfxDevice.h"
#include "Runtime/gfx_device/RenderTargetBinding.h"

#include <cstdint>

// An RGBA 8-bit colour render texture of the size made the device's render target while it lives; at its end
// the device's back buffer is bound again and the surface destroyed.
class ScopedRenderTarget
{
public:
    ScopedRenderTarget(GfxDevice& device, int32_t width, int32_t height)
        : m_Device(device),
          m_Surface(device.CreateRenderColorSurface(device.CreateTextureID(), width, height, 1, 1, 2, 0, 0))
    {
        device.SetRenderTargets(BindingOfPair(m_Surface, nullptr));
    }
    ~ScopedRenderTarget()
    {
        m_Device.SetRenderTargets(
            BindingOfPair(m_Device.GetBackBufferColorSurface(), m_Device.GetBackBufferDepthSurface()));
        m_Device.DestroyRenderSurface(m_Surface);
    }
    ScopedRenderTarget(const ScopedRenderTarget&) = delete;
    ScopedRenderTarget& operator=(const ScopedRenderTarget&) = delete;

    RenderSurfaceBase* Get() const { return m_Surface; }

private:
    GfxDevice& m_Device;
    RenderSurfaceBase* m_Surface;
};
