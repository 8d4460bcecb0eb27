/*
 * Checks shadow caster culling from the per-view shadow data, through the planes built for one
 * light, to the lists of casters left after whole renderer lists are culled. Every test starts
 * from CasterTestView, whose 90 degree square frustum is as wide to each side as it is deep, so
 * expected positions can be worked out by hand. The plane and renderer tests pass a ShadowCullData
 * straight to the functions under test. The ShadowCasterCullTest tests must fill the fixture's
 * lights before they run Cull, and they add results for spot and point lights themselves.
 */
#include "CullingFixture.h"

#include "Runtime/foundation/math/Frustum.h"
#include "Runtime/foundation/math/MatrixInversion.h"
#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/foundation/utility/ServiceSlot.h"
#include "Runtime/rendering/culling/LightCulling.h"
#include "Runtime/rendering/shadows/ShadowCasterCulling.h"
#include "Runtime/rendering/shadows/ShadowCasterPlanes.h"
#include "Runtime/rendering/shadows/ShadowCullData.h"
#include "Runtime/testsupport/rendering/NullRenderingServices.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace
{
// A camera at the origin looking down -z: 90 degrees, square, near 1, far 10; quality shadow distance 100.
ShadowCullView CasterTestView()
{
    ShadowCullView view;
    Matrix4x4f projection;
    projection.SetPerspective(90.0f, 1.0f, 1.0f, 10.0f);
    // The camera sits at the origin with an identity transform, so the projection alone is the
    // world-to-clip matrix. The standard matrix is set equal to it, so a test that wants the two
    // to differ has to change one of them.
    view.worldToClip = projection;
    view.standardWorldToClip = projection;
    view.projection = projection;
    view.cameraToWorld.SetIdentity();
    view.eye = Vector3f(0.0f, 0.0f, 0.0f);
    view.nearClip = 1.0f;
    // The far clip of 10 is well below the quality distance of 100, so it is the far clip that
    // limits the shadow distance here.
    view.farClip = 10.0f;
    view.qualityShadowDistance = 100.0f;
    view.pixelWidth = view.pixelHeight = 100.0f;
    view.fieldOfView = 90.0f;
    return view;
}

// Planes point inwards, so a negative distance means outside. The tolerance of 0.001 lets frustum
// corners count as inside although they lie exactly on several planes and may round to either
// side.
bool InsideAll(const std::vector<Plane>& planes, const Vector3f& p)
{
    for (const Plane& plane : planes)
        if (plane.GetDistanceToPoint(p) < -1e-3f)
            return false;
    return true;
}

// Builds the caster planes for one light over the shadow distance volume. For a directional light
// the vector is the direction the light shines in, for a point light its position.
std::vector<Plane> CasterPlanes(const ShadowCullData& data, int32_t lightType, const Vector3f& lightVector)
{
    const uint8_t noSkip[6] = {};
    Plane planes[kMaxShadowCasterPlanes];
    const int32_t count =
        CalculateShadowCasterCullingPlanes(false, data.planesShadowDistance, noSkip, data.clipToWorld,
                                           data.eye, lightType, lightVector, 1.0f, 1.0f, planes);
    // Only the first count entries of the array were written, so only those are copied.
    return std::vector<Plane>(planes, planes + count);
}

// The lighting library's side for the caster culls: directional lights and visible point lights.
class ShadowTestLights final : public NullLightingServices
{
public:
    // Has to agree with what the two collecting methods below hand out, hence the sum of both
    // lists.
    size_t GetLightCount() override { return directional.size() + points.size(); }
    void CollectDirectionalLights(const SceneCullingParameters&, dynamic_array<ActiveLight>& lights) override
    {
        for (const ActiveLight& light : directional)
            lights.push_back(light);
    }
    void AddSpotAndPointLights(const SceneCullingParameters&, ActiveLights& lights) override
    {
        for (const ActiveLight& light : points)
            lights.lights.push_back(light);
        // Everything in points is reported as one group of visible point lights, even when a test
        // puts a spot light there. The lights keep their own lightType.
        lights.groupSizes[ActiveLights::kVisiblePointLights] = static_cast<uint32_t>(points.size());
    }
    bool HasProbeTetrahedra() override { return false; }
    bool HasProbePositions() override { return false; }

    std::vector<ActiveLight> directional;
    std::vector<ActiveLight> points;
};

// Makes a visible light that casts shadows. It is not rotated, so its world-to-local matrix is a
// plain move by the negated position; a test that needs a direction overwrites that matrix.
ActiveLight ShadowedLight(int32_t type, const Vector3f& position, float range)
{
    ActiveLight light;
    light.lightType = type;
    light.shadowType = 1;
    light.visible = true;
    light.shadowsVisible = true;
    light.position = position;
    light.range = range;
    light.worldToLocal.SetTranslation(-position);
    return light;
}

// Copies the indices that survived culling for one renderer list, so that they can be compared as
// a vector. Jobs that fill the list must have finished before this is called.
std::vector<int32_t> CastersOf(const ShadowCasterCullResult& result, RendererListIndex list)
{
    const IndexList& casters = result.casters[list];
    return std::vector<int32_t>(casters.indices, casters.indices + casters.size);
}
} // namespace

TEST(ShadowCullDataTest, AShiftedVolumeIsCulledWithTheStandardProjection)
{
    ShadowCullView view = CasterTestView();
    SceneCullingParameters parameters;
    ShadowCullData seen;
    SetupShadowCullData(view, nullptr, nullptr, -1, parameters, seen);
    EXPECT_EQ(seen.shadowDistance, 10.0f);
    // The far plane faces back to the camera with normal +z, so z + 10 = 0 at z = -10 gives a
    // distance of 10.
    EXPECT_FLOAT_EQ(seen.planesShadowDistance[kFrustumPlaneFar].distance, 10.0f);
    EXPECT_FLOAT_EQ(seen.planesFarClip[kFrustumPlaneFar].distance, 10.0f);

    // A volume whose apex lies beside the eye is not seen from it: the standard projection replaces it.
    Matrix4x4f shift;
    shift.SetTranslation(Vector3f(0.5f, 0.0f, 0.0f));
    // The shift is multiplied in on the right, so it moves world points before they are projected:
    // the apex of the volume now lies at x = -0.5 while the eye stays at 0.
    view.worldToClip *= shift;
    ShadowCullData rebuilt;
    SetupShadowCullData(view, nullptr, nullptr, -1, parameters, rebuilt);
    // The comparison is exact because the standard matrix should be taken over as it is, not
    // computed again.
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(rebuilt.cullingWorldToClip[i], view.standardWorldToClip[i]) << i;
}

TEST(ShadowCasterPlanesTest, ADirectionalLightAlongTheViewKeepsTheFarPlaneAndItsSilhouette)
{
    ShadowCullData data;
    SceneCullingParameters parameters;
    SetupShadowCullData(CasterTestView(), nullptr, nullptr, -1, parameters, data);
    const std::vector<Plane> planes = CasterPlanes(data, kLightDirectional, Vector3f(0.0f, 0.0f, -1.0f));

    // The far plane, then the four edges between it and the side planes; the near plane faces away.
    ASSERT_EQ(planes.size(), 5u);
    // The kept frustum planes come before the silhouette planes, so the far plane with its normal
    // against the light is first.
    EXPECT_FLOAT_EQ(planes[0].normal.z, 1.0f);
    Vector3f corners[8];
    GetFrustumCorners(data.clipToWorld, corners);
    for (const Vector3f& corner : corners)
        EXPECT_TRUE(InsideAll(planes, corner));
    // Behind the camera a caster still throws its shadow into the view; beyond the far plane it cannot.
    EXPECT_TRUE(InsideAll(planes, Vector3f(0.0f, 0.0f, 5.0f)));
    // One unit past the far plane at z = -10.
    EXPECT_FALSE(InsideAll(planes, Vector3f(0.0f, 0.0f, -11.0f)));
    // The silhouette planes run along the light through the edges of the far plane, which is 10 to
    // each side. They bound x and y to -10..10 at any depth, so x = 30 is outside.
    EXPECT_FALSE(InsideAll(planes, Vector3f(30.0f, 0.0f, -5.0f)));
}

TEST(ShadowCasterPlanesTest, APointLightOnACameraPlaneKeepsThePlaneButNotItsEdges)
{
    ShadowCullData data;
    SceneCullingParameters parameters;
    SetupShadowCullData(CasterTestView(), nullptr, nullptr, -1, parameters, data);
    // With 90 degrees the left plane passes through the eye at 45 degrees, so a point with x equal
    // to z and y = 0 lies on it.
    const Plane& left = data.planesShadowDistance[kFrustumPlaneLeft];

    // In front of the camera beyond the far plane, on the left plane's line: the far plane faces away, so its
    // edges with the four facing side planes are silhouette planes.
    const Vector3f base(-15.0f, 0.0f, -15.0f);
    // Subtracting the measured distance first puts the light exactly 0.5 inside the left plane,
    // whatever rounding base has.
    const Vector3f inside = base + left.normal * (0.5f - left.GetDistanceToPoint(base));
    // Five planes face the light, the near plane and the four sides, and four edges join the sides
    // to the far plane: 5 + 4 = 9.
    EXPECT_EQ(CasterPlanes(data, kLightPoint, inside).size(), 9u);

    // Just outside the left plane (within 0.01): the plane moves onto the light and is kept, but its edge
    // with the far plane is dropped.
    const Vector3f onLeft = base - left.normal * (left.GetDistanceToPoint(base) + 0.005f);
    const std::vector<Plane> planes = CasterPlanes(data, kLightPoint, onLeft);
    // One less than the 9 above, as the edge between the left and the far plane is gone while all
    // five facing planes stay.
    ASSERT_EQ(planes.size(), 8u);
    EXPECT_NEAR(planes[kFrustumPlaneLeft].GetDistanceToPoint(onLeft), 0.0f, 1e-4f);
    Vector3f corners[8];
    GetFrustumCorners(data.clipToWorld, corners);
    for (const Vector3f& corner : corners)
        EXPECT_TRUE(InsideAll(planes, corner));
    // The light itself must stay inside, or a caster between it and the view could be lost.
    EXPECT_TRUE(InsideAll(planes, onLeft));
}

TEST(ShadowCasterTestTest, TheRendererSettingsLayerAndDistanceDecide)
{
    ShadowCullData data;
    SceneCullingParameters parameters;
    ShadowCullView view = CasterTestView();
    // Only layer 3 gets a distance limit. It lies between the two boxes below, which are centered
    // 3 and 8 in front of the camera.
    view.layerCullDistances[3] = 5.0f;
    SetupShadowCullData(view, nullptr, nullptr, -1, parameters, data);

    TestRendererList renderers;
    renderers.Add(Vector3f(0.0f, 0.0f, -3.0f));
    const AABB near(Vector3f(0.0f, 0.0f, -3.0f), Vector3f(0.5f, 0.5f, 0.5f));
    const AABB far(Vector3f(0.0f, 0.0f, -8.0f), Vector3f(0.5f, 0.5f, 0.5f));
    // The renderer is changed through this reference, while the node below is a copy whose layer
    // can be set without touching the list.
    FixedBoundsRenderer& renderer = *renderers.renderers[0];
    SceneNode node = renderers.nodes[0];

    struct Case
    {
        uint8_t castShadows;
        uint16_t lightmapIndex;
        bool excludeLightmapped;
        int32_t layer;
        uint32_t mask;
        const AABB* bounds;
        bool casts;
    };
    // Each row after the first changes what decides: casting switched off, lightmapped and
    // excluded, lightmapped but allowed, layer 0 missing from the mask, then layer 3 with the near
    // and the far box. The first row shows that the far box casts on a layer without a limit, so
    // in the last row it is the limit of 5 that drops it.
    const Case cases[] = {
        {1, 0xFFFF, true, 0, ~0u, &far, true},    {0, 0xFFFF, false, 0, ~0u, &near, false},
        {1, 0xFFFE, true, 0, ~0u, &near, false},  {1, 0xFFFE, false, 0, ~0u, &near, true},
        {1, 0xFFFF, false, 0, ~1u, &near, false}, {1, 0xFFFF, false, 3, ~0u, &near, true},
        {1, 0xFFFF, false, 3, ~0u, &far, false},
    };
    for (const Case& c : cases)
    {
        renderer.SetCastShadows(c.castShadows);
        renderer.SetLightmapIndex(c.lightmapIndex);
        node.layer = c.layer;
        EXPECT_EQ(ShadowCasterTest({&data, c.excludeLightmapped, c.mask}, node, *c.bounds), c.casts)
            << int(c.castShadows) << " " << c.lightmapIndex << " layer " << c.layer;
    }
    // Measured as a sphere around the eye the limit gives the same answers, since both boxes lie
    // straight ahead.
    data.layerCullSpherical = true;
    node.layer = 3;
    EXPECT_TRUE(ShadowCasterTest({&data, false, ~0u}, node, near));
    EXPECT_FALSE(ShadowCasterTest({&data, false, ~0u}, node, far));
}

class ShadowCasterCullTest : public ::testing::Test
{
protected:
    // Culls the given renderers as the dynamic list, with no static renderers. The lights have to
    // be in place before the call, because they are collected during it.
    void Cull(CullResults& results, const TestRendererList& dynamicRenderers)
    {
        SetBoxFrustum(results.parameters);
        results.parameters.cullLights = true;
        results.parameters.renderPath = 1;
        results.parameters.isForwardPath = true;
        // Runs after the parameters are filled, as it takes them as input, and before CullLists,
        // which works on the finished shadow data.
        SetupShadowCullData(CasterTestView(), nullptr, nullptr, -1, results.parameters,
                            results.shadowCullData);
        results.hasShadowCullData = true;
        CullLists(results, {nullptr, &dynamicRenderers});
    }

    ShadowTestLights lights;
    // Declared after lights, so it is destroyed first and the installed pointer never outlives the
    // object.
    ScopedLightingServices installedLights{&lights};
};

TEST_F(ShadowCasterCullTest, CastersOfEveryBlockArePackedInOrder)
{
    ActiveLight sun = ShadowedLight(kLightDirectional, Vector3f(), 0.0f);
    sun.worldToLocal.SetIdentity();
    lights.directional = {sun};
    // With a range of 2 around z = -5 the light reaches the renderers in view but not those 500
    // away, so both lights expect the same list.
    lights.points = {ShadowedLight(kLightPoint, Vector3f(0.0f, 0.0f, -5.0f), 2.0f)};

    // Three blocks: every 1000th renderer lies in view, the others far to the side; one out of view casts no
    // shadow.
    TestRendererList renderers;
    std::vector<int32_t> expected;
    for (int32_t i = 0; i < 9000; ++i)
    {
        const bool inView = i % 1000 == 0;
        renderers.Add(inView ? Vector3f(0.0f, 0.0f, -5.0f) : Vector3f(500.0f, 0.0f, -5.0f));
        // Leaves eight indices: 0 to 5000 in steps of 1000, then 7000 and 8000.
        if (inView && i != 6000)
            expected.push_back(i);
    }
    renderers.renderers[6000]->SetCastShadows(0);
    CullResults results;
    Cull(results, renderers);
    // The point light's result as the culling driver makes it when the quality level has shadows.
    auto* point = OXLEN_NEW(ShadowCasterCullResult, kMemTempAlloc, 1);
    results.shadowedLights.push_back(point);
    // Starts at 1 because result 0 belongs to the sun and was dealt with in Cull.
    CullSpotAndPointShadowCasters(1, 2, true, results);
    // The lists may be read only after this, since the jobs are still writing them before.
    results.WaitForJobs();

    ASSERT_EQ(results.shadowedLights.size(), 2u);
    // The survivors lie in different blocks, so the comparison below also shows that the blocks'
    // results are joined without gaps and in ascending order.
    EXPECT_EQ(results.shadowedLights[0]->jobData.blocks.size(), 3u);
    EXPECT_EQ(CastersOf(*results.shadowedLights[0], kDynamicRenderers), expected);
    EXPECT_EQ(CastersOf(*results.shadowedLights[1], kDynamicRenderers), expected);
    EXPECT_THAT(CastersOf(*results.shadowedLights[0], kStaticRenderers), IsEmpty());
}

TEST_F(ShadowCasterCullTest, ALightWithEmptyListsSchedulesNothing)
{
    ActiveLight sun = ShadowedLight(kLightDirectional, Vector3f(), 0.0f);
    lights.directional = {sun};
    TestRendererList none;
    CullResults results;
    Cull(results, none);
    ASSERT_EQ(results.shadowedLights.size(), 1u);
    // The light still gets a result, but one with no work behind it: no fence to wait for and no
    // blocks.
    EXPECT_TRUE(results.shadowedLights[0]->casterFence.IsEmpty());
    EXPECT_THAT(results.shadowedLights[0]->jobData.blocks, IsEmpty());
}

TEST_F(ShadowCasterCullTest, ABakedLightDropsLightmappedCastersInForward)
{
    ActiveLight sun = ShadowedLight(kLightDirectional, Vector3f(), 0.0f);
    sun.worldToLocal.SetIdentity();
    sun.bakeKind = 1;
    sun.lightmappingMode = kLightmappingBakedOnly;
    lights.directional = {sun};
    TestRendererList renderers;
    // Only the first renderer has a lightmap index set. The second keeps its default and still
    // needs a realtime shadow, so index 1 is all that remains.
    renderers.Add(Vector3f(0.0f, 0.0f, -5.0f)).SetLightmapIndex(0xFFFE);
    renderers.Add(Vector3f(0.0f, 0.0f, -5.0f));
    CullResults results;
    Cull(results, renderers);
    ASSERT_EQ(results.shadowedLights.size(), 1u);
    EXPECT_THAT(CastersOf(*results.shadowedLights[0], kDynamicRenderers), ElementsAre(1));
}

TEST(ShadowCullDataTest, TheFadeSphereIsTheStableSphereUnderStableFit)
{
    SceneCullingParameters parameters;
    ShadowCullView view = CasterTestView();
    // An eye off the origin with three different coordinates shows whether the sphere really
    // follows the camera.
    view.eye = Vector3f(1.0f, 2.0f, 3.0f);
    view.cameraToWorld.SetTranslation(view.eye);
    ShadowCullData data;
    SetupShadowCullData(view, nullptr, nullptr, -1, parameters, data);
    Vector4f sphere;
    float distance = 0.0f;
    float fadeRadius = 0.0f;
    // Without stable fit the sphere is centered on the eye, its w is 0, and the fade radius equals
    // the shadow distance.
    EXPECT_FALSE(GetShadowFadeSphere(data, sphere, distance, fadeRadius));
    EXPECT_EQ(sphere.x, 1.0f);
    EXPECT_EQ(sphere.w, 0.0f);
    EXPECT_EQ(distance, 10.0f);
    EXPECT_EQ(fadeRadius, 10.0f);

    // 90 degrees: f = 0.2, the center 2 ahead along -z and a radius of 8.
    view.stableFit = true;
    // The fit is read from the view, so the data has to be set up again before it takes effect.
    SetupShadowCullData(view, nullptr, nullptr, -1, parameters, data);
    EXPECT_TRUE(GetShadowFadeSphere(data, sphere, distance, fadeRadius));
    // The eye is at z = 3 and the center 2 further along -z, so 3 - 2 = 1. The distance stays 10;
    // only the radius shrinks.
    EXPECT_FLOAT_EQ(sphere.z, 1.0f);
    EXPECT_EQ(sphere.w, 1.0f);
    EXPECT_EQ(distance, 10.0f);
    EXPECT_FLOAT_EQ(fadeRadius, 8.0f);
}

TEST_F(ShadowCasterCullTest, ASpotLightKeepsTheCastersInItsCone)
{
    // A spot light at the eye shining down -z, 30 degrees wide, reaching 10.
    ActiveLight spot = ShadowedLight(kLightSpot, Vector3f(), 10.0f);
    spot.spotAngle = 30.0f;
    Matrix4x4f lightToWorld;
    // The light shines along its local +z, which has to become world -z. The x axis is turned
    // round as well, so the axes still form a rotation and not a mirror image.
    lightToWorld.SetPositionAndAxes(Vector3f(), Vector3f(-1.0f, 0.0f, 0.0f), Vector3f(0.0f, 1.0f, 0.0f),
                                    Vector3f(0.0f, 0.0f, -1.0f));
    InvertMatrixAffine(lightToWorld, spot.worldToLocal);
    lights.points = {spot};

    TestRendererList renderers;
    renderers.Add(Vector3f(0.0f, 0.0f, -5.0f));
    // The camera sees this one, as the view reaches 5 to each side at this depth, but the cone
    // does not: 5 * tan(15 degrees) is about 1.3.
    renderers.Add(Vector3f(4.0f, 0.0f, -5.0f));
    renderers.Add(Vector3f(0.0f, 0.0f, -9.0f));
    renderers.Add(Vector3f(0.0f, 0.5f, 5.0f));
    CullResults results;
    Cull(results, renderers);
    auto* cone = OXLEN_NEW(ShadowCasterCullResult, kMemTempAlloc, 0);
    results.shadowedLights.push_back(cone);
    // There is no directional light here, so the spot light's result is the first one and the
    // range starts at 0.
    CullSpotAndPointShadowCasters(0, 1, true, results);
    results.WaitForJobs();
    // In the cone, and farther down it; beside it and behind the light are dropped.
    EXPECT_THAT(CastersOf(*cone, kDynamicRenderers), ElementsAre(0, 2));
}
