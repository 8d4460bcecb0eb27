/*
 * Checks three decisions made before a shadow map is drawn: which shadow keywords a light gets,
 * whether device and quality level permit shadows, and what size, format and cascade count the map
 * is planned with. The fixture starts from a setup that yields a valid plan. Its tests then change
 * a few fields at a time and plan again, so later expectations in a test rest on the changes made
 * earlier in it.
 */
#include "Runtime/gfx_device/GfxCaps.h"
#include "Runtime/player/settings/QualitySettings.h"
#include "Runtime/rendering/shadows/ShadowMapSetup.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{
ShadowKeywordBits ShadowKeywordBit(ShadowKeyword keyword)
{
    return 1u << static_cast<uint32_t>(keyword);
}

class ShadowMapPlanTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        caps.hasRenderTextures = caps.hasRenderToCubemap = caps.hasDepthTextures = caps.hasShadowSamplers =
            true;
        caps.videoMemoryMB = 512.0f;
        caps.maxTextureSize = 8192;
        caps.maxCubeMapSize = 8192;
        // Formats 3 and 14 are the ones the tests expect for the plain map and the cube map. Both
        // start supported so that a test can withdraw one and see what the plan does without it.
        caps.renderTextureFormatSupport[3] = true;
        caps.renderTextureFormatSupport[14] = true;
        quality.shadows = 1;
        quality.shadowResolution = 3;
        quality.shadowDistance = 50.0f;
        quality.shadowCascades = 4;
        inputs.receiverBounds = MinMaxAABB(Vector3f(-1.0f, -1.0f, -1.0f), Vector3f(1.0f, 1.0f, 1.0f));
        inputs.casterCount = 1;
        inputs.cameraPixelWidth = 1024.0f;
        inputs.cameraPixelHeight = 768.0f;
        inputs.shadowDistance = 50.0f;
        inputs.screenSpaceCollection = true;
    }

    GfxCaps caps;
    QualitySetting quality;
    ShadowMapPlanInputs inputs;
    ShadowMapPlan plan;
};
} // namespace

TEST(ShadowKeywordTest, SplitSpheresOnlyForShadowedDirectionalLightsWithStableFit)
{
    struct Case
    {
        int32_t lightType, shadowType, projection;
        bool screenSpace;
        ShadowKeywordBits expected;
    };
    const ShadowKeywordBits depthNative = ShadowKeywordBit(kShadowsDepth) | ShadowKeywordBit(kShadowsNative);
    // Only the first row combines a directional light (type 1), a shadow type other than 0 and
    // projection 1. The next two rows each break one of these conditions and lose the split
    // spheres.
    const Case cases[] = {
        {1, 1, 1, true, ShadowKeywordBit(kShadowsSplitSpheres) | ShadowKeywordBit(kShadowsScreen)},
        {1, 1, 0, false, depthNative},
        {1, 0, 1, false, depthNative},
        {0, 2, 1, false, depthNative | ShadowKeywordBit(kShadowsSoft)},
        {2, 1, 1, false, ShadowKeywordBit(kShadowsCube)},
    };
    for (const Case& c : cases)
    {
        // Whatever was set before; only the single-cascade keyword survives untouched.
        const ShadowKeywordBits before = 0xFFu;
        EXPECT_EQ(SetShadowKeywords(before, c.lightType, c.shadowType, c.screenSpace, true, c.projection,
                                    true, true),
                  c.expected | ShadowKeywordBit(kShadowsSingleCascade))
            << c.lightType << " " << c.shadowType << " " << c.projection;
    }
    EXPECT_EQ(SetNoShadowKeywords(), ShadowKeywordBit(kShadowsOff));
}

TEST_F(ShadowMapPlanTest, CanUseShadowsNeedsTheDeviceAndTheQualityLevel)
{
    EXPECT_TRUE(CanUseShadows(caps, quality, true));
    // A zero distance matters only when the third argument is true, hence the opposite answers of
    // the next two calls.
    quality.shadowDistance = 0.0f;
    EXPECT_FALSE(CanUseShadows(caps, quality, true));
    EXPECT_TRUE(CanUseShadows(caps, quality, false));
    EXPECT_FALSE(AreSoftShadowsEnabled(quality));
    quality.shadows = 0;
    EXPECT_FALSE(CanUseShadows(caps, quality, false));
    // Shadows are turned on again so that the missing cube map support is the only reason left for
    // a refusal.
    quality.shadows = 2;
    caps.hasRenderToCubemap = false;
    EXPECT_FALSE(CanUseShadows(caps, quality, false));
}

TEST_F(ShadowMapPlanTest, CascadesAndFormatsFollowTheLightAndCamera)
{
    ASSERT_TRUE(PlanShadowMap(inputs, quality, caps, plan));
    EXPECT_EQ(plan.splits.count, 4);
    // Four cascades fill a 2 x 2 atlas, so the map stays square.
    EXPECT_EQ(plan.width, 4096);
    EXPECT_EQ(plan.height, 4096);
    EXPECT_EQ(plan.format, 3);

    // An orthographic camera gets one cascade although the quality level still asks for four.
    inputs.orthographicCamera = true;
    ASSERT_TRUE(PlanShadowMap(inputs, quality, caps, plan));
    EXPECT_EQ(plan.splits.count, 1);

    inputs.orthographicCamera = false;
    quality.shadowCascades = 2;
    caps.renderTextureFormatSupport[3] = false;
    ASSERT_TRUE(PlanShadowMap(inputs, quality, caps, plan));
    // Two cascades lie side by side, which makes the map twice as wide as high.
    EXPECT_EQ(plan.width, 2 * plan.height);
    // With format 3 gone the plan falls back to format 1 and still succeeds.
    EXPECT_EQ(plan.format, 1);

    inputs.lightType = 2;
    inputs.screenRect = Rectf(0.0f, 0.0f, 0.25f, 0.25f);
    ASSERT_TRUE(PlanShadowMap(inputs, quality, caps, plan));
    EXPECT_TRUE(plan.cube);
    EXPECT_EQ(plan.format, 14);
    // A quarter of the 1024 pixel width is 256, already a power of two.
    EXPECT_EQ(plan.width, 256);
    // The cube map has no such fallback: without format 14 there is no plan.
    caps.renderTextureFormatSupport[14] = false;
    EXPECT_FALSE(PlanShadowMap(inputs, quality, caps, plan));
}

TEST_F(ShadowMapPlanTest, NoMapForEmptyReceiversNoCastersOrNoMemory)
{
    const float inf = std::numeric_limits<float>::infinity();
    inputs.receiverBounds = MinMaxAABB(Vector3f(inf, inf, inf), Vector3f(1.0f, 1.0f, 1.0f));
    EXPECT_FALSE(PlanShadowMap(inputs, quality, caps, plan));
    // Valid bounds are put back first, so that the refusal below can come only from the caster
    // count.
    inputs.receiverBounds = MinMaxAABB(Vector3f(-1.0f, -1.0f, -1.0f), Vector3f(1.0f, 1.0f, 1.0f));
    inputs.casterCount = 0;
    EXPECT_FALSE(PlanShadowMap(inputs, quality, caps, plan));
    inputs.casterCount = 1;
    // All graphics memory in use: halved down below 5 pixels.
    inputs.usedBytes = int64_t{512} << 20;
    EXPECT_FALSE(PlanShadowMap(inputs, quality, caps, plan));
}
