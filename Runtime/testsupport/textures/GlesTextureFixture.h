#pragma once
#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/foundation/utility/ServiceSlot.h"
#include "Runtime/gfx_device/GfxCaps.h"
#include "Runtime/gfx_device/GfxDeviceGlobals.h"
#include "Runtime/gfx_device/opengles/BlitProgramGLES.h"
#include "Runtime/gfx_device/opengles/GfxDeviceGLES.h"
#include "Runtime/testsupport/ConsoleCapture.h"
#include "Runtime/testsupport/gfx_device/GlesTestContext.h"
#include "Runtime/testsupport/gfx_device/GlesTestShell.h"
#include "Runtime/testsupport/gfx_device/TestGfxDevice.h"

#include <array>
#include <cstdint>
#include <memory>

using Pixel = std::array<uint8_t, 4>;

// A texture fixture whose current device is the OpenGL ES device over Mesa (a threaded client over it under
// OXLEN_GFX_THREADING=1), with the capabilities the device reads from GL, put back to the defaults at the
// end. Textures go before the device does. Without a display the test is skipped (failed on CI); a device
// that fails to start on a display fails the test.
template <typename TextureFixture> class GlesTextureTest : public TextureFixture
{
protected:
    void SetUp() override
    {
        TextureFixture::SetUp();
        OXLEN_REQUIRE_DISPLAY(shell.context != nullptr);
        EAGLContext::SetCurrentContext(shell.context.get());
        ConsoleCapture console;
        IgnoreDeviceBanner(console);
        ResetGfxCaps();
        made = std::make_unique<TestGfxDevice>(2);
        gles = made->Get();
        // A display that offers a context and a device that fails to start on it is a fault of the device.
        ASSERT_NE(gles, nullptr) << "the OpenGL ES device failed to start on a working display";
        SetGfxDevice(gles);
    }
    void TearDown() override
    {
        if (gles == nullptr)
        {
            TextureFixture::TearDown();
            return;
        }
        ReleaseDeviceObjects();
        TextureFixture::TearDown();
        made.reset();
        EAGLContext::SetCurrentContext(nullptr);
        // The device filled the process-wide capabilities from GL; later tests start from the defaults.
        ResetGfxCaps();
    }
    // What a test keeps on the device that must go before the textures and the device.
    virtual void ReleaseDeviceObjects() {}

    // Draws the texture over the bound target with the blit program (point sampling).
    void BlitOntoTarget(int32_t textureID)
    {
        const TestGfxDeviceLend lend(*made);
        BlitProgramGLES blit;
        EXPECT_TRUE(blit.Prepare(*gles, 1));
        blit.Blit(*gles, textureID);
        blit.Release();
    }

    // The pixel of the bound target, as red, green, blue, alpha bytes.
    Pixel At(int32_t x, int32_t y)
    {
        Pixel pixel = {};
        gles->CaptureScreenshot(x, y, 1, 1, pixel.data());
        return pixel;
    }

    GlesTestShell shell;
    ScopedService<ShellBridge> installed{&shell};
    // Its Gles() serves the GL work of a test's own, which runs directly only (with the context on this
    // thread).
    std::unique_ptr<TestGfxDevice> made;
    // The device the test draws through.
    GfxDevice* gles = nullptr;
};
