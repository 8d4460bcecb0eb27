#pragma once
#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/foundation/utility/ServiceSlot.h"
#include "Runtime/gfx_device/GfxCaps.h"
#include "Runtime/gfx_device/opengles/GfxDeviceGLES.h"
#include "Runtime/testsupport/gfx_device/GlesTestShell.h"
#include "Runtime/testsupport/gfx_device/VertexColorProgramGLES.h"

// The OpenGL ES device of a benchmark, on the test shell's context: drawing into a 16 x 16 framebuffer with
// the vertex colour program current and no culling.
class GlesBenchDevice
{
public:
    GlesBenchDevice()
    {
        EAGLContext::SetCurrentContext(shell.context.get());
        ResetGfxCaps();
        device = CreateGfxDeviceGLES(2);
        CallLayerGLES& layer = device->GetCallLayer();
        GLuint renderbuffer = 0;
        glGenRenderbuffers(1, &renderbuffer);
        glBindRenderbuffer(GL_RENDERBUFFER, renderbuffer);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, 16, 16);
        glGenFramebuffers(1, &framebuffer);
        layer.BindFramebuffer(0, framebuffer);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, renderbuffer);
        device->SetViewport({0, 0, 16, 16});
        device->SetRasterState(device->CreateRasterState(RasterStateDesc{0, 0, 0.0f}));
        program = MakeVertexColorProgram(layer);
    }
    ~GlesBenchDevice()
    {
        device->GetCallLayer().DeleteProgram(program);
        OXLEN_DELETE(device, kMemGfxDevice);
        EAGLContext::SetCurrentContext(nullptr);
    }
    GlesBenchDevice(const GlesBenchDevice&) = delete;
    GlesBenchDevice& operator=(const GlesBenchDevice&) = delete;

    GlesTestShell shell;
    ScopedService<ShellBridge> installed{&shell};
    GfxDeviceGLES* device = nullptr;
    GLuint framebuffer = 0;
    uint32_t program = 0;
};
