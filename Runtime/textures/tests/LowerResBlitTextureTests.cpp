/*
 * Tests the texture a screen manager hands out for its lower-resolution blit, from creation
 * through updates to destruction. The fixture starts the textures service before each test; the
 * screen then makes the texture on the first request and returns the same one until it is
 * destroyed. UpdateLowerResBlitTexture gives it a size and a native handle, which
 * FindNativeTexture looks up by texture ID.
 */
#include "Runtime/testsupport/textures/TextureTestFixture.h"

#include "Runtime/gfx_device/GfxDevice.h"
#include "Runtime/gfx_device/GfxDeviceTypes.h"
#include "Runtime/objects/registry/ObjectDestruction.h"
#include "Runtime/player/screen/LowerResBlitTextures.h"
#include "Runtime/player/screen/ScreenManager.h"
#include "Runtime/textures/startup/TexturesStartup.h"

#include <gtest/gtest.h>

namespace
{
// Its 640x480 differs from the sizes passed to the updates, so a texture that took the screen's
// size would fail.
class FixedScreen : public ScreenManager
{
public:
    int32_t GetWidth() const override { return 640; }
    int32_t GetHeight() const override { return 480; }
};

class LowerResBlitTextureTest : public TextureTest
{
protected:
    void SetUp() override
    {
        TextureTest::SetUp();
        StartTextures();
    }
    void TearDown() override
    {
        StopTextures();
        ClearNativeTextures();
        TextureTest::TearDown();
    }

    FixedScreen screen;
};
} // namespace

TEST_F(LowerResBlitTextureTest, TheScreenKeepsOneTextureSizedAsLastUpdated)
{
    Object* made = screen.GetLowerResBlitTexture();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(screen.GetLowerResBlitTexture(), made);
    EXPECT_EQ(made->GetHideFlags(), 61u);
    EXPECT_EQ(made->GetMemoryLabel(), kMemBaseObject);
    EXPECT_LT(made->GetInstanceID(), 0);

    Texture& texture = static_cast<Texture&>(*made);
    EXPECT_EQ(texture.GetDimension(), kTexDim2D);
    UpdateLowerResBlitTexture(*made, kRendererOpenGLES3, 0x1234, 320, 200);
    // A second update replaces the size and handle of the first, also when the renderer changes.
    UpdateLowerResBlitTexture(*made, kRendererMetal, 0x5678, 160, 100);
    EXPECT_EQ(texture.GetDataWidth(), 160);
    EXPECT_EQ(texture.GetDataHeight(), 100);
    EXPECT_EQ(texture.GetGLWidth(), 160);
    EXPECT_EQ(texture.GetTexelSizeX(), 1.0f / 160.0f);
    EXPECT_EQ(texture.GetTexelSizeY(), -1.0f / 100.0f);
    EXPECT_EQ(FindNativeTexture(texture.GetTextureID()), 0x5678);

    // It keeps no device texture and no sampler state of its own.
    device.calls.clear();
    texture.ApplySettings();
    Texture::ReloadAllTextures(true, true);
    EXPECT_TRUE(device.calls.empty());
    ImageView image = {};
    EXPECT_FALSE(texture.ExtractImage(image, 0));
}

TEST_F(LowerResBlitTextureTest, DestroyingItTakesItsNativeTextureOutOfTheMap)
{
    Object* made = screen.GetLowerResBlitTexture();
    ASSERT_NE(made, nullptr);
    // The ID is read now because made dangles after DestroyObjectInternal.
    const int32_t textureID = static_cast<Texture*>(made)->GetTextureID();
    UpdateLowerResBlitTexture(*made, kRendererOpenGLES3, 0x1234, 320, 200);

    DestroyObjectInternal(made);
    EXPECT_EQ(FindNativeTexture(textureID), 0);
    // A destroyed texture is made again on the next request.
    Object* again = screen.GetLowerResBlitTexture();
    ASSERT_NE(again, nullptr);
    // Compares IDs, not addresses, since a new object may get the freed address.
    EXPECT_NE(static_cast<Texture*>(again)->GetTextureID(), textureID);
}

TEST_F(LowerResBlitTextureTest, WithoutTheTexturesServiceThereIsNone)
{
    // TearDown stops the textures a second time after this, so StopTextures must accept a repeated
    // call.
    StopTextures();
    EXPECT_EQ(screen.GetLowerResBlitTexture(), nullptr);
}
