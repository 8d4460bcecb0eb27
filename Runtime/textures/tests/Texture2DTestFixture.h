#pragma once
#include "TextureTestFixture.h"

#include "Runtime/gfx_device/GfxCaps.h"
#include "Runtime/textures/Texture2D.h"

// The texture fixture with class 28, a device of full non-power-of-two support and a 4096 maximum texture
// size; the capability record is put back afterwards.
class Texture2DTest : public TextureTest
{
protected:
    void SetUp() override
    {
        ResetGfxCaps();
        GetGfxCaps().npotSupport = 2;
        GetGfxCaps().maxTextureSize = 4096;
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
        RegisterTexture2DClass();
    }

    // A new texture of one image with the mip chain the flags ask for.
    Texture2D* MakeTexture2D(int32_t width, int32_t height, int32_t format, int32_t flags = 0)
    {
        Texture2D* texture = Produce<Texture2D>();
        EXPECT_TRUE(texture->InitTexture(width, height, format, flags, 1, -1, 0));
        return texture;
    }
};
