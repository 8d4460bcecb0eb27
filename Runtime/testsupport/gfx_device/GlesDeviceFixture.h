#pragma once
#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/gfx_device/GfxCaps.h"
#include "Runtime/gfx_device/opengles/GfxDeviceGLES.h"
#include "Runtime/testsupport/ConsoleCapture.h"
#include "Runtime/testsupport/gfx_device/GlesTestContext.h"
#include "Runtime/testsupport/gfx_device/ScopedRenderTarget.h"

#include <memory>
#include <vector>

// The device is allocated under the device label and freed the same way.
struct DeviceDeleter
{
    void operator()(GfxDeviceGLES* device) const { OXLEN_DELETE(device, kMemGfxDevice); }
};

class GlesDeviceTest : public GlesContextTest
{
protected:
    void SetUp() override
    {
        GlesContextTest::SetUp();
        if (!IsReady())
            return;
        ResetGfxCaps();
        IgnoreDeviceBanner(console);
        device.reset(CreateGfxDeviceGLES(apiLevel));
        ASSERT_NE(device, nullptr);
    }
    void TearDown() override
    {
        renderTargets.clear();
        if (device != nullptr && !targets.empty())
        {
            device->SetRenderTargets(
                BindingOfPair(device->GetBackBufferColorSurface(), device->GetBackBufferDepthSurface()));
            for (RenderSurfaceBase*& target : targets)
                device->DestroyRenderSurface(target);
        }
        device.reset();
        GlesContextTest::TearDown();
    }

    // A framebuffer with one RGBA8 colour renderbuffer of the size.
    uint32_t MakeFramebuffer(int32_t width, int32_t height)
    {
        GLuint renderbuffer = 0;
        glGenRenderbuffers(1, &renderbuffer);
        glBindRenderbuffer(GL_RENDERBUFFER, renderbuffer);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
        GLuint framebuffer = 0;
        glGenFramebuffers(1, &framebuffer);
        device->GetCallLayer().BindFramebuffer(0, framebuffer);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, renderbuffer);
        return framebuffer;
    }

    // An RGBA 8-bit colour render texture of the size, made the render target (destroyed by TearDown).
    RenderSurfaceBase* MakeRenderTarget(int32_t width, int32_t height)
    {
        renderTargets.push_back(std::make_unique<ScopedRenderTarget>(*device, width, height));
        return renderTargets.back()->Get();
    }

    // The API level the device is made for: 2 (OpenGL ES 3.0) unless a derived fixture asks for another.
    int32_t apiLevel = 2;
    ConsoleCapture console;
    // Surfaces a test made; TearDown binds the back buffer and destroys them.
    std::vector<RenderSurfaceBase*> targets;
    std::vector<std::unique_ptr<ScopedRenderTarget>> renderTargets;
    std::unique_ptr<GfxDeviceGLES, DeviceDeleter> device;
};
