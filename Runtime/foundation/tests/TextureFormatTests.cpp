/*
 * Checks the texture format arithmetic against tables of hand-computed results: sizes, format
 * predicates, mip chains and the choice of a mip level. Format numbers without a size, outside the
 * table or negative are passed on purpose, and the expected answers are zeros and plain defaults,
 * not failures. The functions are called with plain numbers and share no state here, so the cases
 * can run in any order.
 */
#include "Runtime/foundation/image/TextureFormat.h"

#include <gtest/gtest.h>

// Uncompressed sizes are width times height times pixel bytes, so 3 x 2 RGB24 is 18 with no row
// padding. Block formats round each edge up to whole blocks: 13 x 13 in 12 x 12 blocks takes 2 x 2
// blocks of 16 bytes, which is 64. PVRTC has a minimum area, hence 32 bytes even for one pixel.
TEST(TextureFormat, ImageSizeFollowsTheRuleOfEachFamily)
{
    struct Case
    {
        int32_t width, height, format, bytes;
    };
    const Case cases[] = {
        {1, 1, kTexFormatDXT1, 8},
        {5, 5, kTexFormatDXT5, 64}, // 2 x 2 blocks
        {1, 1, kTexFormatPVRTC_RGB2, 32},
        {1, 1, kTexFormatPVRTC_RGB4, 32},
        {1, 1, kTexFormatETC_RGB4, 8},
        {1, 1, kTexFormatETC2_RGBA8, 16},
        {13, 13, kTexFormatASTC_RGBA_12x12, 64},
        {3, 2, kTexFormatYUV422, 12},
        {3, 2, kTexFormatRGB24, 18},
        {2, 2, kTexFormatRGBAFloat, 64},
        {4, 4, 22, 0}, // valid, no size
        {4, 4, 60, 0},
        {4, 4, 61, 0},
        {4, 4, 62, 0}, // outside the table
        {4, 4, -1, 0},
        {4, 4, 1000, 0},
        {-4, 4, kTexFormatRGBA32, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CalculateImageSize(c.width, c.height, c.format), c.bytes)
            << c.width << "x" << c.height << " format " << c.format;
}

TEST(TextureFormat, PredicatesAndSizesOfTheTableAndBeyondIt)
{
    struct Case
    {
        int32_t format;
        int32_t bytes;
        // Valid and sized are separate properties: format 22 is valid with 0 bytes, while RGBFloat
        // has 12 bytes and is not valid. The float flag means 32-bit channels, so RGBAHalf expects
        // false.
        bool valid, compressed, alpha, float32;
        int32_t alignment, minimumEdge, padding;
    };
    const Case cases[] = {
        {kTexFormatAlpha8, 1, true, false, true, false, 1, 1, 1},
        {kTexFormatRGB24, 3, true, false, false, false, 1, 1, 3},
        {kTexFormatARGBFloat, 16, true, false, true, true, 1, 1, 16},
        {kTexFormatAlpha16, 2, true, false, true, false, 1, 1, 2},
        {kTexFormatDXT1, 0, true, true, false, false, 4, 4, 0},
        {kTexFormatDXT5, 0, true, true, true, false, 4, 4, 0},
        {kTexFormatRGBAHalf, 8, true, false, true, false, 1, 1, 8},
        {kTexFormatRFloat, 4, true, false, false, true, 1, 1, 4},
        {22, 0, true, false, false, false, 1, 1, 0},
        {kTexFormatRGBFloat, 12, false, false, false, true, 1, 1, 12}, // has a size, yet no texture format
        {24, 0, false, false, false, false, 1, 1, 0},
        {kTexFormatPVRTC_RGBA2, 0, true, true, true, false, 1, 16, 0},
        {kTexFormatPVRTC_RGB4, 0, true, true, false, false, 1, 8, 0},
        {kTexFormatATC_RGBA8, 0, true, true, true, false, 4, 4, 0},
        {40, 0, false, false, false, false, 1, 1, 0},
        {kTexFormatCompressed44, 0, true, true, false, false, 4, 4, 0},
        {kTexFormatETC2_RGBA4, 0, true, true, true, false, 4, 4, 0},
        {kTexFormatASTC_RGB_12x12, 0, true, true, false, false, 1, 1, 0},
        {kTexFormatASTC_RGBA_4x4, 0, true, true, true, false, 1, 1, 0},
        {60, 0, true, false, false, false, 1, 1, 0},
        {61, 0, true, false, false, false, 1, 1, 0},
        {0, 0, false, false, false, false, 1, 1, 0},
        {62, 0, false, false, false, false, 1, 1, 0},
        {-1, 0, false, false, false, false, 1, 1, 0},
        {1000, 0, false, false, false, false, 1, 1, 0},
    };
    for (const Case& c : cases)
    {
        // Adds the format number to any failure, since all rows run through the same checks.
        SCOPED_TRACE(c.format);
        EXPECT_EQ(GetBytesFromTextureFormat(c.format), c.bytes);
        // For a width of 10, RGB24 gives 30 bytes. Compressed formats have no bytes per pixel and
        // so give 0.
        EXPECT_EQ(GetRowBytesFromWidthAndFormat(10, c.format), 10 * c.bytes);
        EXPECT_EQ(IsValidTextureFormat(c.format), c.valid);
        EXPECT_EQ(IsCompressedTextureFormat(c.format), c.compressed);
        EXPECT_EQ(HasAlphaTextureFormat(c.format), c.alpha);
        EXPECT_EQ(IsFloat32TextureFormat(c.format), c.float32);
        EXPECT_EQ(GetTextureSizeAlignment(c.format), c.alignment);
        EXPECT_EQ(GetMinimumMipSize(c.format), c.minimumEdge);
        EXPECT_EQ(GetTextureFormatPadding(c.format), c.padding);
    }
}

TEST(TextureFormat, MipChains)
{
    EXPECT_EQ(CalculateMipCount(1, 1, 1), 1);
    // The largest edge decides: 1024 halves ten times to reach 1, which makes 11 levels with the
    // base. In the 3, 5, 17 case the third edge leads with 17, 8, 4, 2, 1, so there are 5.
    EXPECT_EQ(CalculateMipMapCount(1024, 1, 1), 11);
    EXPECT_EQ(CalculateMipMapCount(256, 2, 1), 9);
    EXPECT_EQ(CalculateMipMapCount(3, 5, 17), 5);

    EXPECT_EQ(CalculateMipMapOffset(64, 64, kTexFormatDXT1, 0), 0);
    EXPECT_EQ(CalculateMipMapOffset(0, 64, kTexFormatRGBA32, 3), 0);
    // The offset of level 2 is the sum of the levels before it, 4 x 4 x 4 bytes and 2 x 2 x 4
    // bytes. The whole chain adds the last 4-byte pixel and gives 84.
    EXPECT_EQ(CalculateMipMapOffset(4, 4, kTexFormatRGBA32, 2), 64 + 16);
    EXPECT_EQ(CalculateImageMipMapSize(4, 4, kTexFormatRGBA32), 84);
    // 8x2 RGB24: 48, then 4x1 12, 2x1 6, 1x1 3.
    EXPECT_EQ(CalculateImageMipMapSize(8, 2, kTexFormatRGB24), 69);
    // The block formats keep their whole-block minimum at every level: 8 bytes each from 4x4 down.
    EXPECT_EQ(CalculateImageMipMapSize(8, 8, kTexFormatDXT1), 32 + 8 + 8 + 8);
    // This counts the base level alone: 2 x 2 blocks of 8 bytes, without the 24 bytes of smaller
    // levels.
    EXPECT_EQ(GetImageSizeInBytes(8, 8, kTexFormatDXT1), 32);
}

TEST(TextureFormat, ClosestMipLevelCoversTheTarget)
{
    // The edge that needs more halvings decides. For 50, the height of 256 halves twice to 64,
    // which gives level 2 for the whole image.
    EXPECT_EQ(CalculateClosestMipLevel(256, 256, 100, 50), 2);
    // A target larger than the image stays at level 0, as there is no level above the full size.
    EXPECT_EQ(CalculateClosestMipLevel(256, 256, 512, 1024), 0);
    EXPECT_EQ(CalculateClosestMipLevel(200, 256, 128, 256), 1); // 200 counts as 256
    // Targets of zero or less act like 1, and 256 halves eight times to get there.
    EXPECT_EQ(CalculateClosestMipLevel(256, 256, 0, -3), 8);
}
