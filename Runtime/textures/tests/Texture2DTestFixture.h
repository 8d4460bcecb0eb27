#pragma once
#include "Runtime/testsupport/textures/TextureTestFixture.h"

#include "Runtime/gfx_device/GfxCaps.h"
#include "Runtime/textures/Texture2D.h"

#include <cstring>
#include <vector>

// The recording device keeping a copy of every 2D upload, noting debug names and filling the rows of a
// read-back with the bytes 0x10, 0x11, ... (one per row).
class UploadCapturingDevice : public RecordingGfxDevice
{
public:
    struct Upload
    {
        int32_t textureID;
        const uint8_t* data;
        int32_t width, height, format, mipCount;
        uint32_t flags;
        std::vector<uint8_t> bytes;
    };

    void UploadTexture2D(int32_t textureID, int32_t dimension, const uint8_t* data, size_t dataSize,
                         int32_t width, int32_t height, int32_t format, int32_t mipCount,
                         uint32_t uploadFlags, int32_t colorSpace) override
    {
        RecordingGfxDevice::UploadTexture2D(textureID, dimension, data, dataSize, width, height, format,
                                            mipCount, uploadFlags, colorSpace);
        uploads.push_back({textureID, data, width, height, format, mipCount, uploadFlags,
                           std::vector<uint8_t>(data, data + dataSize)});
    }
    void SetTextureName(int32_t textureID, const char* name) override
    {
        calls.push_back("SetTextureName " + std::to_string(textureID) + " " + name);
    }
    bool ReadbackImage(ImageView& image, int32_t x, int32_t y, int32_t width, int32_t height,
                       int32_t destinationX, int32_t destinationY) override
    {
        RecordingGfxDevice::ReadbackImage(image, x, y, width, height, destinationX, destinationY);
        const int32_t pixelBytes = image.rowBytes / image.width;
        for (int32_t row = 0; row < height; ++row)
            std::memset(image.data + (destinationY + row) * image.rowBytes + destinationX * pixelBytes,
                        0x10 + row, static_cast<size_t>(width * pixelBytes));
        return true;
    }

    std::vector<Upload> uploads;
};

// The texture fixture with class 28 and the capturing device on a device of full non-power-of-two support
// and a 4096 maximum texture size; the capability record is put back afterwards.
class Texture2DTest : public TextureTest
{
protected:
    void SetUp() override
    {
        ResetGfxCaps();
        GetGfxCaps().npotSupport = 2;
        GetGfxCaps().maxTextureSize = 4096;
        TextureTest::SetUp();
        SetGfxDevice(&uploads);
    }
    void TearDown() override
    {
        TextureTest::TearDown();
        ResetGfxCaps();
    }
    void RegisterClasses() override
    {
        TextureTest::RegisterClasses();
        RegisterTexture2DClass();
    }

    // A new texture of one image with the mip chain the flags ask for.
    Texture2D* MakeTexture2D(int32_t width, int32_t height, int32_t format, int32_t flags = 0)
    {
        Texture2D* texture = Produce<Texture2D>();
        EXPECT_TRUE(texture->InitTexture(width, height, format, flags, 1, -1, 0));
        return texture;
    }

    UploadCapturingDevice uploads;
};
