#pragma once
#include "Runtime/gfx_device/GfxCaps.h"
#include "Runtime/gfx_device/GfxDevice.h"
#include "Runtime/testsupport/ConsoleCapture.h"
#include "Runtime/testsupport/gfx_device/GlesTestContext.h"
#include "Runtime/testsupport/gfx_device/ScopedRenderTarget.h"
#include "Runtime/testsupport/gfx_device/TestGfxDevice.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

// Tests that draw through the OpenGL ES device on Mesa made by TestGfxDevice (a threaded client over it under
// OXLEN_GFX_THREADING=1), with the capabilities the device reads from GL put back to the defaults at the end.
// A derived SetUp returns when IsReady() is false; a derived TearDown ends its own device objects first.
class TestGfxDeviceTest : public GlesContextTest
{
protected:
    void SetUp() override
    {
        GlesContextTest::SetUp();
        if (!IsReady())
            return;
        ResetGfxCaps();
        IgnoreDeviceBanner(console);
        made = std::make_unique<TestGfxDevice>(2);
        device = made->Get();
        ASSERT_NE(device, nullptr) << "the OpenGL ES device failed to start on a working display";
    }
    void TearDown() override
    {
        targets.clear();
        made.reset();
        ResetGfxCaps();
        GlesContextTest::TearDown();
    }

    // An RGBA 8-bit colour render texture of the size made the render target; the targets made stay until
    // TearDown (ending one binds the back buffer).
    void MakeRenderTarget(int32_t width, int32_t height)
    {
        targets.push_back(std::make_unique<ScopedRenderTarget>(*device, width, height));
    }

    ConsoleCapture console;
    std::unique_ptr<TestGfxDevice> made;
    // The device the test draws through.
    GfxDevice* device = nullptr;
    std::vector<std::unique_ptr<ScopedRenderTarget>> targets;
};
