#pragma once
#include "Runtime/gfx_device/GfxDeviceTypes.h"

#include <cstddef>
#include <cstdint>

class GfxDevice;

// The device backends this platform builds, one row per renderer kind a device can be asked for: how a device
// of the kind is made (null when it cannot be made) and destroyed. A backend that lands (the Metal device,
// the threaded device's client) fills its row; the backend-neutral code names no backend.
struct GfxDeviceBackend
{
    RendererKind kind;
    // Null when the platform has no device of the kind.
    GfxDevice* (*create)(int32_t rendererKind);
    void (*destroy)(GfxDevice* device);
};

// The renderer kinds a device can be asked for: the three OpenGL ES kinds and Metal.
inline constexpr size_t kGfxDeviceBackendCount = 4;

// The row of the renderer kind; null for a kind without one.
const GfxDeviceBackend* FindGfxDeviceBackend(int32_t rendererKind);
