/*
 * Checks the data prepared for global illumination: environment cubes from ambient settings or
 * captured faces, kit lights from scene lights, and albedo images after dilation and downsampling.
 * These inputs are built on the CPU and compared value by value, with much of the care going to
 * where a colour is converted from gamma to linear. The last test covers the meta pass when there
 * is no graphics device.
 */
#include "Runtime/foundation/math/ColorSpace.h"
#include "Runtime/lighting/gi/GIAlbedoPostProcess.h"
#include "Runtime/lighting/gi/GIEnvironment.h"
#include "Runtime/lighting/gi/GILightInput.h"
#include "Runtime/lighting/gi/GIMetaPass.h"
#include "Runtime/lighting/gi/GISkyboxCapture.h"
#include "Runtime/lighting/tests/LightingFixture.h"
#include "Runtime/testsupport/ReportCapture.h"
#include "Runtime/textures/image/PixelImage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <numbers>
#include <vector>

namespace
{
using GIInputsTest = LightingTest;

constexpr int32_t kResolution = 2;

std::vector<float> NewCube()
{
    // Filled with -1, which no expected colour has, so a texel that was not written can be told
    // from a black one.
    return std::vector<float>(size_t(6 * kResolution * kResolution * 4), -1.0f);
}

const float* Texel(const std::vector<float>& cube, int32_t face, int32_t texel = 0)
{
    // Faces lie one after another, each with four texels of four floats: texel 3 of face 2 starts
    // at float (2 * 4 + 3) * 4 = 44.
    return cube.data() + (size_t(face) * kResolution * kResolution + size_t(texel)) * 4;
}

TEST_F(GIInputsTest, TrilightFacesGoThroughBytesAndTheFlatColourDoesNot)
{
    RenderSettings& settings = NewRenderSettings();
    settings.SetAmbientIntensity(1.0f);
    settings.SetAmbientSkyColor(ColorRGBA(2.0f, 0.5f, 0.0f, 1.0f));
    settings.SetAmbientEquatorColor(ColorRGBA(0.0f, 1.0f, 0.0f, 1.0f));
    settings.SetAmbientGroundColor(ColorRGBA(0.0f, 0.0f, 1.0f, 1.0f));
    settings.SetAmbientMode(RenderSettings::kAmbientTrilight);
    std::vector<float> cube = NewCube();
    ASSERT_TRUE(RenderEnvironmentForGI(kResolution, cube.data()));
    // Above 1 clamps to 1 before the conversion.
    EXPECT_FLOAT_EQ(Texel(cube, 2, 3)[0], 1.0f);
    // The trip through a byte shows in the value: 0.5 becomes 128, and 128 / 255 is about 0.502,
    // not 0.5.
    EXPECT_NEAR(Texel(cube, 2)[1], GammaToLinearSpace(128 / 255.0f), 1e-6f);
    EXPECT_FLOAT_EQ(Texel(cube, 2)[3], 1.0f);
    // Face 2 takes the sky colour and face 3 the ground colour; the four faces around the sides
    // take the equator colour.
    for (int32_t face : {0, 1, 4, 5})
        EXPECT_FLOAT_EQ(Texel(cube, face)[1], 1.0f) << face;
    EXPECT_FLOAT_EQ(Texel(cube, 3)[2], 1.0f);
    EXPECT_FLOAT_EQ(Texel(cube, 3)[1], 0.0f);

    settings.SetAmbientMode(RenderSettings::kAmbientFlat);
    settings.SetAmbientSkyColor(ColorRGBA(2.0f, 0.5f, 0.0f, 0.25f));
    ASSERT_TRUE(RenderEnvironmentForGI(kResolution, cube.data()));
    for (int32_t face = 0; face < 6; ++face)
    {
        // Flat ambient is neither clamped nor rounded to bytes: 2.0 becomes 2 to the power of 2.2,
        // about 4.59. The alpha of 0.25 goes through unconverted.
        EXPECT_FLOAT_EQ(Texel(cube, face, 1)[0], std::pow(2.0f, 2.2f)) << face;
        EXPECT_FLOAT_EQ(Texel(cube, face, 1)[1], GammaToLinearSpace(0.5f));
        EXPECT_FLOAT_EQ(Texel(cube, face, 1)[3], 0.25f);
    }
    // A missing target is answered with false.
    EXPECT_FALSE(RenderEnvironmentForGI(kResolution, nullptr));
}

TEST_F(GIInputsTest, FaceCopiesConvertUnlessFloatsInLinearSpace)
{
    PixelImage bytes(kResolution, kResolution, kTexFormatARGB32);
    PixelImage floats(kResolution, kResolution, kTexFormatARGBFloat);
    for (int32_t y = 0; y < kResolution; ++y)
        for (int32_t x = 0; x < kResolution; ++x)
        {
            // Alpha comes first in this format, so 7 is the alpha and 255 the red. The 7 must not
            // reach the cube, where alpha is expected to be 1.
            const uint8_t argb[4] = {7, 255, 128, 0};
            std::memcpy(bytes.GetRowPtr(y) + x * 4, argb, 4);
            const float argbFloat[4] = {0.0f, 0.5f, 0.25f, 2.0f};
            std::memcpy(floats.GetRowPtr(y) + x * 16, argbFloat, 16);
        }
    struct Case
    {
        bool linear;
        const PixelImage* image;
        float expectedRed;
    };
    // The intensity of 0.5 passed to the copy is converted to linear as well, before it scales the
    // colour.
    const float intensity = GammaToLinearSpace(0.5f);
    // A red of 255 is 1.0, which conversion leaves as it is, so both byte cases agree. The float
    // red of 0.5 is converted in gamma space and taken as it is in linear space.
    const Case cases[] = {
        {false, &bytes, intensity * 1.0f},
        {true, &bytes, intensity * 1.0f},
        {false, &floats, intensity * GammaToLinearSpace(0.5f)},
        {true, &floats, intensity * 0.5f},
    };
    for (const Case& c : cases)
    {
        colorSpace.colorSpace = c.linear ? kLinearColorSpace : kGammaColorSpace;
        colorSpace.supportsSRGB = c.linear;
        std::vector<float> cube = NewCube();
        CopyImageToEnvironmentFace(*c.image, 4, 0.5f, kResolution, cube.data());
        EXPECT_FLOAT_EQ(Texel(cube, 4, 3)[0], c.expectedRed) << c.linear;
        EXPECT_FLOAT_EQ(Texel(cube, 4, 3)[3], 1.0f);
        // The face before the one copied still holds the -1 fill, so the copy stayed within its
        // own face.
        EXPECT_FLOAT_EQ(Texel(cube, 3, 3)[0], -1.0f);
    }
    PixelImage other(kResolution, kResolution, kTexFormatRGBA32);
    std::vector<float> cube = NewCube();
    // This byte order is not one the copy takes: it leaves the cube as it was, without a result to
    // tell the caller.
    CopyImageToEnvironmentFace(other, 0, 1.0f, kResolution, cube.data());
    EXPECT_FLOAT_EQ(Texel(cube, 0)[0], -1.0f);

    // Six-pass skies draw each face with its pass.
    EXPECT_EQ(GetSixPassSkyboxPass(0), 2);
    EXPECT_EQ(GetSixPassSkyboxPass(4), 0);
    EXPECT_EQ(GetSixPassSkyboxPass(5), 1);
}

TEST_F(GIInputsTest, LightsBecomeKitLightsOnlyWhenTheyBounce)
{
    static const float falloff[4] = {};
    Light& spot = NewLight(Light::kSpot, Vector3f(1, 2, 3));
    spot.SetColor(ColorRGBA(0.5f, 1.0f, 0.0f, 1.0f));
    // Intensity times bounce intensity is 2.0 * 0.5 = 1, so the colour expected below is the
    // light's own colour, converted to linear.
    spot.SetIntensity(2.0f);
    spot.SetBounceIntensity(0.5f);
    spot.SetRange(7.0f);
    spot.SetSpotAngle(30.0f);
    Enlighten::InputLight light = {};
    ASSERT_TRUE(ConvertLightForGI(spot, falloff, light));
    EXPECT_EQ(light.type, 0);
    EXPECT_FLOAT_EQ(light.position[1], 2.0f);
    EXPECT_FLOAT_EQ(light.position[3], 1.0f);
    EXPECT_FLOAT_EQ(light.direction[2], 1.0f);
    EXPECT_FLOAT_EQ(light.colour[0], GammaToLinearSpace(0.5f));
    EXPECT_FLOAT_EQ(light.colour[1], 1.0f);
    EXPECT_FLOAT_EQ(light.colour[3], 1.0f);
    EXPECT_FLOAT_EQ(light.range, 7.0f);
    // The spot angle of 30 degrees in radians.
    EXPECT_NEAR(light.coneAngle, 0.5236f, 1e-4f);
    // The inner cone narrows the tangent of the half angle and not the angle itself: tan 15
    // degrees is about 0.268, times 0.71875 about 0.193, which gives back a full angle of about
    // 21.8 degrees.
    EXPECT_FLOAT_EQ(light.innerConeAngle,
                    2.0f * std::atan(std::tan(15.0f / 180.0f * std::numbers::pi_v<float>) * 0.71875f));
    // The light keeps the pointer and does not copy the table, so the table has to live as long as
    // the light is used.
    EXPECT_EQ(light.falloffTable, falloff);

    Light& point = NewLight(Light::kPoint);
    ASSERT_TRUE(ConvertLightForGI(point, falloff, light));
    EXPECT_EQ(light.type, 1);
    // The same output was filled by the spot before, so zeros here show that its direction and
    // cone don't linger in a point light.
    EXPECT_FLOAT_EQ(light.direction[2], 0.0f);
    EXPECT_FLOAT_EQ(light.coneAngle, 0.0f);
    ASSERT_TRUE(ConvertLightForGI(NewLight(Light::kDirectional), falloff, light));
    EXPECT_EQ(light.type, 2);

    EXPECT_FALSE(ConvertLightForGI(NewLight(Light::kBakedOnly), falloff, light));
    // A light that is left out also gets the type -1, so the output can't be taken for the
    // directional light converted before.
    EXPECT_EQ(light.type, -1);
    // This point light was accepted above; taking away its bounce is enough to leave it out.
    point.SetBounceIntensity(0.0f);
    EXPECT_FALSE(ConvertLightForGI(point, falloff, light));
}

// A 4 x 4 image of RGBA bytes, all transparent.
struct AlbedoImage
{
    std::vector<uint8_t> pixels = std::vector<uint8_t>(4 * 4 * 4, 0);
    // Four bytes a pixel, row after row, so (2, 1) starts at byte (1 * 4 + 2) * 4 = 24.
    uint8_t* At(int32_t x, int32_t y) { return pixels.data() + (y * 4 + x) * 4; }
    void Set(int32_t x, int32_t y, uint8_t r, uint8_t g, uint8_t b, uint8_t a)
    {
        uint8_t* pixel = At(x, y);
        pixel[0] = r;
        pixel[1] = g;
        pixel[2] = b;
        pixel[3] = a;
    }
};

TEST(GIAlbedoPostProcessTest, DilationFillsUncoveredTexelsFromTheirChartOnly)
{
    AlbedoImage image;
    image.Set(1, 1, 200, 100, 50, 255);
    AlbedoImage once;
    // No size reduction and one dilation pass.
    ASSERT_TRUE(PostProcessAlbedoImage(image.pixels.data(), 4, 4, once.pixels.data(), 0, 1, true, nullptr));
    for (int32_t y = 0; y < 4; ++y)
        for (int32_t x = 0; x < 4; ++x)
        {
            // One pass reaches the eight neighbours, diagonals included: from (1, 1) it fills
            // columns and rows 0 to 2 and leaves 3 empty.
            const bool near = x <= 2 && y <= 2;
            EXPECT_EQ(once.At(x, y)[3], near ? 255 : 0) << x << "," << y;
            if (near)
            {
                EXPECT_EQ(std::memcmp(once.At(x, y), image.At(1, 1), 4), 0) << x << "," << y;
            }
        }

    // Between an opaque and a transparent texel: only the opaque one counts.
    AlbedoImage mixed;
    mixed.Set(0, 0, 255, 0, 0, 255);
    // Blue but with an alpha of 0. If it were averaged in, the texel between the two would pick up
    // some blue.
    mixed.Set(2, 0, 0, 0, 255, 0);
    AlbedoImage target;
    DilateAlbedoPass(mixed.pixels.data(), target.pixels.data(), 4, 4, nullptr);
    EXPECT_EQ(target.At(1, 0)[0], 255);
    EXPECT_EQ(target.At(1, 0)[2], 0);
    EXPECT_EQ(target.At(1, 0)[3], 255);

    // Another chart's texel is not taken.
    std::vector<int32_t> charts(16, 1);
    // Puts texel (2, 1) in chart 2 while the opaque texel at (1, 1) is in chart 1. So (2, 1) stays
    // empty, and (2, 2), still in chart 1, is filled.
    charts[1 * 4 + 2] = 2;
    AlbedoImage charted;
    DilateAlbedoPass(image.pixels.data(), charted.pixels.data(), 4, 4, charts.data());
    EXPECT_EQ(charted.At(2, 1)[3], 0);
    EXPECT_EQ(charted.At(2, 2)[3], 255);
}

TEST(GIAlbedoPostProcessTest, DownsamplingAveragesEachBlockAndAClearFlagCopies)
{
    AlbedoImage image;
    const uint8_t reds[4] = {10, 20, 30, 40};
    image.Set(0, 0, reds[0], 0, 0, 255);
    image.Set(1, 0, reds[1], 0, 0, 255);
    image.Set(0, 1, reds[2], 0, 0, 255);
    image.Set(1, 1, reds[3], 0, 0, 255);
    // Filled with 9, so that a texel the call skips doesn't look like a transparent one.
    std::vector<uint8_t> reduced(2 * 2 * 4, 9);
    // A reduction of 1 halves each side, so each 2 x 2 block becomes one texel: (10 + 20 + 30 +
    // 40) / 4 = 25.
    ASSERT_TRUE(PostProcessAlbedoImage(image.pixels.data(), 4, 4, reduced.data(), 1, 0, true, nullptr));
    EXPECT_EQ(reduced[0], 25);
    EXPECT_EQ(reduced[3], 255);
    // The alpha of the second texel, whose block was fully transparent: it is written as 0 and
    // doesn't keep the 9.
    EXPECT_EQ(reduced[4 + 3], 0);

    std::vector<uint8_t> copied(4 * 4 * 4, 9);
    // With the flag off, the reduction of 1 and the three passes are both ignored and the image
    // comes out at full size, so the target needs room for all 16 texels.
    ASSERT_TRUE(PostProcessAlbedoImage(image.pixels.data(), 4, 4, copied.data(), 1, 3, false, nullptr));
    EXPECT_EQ(copied, image.pixels);
    // A reduction of 3 divides each side by 8, which leaves nothing of an image 4 texels wide, so
    // it is refused.
    EXPECT_FALSE(PostProcessAlbedoImage(image.pixels.data(), 4, 4, reduced.data(), 3, 0, true, nullptr));
}
} // namespace

namespace
{
// A plain TEST with no fixture, so nothing here creates a graphics device.
TEST(GIMetaPassTest, AlbedoNeedsADeviceAndEmissionFailsQuietlyWithout)
{
    // Has to exist before the call whose report it is meant to catch.
    ReportCapture reports;
    std::vector<uint8_t> albedo(16, 0);
    EXPECT_FALSE(RenderGIAlbedo(2, 2, {}, albedo.data(), 0, 0, kMetaPassAlbedo, true, nullptr));
    EXPECT_TRUE(
        reports.ExpectReports({"Error: Global Illumination requires a graphics device to render albedo."}));
    // The answer is false here too, and the albedo bytes merely serve as a target.
    EXPECT_FALSE(RenderGIEmission(2, 2, {}, albedo.data(), 0, 0, kMetaPassRealtimeEmission, true, nullptr));
}
} // namespace
