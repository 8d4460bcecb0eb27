/*
 * Checks the pixel blitter on small images whose results are worked out by hand: layout
 * conversion, scaling, clearing, flipping and half floats. Tests build source and destination as
 * Pixels, blit between their views and compare raw bytes or values read with At. A blit copies the
 * overlap or scales to the destination's size, and it converts between layouts, in some cases
 * through a working layout such as BGRA32. Destinations made without bytes start as 0xEE, so a
 * refused operation shows as untouched memory. HalfTables builds the half-float tables once,
 * before the tests that use it as their fixture.
 */
#include "Runtime/foundation/image/TextureFormat.h"
#include "Runtime/testsupport/ConsoleCapture.h"
#include "Runtime/textures/image/ImageHalfFloat.h"
#include "Runtime/textures/image/PixelBlitter.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <vector>

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

namespace
{
// Pixels of one layout in memory of their own, rows packed.
struct Pixels
{
    // Without bytes the memory is filled with 0xEE, which marks what a blit leaves alone. Given
    // bytes must cover width times height pixels; the constructor doesn't check this.
    Pixels(size_t width, size_t height, PixelLayoutIndex layout, std::vector<uint8_t> bytes = {})
        : memory(bytes.empty()
                     ? std::vector<uint8_t>(width * height * kPixelLayouts[layout].BytesPerPixel(), 0xEE)
                     : std::move(bytes)),
          view{width, height, width * kPixelLayouts[layout].BytesPerPixel(), layout, memory.data()}
    {
    }
    // The index counts values of T, not pixels: the red of pixel 3 in RGBAFloat is At<float>(12).
    // Copying with memcpy avoids reading through a misaligned or wrongly typed pointer.
    template <typename T> T At(size_t index) const
    {
        T value;
        std::memcpy(&value, memory.data() + index * sizeof(T), sizeof(T));
        return value;
    }

    // Must stay declared before view, which takes memory.data() during construction. A copied
    // Pixels would still have a view into the memory of the one it was copied from.
    std::vector<uint8_t> memory;
    BlitterImage view;
};

// Low byte first, as the 16-bit layouts lie in memory: 0xF800 becomes 0x00, 0xF8.
std::vector<uint8_t> Word(uint16_t value)
{
    return {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8)};
}

std::vector<uint8_t> Converted(PixelLayoutIndex from, std::vector<uint8_t> pixel, PixelLayoutIndex to)
{
    Pixels source(1, 1, from, std::move(pixel));
    Pixels destination(1, 1, to);
    PixelBlitter::Blit(destination.view, source.view, kPixelBlitCopy);
    return destination.memory;
}

// Red channels of RGBA32 pixels.
std::vector<uint8_t> Reds(const Pixels& pixels)
{
    std::vector<uint8_t> reds;
    for (size_t index = 0; index < pixels.memory.size(); index += 4)
        reds.push_back(pixels.memory[index]);
    return reds;
}

// Green, blue and alpha are the same in each pixel, so scaling must bring them through unchanged
// while red varies.
std::vector<uint8_t> RedRow(std::vector<uint8_t> reds)
{
    std::vector<uint8_t> bytes;
    for (uint8_t red : reds)
        bytes.insert(bytes.end(), {red, 7, 9, 255});
    return bytes;
}

class HalfTables : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { ImageHalf::BuildImageHalfTables(); }
};
} // namespace

TEST(PixelConversion, ChannelsWidenByRepeatingBitsAndNarrowToTheirTopBits)
{
    EXPECT_THAT(Converted(kLayoutRGB565, Word(0xF800), kLayoutRGBA32), ElementsAre(255, 0, 0, 255));
    // Each channel keeps its top 4 bits: 200, 100, 50 and 25 become 0xC, 6, 3 and 1, and with
    // alpha on top that makes 0x1C63.
    EXPECT_THAT(Converted(kLayoutRGBA32, {200, 100, 50, 25}, kLayoutARGB4444),
                ElementsAreArray(Word(0x1C63)));
    EXPECT_THAT(Converted(kLayoutRGB565, Word(0x07E0), kLayoutRGB24), ElementsAre(0, 255, 0));
    EXPECT_THAT(Converted(kLayoutARGB4444, Word(0xF00F), kLayoutRGBA32), ElementsAre(0, 0, 255, 255));
    EXPECT_THAT(Converted(kLayoutAlpha8, {0x80}, kLayoutRGB24), ElementsAre(0, 0, 0));
    EXPECT_THAT(Converted(kLayoutAlpha8, {0x80}, kLayoutABGR32), ElementsAre(0x80, 0, 0, 0));
    EXPECT_THAT(Converted(kLayoutRGB565, Word(0x0841), kLayoutBGR24), ElementsAre(8, 8, 8)); // 1, 2, 1
    // YUV422 converts to nothing.
    EXPECT_THAT(Converted(kLayoutYUV422, {1, 2}, kLayoutRGBA32), ElementsAre(0xEE, 0xEE, 0xEE, 0xEE));
}

TEST(PixelConversion, EverySinglePassConverterEqualsThePathThroughBGRA32)
{
    const uint8_t samples[][4] = {{0, 0, 0, 0},
                                  {255, 255, 255, 255},
                                  {0x12, 0x34, 0x56, 0x78},
                                  {0x80, 0x7F, 0x01, 0xFE},
                                  {0xF0, 0x0F, 0xAA, 0x55},
                                  {3, 250, 128, 64}};
    for (int from = 0; from < kPixelLayoutCount; ++from)
        for (int to = 0; to < kPixelLayoutCount; ++to)
        {
            const auto source = static_cast<PixelLayoutIndex>(from);
            const auto destination = static_cast<PixelLayoutIndex>(to);
            uint8_t direct[4] = {};
            // False means the pair has no single-pass converter, and it is skipped. The 4-byte
            // buffers suffice just as long as ConvertRow refuses layouts with wider pixels.
            if (!PixelBlitter::ConvertRow(destination, direct, source, samples[0], 1))
                continue;
            for (const auto& sample : samples)
            {
                uint8_t hub[4] = {};
                uint8_t twoStep[4] = {};
                ASSERT_TRUE(PixelBlitter::ConvertRow(destination, direct, source, sample, 1));
                ASSERT_TRUE(PixelBlitter::ConvertRow(kLayoutBGRA32, hub, source, sample, 1));
                // The route through BGRA32 must give the same bits as the direct converter,
                // rounding included; only the bytes of one destination pixel are compared.
                ASSERT_TRUE(PixelBlitter::ConvertRow(destination, twoStep, kLayoutBGRA32, hub, 1));
                EXPECT_EQ(std::memcmp(direct, twoStep, kPixelLayouts[destination].BytesPerPixel()), 0)
                    << "layout " << from << " to " << to;
            }
        }
}

TEST(PixelScaling, PointAndBilinearStepThroughFixedPointPositions)
{
    Pixels one(1, 1, kLayoutRGBA32, RedRow({200}));
    Pixels wide(4, 1, kLayoutRGBA32);
    PixelBlitter::Blit(wide.view, one.view, kPixelBlitBilinear);
    EXPECT_THAT(Reds(wide), ElementsAre(200, 200, 200, 200));
    EXPECT_EQ(wide.memory, RedRow({200, 200, 200, 200}));

    Pixels four(4, 1, kLayoutRGBA32, RedRow({10, 20, 30, 41}));
    Pixels two(2, 1, kLayoutRGBA32);
    // Each output lies midway between two source pixels: (10 + 20) / 2 = 15 and (30 + 41) / 2 =
    // 35.5, truncated to 35.
    PixelBlitter::Blit(two.view, four.view, kPixelBlitBilinear);
    EXPECT_THAT(Reds(two), ElementsAre(15, 35));

    Pixels pair(2, 1, kLayoutRGBA32, RedRow({0, 1}));
    PixelBlitter::Blit(wide.view, pair.view, kPixelBlitPoint);
    EXPECT_THAT(Reds(wide), ElementsAre(0, 0, 1, 1));

    Pixels ends(2, 1, kLayoutRGBA32, RedRow({0, 255}));
    Pixels three(3, 1, kLayoutRGBA32);
    // Enlarging maps the end pixels onto each other, so the middle one lies halfway: 127.5,
    // truncated to 127.
    PixelBlitter::Blit(three.view, ends.view, kPixelBlitBilinear);
    EXPECT_THAT(Reds(three), ElementsAre(0, 127, 255));
}

TEST(PixelScaling, BilinearWorksInTheNarrowLayoutsWithTheirOwnWeights)
{
    // RGB565 red 0 and 31 enlarged to 3 in RGB565: weight 16 of 32 gives 15.
    Pixels ends(2, 1, kLayoutRGB565, {0x00, 0x00, 0x00, 0xF8});
    Pixels three(3, 1, kLayoutRGB565);
    PixelBlitter::Blit(three.view, ends.view, kPixelBlitBilinear);
    EXPECT_EQ(three.At<uint16_t>(1), 0x7800);
    EXPECT_EQ(three.At<uint16_t>(2), 0xF800);
    // Into RGB24 the scaling works in RGB24 (the first working layout either image has): 8-bit weights.
    Pixels bytes(3, 1, kLayoutRGB24);
    PixelBlitter::Blit(bytes.view, ends.view, kPixelBlitBilinear);
    // The 127 shows that red was widened to 255 before filtering; filtering in RGB565 first would
    // give 15, which widens to 123.
    EXPECT_THAT(bytes.memory, ElementsAre(0, 0, 0, 127, 0, 0, 255, 0, 0));

    // Two rows blend vertically too: 2x2 shrunk to 1x1 averages all four.
    Pixels square(2, 2, kLayoutAlpha8, {0, 100, 200, 255});
    Pixels single(1, 1, kLayoutAlpha8);
    PixelBlitter::Blit(single.view, square.view, kPixelBlitBilinear);
    EXPECT_THAT(single.memory, ElementsAre(138)); // (50 + 227) / 2, each truncated

    // Halving across while enlarging down: pairs average, then rows blend with weights 85, 170 and 255.
    Pixels rows(4, 2, kLayoutAlpha8, {0, 10, 20, 30, 100, 110, 120, 130});
    Pixels tall(2, 4, kLayoutAlpha8);
    // Across, the rows become 5, 25 and 105, 125. Down, the first column gives 5 + 100 * 85 / 256
    // = 38, then 71 with 170 and 104 with 255: the last row stays just short of 105.
    PixelBlitter::Blit(tall.view, rows.view, kPixelBlitBilinear);
    EXPECT_THAT(tall.memory, ElementsAre(5, 25, 38, 58, 71, 91, 104, 124));
}

TEST(PixelScaling, YUV422IsOnlyCopiedAndPointScaled)
{
    Pixels yuv(1, 1, kLayoutYUV422, {1, 2});
    Pixels wider(2, 1, kLayoutYUV422);
    PixelBlitter::Blit(wider.view, yuv.view, kPixelBlitPoint);
    EXPECT_THAT(wider.memory, ElementsAre(1, 2, 1, 2));
    Pixels untouched(2, 1, kLayoutYUV422);
    PixelBlitter::Blit(untouched.view, yuv.view, kPixelBlitBilinear); // needs the BGRA32 working layout
    EXPECT_THAT(untouched.memory, ElementsAre(0xEE, 0xEE, 0xEE, 0xEE));
}

TEST(PixelScaling, ModeZeroConvertsOnlyTheOverlap)
{
    Pixels source(3, 3, kLayoutRGB24, std::vector<uint8_t>(27, 0x40));
    Pixels destination(2, 5, kLayoutRGBA32);
    PixelBlitter::Blit(destination.view, source.view, kPixelBlitCopy);
    for (size_t row = 0; row < 5; ++row)
        for (size_t byte = 0; byte < 8; ++byte)
        {
            // Only 2 columns and 3 rows overlap, so rows 3 and 4 keep 0xEE. RGB24 has no alpha, so
            // each fourth byte is filled with 255.
            const uint8_t expected = row >= 3 ? 0xEE : byte % 4 == 3 ? 255 : 0x40;
            EXPECT_EQ(destination.memory[row * 8 + byte], expected) << row << " " << byte;
        }
}

TEST(PixelClearAndFlip, ClearWritesTheSelectedChannelsAndFlipSwapsRows)
{
    Pixels image(2, 1, kLayoutRGB565, {0x1F, 0x00, 0xFF, 0xFF});
    // The last argument selects channels: 1 writes colour, 2 writes alpha. Here red 255 gives 31
    // and green 128 gives 32, so 31 << 11 | 32 << 5 = 0xFC00.
    PixelBlitter::Clear(image.view, ColorRGBA32(255, 128, 0, 0), 1);
    EXPECT_EQ(image.At<uint16_t>(0), 0xFC00);
    EXPECT_EQ(image.At<uint16_t>(1), 0xFC00);

    Pixels rgb(1, 1, kLayoutRGB24, {1, 2, 3});
    PixelBlitter::Clear(rgb.view, ColorRGBA32(9, 8, 7, 6), 2); // no alpha: nothing changes
    EXPECT_THAT(rgb.memory, ElementsAre(1, 2, 3));
    PixelBlitter::Clear(rgb.view, ColorRGBA32(9, 8, 7, 6), 1);
    EXPECT_THAT(rgb.memory, ElementsAre(9, 8, 7));
    Pixels alpha(1, 1, kLayoutBGRA32, {1, 2, 3, 4});
    PixelBlitter::Clear(alpha.view, ColorRGBA32(9, 8, 7, 6), 2);
    EXPECT_THAT(alpha.memory, ElementsAre(1, 2, 3, 6));
    Pixels yuv(1, 1, kLayoutYUV422, {0, 0});
    PixelBlitter::Clear(yuv.view, ColorRGBA32(9, 8, 7, 6), 1);
    EXPECT_THAT(yuv.memory, ElementsAre(8, 9));

    Pixels floats(1, 1, kLayoutRFloat, {1, 2, 3, 4});
    {
        ConsoleCapture console;
        PixelBlitter::Clear(floats.view, ColorRGBA32(9, 8, 7, 6), 3);
        EXPECT_TRUE(console.Contains("Clearing float images not supported in player"));
    }
    EXPECT_THAT(floats.memory, ElementsAre(1, 2, 3, 4));

    Pixels rows(1, 3, kLayoutRGB24, {1, 1, 1, 2, 2, 2, 3, 3, 3});
    PixelBlitter::FlipY(rows.view);
    EXPECT_THAT(rows.memory, ElementsAre(3, 3, 3, 2, 2, 2, 1, 1, 1));
}

TEST_F(HalfTables, FloatToHalfRoundsToNearestWithTiesAwayFromZero)
{
    struct Case
    {
        float value;
        uint16_t half;
    };
    // 65520 lies halfway between 65504, the largest finite half, and 65536, and the tie goes away
    // from zero to infinity. Likewise 2^-25 is half the smallest subnormal and becomes 0x0001, and
    // 1 + 2^-11 becomes 0x3C01. Minus zero loses its sign.
    const Case cases[] = {
        {65504.0f, 0x7BFF},
        {65520.0f, 0x7C00},
        {1e-8f, 0},
        {-0.0f, 0},
        {std::ldexp(1.0f, -24), 0x0001},
        {0.5f, 0x3800},
        {-2.0f, 0xC000},
        {1e6f, 0x7C00},
        {-1e6f, 0xFC00},
        {std::ldexp(1.0f, -25), 0x0001},
        {1.0f + std::ldexp(1.0f, -11), 0x3C01},
        {std::numeric_limits<float>::infinity(), 0x7C00},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ImageHalf::FloatToHalf(c.value), c.half) << c.value;
    EXPECT_EQ(ImageHalf::FloatToHalf(std::numeric_limits<float>::quiet_NaN()) & 0x7C00, 0x7C00);

    // Every finite half but -0 comes back from its own value.
    for (uint32_t half = 0; half < 0x10000; ++half)
    {
        // Skipped are the halves with all exponent bits set, which are infinities and NaNs, and
        // -0, which FloatToHalf turns into 0.
        if ((half & 0x7C00) == 0x7C00 || half == 0x8000)
            continue;
        ASSERT_EQ(ImageHalf::FloatToHalf(ImageHalf::HalfToFloat(static_cast<uint16_t>(half))), half) << half;
    }
    EXPECT_EQ(ImageHalf::HalfToFloat(0x0001), std::ldexp(1.0f, -24));
}

TEST_F(HalfTables, FloatLayoutsConvertByChannelName)
{
    Pixels red(1, 1, kLayoutRFloat, std::vector<uint8_t>(4));
    const float half = 0.5f;
    std::memcpy(red.memory.data(), &half, 4);
    Pixels halves(1, 1, kLayoutRGBAHalf);
    PixelBlitter::Blit(halves.view, red.view, kPixelBlitCopy);
    // Red converts, and the channels RFloat lacks, colour as well as alpha, become 1.0, which is
    // 0x3C00.
    EXPECT_EQ(halves.At<uint16_t>(0), 0x3800);
    EXPECT_EQ(halves.At<uint16_t>(1), 0x3C00);
    EXPECT_EQ(halves.At<uint16_t>(2), 0x3C00);
    EXPECT_EQ(halves.At<uint16_t>(3), 0x3C00);

    const float values[4] = {1.5f, -0.2f, 0.25f, 1.0f};
    Pixels floats(1, 1, kLayoutRGBAFloat, std::vector<uint8_t>(16));
    std::memcpy(floats.memory.data(), values, 16);
    Pixels bytes(1, 1, kLayoutRGBA32);
    // Values are clamped to 0..1 and rounded: 1.5 gives 255, -0.2 gives 0, and 0.25 * 255 = 63.75
    // gives 64.
    PixelBlitter::Blit(bytes.view, floats.view, kPixelBlitCopy);
    EXPECT_THAT(bytes.memory, ElementsAre(255, 0, 64, 255));
    Pixels packed(1, 1, kLayoutRGB565);
    PixelBlitter::Blit(packed.view, floats.view, kPixelBlitCopy); // through BGRA32
    EXPECT_EQ(packed.At<uint16_t>(0), 0xF808);

    Pixels rgb(1, 1, kLayoutRGB24, {255, 0, 128});
    Pixels argb(1, 1, kLayoutARGBFloat);
    PixelBlitter::Blit(argb.view, rgb.view, kPixelBlitCopy);
    EXPECT_EQ(argb.At<float>(0), 1.0f);
    EXPECT_EQ(argb.At<float>(1), 255.0f * 0.003921569f);
    EXPECT_EQ(argb.At<float>(2), 0.0f);
    // The bits are compared, so the blitter has to multiply by this same constant; a division by
    // 255 might differ in the last bit.
    EXPECT_EQ(std::bit_cast<uint32_t>(argb.At<float>(3)), std::bit_cast<uint32_t>(128.0f * 0.003921569f));
    EXPECT_FLOAT_EQ(argb.At<float>(3), 0.50196081f);
}

TEST_F(HalfTables, FloatScalingFiltersOnlyRGBAFloatOfOneLayout)
{
    Pixels halves(1, 1, kLayoutRGBAHalf, std::vector<uint8_t>(8, 0));
    Pixels biggerHalves(2, 2, kLayoutRGBAHalf);
    Pixels floats(1, 1, kLayoutRGBAFloat, std::vector<uint8_t>(16, 0));
    Pixels argb(2, 2, kLayoutARGBFloat);
    {
        ConsoleCapture console;
        // Source and destination share one layout here, so the refusal is due to RGBAHalf itself.
        PixelBlitter::Blit(biggerHalves.view, halves.view, kPixelBlitBilinear);
        EXPECT_TRUE(
            console.Contains("Bilinear floating-point blitter is only supported for RGBA float formats"));
        // Point mode is refused as well, with a message that speaks of bilinear, because the two
        // float layouts differ.
        PixelBlitter::Blit(argb.view, floats.view, kPixelBlitPoint);
        EXPECT_TRUE(
            console.Contains("Bilinear floating-point blitter is not supported for different pixel formats"));
    }
    EXPECT_EQ(biggerHalves.memory, std::vector<uint8_t>(32, 0xEE));
    EXPECT_EQ(argb.memory, std::vector<uint8_t>(64, 0xEE));

    // 2x2 bytes into 4x4 floats: converted first, then filtered corner to corner.
    Pixels corners(2, 2, kLayoutRGBA32, {0, 0, 0, 255, 255, 0, 0, 255, 0, 0, 0, 255, 255, 0, 0, 255});
    Pixels smooth(4, 4, kLayoutRGBAFloat);
    // Pixel 1 of 4 lies a third of the way between the corners, so its red is near 1/3. Alpha is
    // equal in all corners and comes through the filter exactly.
    PixelBlitter::Blit(smooth.view, corners.view, kPixelBlitBilinear);
    EXPECT_EQ(smooth.At<float>(0), 0.0f);
    EXPECT_NEAR(smooth.At<float>(4), 1.0f / 3.0f, 1e-4f);
    // The enlarging step 0x10000 / 3 truncates, so the last pixel stops one 65536th short of the corner.
    EXPECT_NEAR(smooth.At<float>(12), 65535.0f / 65536.0f, 1e-6f);
    EXPECT_EQ(smooth.At<float>(3), 255.0f * 0.003921569f);
}
