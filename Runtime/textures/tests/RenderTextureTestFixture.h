#pragma once
#include "Runtime/testsupport/textures/TextureTestFixture.h"

#include "Runtime/gfx_device/GfxCaps.h"
#include "Runtime/textures/RenderTexture.h"

#include <string>
#include <vector>

// Sample count masks: bit n for n samples.
constexpr uint32_t SampleMaskOf(std::initializer_list<int32_t> counts)
{
    uint32_t mask = 0;
    for (int32_t count : counts)
        mask |= 1u << count;
    return mask;
}

// The texture fixture with class 84 on the recording device with these capability tables: render textures,
// a maximum render texture size of 4096, formats 0 to 3 (and the defaults 7 and 9), full non-power-of-two
// support, cube, volume and mip-mapped render textures, native depth textures and shadow maps, multisampling
// with 1, 2, 4 and 8 samples for every format and depth format, no direct multisample sampling. The
// capability record is put back afterwards.
class RenderTextureTest : public TextureTest
{
protected:
    void SetUp() override
    {
        ResetGfxCaps();
        GfxCaps& caps = GetGfxCaps();
        caps.hasRenderTextures = true;
        caps.maxRenderBufferSize = 4096;
        for (int32_t format : {0, 1, 2, 3})
            caps.renderTextureFormatSupport[format] = true;
        caps.npotRenderTextureSupport = 2;
        caps.hasRenderToCubemap = true;
        caps.has3DTextures = true;
        caps.hasRenderTo3DTextures = true;
        caps.hasRenderTextureMipMaps = true;
        caps.hasDepthTextures = true;
        caps.hasNativeShadowMaps = true;
        caps.hasMultisampleRenderTargets = true;
        for (int32_t format = 0; format < kRenderTextureFormatCount; ++format)
            caps.renderTextureSampleMasks[format] = caps.renderTextureSRGBSampleMasks[format] =
                SampleMaskOf({1, 2, 4, 8});
        for (uint32_t& mask : caps.depthFormatSampleMasks)
            mask = SampleMaskOf({1, 2, 4, 8});
        TextureTest::SetUp();
    }
    void TearDown() override
    {
        TextureTest::TearDown();
        ResetGfxCaps();
    }
    void RegisterClasses() override
    {
        TextureTest::RegisterClasses();
        RegisterRenderTextureClass();
    }

    // A render texture of the size woken as a new object is, with nothing yet on the device.
    RenderTexture* MakeRenderTexture(int32_t width, int32_t height)
    {
        RenderTexture* texture = Produce<RenderTexture>();
        texture->Reset();
        texture->SetWidth(width);
        texture->SetHeight(height);
        texture->AwakeFromLoad(kAwakeCloned);
        device.calls.clear();
        return texture;
    }

    // The device's calls starting with the name, in order.
    std::vector<std::string> CallsOf(const std::string& name) const
    {
        std::vector<std::string> found;
        for (const std::string& call : device.calls)
            if (call.rfind(name + " ", 0) == 0 || call == name)
                found.push_back(call);
        return found;
    }

    static std::string Text(const void* pointer) { return RecordingGfxDevice::Text(pointer); }
};
