/*
 * Checks which point and spot lights a camera keeps, in which group and order, and with what fade
 * and screen rectangle. CullingCameraAt supplies the frustum, and AddPointSpotActiveLights takes
 * the scene's lights from the light list to an ActiveLights. One test also hands
 * CullPointSpotLights lights and results filled in by hand, and another calls the gathering step
 * alone. Where a test sets a light's range, it calls UpdateDerivedValues afterwards and culls only
 * then.
 */
#include "LightingFixture.h"

#include "Runtime/lighting/culling/PointSpotLightCulling.h"
#include "Runtime/rendering/culling/ActiveLights.h"
#include "Runtime/rendering/culling/CullingParameters.h"
#include "Runtime/rendering/helpers/FrustumPlanes.h"
#include "Runtime/testsupport/JobWorkerCounts.h"
#include "Runtime/testsupport/ReportCapture.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// A camera at (x, 0, 0) looking down -z: 90 degrees, square, clip distances 1 and 100.
SceneCullingParameters CullingCameraAt(float x = 0.0f)
{
    SceneCullingParameters parameters;
    // The view has no rotation, since the camera already looks down -z, so the view matrix is just
    // the shift by -x. It is multiplied on the right of the projection, so a world point is moved
    // into view space first and projected second.
    parameters.worldToClipMatrix.SetPerspective(90.0f, 1.0f, 1.0f, 100.0f);
    Matrix4x4f worldToView;
    parameters.worldToClipMatrix *= worldToView.SetTranslation(Vector3f(-x, 0.0f, 0.0f));
    parameters.position = Vector3f(x, 0.0f, 0.0f);
    Plane planes[kFrustumPlaneCount];
    // The planes come from the combined matrix and are therefore in world space, like the light
    // positions they are compared with. This has to follow the multiplication above, or they would
    // ignore x.
    ExtractFrustumPlanes(parameters.worldToClipMatrix, planes);
    parameters.SetCullingPlanes(planes, kFrustumPlaneCount);
    parameters.cullingMask = 0xFFFFFFFFu;
    parameters.forward = Vector3f(0.0f, 0.0f, -1.0f);
    parameters.nearClip = 1.0f;
    parameters.farClip = 100.0f;
    return parameters;
}

using PointSpotCullingTest = LightingTest;
} // namespace

TEST_F(PointSpotCullingTest, LightsInsideAreVisibleJustOutsideFadeAndFarOutsideAreDropped)
{
    NewRenderSettings();
    const SceneCullingParameters camera = CullingCameraAt();
    // The left plane of a 90 degree view at depth 10 is x = -10, at 45 degrees: the distance outside of a
    // point at (x, 0, -10) is (-10 - x) / sqrt 2.
    const float root2 = 1.41421356f;
    Light& inside = NewLight(Light::kPoint, Vector3f(0.0f, 0.0f, -10.0f));
    // This light is 1.5 outside the left plane with range 1, so its sphere ends 0.5 short of the
    // view. That is half a range, and the fade expected below is 0.5.
    Light& fading = NewLight(Light::kPoint, Vector3f(-10.0f - 1.5f * root2, 0.0f, -10.0f));
    // At 2.5 outside, the sphere ends 1.5 short of the view, more than a whole range, so this
    // light must not be listed.
    NewLight(Light::kPoint, Vector3f(-10.0f - 2.5f * root2, 0.0f, -10.0f));
    Light& spot = NewLight(Light::kSpot, Vector3f(0.0f, 0.0f, -5.0f));
    for (Light* light : {&inside, &fading, &spot})
        light->SetRange(1.0f);
    // The light list also reaches the dropped light, which has no variable here. The derived
    // values are updated after the range is set so that they see the new one.
    for (Light& light : *GetLightList())
    {
        light.SetRange(1.0f);
        light.UpdateDerivedValues();
    }

    ActiveLights active;
    AddPointSpotActiveLights(camera, active);
    // Three of the four lights remain. This asserts rather than expects because entries 0 to 2 are
    // read below.
    ASSERT_EQ(active.lights.size(), 3u);
    EXPECT_EQ(active.groupSizes[ActiveLights::kVisibleSpotLights], 1u);
    EXPECT_EQ(active.groupSizes[ActiveLights::kVisiblePointLights], 1u);
    EXPECT_EQ(active.groupSizes[ActiveLights::kOffscreenPointLights], 1u);
    // The groups decide the order, not the order of creation: the spot was made last but comes
    // first, then the visible point light, then the offscreen one.
    EXPECT_EQ(active.lights[0].lightInstanceID, spot.GetInstanceID());
    EXPECT_EQ(active.lights[1].lightInstanceID, inside.GetInstanceID());
    const ActiveLight& visible = active.lights[1];
    EXPECT_TRUE(visible.visible);
    EXPECT_EQ(visible.fade, 1.0f);
    // Range 1 at depth 10 in a 90 degree view: the near face at depth 9 spans 1/9 of the half-width each
    // side.
    EXPECT_NEAR(visible.screenRect.x, 4.0f / 9.0f, 1e-4f);
    // The rectangle is in viewport units from 0 to 1, so 1/9 of the half-width is 1/18 of the
    // whole: it runs from 1/2 - 1/18 = 4/9 to 1/2 + 1/18 = 5/9.
    EXPECT_NEAR(visible.screenRect.width, 1.0f / 9.0f, 1e-4f);
    EXPECT_FALSE(visible.crossesNear);
    const ActiveLight& faded = active.lights[2];
    EXPECT_EQ(faded.lightInstanceID, fading.GetInstanceID());
    EXPECT_TRUE(faded.outsideView);
    EXPECT_FALSE(faded.visible);
    EXPECT_NEAR(faded.fade, 0.5f, 1e-4f);
}

TEST_F(PointSpotCullingTest, ASpotBeyondTheFarPlaneIsInvisibleAndATinyRectangleDropsTheLight)
{
    NewRenderSettings();
    const SceneCullingParameters camera = CullingCameraAt();
    // The spot sits one unit beyond the far plane, and its rotation is a half turn that flips its
    // z axis. With range 5 its sphere covers depths 96 to 106, so it crosses the plane at 100 and
    // the light is still listed, though neither visible nor given a rectangle.
    Light& far = NewLight(Light::kSpot, Vector3f(0.0f, 0.0f, -101.0f), Quaternionf(0.0f, 1.0f, 0.0f, 0.0f));
    far.SetRange(5.0f);
    far.UpdateDerivedValues();
    ActiveLights active;
    AddPointSpotActiveLights(camera, active);
    ASSERT_EQ(active.lights.size(), 1u);
    EXPECT_FALSE(active.lights[0].visible);
    EXPECT_EQ(active.lights[0].screenRect, Rectf());
    EXPECT_TRUE(active.lights[0].crossesFar);

    // A visible light whose rectangle is a sliver is dropped; one without a rectangle fades with fade 1.
    Light& sliver = NewLight(Light::kPoint, Vector3f(0.0f, 0.0f, -10.0f));
    Light& rectless = NewLight(Light::kPoint, Vector3f(0.0f, 0.0f, -20.0f));
    // These arrays run in parallel: entry i of each one describes the same light, so the loop
    // appends to all four every time.
    PointSpotCullingLights lights;
    for (Light* light : {&sliver, &rectless})
    {
        lights.lights.push_back(light);
        Matrix4x4f lightToWorld;
        lights.lightToWorld.push_back(lightToWorld.SetTranslation(light->GetWorldPosition()));
        lights.spheres.push_back(Sphere(light->GetWorldPosition(), 1.0f));
        lights.shadowed.push_back(0);
    }
    PointSpotCullingOutput output;
    output.visible.push_back(0);
    output.visible.push_back(1);
    // The rectangles and their flags follow the order of the lights above, so entry 0 is the
    // sliver's, only 1e-6 wide, and entry 1 says that there is none.
    output.screenRects.push_back(Rectf(0.5f, 0.5f, 1e-6f, 0.1f));
    output.screenRects.push_back(Rectf());
    output.hasScreenRect.push_back(1);
    output.hasScreenRect.push_back(0);
    ActiveLights culled;
    CullPointSpotLights(camera, lights, output, culled);
    ASSERT_EQ(culled.lights.size(), 1u);
    EXPECT_EQ(culled.lights[0].lightInstanceID, rectless.GetInstanceID());
    // The light without a rectangle is counted with the offscreen lights although it stands
    // straight ahead of the camera at depth 20.
    EXPECT_EQ(culled.groupSizes[ActiveLights::kOffscreenPointLights], 1u);
    EXPECT_EQ(culled.lights[0].fade, 1.0f);
}

TEST_F(PointSpotCullingTest, ACameraSlidingOverAHundredLightsFindsTheSameListsWithEveryWorkerCount)
{
    NewRenderSettings();
    for (int32_t index = 0; index < 100; ++index)
    {
        // A grid of ten by ten: x runs from -20 to 16 in steps of 4, z from -2 to -47 in steps of
        // 5. The front row has range 2 at depth 2, so its spheres cross the near plane at 1.
        const float x = static_cast<float>(index % 10) * 4.0f - 20.0f;
        const float z = -static_cast<float>(index / 10) * 5.0f - 2.0f;
        Light& light = NewLight(index % 3 == 0 ? Light::kSpot : Light::kPoint, Vector3f(x, 0.0f, z));
        light.SetRange(2.0f);
        light.UpdateDerivedValues();
    }
    // 300 frames of the camera sliding from x = -30 to 30: each frame's lights and fades in order.
    const auto cullFrames = [&]()
    {
        std::vector<std::vector<std::pair<int32_t, float>>> frames;
        for (int32_t frame = 0; frame < 300; ++frame)
        {
            // Dividing by 299 rather than 300 puts the last frame exactly at x = 30.
            const SceneCullingParameters camera =
                CullingCameraAt(-30.0f + 60.0f * static_cast<float>(frame) / 299.0f);
            ActiveLights active;
            AddPointSpotActiveLights(camera, active);
            std::vector<std::pair<int32_t, float>> lights;
            for (const ActiveLight& light : active.lights)
                lights.emplace_back(light.lightInstanceID, light.fade);
            frames.push_back(lights);
        }
        return frames;
    };
    const auto alone = WithJobWorkers(kWithoutJobQueue, cullFrames);
    // Frame 150 has the camera at x = 0.1, in the middle of the grid. That it sees lights, and
    // others than the first frame does, keeps the comparison below from passing on empty or
    // constant lists.
    EXPECT_FALSE(alone[150].empty());
    EXPECT_NE(alone.front(), alone[150]);
    for (const int32_t workers : kJobWorkerCounts)
    {
        SCOPED_TRACE(workers);
        // The comparison is exact, for the order as well as the fades, so results may not depend
        // on how the work is split or which worker ends first.
        EXPECT_EQ(WithJobWorkers(workers, cullFrames), alone);
    }
}

TEST_F(PointSpotCullingTest, ALightOfAnUnknownTypeIsReportedAndSkipped)
{
    NewRenderSettings();
    Light& odd = NewLight(Light::kPoint);
    odd.SetType(5);
    ReportCapture reports;
    PointSpotCullingLights lights;
    GatherLightsForCulling(0xFFFFFFFFu, lights);
    // The unknown type must leave no entry at all, not an empty one, and must be reported exactly
    // once.
    EXPECT_TRUE(lights.lights.empty());
    ASSERT_TRUE(reports.ExpectReports({"Unsupported light type"}));
}
