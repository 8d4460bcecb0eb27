/*
 * Checks the fitting of directional shadow cascades and the views of a point light's six faces,
 * using a scene simple enough to predict where points land. SetUp prepares cull data and inputs
 * for one cascade; a test changes what it needs, runs CalculateDirectionalShadowCascades and maps
 * world points through the resulting matrices. Splits are computed beforehand and handed in, so a
 * test that changes the near plane also has to renew them. The point light test needs no fixture
 * and runs the job function directly on a header.
 */
#include "Runtime/rendering/shadows/ShadowCascades.h"
#include "Runtime/rendering/shadows/ShadowCullData.h"
#include "Runtime/rendering/shadows/ShadowMapJob.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// A camera at the origin looking down -z (90 degrees, near 1, far 10) under a light shining straight down;
// casters around (0, 0, -5), receivers a floor below them.
class ShadowCascadeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ShadowCullView view;
        Matrix4x4f projection;
        projection.SetPerspective(90.0f, 1.0f, 1.0f, 10.0f);
        // The camera's transform is the identity, so world space equals view space up to the
        // direction of z, and the projection alone serves as world to clip.
        view.worldToClip = view.standardWorldToClip = view.projection = projection;
        view.cameraToWorld.SetIdentity();
        view.nearClip = 1.0f;
        view.farClip = 10.0f;
        view.qualityShadowDistance = 10.0f;
        view.fieldOfView = 90.0f;
        SetupShadowCullData(view, nullptr, nullptr, -1, parameters, cullData);

        // The inputs point at the fixture's cull data, so later changes to its planes reach the
        // calculation without another set-up.
        inputs.cullData = &cullData;
        // The axes form a right-handed set: x cross y is (0, -1, 0), the direction in which the
        // light shines.
        inputs.lightX = Vector3f(1.0f, 0.0f, 0.0f);
        inputs.lightY = Vector3f(0.0f, 0.0f, 1.0f);
        inputs.lightZ = Vector3f(0.0f, -1.0f, 0.0f);
        // Casters span y from 0 to 2 and receivers from -2.5 to -2, so depth along the light has
        // to cover a gap between the two.
        inputs.casterBounds = MinMaxAABB(Vector3f(-1.0f, 0.0f, -6.0f), Vector3f(1.0f, 2.0f, -4.0f));
        inputs.receiverBounds = MinMaxAABB(Vector3f(-10.0f, -2.5f, -10.0f), Vector3f(10.0f, -2.0f, 0.0f));
        inputs.splits = CalculateCascadeSplits(1, 1.0f, 10.0f, 0.5f, Vector3f(0.1f, 0.2f, 0.5f));
        inputs.mapWidth = inputs.mapHeight = 256;
        inputs.cameraProjection = projection;
        inputs.cameraToWorld.SetIdentity();
    }

    SceneCullingParameters parameters;
    ShadowCullData cullData;
    DirectionalShadowInputs inputs;
    DirectionalShadowResult result;
};
} // namespace

TEST_F(ShadowCascadeTest, OneCascadeMapsCastersAboveTheirReceivers)
{
    // The same demands hold for both projection settings.
    for (int32_t projection : {0, 1})
    {
        inputs.projection = projection;
        CalculateDirectionalShadowCascades(inputs, result);
        ASSERT_TRUE(result.cascades[0].valid) << projection;
        EXPECT_EQ(result.columns, 1);
        const Matrix4x4f& shadow = result.shadowMatrices[0];
        // The two points differ in y alone, which is the light's direction, so they may differ in
        // shadow depth but not in map position.
        const Vector3f top = shadow.MultiplyPoint3(Vector3f(0.5f, 2.0f, -5.0f));
        const Vector3f floor = shadow.MultiplyPoint3(Vector3f(0.5f, -2.0f, -5.0f));
        // Straight down: the same texel, the caster nearer the light; all inside the map.
        EXPECT_NEAR(top.x, floor.x, 1e-5f);
        EXPECT_NEAR(top.y, floor.y, 1e-5f);
        EXPECT_LT(top.z, floor.z);
        for (const Vector3f& p : {top, floor})
        {
            EXPECT_GT(p.x, 0.0f);
            EXPECT_LT(p.x, 1.0f);
            EXPECT_GT(p.z, 0.0f);
            EXPECT_LT(p.z, 1.0f);
        }
        // The light camera sits on whole texels along the light's x and y.
        const ShadowCascadeInfo& cascade = result.cascades[0];
        const Vector3f position = cascade.lightMatrix.GetPosition();
        // The light's x axis is the world's, so position.x can be tested directly. std::remainder
        // gives the signed distance to the nearest multiple, so a value just below a whole texel
        // also comes out near 0, where fmod would return almost a full texel.
        EXPECT_NEAR(std::remainder(position.x, cascade.texelWidth), 0.0f, 1e-4f);
        EXPECT_FLOAT_EQ(cascade.projectionFar, cascade.projectionNear * 22.0f);
    }
}

TEST_F(ShadowCascadeTest, TwoCascadesSitSideBySide)
{
    inputs.splits = CalculateCascadeSplits(2, 1.0f, 10.0f, 0.5f, Vector3f());
    // A map of 256 by 128 holds two square cascades of 128 next to each other.
    inputs.mapHeight = 128;
    CalculateDirectionalShadowCascades(inputs, result);
    EXPECT_EQ(result.columns, 2);
    EXPECT_EQ(result.rows, 1);
    EXPECT_EQ(result.cascadeWidth, 128);
    ASSERT_TRUE(result.cascades[0].valid);
    ASSERT_TRUE(result.cascades[1].valid);
    // Half of the way from 1 to 10 is 1 + 9 * 0.5 = 5.5.
    EXPECT_FLOAT_EQ(result.cascades[0].splitFar, 5.5f);
    // The matrices map into the whole shared map, so cascade 0 covers x from 0 to 0.5 and cascade
    // 1 the rest. The same caster has to land in a different half for each.
    const Vector3f caster(0.0f, 1.0f, -5.0f);
    EXPECT_LT(result.shadowMatrices[0].MultiplyPoint3(caster).x, 0.5f);
    EXPECT_GT(result.shadowMatrices[1].MultiplyPoint3(caster).x, 0.5f);
    // Unused slots copy the lowest valid cascade.
    for (int k = 0; k < 16; ++k)
        EXPECT_EQ(result.shadowMatrices[2][k], result.shadowMatrices[0][k]);
}

TEST_F(ShadowCascadeTest, ANearPlaneBeyondTheShadowDistanceLeavesEveryCascadeInvalid)
{
    // The near plane at 12 lies past the shadow distance of 10, so no depth range is left to
    // split. Invalid cascades must still carry identity matrices rather than leftovers.
    cullData.nearPlane = 12.0f;
    cullData.farPlane = 30.0f;
    inputs.splits = CalculateCascadeSplits(4, 12.0f, 10.0f, 0.5f, Vector3f(0.1f, 0.2f, 0.5f));
    CalculateDirectionalShadowCascades(inputs, result);
    Matrix4x4f identity;
    identity.SetIdentity();
    for (int32_t k = 0; k < kMaxShadowCascades; ++k)
    {
        EXPECT_FALSE(result.cascades[k].valid);
        for (int i = 0; i < 16; ++i)
            EXPECT_EQ(result.shadowMatrices[k][i], identity[i]) << k;
    }
    // Without casters nothing is valid either.
    inputs.casterBounds = MinMaxAABB();
    // Near plane and splits are made usable again, so that the empty caster bounds are what makes
    // the cascade invalid.
    inputs.splits = CalculateCascadeSplits(1, 1.0f, 10.0f, 0.5f, Vector3f());
    cullData.nearPlane = 1.0f;
    CalculateDirectionalShadowCascades(inputs, result);
    EXPECT_FALSE(result.cascades[0].valid);
}

TEST(ShadowMapJobTest, APointLightsFacesLookAlongTheSixAxesFromTheLight)
{
    ShadowMapJobHeader header;
    header.light.lightType = kLightPoint;
    header.light.range = 10.0f;
    // Three different coordinates make a swapped or dropped axis in the translation visible.
    header.lightToWorld.SetTranslation(Vector3f(1.0f, 2.0f, 3.0f));
    ShadowMapJob(&header);
    // 90 degrees, near 0.01, far 10.1.
    EXPECT_FLOAT_EQ(header.faceProjection.Get(0, 0), 1.0f);
    EXPECT_FLOAT_EQ(header.faceProjection.Get(1, 1), 1.0f);
    const Vector3f axes[6] = {Vector3f(1, 0, 0),  Vector3f(-1, 0, 0), Vector3f(0, 1, 0),
                              Vector3f(0, -1, 0), Vector3f(0, 0, 1),  Vector3f(0, 0, -1)};
    for (int32_t face = 0; face < 6; ++face)
    {
        // A point 5 along the face's axis from the light lands in the middle of the face, 5 in front of it.
        const Vector3f p =
            header.faceViews[face].MultiplyPoint3(Vector3f(1.0f, 2.0f, 3.0f) + axes[face] * 5.0f);
        EXPECT_NEAR(p.x, 0.0f, 1e-5f) << face;
        EXPECT_NEAR(p.y, 0.0f, 1e-5f) << face;
        // In front means negative z in view space, so a distance of 5 reads as -5.
        EXPECT_NEAR(p.z, -5.0f, 1e-5f) << face;
    }
}
