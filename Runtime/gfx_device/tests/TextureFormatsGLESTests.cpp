/*
 * Checks the tables that map OpenGL ES internal formats to upload parameters, the choice of a
 * substitute for texture formats the device lacks, and the arithmetic that places mip levels
 * inside a texture's data. The format functions read the global capabilities, so their tests set
 * those first and the fixture resets them before and after. The level walk needs no such state: it
 * works from the sizes given to its constructor, and Image is read after Fits has accepted them.
 */
#include "Runtime/gfx_device/GfxCaps.h"
#include "Runtime/gfx_device/opengles/TextureFormatsGLES.h"
#include "Runtime/gfx_device/opengles/TextureLevelWalkGLES.h"
#include "Runtime/testsupport/ConsoleCapture.h"

#include <GLES3/gl32.h>
// The extension header follows the core one.
#include <GLES2/gl2ext.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

namespace
{
class TextureFormatsGLESTest : public ::testing::Test
{
protected:
    void SetUp() override { ResetGfxCaps(); }
    void TearDown() override { ResetGfxCaps(); }

    // Sets just these three capabilities; anything else a test has changed stays in force until
    // the fixture resets it.
    static void AtLevel(int32_t apiLevel, bool textureStorage)
    {
        GfxCaps& caps = GetGfxCaps();
        caps.gles.apiLevel = apiLevel;
        // The OpenGL ES 2 extension and the OpenGL ES 3 core use different values for the half
        // float type, so it has to follow the level.
        caps.gles.halfFloatType = apiLevel == 1 ? GL_HALF_FLOAT_OES : GL_HALF_FLOAT;
        caps.gles.hasTextureStorage = textureStorage;
    }
};

TEST_F(TextureFormatsGLESTest, InternalFormatsTakeTheirPixelFormatTypeAndUploadFormatByLevel)
{
    struct Case
    {
        int32_t apiLevel;
        bool textureStorage;
        uint32_t internalFormat;
        uint32_t upload;
        uint32_t format;
        uint32_t type;
    };
    // At level 1 the upload format is unsized (GL_RGBA for GL_RGBA8), from level 2 it is the sized
    // one. BGRA at level 1 also depends on texture storage: GL_RGBA without it, GL_BGRA_EXT with
    // it. Compressed formats have no pixel format or type, hence 0 and 0.
    const Case cases[] = {
        {1, false, GL_RGBA8, GL_RGBA, GL_RGBA, GL_UNSIGNED_BYTE},
        {2, false, GL_RGBA8, GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE},
        {1, false, GL_BGRA8_EXT, GL_RGBA, GL_BGRA_EXT, GL_UNSIGNED_BYTE},
        {1, true, GL_BGRA8_EXT, GL_BGRA_EXT, GL_BGRA_EXT, GL_UNSIGNED_BYTE},
        {1, false, GL_RGBA16F, GL_RGBA, GL_RGBA, GL_HALF_FLOAT_OES},
        {2, false, GL_RGBA16F, GL_RGBA16F, GL_RGBA, GL_HALF_FLOAT},
        {2, false, GL_RGB565, GL_RGB565, GL_RGB, GL_UNSIGNED_SHORT_5_6_5},
        {2, false, GL_R11F_G11F_B10F, GL_R11F_G11F_B10F, GL_RGB, GL_UNSIGNED_INT_10F_11F_11F_REV},
        {2, false, GL_DEPTH24_STENCIL8, GL_DEPTH24_STENCIL8, GL_DEPTH_STENCIL, GL_UNSIGNED_INT_24_8},
        {2, false, GL_RG32I, GL_RG32I, GL_RG_INTEGER, GL_INT},
        {2, false, GL_COMPRESSED_RGB8_ETC2, GL_COMPRESSED_RGB8_ETC2, 0, 0},
    };
    for (const Case& c : cases)
    {
        AtLevel(c.apiLevel, c.textureStorage);
        SCOPED_TRACE(std::to_string(c.internalFormat) + " at level " + std::to_string(c.apiLevel));
        EXPECT_EQ(GetGLInternalFormatForUpload(c.internalFormat), c.upload);
        EXPECT_EQ(GetGLFormatForInternalFormat(c.internalFormat), c.format);
        EXPECT_EQ(GetGLTypeForInternalFormat(c.internalFormat), c.type);
    }

    EXPECT_FALSE(CanUseTextureStorage(GL_ALPHA));
    GetGfxCaps().gles.hasTextureStorageAlpha = true;
    EXPECT_TRUE(CanUseTextureStorage(GL_ALPHA));
    // Accepted although the last row of the loop left hasTextureStorage false, so the answer
    // speaks for the format and not for that flag.
    EXPECT_TRUE(CanUseTextureStorage(GL_RGBA8));
    EXPECT_EQ(GetMinMipSizeGLES(2, GL_COMPRESSED_RGBA_PVRTC_4BPPV1_IMG), 8);
    // For this PVRTC format the result depends on the first argument too: 2 gives 8, while 4 gives
    // 16.
    EXPECT_EQ(GetMinMipSizeGLES(4, GL_COMPRESSED_RGBA_PVRTC_4BPPV1_IMG), 16);
    EXPECT_EQ(GetMinMipSizeGLES(2, GL_COMPRESSED_RGB_PVRTC_2BPPV1_IMG), 16);
    EXPECT_EQ(GetMinMipSizeGLES(2, GL_COMPRESSED_RGBA8_ETC2_EAC), 4);
    EXPECT_EQ(GetMinMipSizeGLES(2, GL_COMPRESSED_RGBA_ASTC_4x4_KHR), 1);
    EXPECT_TRUE(IsFloatInternalFormat(GL_R11F_G11F_B10F));
    EXPECT_FALSE(IsFloatInternalFormat(GL_RGBA8));
    EXPECT_TRUE(IsIntegerInternalFormat(GL_RGBA32I));
    EXPECT_FALSE(IsIntegerInternalFormat(GL_RGBA32F));
}

TEST_F(TextureFormatsGLESTest, UnsupportedCompressedFormatsWarnAtEveryCallAndUploadAsRGBA)
{
    GfxCaps& caps = GetGfxCaps();
    // With everything switched off except 10 and 14, a compressed format in the table either
    // passes because it is 10 or falls back to 4.
    std::fill(std::begin(caps.textureFormatSupport), std::end(caps.textureFormatSupport), false);
    caps.textureFormatSupport[10] = true;
    caps.textureFormatSupport[14] = true;
    ConsoleCapture console;
    struct Case
    {
        int32_t format;
        int32_t upload;
        const char* warning;
    };
    // Only the compressed formats warn. Uncompressed ones are replaced silently, such as 2 by 13
    // and 8 by 3, while 1 and 7 stay as they are though marked unsupported.
    const Case cases[] = {
        {10, 10, nullptr},
        {12, 4, "WARNING: DXT texture format is not supported, decompressing texture\n"},
        {33, 4, "WARNING: PVRTC texture format is not supported, decompressing texture\n"},
        {34, 4, "WARNING: ETC texture format is not supported, decompressing texture\n"},
        {36, 4, "WARNING: ATC texture format is not supported, decompressing texture\n"},
        {42, 4, "WARNING: Compressed texture format (42) is not supported, decompressing texture\n"},
        {46, 4, "WARNING: ETC2 texture format is not supported, decompressing texture\n"},
        {50, 4, "WARNING: Compressed texture format (50) is not supported, decompressing texture\n"},
        {1, 1, nullptr},
        {2, 13, nullptr},
        {5, 4, nullptr},
        {6, 4, nullptr},
        {8, 3, nullptr},
        {14, 14, nullptr},
        {7, 7, nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.format);
        EXPECT_EQ(GetUploadFormatGLES(c.format), c.upload);
        EXPECT_EQ(WarnUnsupportedCompressedFormat(c.format), c.warning != nullptr);
        // Both calls print it: nothing is remembered.
        const std::vector<ConsoleCapture::Line> lines = console.Texts();
        // One line comes from GetUploadFormatGLES and one from WarnUnsupportedCompressedFormat, so
        // a refused format gives two.
        ASSERT_EQ(lines.size(), c.warning == nullptr ? 0u : 2u);
        for (const ConsoleCapture::Line& line : lines)
            EXPECT_EQ(line.text, c.warning);
        // Without this, lines from earlier rows would add to the next row's count.
        console.Clear();
    }

    // Alpha 8 is widened to RGBA only on desktop levels without swizzles.
    caps.gles.apiLevel = 6;
    EXPECT_EQ(GetUploadFormatGLES(1), 4);
    // The level is still 6, so this setting alone keeps format 1 from being widened.
    caps.gles.bgraSupport = 2;
    EXPECT_EQ(GetUploadFormatGLES(1), 1);
}

// The braces hold format, face count, face stride, width, height, depth, level count and data
// size, in that order.
TEST(TextureLevelWalk, LevelsFollowEachOtherInEveryFaceAndNeverPassTheData)
{
    // 4 x 1 RGBA32 with three levels: 16 + 8 + 4 bytes; the last level is 1 x 1.
    const TextureLevelWalk flat({4, 1, 0, 4, 1, 1, 3, 28});
    ASSERT_TRUE(flat.Fits());
    const TextureLevelImage last = flat.Image(0, 2);
    EXPECT_EQ(last.width, 1);
    // The height is already 1 at the first level and is held there instead of halving to 0. The
    // offset of 24 is the 16 + 8 bytes of the levels before.
    EXPECT_EQ(last.height, 1);
    EXPECT_EQ(last.offset, 24u);
    EXPECT_EQ(last.size, 4u);
    EXPECT_FALSE(TextureLevelWalk({4, 1, 0, 4, 1, 1, 3, 27}).Fits());
    // The need is worked out from the sizes and not from the data given, so it stays 28 when only
    // 27 bytes are there.
    EXPECT_EQ(TextureLevelWalk({4, 1, 0, 4, 1, 1, 3, 27}).NeededBytes(), 28u);

    // A cube of 8 x 8 DXT1 faces with 3 levels (32 + 8 + 8 bytes) in strides of 64 bytes.
    const TextureLevelWalk cube({10, 6, 64, 8, 8, 1, 3, 6 * 64});
    ASSERT_TRUE(cube.Fits());
    EXPECT_EQ(cube.Image(5, 0).offset, 5u * 64);
    // Level 2 lies after 32 + 8 bytes of its face: 5 * 64 + 40 = 360. Its 2 x 2 texels still take
    // a whole 8-byte block.
    EXPECT_EQ(cube.Image(5, 2).offset, 5u * 64 + 40);
    // A face needs 48 bytes, so a stride of 40 would make neighbouring faces overlap.
    EXPECT_FALSE(TextureLevelWalk({10, 6, 40, 8, 8, 1, 3, 6 * 40}).Fits());

    // A volume's level holds its depth's slices.
    const TextureLevelWalk volume({4, 1, 0, 2, 2, 4, 2, 64 + 8});
    ASSERT_TRUE(volume.Fits());
    // Depth halves along with width and height: 2 x 2 x 4 takes 64 bytes, then 1 x 1 x 2 takes 8,
    // in slices of 4.
    EXPECT_EQ(volume.Image(0, 1).depth, 2);
    EXPECT_EQ(volume.Image(0, 1).sliceSize, 4u);

    // Sizes no device holds and level counts past any texture are refused, not wrapped.
    const size_t all = std::numeric_limits<size_t>::max();
    EXPECT_FALSE(TextureLevelWalk({20, 1, 0, 1 << 20, 1 << 20, 1, 1, all}).Fits());
    EXPECT_FALSE(TextureLevelWalk({4, 1, 0, 1, 1, 1, 1000, all}).Fits());
    EXPECT_FALSE(TextureLevelWalk({0, 1, 0, 4, 4, 1, 1, all}).Fits());
}
} // namespace
