/*
 * Limits a device clear to one rectangle by putting the scissor around it, and times only the
 * clear call itself.
 */
#include "Runtime/rendering/helpers/ClearWithRect.h"

#include "Runtime/gfx_device/GfxDevice.h"
#include "Runtime/gfx_device/GfxDeviceGlobals.h"
#include "Runtime/rendering/helpers/RectRounding.h"

#include <chrono>

void ClearWithRect(uint32_t flags, const ClearColor& color, const Rectf& rect)
{
    GfxDevice& device = GetGfxDevice();
    device.SetScissorRect(RoundRectToInt(rect));
    const auto start = std::chrono::steady_clock::now();
    device.Clear(flags, color, 1.0f, 0);
    device.frameStats.clearTime +=
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - start)
            .count();
    // Scissoring is off afterwards even if it was on before the call, so a caller that needs it
    // sets its rectangle again.
    device.DisableScissor();
}
