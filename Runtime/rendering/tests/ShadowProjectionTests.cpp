/*
 * Checks the arithmetic behind shadow maps with numbers that can be worked out by hand: the stable
 * fit sphere, the distance fade, cascade splits and atlas layout, map sizes, the memory budget and
 * the faces of a point light. The functions take plain values and need no graphics device. The
 * memory fit asks a callback for the size of a map, and the tests supply their own. Exact
 * comparison is used for results expected without rounding, and float comparison for the rest.
 */
#include "Runtime/rendering/shadows/ShadowProjections.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

TEST(ShadowProjectionTest, TheStableSphereFractionFollowsTheFieldOfView)
{
    struct Case
    {
        bool orthographic;
        float fieldOfView;
        float fraction;
    };
    // The perspective rows follow 0.4 x (1 - angle / 180) with the quotient held in 0..1: 90
    // degrees gives 0.2, 200 stays at 0 and -20 stays at 0.4. An orthographic camera gets 0.4
    // whatever the angle.
    const Case cases[] = {{true, 60.0f, 0.4f},   {true, 200.0f, 0.4f},  {false, 90.0f, 0.2f},
                          {false, 180.0f, 0.0f}, {false, 200.0f, 0.0f}, {false, -20.0f, 0.4f}};
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(GetStableShadowSphereFraction(c.orthographic, c.fieldOfView), c.fraction)
            << c.orthographic << " " << c.fieldOfView;

    // f = 0: the sphere is centered on the camera with the shadow distance as radius.
    Matrix4x4f cameraToWorld;
    cameraToWorld.SetTranslation(Vector3f(1.0f, 2.0f, 3.0f));
    Vector3f center;
    float radius = 0.0f;
    CalculateStableShadowSphere(false, 180.0f, cameraToWorld, 50.0f, center, radius);
    EXPECT_EQ(center.z, 3.0f);
    EXPECT_EQ(radius, 50.0f);
    // Here f = 0.4: the center moves 0.4 x 50 = 20 along the camera's negative z axis, and the
    // radius is the remaining 50 - 20 = 30.
    CalculateStableShadowSphere(true, 60.0f, cameraToWorld, 50.0f, center, radius);
    EXPECT_FLOAT_EQ(center.z, 3.0f - 20.0f);
    EXPECT_FLOAT_EQ(radius, 30.0f);
}

TEST(ShadowProjectionTest, TheLightShadowDataFadesOverTheLastFifthOfTheDistance)
{
    // x is 1 - 0.75 and y is 1000 / 50. z and w describe the ramp 0.1 x distance - 4, which is 0
    // at 40 and reaches 1 at 50.
    const Vector4f fading = CalculateLightShadowData(0.75f, 1000.0f, 50.0f, 50.0f);
    EXPECT_FLOAT_EQ(fading.x, 0.25f);
    EXPECT_FLOAT_EQ(fading.y, 20.0f);
    EXPECT_FLOAT_EQ(fading.z, 0.1f);
    EXPECT_FLOAT_EQ(fading.w, -4.0f);
    // With a last argument of 0, y becomes infinite, while z = 0 and w = 1 turn the ramp into a
    // constant 1 instead of an infinite slope.
    const Vector4f noFade = CalculateLightShadowData(1.0f, 1000.0f, 50.0f, 0.0f);
    EXPECT_EQ(noFade.x, 0.0f);
    EXPECT_EQ(noFade.y, std::numeric_limits<float>::infinity());
    EXPECT_EQ(noFade.z, 0.0f);
    EXPECT_EQ(noFade.w, 1.0f);
}

TEST(ShadowProjectionTest, SplitsComeFromTheQualityLevelAndUnusedSlotsGrowByOnePercent)
{
    const Vector3f split4(0.1f, 0.25f, 0.5f);
    // One cascade spans 1 to 100. The slots after it are 100 x 1.01, x 1.01 squared and x 1.01
    // cubed, so the distances keep rising even where no cascade uses them.
    const ShadowCascadeSplits one = CalculateCascadeSplits(1, 1.0f, 100.0f, 0.3f, split4);
    EXPECT_EQ(one.count, 1);
    EXPECT_EQ(one.distances[0], 1.0f);
    EXPECT_EQ(one.distances[1], 100.0f);
    EXPECT_FLOAT_EQ(one.distances[2], 101.0f);
    EXPECT_FLOAT_EQ(one.distances[3], 102.01f);
    EXPECT_FLOAT_EQ(one.distances[4], 103.0301f);
    EXPECT_FLOAT_EQ(one.fractions[4], 1.030301f);

    // The split lies at 1 + 0.3 x (101 - 1) = 31, so the fraction applies to the range between
    // near and far, not to the far distance.
    const ShadowCascadeSplits two = CalculateCascadeSplits(2, 1.0f, 101.0f, 0.3f, split4);
    EXPECT_FLOAT_EQ(two.distances[1], 31.0f);
    EXPECT_EQ(two.distances[2], 101.0f);
    const ShadowCascadeSplits four = CalculateCascadeSplits(4, 0.0f, 100.0f, 0.3f, split4);
    EXPECT_FLOAT_EQ(four.distances[1], 10.0f);
    EXPECT_FLOAT_EQ(four.distances[2], 25.0f);
    EXPECT_FLOAT_EQ(four.distances[3], 50.0f);
    EXPECT_EQ(four.distances[4], 100.0f);

    struct Layout
    {
        int32_t cascades, columns, rows;
    };
    // Three cascades are not a supported count and get the 1 x 1 layout.
    for (const Layout& layout : {Layout{1, 1, 1}, Layout{2, 2, 1}, Layout{3, 1, 1}, Layout{4, 2, 2}})
    {
        int32_t columns = 0;
        int32_t rows = 0;
        GetCascadeAtlasLayout(layout.cascades, columns, rows);
        EXPECT_EQ(columns, layout.columns) << layout.cascades;
        EXPECT_EQ(rows, layout.rows) << layout.cascades;
    }
}

TEST(ShadowProjectionTest, MapSizesFollowTheLightsScreenShareResolutionAndMemory)
{
    struct Case
    {
        int32_t lightType;
        float screenWidth, screenHeight, pixelWidth, pixelHeight;
        int32_t shift, memoryMB, size;
    };
    // Besides the worked rows, the table pins the limits. Spot maps stay within 16 and 2048,
    // directional maps do not drop below 32, and cube maps stop at 1024; the spot and cube caps
    // halve at 256 MB. Type 3 gets 128 even on a 4000 pixel screen.
    const Case cases[] = {
        // A spot light over 100 x 50 pixels: nextPow2(200) at resolution 3, >> 2 at resolution 1.
        {0, 0.1f, 0.05f, 1000.0f, 1000.0f, 0, 512, 256},
        {0, 0.1f, 0.05f, 1000.0f, 1000.0f, 2, 512, 64},
        {0, 0.001f, 0.001f, 1000.0f, 1000.0f, 0, 512, 16},
        {0, 1.0f, 1.0f, 4000.0f, 4000.0f, 0, 512, 2048},
        {0, 1.0f, 1.0f, 4000.0f, 4000.0f, 0, 256, 1024},
        // A directional light on a 1024 x 768 camera: nextPow2(3891) = 4096, halved cap below 480 MB.
        {1, 1.0f, 1.0f, 1024.0f, 768.0f, 0, 512, 4096},
        {1, 1.0f, 1.0f, 1024.0f, 768.0f, 0, 479, 2048},
        {1, 1.0f, 1.0f, 4.0f, 4.0f, 0, 512, 32},
        {2, 0.5f, 0.5f, 1024.0f, 768.0f, 0, 512, 512},
        {2, 1.0f, 1.0f, 4000.0f, 4000.0f, 0, 512, 1024},
        {2, 1.0f, 1.0f, 4000.0f, 4000.0f, 0, 256, 512},
        {3, 1.0f, 1.0f, 4000.0f, 4000.0f, 0, 512, 128},
    };
    for (const Case& c : cases)
    {
        ShadowMapSizeInputs inputs;
        inputs.lightType = c.lightType;
        inputs.screenWidth = c.screenWidth;
        inputs.screenHeight = c.screenHeight;
        inputs.cameraPixelWidth = c.pixelWidth;
        inputs.cameraPixelHeight = c.pixelHeight;
        inputs.resolutionShift = c.shift;
        inputs.graphicsMemoryMB = c.memoryMB;
        inputs.maxTextureSize = 8192;
        inputs.maxCubeMapSize = 8192;
        EXPECT_EQ(CalculateShadowMapBaseSize(inputs), c.size)
            << "type " << c.lightType << " shift " << c.shift << " " << c.memoryMB << " MB";
    }
}

namespace
{
// Two bytes a pixel; userData points at a floor below which every map fits nothing.
int64_t TwoBytesAPixel(int32_t width, int32_t height, void* userData)
{
    const int32_t fitsFrom = *static_cast<int32_t*>(userData);
    // Above the floor the answer is 2^40 bytes, a terabyte, which exceeds the budgets used here.
    // At or below it the true size counts.
    return width > fitsFrom ? int64_t{1} << 40 : int64_t{width} * height * 2;
}
} // namespace

TEST(ShadowProjectionTest, TheMemoryBudgetHalvesTheMapUntilItFits)
{
    // Never fits: halved down to 4 pixels (no map then); fits from 8: kept at 8.
    struct Case
    {
        int32_t fitsFrom, expected;
    };
    // The budget is 0.3 x 512 MB, about 153 MB. With a floor of 8 the map goes 1024, 512 and so on
    // down to 8; with a floor of 1 << 20 it needs only 2 MB and keeps its size.
    for (const Case& c : {Case{0, 4}, Case{8, 8}, Case{1 << 20, 1024}})
    {
        int32_t fitsFrom = c.fitsFrom;
        int32_t width = 1024;
        int32_t height = 1024;
        FitShadowMapToMemory(512, 0, &TwoBytesAPixel, &fitsFrom, width, height);
        EXPECT_EQ(width, c.expected) << c.fitsFrom;
        EXPECT_EQ(height, c.expected) << c.fitsFrom;
    }
    // 0.3 x (16 MB - 15 MB used) = 307 KB: a 512 x 512 map of 2 bytes (512 KB) halves once.
    int32_t anything = 1 << 20;
    int32_t width = 512;
    int32_t height = 512;
    // The total is passed in megabytes but the used memory in bytes. After one halving, 256 x 256
    // x 2 is 128 KB, which fits.
    FitShadowMapToMemory(16, int64_t{15} << 20, &TwoBytesAPixel, &anything, width, height);
    EXPECT_EQ(width, 256);
}

TEST(ShadowProjectionTest, PointLightFacesClipByTheRange)
{
    // The near plane is 1% of the range but at most 0.01, so a range of 10 gives 0.01 and not 0.1.
    // The far plane is the range plus 1%.
    EXPECT_FLOAT_EQ(PointLightShadowNear(0.5f), 0.005f);
    EXPECT_FLOAT_EQ(PointLightShadowFar(0.5f), 0.505f);
    EXPECT_FLOAT_EQ(PointLightShadowNear(10.0f), 0.01f);
    EXPECT_FLOAT_EQ(PointLightShadowFar(10.0f), 10.1f);
    // Each face's basis is right-handed and the six faces look along the six axis directions.
    Vector3f seen(0.0f, 0.0f, 0.0f);
    for (int32_t face = 0; face < 6; ++face)
    {
        Vector3f x, y, z;
        GetCubeFaceBasis(face, x, y, z);
        EXPECT_FLOAT_EQ(Dot(Cross(x, y), z), 1.0f) << face;
        seen = seen + Vector3f(std::fabs(z.x), std::fabs(z.y), std::fabs(z.z));
    }
    // Each face adds 1 to the axis it looks along, so a sum of 2 means two faces on that axis.
    EXPECT_EQ(seen.x, 2.0f);
    EXPECT_EQ(seen.y, 2.0f);
    EXPECT_EQ(seen.z, 2.0f);
}
