/*
 * Turns float rectangles into whole-pixel ones for viewports and scissors.
 */
#include "Runtime/rendering/helpers/RectRounding.h"

#include "Runtime/gfx_device/GfxDevice.h"

#include <cmath>

RectInt RoundRectToInt(const Rectf& rect)
{
    // The size comes from the rounded edges, not from rounding the width: x 10.4 and width 5.3
    // give edges 10 and 16, so 6 pixels.
    const int32_t x = static_cast<int32_t>(std::floor(rect.x + 0.5f));
    const int32_t y = static_cast<int32_t>(std::floor(rect.y + 0.5f));
    const int32_t right = static_cast<int32_t>(rect.x + rect.width + 0.5f);
    const int32_t top = static_cast<int32_t>(rect.y + rect.height + 0.5f);
    return RectInt{x, y, right - x, top - y};
}

void SetViewportFromRect(GfxDevice& device, const Rectf& rect)
{
    device.SetViewport(RoundRectToInt(rect));
}
