/*
 * Keeps the process-wide callback arrays, built on the first call.
 */
#include "Runtime/gfx_device/GfxDeviceCallbacks.h"

GfxDeviceCallbacks& GetGfxDeviceCallbacks()
{
    static GfxDeviceCallbacks callbacks;
    return callbacks;
}
