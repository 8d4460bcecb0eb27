/*
 * Pins the four decode numbers chosen from a texture's usage mode and from whether the color space
 * is linear. One table drives both the plain function and the variant with an intensity, and modes
 * such as 8 and -1 must give the same values as mode 0. A second test halves the intensity to show
 * which modes scale by it.
 */
#include "Runtime/textures/TextureDecodeValues.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>

namespace
{
void ExpectBits(const Vector4f& actual, const Vector4f& expected)
{
    // Comparing bit patterns catches a rounding difference in the last bit and tells -0 from 0,
    // which == does not.
    EXPECT_EQ(std::bit_cast<uint32_t>(actual.x), std::bit_cast<uint32_t>(expected.x)) << actual.x;
    EXPECT_EQ(std::bit_cast<uint32_t>(actual.y), std::bit_cast<uint32_t>(expected.y)) << actual.y;
    EXPECT_EQ(actual.z, expected.z);
    EXPECT_EQ(actual.w, expected.w);
}

const float kPoint01 = std::bit_cast<float>(0x3C23D70Au);
// 5 to the power 2.2, held as bits so the exact comparison does not rest on how pow rounds.
const float kFivePow22 = std::bit_cast<float>(0x4209F915u);
} // namespace

TEST(TextureDecodeValues, ByUsageModeAndColorSpace)
{
    struct Case
    {
        int32_t mode;
        bool linear;
        Vector4f values;
    };
    const Case cases[] = {
        {2, true, {kFivePow22, 2.2f, 0, 0}}, {2, false, {5, 1, 0, 0}},
        {5, true, {kFivePow22, 2.2f, 0, 0}}, {1, true, {2, kPoint01, 0, 0}},
        {7, false, {2, kPoint01, 0, 0}},     {4, false, {2, kPoint01, -1, 0}},
        {0, true, {1, kPoint01, 0, 0}},      {3, false, {1, kPoint01, 0, 0}},
        {6, true, {1, kPoint01, 0, 0}},      {8, false, {1, kPoint01, 0, 0}},
        {-1, true, {1, kPoint01, 0, 0}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << (c.linear ? " linear" : " gamma"));
        ExpectBits(GetTextureDecodeValues(c.mode, c.linear), c.values);
        // An intensity of 1 changes nothing.
        ExpectBits(GetTextureDecodeValuesWithIntensity(c.mode, c.linear, 1.0f), c.values);
    }
    EXPECT_FLOAT_EQ(kFivePow22, 34.493244f);
}

TEST(TextureDecodeValues, IntensityIsFoldedInByMode)
{
    // In linear space the intensity first goes through the sRGB curve: ((0.5 + 0.055) / 1.055)^2.4
    // is about 0.21404. Gamma space multiplies by 0.5 directly.
    EXPECT_NEAR(GetTextureDecodeValuesWithIntensity(0, true, 0.5f).x, 0.21404f, 1e-5f);
    EXPECT_EQ(GetTextureDecodeValuesWithIntensity(0, false, 0.5f).x, 0.5f);
    EXPECT_EQ(GetTextureDecodeValuesWithIntensity(1, false, 0.5f).x, 1.0f);
    EXPECT_EQ(GetTextureDecodeValuesWithIntensity(2, false, 0.5f).x, 2.5f);
    EXPECT_FLOAT_EQ(GetTextureDecodeValuesWithIntensity(2, true, 0.5f).x,
                    std::pow(0.555f / 1.055f, 2.4f) * kFivePow22);
    // Modes 4 and 3 ignore the intensity, so 0.5 leaves their vectors as they are.
    ExpectBits(GetTextureDecodeValuesWithIntensity(4, true, 0.5f), {2, kPoint01, -1, 0});
    ExpectBits(GetTextureDecodeValuesWithIntensity(3, true, 0.5f), {1, kPoint01, 0, 0});
}
