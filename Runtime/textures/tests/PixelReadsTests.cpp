/*
 * Checks pixel reads at three levels: ReadPixel and ReadPixel32 on the bytes of one pixel,
 * GetImagePixels and GetImagePixels32 on a rectangle, and GetImagePixel and GetImagePixelBilinear
 * on a position that is wrapped or clamped into the image. The images are small, and the expected
 * values are worked out by hand or taken from a direct read of the same texel. Refused reads are
 * checked through a ReportCapture, created before the call, and through the output, which must
 * stay as it was. PVRTC reads are compared with a full decode by DecompressTextureImage.
 */
#include "Runtime/foundation/image/TextureFormat.h"
#include "Runtime/player/pvrtc/TextureImageDecompression.h"
#include "Runtime/testsupport/ReportCapture.h"
#include "Runtime/textures/image/ImageHalfFloat.h"
#include "Runtime/textures/image/PixelReads.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

using ::testing::ElementsAre;

namespace
{
const char* const kUnsupported =
    "Unsupported texture format - needs to be ARGB32, RGBA32, BGRA32, RGB24, Alpha8, "
    "RGBAFloat, RGBAHalf or one of supported compressed formats.";

// The half tables are built before each test, so no test relies on another having run first.
class PixelReadsTest : public ::testing::Test
{
protected:
    void SetUp() override { ImageHalf::BuildImageHalfTables(); }
};

// Copies the raw bits of the floats, four bytes each in host byte order, because the reads take
// untyped bytes.
std::vector<uint8_t> FloatPixels(std::initializer_list<float> values)
{
    std::vector<uint8_t> bytes(values.size() * 4);
    std::memcpy(bytes.data(), values.begin(), bytes.size());
    return bytes;
}

// A 4 x 1 RGBA32 row whose pixel i is (i, 10 + i, 20 + i, 30 + i), repeated on every row.
std::vector<uint8_t> NumberedImage(int32_t width, int32_t height)
{
    // Pixel (x, y) is (x + 16 * y, 10 + x, 20 + y, 255). Green depends on the column alone and
    // blue on the row alone, so a wrong texel shows which axis went astray.
    std::vector<uint8_t> bytes;
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x)
            bytes.insert(bytes.end(), {static_cast<uint8_t>(x + 16 * y), static_cast<uint8_t>(10 + x),
                                       static_cast<uint8_t>(20 + y), 255});
    return bytes;
}
} // namespace

TEST_F(PixelReadsTest, BytePixelsOfEveryDecodedLayout)
{
    struct Case
    {
        int32_t format;
        std::vector<uint8_t> bytes;
        ColorRGBA32 expected;
    };
    // The 16-bit formats are little-endian words: {0x34, 0x12} is 0x1234, which ARGB4444 splits
    // into A 1, R 2, G 3, B 4, and a nibble n becomes n * 17, so R is 0x22. The halves are 2, 0.5,
    // -1 and infinity, which clamp and round to 255, 128, 0 and 255. Channels that a format lacks
    // read as 255, as in RFloat, where 0.25 * 255 = 63.75 gives 64 for red.
    const Case cases[] = {
        {kTexFormatAlpha8, {0x40}, {255, 255, 255, 64}},
        {kTexFormatRGB24, {1, 2, 3}, {1, 2, 3, 255}},
        {kTexFormatRGBA32, {1, 2, 3, 4}, {1, 2, 3, 4}},
        {kTexFormatARGB32, {4, 1, 2, 3}, {1, 2, 3, 4}},
        {kTexFormatBGR24, {3, 2, 1}, {1, 2, 3, 255}},
        {kTexFormatBGRA32, {3, 2, 1, 4}, {1, 2, 3, 4}},
        {kTexFormatARGB4444, {0x34, 0x12}, {0x22, 0x33, 0x44, 0x11}},
        {kTexFormatRGBA4444, {0x34, 0x12}, {0x11, 0x22, 0x33, 0x44}},
        {kTexFormatRGB565, {0xFF, 0xFF}, {255, 255, 255, 255}},
        {kTexFormatRGB565, {0x41, 0x08}, {8, 8, 8, 255}}, // 1 of 31 and 2 of 63
        {kTexFormatRGBAHalf, {0x00, 0x40, 0x00, 0x38, 0x00, 0xBC, 0x00, 0x7C}, {255, 128, 0, 255}},
        {kTexFormatRFloat, FloatPixels({0.25f}), {64, 255, 255, 255}},
        {kTexFormatARGBFloat, FloatPixels({1.0f, 0.0f, 0.5f, 2.0f}), {0, 128, 255, 255}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReadPixel32(c.bytes.data(), c.format), c.expected) << "format " << c.format;
}

TEST_F(PixelReadsTest, FloatPixelsDivideBytesScaleShortChannelsAndKeepHalvesExact)
{
    const uint8_t bytes[] = {255, 128, 0, 51};
    EXPECT_EQ(ReadPixel(bytes, kTexFormatRGBA32), ColorRGBA(1.0f, 128.0f / 255.0f, 0.0f, 51.0f / 255.0f));
    const uint8_t white565[] = {0xFF, 0xFF};
    const ColorRGBA white = ReadPixel(white565, kTexFormatRGB565);
    EXPECT_FLOAT_EQ(white.r, 1.0f);
    EXPECT_FLOAT_EQ(white.g, 1.0f);
    // These exact comparisons pin the arithmetic: a 565 channel is multiplied by a rounded
    // constant for 1 / 31 or 1 / 63, not divided. The product may differ from 1 in its last bits,
    // which the tolerant checks above allow.
    EXPECT_EQ(white.r, 31.0f * 0.032258064f);
    EXPECT_EQ(white.g, 63.0f * 0.015873017f);
    const uint8_t nibbles[] = {0x0F, 0x00};
    // The bytes form the word 0x000F, and RGBA4444 keeps alpha in the lowest four bits.
    EXPECT_EQ(ReadPixel(nibbles, kTexFormatRGBA4444).a, 15.0f * 0.06666667f);

    // 0.5, a denormal (2^-24), -infinity and NaN.
    const uint8_t halves[] = {0x00, 0x38, 0x01, 0x00, 0x00, 0xFC, 0x00, 0x7E};
    const ColorRGBA color = ReadPixel(halves, kTexFormatRGBAHalf);
    EXPECT_EQ(color.r, 0.5f);
    EXPECT_EQ(color.g, std::ldexp(1.0f, -24));
    EXPECT_EQ(color.b, -std::numeric_limits<float>::infinity());
    // NaN is unequal even to itself, so an equality check could not pass here.
    EXPECT_TRUE(std::isnan(color.a));
}

TEST_F(PixelReadsTest, FormatsWithoutADecodingAreReportedWordForWord)
{
    ReportCapture reports;
    const uint8_t bytes[4] = {1, 2, 3, 4};
    EXPECT_EQ(ReadPixel(bytes, kTexFormatYUV422), ColorRGBA());
    EXPECT_EQ(ReadPixel32(bytes, 1000), ColorRGBA32());
    // The nines are a marker: a refused rectangle must leave the caller's buffer alone. ARGB4444
    // is refused here although ReadPixel32 decodes it, so the rectangle reads accept fewer formats
    // than the single-pixel ones.
    ColorRGBA output(9.0f, 9.0f, 9.0f, 9.0f);
    EXPECT_FALSE(GetImagePixels(bytes, 1, 1, kTexFormatARGB4444, 0, 0, 1, 1, &output));
    EXPECT_EQ(output, ColorRGBA(9.0f, 9.0f, 9.0f, 9.0f));
    ASSERT_TRUE(reports.ExpectReportCount(3));
    for (const ReportCapture::Report& report : reports.Reports())
        EXPECT_EQ(report.text, kUnsupported);
}

TEST_F(PixelReadsTest, RectanglesOutsideTheImageReportTheLastFailedCheck)
{
    struct Case
    {
        int32_t x, y, w, h;
        const char* text;
    };
    // Some rows break two rules at once to fix which one is reported. For (-1, -2) both
    // coordinates are negative and the text names y; for x = -1 with w = 6 the right edge, 5 > 4,
    // wins over the negative x.
    const Case cases[] = {
        {3, 0, 2, 1, "Texture rectangle is out of bounds (3 + 2 > 4)"},
        {-1, -2, 1, 1, "Texture rectangle is out of bounds (-2 < 0)"},
        {0, 3, 1, 2, "Texture rectangle is out of bounds (3 + 2 > 4)"},
        {-1, 0, 6, 1, "Texture rectangle is out of bounds (-1 + 6 > 4)"},
        {0, 0, 0, 1, "Width and height must be positive"},
        {0, 0, 1, -1, "Width and height must be positive"},
    };
    const std::vector<uint8_t> image = NumberedImage(4, 4);
    for (const Case& c : cases)
    {
        // A new capture for each row keeps the count at one report per call.
        ReportCapture reports;
        ColorRGBA32 output[8] = {};
        EXPECT_FALSE(GetImagePixels32(image.data(), 4, 4, kTexFormatRGBA32, c.x, c.y, c.w, c.h, output));
        EXPECT_EQ(output[0], ColorRGBA32());
        ASSERT_TRUE(reports.ExpectReportCount(1));
        EXPECT_EQ(reports.Reports()[0].text, c.text);
    }
}

TEST_F(PixelReadsTest, RectanglesAreReadRowByRowAndFloatsClampIntoBytes)
{
    const std::vector<uint8_t> image = NumberedImage(4, 4);
    ColorRGBA32 rectangle[4];
    // The rectangle starts at (2, 1) and is packed without gaps: two pixels of row 1, then two of
    // row 2. Red of the third pixel is 2 + 16 * 2 = 34.
    ASSERT_TRUE(GetImagePixels32(image.data(), 4, 4, kTexFormatRGBA32, 2, 1, 2, 2, rectangle));
    EXPECT_THAT(rectangle, ElementsAre(ColorRGBA32(18, 12, 21, 255), ColorRGBA32(19, 13, 21, 255),
                                       ColorRGBA32(34, 12, 22, 255), ColorRGBA32(35, 13, 22, 255)));

    // As bytes, 2 clamps to 255, 0.5 * 255 = 127.5 rounds up to 128 and -1 clamps to 0. The float
    // read further down returns the same values unclamped.
    const std::vector<uint8_t> floats = FloatPixels({2.0f, 0.5f, -1.0f, 1.0f});
    ColorRGBA32 bytes;
    ASSERT_TRUE(GetImagePixels32(floats.data(), 1, 1, kTexFormatRGBAFloat, 0, 0, 1, 1, &bytes));
    EXPECT_EQ(bytes, ColorRGBA32(255, 128, 0, 255));
    ColorRGBA color;
    ASSERT_TRUE(GetImagePixels(floats.data(), 1, 1, kTexFormatRGBAFloat, 0, 0, 1, 1, &color));
    EXPECT_EQ(color, ColorRGBA(2.0f, 0.5f, -1.0f, 1.0f));
}

TEST_F(PixelReadsTest, SinglePixelsWrapOrClampIntoTheImage)
{
    const std::vector<uint8_t> image = NumberedImage(4, 2);
    // The bool selects clamping. Column -1 wraps to 3, green 13, but clamps to 0, green 10.
    EXPECT_EQ(GetImagePixel(image.data(), 4, 2, kTexFormatRGBA32, false, -1, 0).g, 13.0f / 255.0f);
    EXPECT_EQ(GetImagePixel(image.data(), 4, 2, kTexFormatRGBA32, true, -1, 0).g, 10.0f / 255.0f);
    // Wrapping works for positions several image sizes away: 9 in a width of 4 is column 1, and -3
    // in a height of 2 is row 1.
    EXPECT_EQ(GetImagePixel(image.data(), 4, 2, kTexFormatRGBA32, false, 9, -3).g, 11.0f / 255.0f);
    EXPECT_EQ(GetImagePixel(image.data(), 4, 2, kTexFormatRGBA32, false, 9, -3).b, 21.0f / 255.0f);
    EXPECT_EQ(GetImagePixel(image.data(), 4, 2, kTexFormatRGBA32, true, 9, 7).b, 21.0f / 255.0f);
    // An image without pixels reads nothing.
    EXPECT_EQ(GetImagePixel(nullptr, 0, 2, kTexFormatPVRTC_RGB4, true, 0, 0), ColorRGBA());
    EXPECT_EQ(GetImagePixelBilinear(nullptr, 4, 0, kTexFormatRGBA32, false, 0.5f, 0.5f), ColorRGBA());
}

TEST_F(PixelReadsTest, BilinearSamplesHaveTexelCentresAtIntegerPositions)
{
    // A coordinate is multiplied by the size with no half-texel shift, so 0.5 * 2 lands on texel
    // 1. That texel of row 1 starts at byte (1 * 2 + 1) * 4 = 12.
    const std::vector<uint8_t> image = NumberedImage(2, 2);
    // (1, 1) with both fractions 0: exactly texel (1, 1), the other corners wrapped and weighted 0.
    EXPECT_EQ(GetImagePixelBilinear(image.data(), 2, 2, kTexFormatRGBA32, false, 0.5f, 0.5f),
              ReadPixel(image.data() + 12, kTexFormatRGBA32));
    // (0.5, 0): halfway between texels 0 and 1 of row 0.
    const ColorRGBA half = GetImagePixelBilinear(image.data(), 2, 2, kTexFormatRGBA32, true, 0.25f, 0.0f);
    EXPECT_FLOAT_EQ(half.g, 10.5f / 255.0f);
    // (-0.5, 0) wraps: corners -1 (texel 1) and 0, blended half and half.
    const ColorRGBA wrapped =
        GetImagePixelBilinear(image.data(), 2, 2, kTexFormatRGBA32, false, -0.25f, 0.0f);
    EXPECT_FLOAT_EQ(wrapped.g, 10.5f / 255.0f);
    // Clamped, both corners are texel 0.
    const ColorRGBA clamped = GetImagePixelBilinear(image.data(), 2, 2, kTexFormatRGBA32, true, -0.25f, 0.0f);
    EXPECT_FLOAT_EQ(clamped.g, 10.0f / 255.0f);
}

TEST_F(PixelReadsTest, BilinearCoordinatesFarOutsideOrNoNumberReadTexelsOfTheImage)
{
    const std::vector<uint8_t> image = NumberedImage(2, 2);
    const ColorRGBA firstTexel = ReadPixel(image.data(), kTexFormatRGBA32);
    const ColorRGBA lastTexel = ReadPixel(image.data() + 12, kTexFormatRGBA32);
    // Clamped, a coordinate far past an edge reads that edge's texel.
    EXPECT_EQ(GetImagePixelBilinear(image.data(), 2, 2, kTexFormatRGBA32, true, 1e30f, 1e30f), lastTexel);
    // Scaled by the width, 1e30 is far beyond the range of int32_t, so these cases depend on
    // limiting the position before it becomes an integer.
    EXPECT_EQ(GetImagePixelBilinear(image.data(), 2, 2, kTexFormatRGBA32, true, -1e30f, -1e30f), firstTexel);
    EXPECT_EQ(GetImagePixelBilinear(image.data(), 2, 2, kTexFormatRGBA32, true, INFINITY, INFINITY),
              lastTexel);
    // A coordinate that is no number reads as 0, wrapped or clamped.
    EXPECT_EQ(GetImagePixelBilinear(image.data(), 2, 2, kTexFormatRGBA32, false, NAN, NAN), firstTexel);
    // Wrapped, a far coordinate still reads a texel of the image, not a blend beyond its weights.
    const ColorRGBA far = GetImagePixelBilinear(image.data(), 2, 2, kTexFormatRGBA32, false, 3e9f, -3e9f);
    // Which texel is read is left open; only a mixture or a value from elsewhere fails. Near 6e9 a
    // float has no fraction left, so one texel should carry the full weight.
    EXPECT_TRUE(far == firstTexel || far == lastTexel ||
                far == ReadPixel(image.data() + 4, kTexFormatRGBA32) ||
                far == ReadPixel(image.data() + 8, kTexFormatRGBA32));
}

TEST_F(PixelReadsTest, CompressedReadsDecodeThePVRTCImageAndZeroWhatTheDecoderLeaves)
{
    // 8 x 8 PVRTC 4-bit: four blocks of arbitrary bits.
    std::vector<uint8_t> pvrtc(32);
    for (size_t i = 0; i < pvrtc.size(); ++i)
        pvrtc[i] = static_cast<uint8_t>(i * 37 + 11);
    std::vector<uint8_t> decoded(8 * 8 * 4);
    // The full decode is the reference: the bits are arbitrary, so there are no expected colours
    // to write down.
    ASSERT_TRUE(DecompressTextureImage(kTexFormatPVRTC_RGBA4, 8, 8, pvrtc.data(), 8, 8, decoded.data()));
    ColorRGBA32 rectangle[4];
    ASSERT_TRUE(GetImagePixels32(pvrtc.data(), 8, 8, kTexFormatPVRTC_RGBA4, 3, 5, 2, 2, rectangle));
    for (int32_t i = 0; i < 4; ++i)
    {
        // Pixel i of the 2 x 2 rectangle lies at column 3 + i % 2 and row 5 + i / 2. For i = 3
        // that is (4, 6), byte (6 * 8 + 4) * 4 = 208.
        const uint8_t* expected = decoded.data() + ((5 + i / 2) * 8 + 3 + i % 2) * 4;
        EXPECT_EQ(rectangle[i], ColorRGBA32(expected[0], expected[1], expected[2], expected[3])) << i;
    }
    const ColorRGBA sample =
        GetImagePixelBilinear(pvrtc.data(), 8, 8, kTexFormatPVRTC_RGBA4, false, 0.5f, 0.25f);
    // The sample position is (0.5 * 8, 0.25 * 8) = (4, 2) without fractions, so the result is this
    // one texel unblended.
    const uint8_t* texel = decoded.data() + (2 * 8 + 4) * 4;
    EXPECT_EQ(sample, ColorRGBA(texel[0] / 255.0f, texel[1] / 255.0f, texel[2] / 255.0f, texel[3] / 255.0f));

    // DXT1 is not decoded: the pixels are zero, never stale memory.
    const std::vector<uint8_t> dxt(8 * 4, 0xFF);
    ColorRGBA32 blocks[6];
    // The read returns true although nothing was decoded, so callers cannot tell this case by the
    // result.
    ASSERT_TRUE(GetImagePixels32(dxt.data(), 8, 8, kTexFormatDXT1, 1, 2, 3, 2, blocks));
    for (const ColorRGBA32& pixel : blocks)
        EXPECT_EQ(pixel, ColorRGBA32());
    EXPECT_EQ(GetImagePixel(dxt.data(), 8, 8, kTexFormatDXT1, false, -1, 9), ColorRGBA());
}
