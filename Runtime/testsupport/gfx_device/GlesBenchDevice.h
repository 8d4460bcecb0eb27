#pragma once
#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/foundation/utility/ServiceSlot.h"
#include "Runtime/gfx_device/GfxCaps.h"
#include "Runtime/gfx_device/opengles/GfxDeviceGLES.h"
#include "Runtime/testsupport/gfx_device/GlesTestShell.h"
#include "Runtime/testsupport/gfx_device/ScopedRenderTarget.h"
#include "Runtime/testsupport/gfx_device/VertexColorProgramGLES.h"

#include <optional>

// The OpenGL ES device of a benchmark, on the test shell's context: drawing into an RGBA render texture
// (16 x 16 unless a size is given, such as the player's screen) with the vertex colour program current and
// no culling.
class GlesBenchDevice
{
public:
    explicit GlesBenchDevice(int32_t width = 16, int32_t height = 16)
    {
        EAGLContext::SetCurrentContext(shell.context.get());
        ResetGfxCaps();
        device = CreateGfxDeviceGLES(2);
        CallLayerGLES& layer = device->GetCallLayer();
        target.emplace(*device, width, height);
        device->SetRasterState(device->CreateRasterState(RasterStateDesc{0, 0, 0.0f}));
        // The device binds a target's framebuffer when it first works on it; until then plain GL calls of a
        // benchmark would draw into the context's incomplete default framebuffer, that is draw nothing.
        device->Clear(kClearColor, ClearColor{0.0f, 0.0f, 0.0f, 1.0f}, 1.0f, 0);
        program = MakeVertexColorProgram(layer);
    }
    ~GlesBenchDevice()
    {
        device->GetCallLayer().DeleteProgram(program);
        target.reset();
        OXLEN_DELETE(device, kMemGfxDevice);
        EAGLContext::SetCurrentContext(nullptr);
    }
    GlesBenchDevice(const GlesBenchDevice&) = delete;
    GlesBenchDevice& operator=(const GlesBenchDevice&) = delete;

    GlesTestShell shell;
    ScopedService<ShellBridge> installed{&shell};
    GfxDeviceGLES* device = nullptr;
    std::optional<ScopedRenderTarget> target;
    uint32_t program = 0;
};
