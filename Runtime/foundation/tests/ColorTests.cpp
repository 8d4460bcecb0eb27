/*
 * Checks the conversion of float colours to bytes, the parsing of HTML colour text, the choice of
 * the active colour space and the curves between gamma and linear values. Conversions and parsing
 * run over tables of cases, and the input is streamed into the message so that a failure names its
 * case. The colour space test works through a service slot that is shared beyond the test, so its
 * fixture empties the slot afterwards.
 */
#include "Runtime/foundation/math/ColorRGBA.h"
#include "Runtime/foundation/math/ColorSpace.h"
#include "Runtime/foundation/math/HtmlColor.h"
#include "Runtime/foundation/utility/ServiceSlot.h"
#include "Runtime/testsupport/FakeColorSpaceSources.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string_view>

namespace
{
::testing::AssertionResult SameColor(const ColorRGBA32& actual, const ColorRGBA32& expected)
{
    if (actual == expected)
        return ::testing::AssertionSuccess();
    // The casts print the channels as numbers; a byte would be streamed as a character.
    return ::testing::AssertionFailure()
           << "got " << int(actual.r) << " " << int(actual.g) << " " << int(actual.b) << " " << int(actual.a);
}
} // namespace

TEST(ColorConversion, ClampsScalesAndRoundsEachChannel)
{
    struct Case
    {
        float channel;
        uint8_t byte;
    };
    // 0.5 gives 127.5 + 0.5 = 128. Values outside 0 to 1 are clamped, the infinities included, and
    // NaN becomes 0.
    const Case cases[] = {
        {0.0f, 0},  {1.0f, 255}, {0.5f, 128}, {0.998f, 254}, // 254.49 + 0.5 truncates to 254
        {-0.5f, 0}, {1.5f, 255}, {NAN, 0},    {INFINITY, 255}, {-INFINITY, 0},
    };
    for (const Case& c : cases)
    {
        // Green, blue and alpha are the same in every case: a NaN or infinity in red must not
        // disturb them.
        ColorRGBA32 converted(ColorRGBA(c.channel, 0.25f, 0.75f, 1.0f));
        EXPECT_EQ(converted.r, c.byte) << c.channel;
        EXPECT_EQ(converted.g, 64);  // 63.75 + 0.5
        EXPECT_EQ(converted.b, 191); // 191.25 + 0.5
        EXPECT_EQ(converted.a, 255);
    }
}

TEST(ColorHtmlParse, ParsesHexadecimalForms)
{
    struct Case
    {
        std::string_view text;
        ColorRGBA32 color;
    };
    // In the forms with three or four digits each digit is doubled, so 8 becomes 0x88 and c
    // becomes 0xcc. Without alpha digits the colour is opaque.
    const Case cases[] = {
        {"#F80", {0xff, 0x88, 0x00, 0xff}},      {"#f80c", {0xff, 0x88, 0x00, 0xcc}},
        {"#aBcDeF", {0xab, 0xcd, 0xef, 0xff}},   {"#12345678", {0x12, 0x34, 0x56, 0x78}},
        {"#00000000", {0x00, 0x00, 0x00, 0x00}},
    };
    for (const Case& c : cases)
    {
        // No case expects 1, 2, 3, 4, so a parse that answers true without writing the colour is
        // noticed.
        ColorRGBA32 out(1, 2, 3, 4);
        EXPECT_TRUE(ParseHtmlColor(c.text, out)) << c.text;
        EXPECT_TRUE(SameColor(out, c.color)) << c.text;
    }
}

TEST(ColorHtmlParse, ParsesNamesIgnoringCase)
{
    struct Case
    {
        std::string_view text;
        ColorRGBA32 color;
    };
    // The values are the parser's own and can differ from CSS: darkblue is 0x0000a0 here, 0x00008b
    // there.
    const Case cases[] = {
        {"RED", {0xff, 0x00, 0x00, 0xff}},       {"Magenta", {0xff, 0x00, 0xff, 0xff}},
        {"lightBlue", {0xad, 0xd8, 0xe6, 0xff}}, {"darkblue", {0x00, 0x00, 0xa0, 0xff}},
        {"orange", {0xff, 0xa5, 0x00, 0xff}},    {"brown", {0xa5, 0x2a, 0x2a, 0xff}},
        {"silver", {0xc0, 0xc0, 0xc0, 0xff}},    {"grey", {0x80, 0x80, 0x80, 0xff}},
        {"black", {0x00, 0x00, 0x00, 0xff}},     {"aqua", {0x00, 0xff, 0xff, 0xff}},
        {"olive", {0x80, 0x80, 0x00, 0xff}},     {"teal", {0x00, 0x80, 0x80, 0xff}},
    };
    for (const Case& c : cases)
    {
        ColorRGBA32 out;
        EXPECT_TRUE(ParseHtmlColor(c.text, out)) << c.text;
        EXPECT_TRUE(SameColor(out, c.color)) << c.text;
    }
}

TEST(ColorHtmlParse, RefusalsLeaveOpaqueWhite)
{
    // Names must match as a whole, so a leading space or an extra letter is refused, and "gray" is
    // no name although "grey" is. The last text is given its length so that the zero byte counts
    // as a fourth character.
    const std::string_view refused[] = {
        "#12345",      // length 6
        "#ABCDEFABCD", // length 11
        "#12345678A",  // length 10
        "#12G456",     // not a digit
        "#",           "#12",     "",
        "dark blue",   "gray",    "redd",
        " red",        "#ff 000", std::string_view("red\0", 4),
    };
    for (std::string_view text : refused)
    {
        // A refusal writes the colour too: 1, 2, 3, 4 must be gone afterwards.
        ColorRGBA32 out(1, 2, 3, 4);
        EXPECT_FALSE(ParseHtmlColor(text, out)) << text;
        EXPECT_TRUE(SameColor(out, ColorRGBA32(255, 255, 255, 255))) << text;
    }
}

namespace
{
// Holds the fake sources that GetActiveColorSpace reads through the slot. They die with the
// fixture, so TearDown empties the slot first; it would otherwise point to a destroyed object.
class ColorSpaceTest : public ::testing::Test
{
protected:
    void TearDown() override { ServiceSlot<const ColorSpaceSources>::Install(nullptr); }
    FakeColorSpaceSources sources;
};
} // namespace

TEST_F(ColorSpaceTest, FollowsPlayerSettingsOnlyWhenTheDeviceRendersInSRGB)
{
    EXPECT_EQ(GetActiveColorSpace(), kUninitializedColorSpace); // nothing installed yet

    // The fake is changed in place from here on without being installed again, so
    // GetActiveColorSpace has to read its sources on each call.
    ServiceSlot<const ColorSpaceSources>::Install(&sources);
    EXPECT_EQ(GetActiveColorSpace(), kLinearColorSpace);

    // The settings still ask for linear; a device without sRGB support turns that into gamma.
    sources.supportsSRGB = false;
    EXPECT_EQ(GetActiveColorSpace(), kGammaColorSpace);

    sources.supportsSRGB = true;
    sources.colorSpace = kGammaColorSpace;
    EXPECT_EQ(GetActiveColorSpace(), kGammaColorSpace);

    // Missing settings give the same answer as an empty slot, even though the device supports
    // sRGB.
    sources.playerSettingsExist = false;
    EXPECT_EQ(GetActiveColorSpace(), kUninitializedColorSpace);
}

TEST(GammaLinearConversion, EachBranchOfBothCurves)
{
    struct Case
    {
        float gamma;
        float linear;
    };
    // The values follow from 0.04045 / 12.92 = 0.0031308, ((0.5 + 0.055) / 1.055)^2.4 = 0.21404
    // and 2^2.2 = 4.5948.
    const Case cases[] = {
        {0.0f, 0.0f},       {0.04045f, 0.0031308f}, // the linear segments meet here
        {0.5f, 0.2140411f},                         // the sRGB curve
        {1.0f, 1.0f},       {2.0f, 4.5947938f},     // from 1 up a plain 2.2 power
    };
    for (const Case& c : cases)
    {
        EXPECT_NEAR(GammaToLinearSpace(c.gamma), c.linear, 1e-5f) << c.gamma;
        // Near zero this curve rises 12.92 for 1, which enlarges the rounding of the table's
        // linear values, so the tolerance is ten times wider.
        EXPECT_NEAR(LinearToGammaSpace(c.linear), c.gamma, 1e-4f) << c.linear;
    }
    // Below zero the two differ: gamma to linear carries on along its straight segment, while
    // linear to gamma stops at 0.
    EXPECT_FLOAT_EQ(GammaToLinearSpace(-1.0f), -1.0f / 12.92f);
    EXPECT_EQ(LinearToGammaSpace(-1.0f), 0.0f);
}
