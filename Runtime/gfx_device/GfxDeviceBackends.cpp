#include "Runtime/gfx_device/GfxDeviceBackends.h"

#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/gfx_device/metal/GfxDeviceMetal.h"
#include "Runtime/gfx_device/opengles/GfxDeviceGLES.h"
#include "Runtime/platform_ios/entry/ShellBridge.h"

#include <iterator>

namespace
{
// The OpenGL ES device at the level of the shell's rendering API n: n - 1 for n from 2 to 5 (1 for OpenGL ES
// 2, 2 for OpenGL ES 3), else the highest ES level.
GfxDevice* CreateGLESDevice(int32_t)
{
    const int32_t shellApi = OxlenSelectedRenderingAPI();
    const int32_t level = shellApi >= 2 && shellApi <= 5 ? shellApi - 1 : 4;
    return CreateGfxDeviceGLES(level);
}

// The Metal device over the shell's Metal device; none without one.
GfxDevice* CreateMetalDevice(int32_t)
{
    return GfxDeviceMetal::Create();
}

void DestroyDevice(GfxDevice* device)
{
    OXLEN_DELETE(device, kMemGfxDevice);
}

constexpr GfxDeviceBackend kBackends[] = {
    {kRendererOpenGLES2, &CreateGLESDevice, &DestroyDevice},
    {kRendererOpenGLES3, &CreateGLESDevice, &DestroyDevice},
    {kRendererOpenGLESAny, &CreateGLESDevice, &DestroyDevice},
    {kRendererMetal, &CreateMetalDevice, &DestroyDevice},
};
static_assert(std::size(kBackends) == kGfxDeviceBackendCount, "one backend row per renderer kind");
} // namespace

const GfxDeviceBackend* FindGfxDeviceBackend(int32_t rendererKind)
{
    for (const GfxDeviceBackend& backend : kBackends)
        if (backend.kind == rendererKind)
            return &backend;
    return nullptr;
}
