/*
 * Culls small scenes of renderers and lights and checks which light becomes the main one, how
 * lights are scored against a renderer and which lights end up in each visible renderer's list. A
 * test fills the fake lighting service, which the fixture installs for its lifetime, then runs the
 * cull, which pulls the lights back out of that service. The results hold one flat array of
 * entries cut up by an offset array, and small helpers turn that into lists that can be compared.
 * The last test repeats a moving-camera cull with different worker counts and expects identical
 * results.
 */
#include "CullingFixture.h"

#include "Runtime/foundation/utility/ServiceSlot.h"
#include "Runtime/rendering/culling/LightCulling.h"
#include "Runtime/rendering/culling/ObjectLightLists.h"
#include "Runtime/rendering/culling/SceneCulling.h"
#include "Runtime/testsupport/JobWorkerCounts.h"
#include "Runtime/testsupport/rendering/NullRenderingServices.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <utility>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace
{
// The lighting library's side: directional lights in order and spot and point lights by group.
class FakeLights final : public NullLightingServices
{
public:
    // Sums the directional lights and every local group, the offscreen ones included, so a test
    // with only an offscreen light still reports a light.
    size_t GetLightCount() override
    {
        size_t count = directional.size();
        for (const std::vector<ActiveLight>& group : local)
            count += group.size();
        return count;
    }
    void CollectDirectionalLights(const SceneCullingParameters&, dynamic_array<ActiveLight>& lights) override
    {
        for (const ActiveLight& light : directional)
            lights.push_back(light);
    }
    void AddSpotAndPointLights(const SceneCullingParameters&, ActiveLights& lights) override
    {
        // The groups go into one flat array in ascending group order, and the sizes are what later
        // tells where each group ends. Collection starts at the visible spot lights, so tests fill
        // only the spot and point slots of the local array.
        for (int32_t group = ActiveLights::kVisibleSpotLights; group < ActiveLights::kGroupCount; ++group)
        {
            for (const ActiveLight& light : local[group])
                lights.lights.push_back(light);
            lights.groupSizes[group] = static_cast<uint32_t>(local[group].size());
        }
    }
    bool HasProbeTetrahedra() override { return false; }
    bool HasProbePositions() override { return false; }

    std::vector<ActiveLight> directional;
    std::vector<ActiveLight> local[ActiveLights::kGroupCount];
};

// Both visibility flags are set, so the shadow type alone decides whether the light casts shadows
// unless a test clears a flag afterwards.
ActiveLight Directional(int32_t id, float importance, int32_t shadowType = 0,
                        int32_t renderMode = kLightRenderAutomatic)
{
    ActiveLight light;
    light.lightInstanceID = id;
    light.lightType = kLightDirectional;
    light.baseImportance = importance;
    light.shadowType = shadowType;
    light.renderMode = renderMode;
    light.visible = true;
    light.shadowsVisible = true;
    return light;
}

// The bounds are a cube of half-size range around the position, so they also hold corners that the
// range itself does not reach.
ActiveLight Point(int32_t id, const Vector3f& position, float range, float importance)
{
    ActiveLight light;
    light.lightInstanceID = id;
    light.lightType = kLightPoint;
    light.position = position;
    light.range = range;
    light.baseImportance = importance;
    light.bounds = AABB(position, Vector3f(range, range, range));
    light.visible = true;
    return light;
}

// GoogleTest builds a new fixture for each test, so every test starts with no lights. The fake is
// declared before the object that installs it and is therefore destroyed after it, which keeps the
// installed pointer valid.
class LightCullingTest : public ::testing::Test
{
protected:
    // The camera's cull with lights and the forward path, waited for; the frustum is a box of half-size 10
    // around (centreX, 0, 0).
    void Cull(CullResults& results, const TestRendererList& renderers, float centreX = 0.0f)
    {
        SetBoxFrustum(results.parameters, centreX);
        results.parameters.cullLights = true;
        results.parameters.renderPath = 1;
        CullLists(results, {nullptr, &renderers});
    }

    // The light IDs of visible node k's list, in order.
    static std::vector<int32_t> LightsOf(const CullResults& results, size_t k)
    {
        // Node k owns the entries from offset k up to, but not including, offset k + 1, so the
        // offsets need one element more than there are visible nodes. An entry stores an index
        // into the active lights, not an ID. A cull without lights leaves the offsets empty, so
        // this must not be called on one.
        std::vector<int32_t> ids;
        for (uint32_t e = results.objectLightOffsets[k]; e < results.objectLightOffsets[k + 1]; ++e)
            ids.push_back(
                results.activeLights.lights[results.objectLightEntries[e].lightIndex].lightInstanceID);
        return ids;
    }

    FakeLights lights;
    ScopedLightingServices installedLights{&lights};
};

// Multiplying by 16 changes only a float's exponent, so 0.1 x 16 equals 1.6 exactly and lights 2
// and 4 really tie. The earlier one has to win.
TEST_F(LightCullingTest, TheMainLightIsTheMostImportantUsableDirectionalLightFirstOfEquals)
{
    // 2 casts shadows: 0.1 x 16 = 1.6, ahead of 1 (1.0), of 3 (not important, 5.0) and of 4 (1.6, later).
    lights.directional = {Directional(1, 1.0f), Directional(2, 0.1f, 1),
                          Directional(3, 5.0f, 0, kLightRenderNotImportant), Directional(4, 1.6f)};
    // Light 3 asks for shadows but its shadows are not visible, so it must get no shadow result
    // and only one shadowed light may remain.
    lights.directional[2].shadowType = 2;
    lights.directional[2].shadowsVisible = false;
    TestRendererList renderers;
    CullResults results;
    Cull(results, renderers);

    std::vector<int32_t> order;
    for (const ActiveLight& light : results.activeLights.lights)
        order.push_back(light.lightInstanceID);
    EXPECT_THAT(order, ElementsAre(2, 1, 3, 4));
    EXPECT_TRUE(results.activeLights.hasMainLight);
    ASSERT_EQ(results.shadowedLights.size(), 1u);
    // The index refers to the order after the main light has moved to the front: light 2 was
    // second in the input and is now at 0.
    EXPECT_EQ(results.shadowedLights[0]->activeLightIndex, 0);
    EXPECT_EQ(results.activeLights.lights[0].shadowResult, results.shadowedLights[0]);
    EXPECT_EQ(results.activeLights.lights[2].shadowResult, nullptr);
}

TEST_F(LightCullingTest, WithoutLightsOrWithOnlyUnimportantOnesThereIsNoMainLight)
{
    // One renderer is in view, so the empty offsets below come from the lack of lights and not
    // from the lack of visible nodes.
    TestRendererList renderers;
    renderers.Add(Vector3f());
    CullResults withoutLights;
    Cull(withoutLights, renderers);
    EXPECT_FALSE(withoutLights.activeLights.hasMainLight);
    EXPECT_THAT(withoutLights.objectLightOffsets, IsEmpty());

    lights.directional = {Directional(1, 1.0f, 0, kLightRenderNotImportant)};
    CullResults unimportant;
    Cull(unimportant, renderers);
    EXPECT_FALSE(unimportant.activeLights.hasMainLight);
    // Being unimportant only bars the light from the main role; it stays among the active lights.
    EXPECT_EQ(unimportant.activeLights.lights.size(), 1u);
}

// A shadow type multiplies the base by 16, giving 2 x 16 = 32. The render mode then shifts by 1000
// either way, giving 1002 and -998. Distance counts for the point light only and is taken to the
// centre of the node's box, here 5 from the origin.
TEST(ObjectLightImportance, ScalesByShadowsAndDistanceAndShiftsByRenderMode)
{
    VisibleNode node;
    node.transformInfo.worldAABB = AABB(Vector3f(5.0f, 0.0f, 0.0f), Vector3f(1.0f, 1.0f, 1.0f));
    const std::pair<ActiveLight, float> cases[] = {
        {Directional(0, 2.0f), 2.0f},
        {Directional(0, 2.0f, 1), 32.0f},
        {Directional(0, 2.0f, 0, kLightRenderImportant), 1002.0f},
        {Directional(0, 2.0f, 0, kLightRenderNotImportant), -998.0f},
        // d = 5, range 10: 4 / (25 x 25 / 100 + 1).
        {Point(0, Vector3f(), 10.0f, 4.0f), 4.0f / 7.25f},
    };
    for (const auto& [light, importance] : cases)
        EXPECT_FLOAT_EQ(ObjectLightImportance(light, node), importance);
    // An important light of any brightness outranks automatic lights below 1000.
    EXPECT_GT(ObjectLightImportance(Directional(0, 0.0f, 0, kLightRenderImportant), node),
              ObjectLightImportance(Directional(0, 999.0f), node));
}

// The minimum is 500 divided by the light count, kept between 1 and the node count. Two lights
// give 250; three would give 166 but there are only 100 nodes; a thousand lights would give 0,
// which is raised to 1.
TEST(ObjectLightLists, JobsTakeAbout500RendererLightPairs)
{
    const std::tuple<size_t, size_t, uint32_t> cases[] = {
        {2, 1000, 250}, {3, 100, 100}, {1, 1, 1}, {1000, 2, 1}};
    for (const auto& [lightCount, nodeCount, minimum] : cases)
        EXPECT_EQ(ObjectLightMinimumNodesPerJob(lightCount, nodeCount), minimum)
            << lightCount << " x " << nodeCount;
}

TEST_F(LightCullingTest, EachRendererListsTheLightsThatReachItMostImportantFirst)
{
    ActiveLight bakedOnly = Directional(1, 1.0f);
    bakedOnly.lightmappingMode = kLightmappingBakedOnly;
    ActiveLight masked = Directional(5, 3.0f);
    // Clears bit 7, the layer all three renderers are on. The light still wins the main role,
    // since that choice does not look at the mask.
    masked.cullingMask = ~(1u << 7);
    lights.directional = {bakedOnly, Directional(2, 0.5f), masked};
    lights.local[ActiveLights::kVisiblePointLights] = {Point(3, Vector3f(), 5.0f, 2.0f)};
    // Outside the view, 12 from the origin with range 20: 0.1 / (25 x 144 / 400 + 1) = 0.01.
    lights.local[ActiveLights::kOffscreenPointLights] = {Point(4, Vector3f(0.0f, 0.0f, -12.0f), 20.0f, 0.1f)};

    TestRendererList renderers;
    renderers.Add(Vector3f(), 7);
    // The lightmap index makes this renderer lightmapped, so the baked-only light 1 drops out of
    // its list while the others stay.
    renderers.Add(Vector3f(), 7).SetLightmapIndex(0);
    // Its centre is about 15.6 from light 3, whose range is 5, and about 24.6 from light 4, whose
    // range is 20, so only directional lights remain.
    renderers.Add(Vector3f(9.0f, 9.0f, 9.0f), 7);
    CullResults results;
    Cull(results, renderers);

    // The main light (5, 3.0) comes first among the directional lights, but its mask leaves layer 7 out.
    EXPECT_THAT(LightsOf(results, 0), ElementsAre(3, 1, 2, 4));
    EXPECT_THAT(LightsOf(results, 1), ElementsAre(3, 2, 4));
    EXPECT_THAT(LightsOf(results, 2), ElementsAre(1, 2));
    // The lists have 4, 3 and 2 entries, so the running sums are 0, 4, 7 and 9; the last one
    // equals the entry count.
    EXPECT_THAT(results.objectLightOffsets, ElementsAre(0u, 4u, 7u, 9u));
    EXPECT_EQ(results.objectLightEntries.size(), 9u);
    EXPECT_TRUE(results.visibleNodes[0].litByExtraLights);
    // This renderer lists two directional lights and no point light, and that does not set the
    // flag.
    EXPECT_FALSE(results.visibleNodes[2].litByExtraLights);
}

// In the light's space the renderers lie at (0, 0, 5), (8, 0, 5) and (0, 0, -3). The first is on
// the axis. The second is about 9.4 away, within range, but about 58 degrees off an axis that
// allows 15. The third is only 3 away but behind the light. Range and bounds alone would therefore
// accept all three.
TEST_F(LightCullingTest, ASpotLightReachesOnlyRenderersInsideItsCone)
{
    // At z = -5 looking along +z, 30 degrees wide, range 10; its bounds box holds both renderers.
    ActiveLight spot;
    spot.lightInstanceID = 1;
    spot.lightType = kLightSpot;
    spot.position = Vector3f(0.0f, 0.0f, -5.0f);
    spot.range = 10.0f;
    spot.spotAngle = 30.0f;
    spot.baseImportance = 1.0f;
    spot.bounds = AABB(Vector3f(), Vector3f(10.0f, 10.0f, 10.0f));
    // The matrix is not derived from the position, so it has to be set to match: moving the world
    // by +5 along z puts the light at its own origin.
    spot.worldToLocal.Translate(Vector3f(0.0f, 0.0f, 5.0f));
    lights.local[ActiveLights::kVisibleSpotLights] = {spot};

    TestRendererList renderers;
    renderers.Add(Vector3f(0.0f, 0.0f, 0.0f));
    renderers.Add(Vector3f(8.0f, 0.0f, 0.0f));
    renderers.Add(Vector3f(0.0f, 0.0f, -8.0f));
    CullResults results;
    Cull(results, renderers);
    EXPECT_THAT(LightsOf(results, 0), ElementsAre(1));
    EXPECT_THAT(LightsOf(results, 1), IsEmpty());
    EXPECT_THAT(LightsOf(results, 2), IsEmpty());
}

// Every visible index and, per visible renderer, its lights as (importance, light) pairs in order of
// importance, ties in light order.
using CullSummary = std::pair<std::vector<int32_t>, std::vector<std::vector<std::pair<float, int32_t>>>>;

// Importance is stored negated, so an ascending sort puts the most important light first and
// breaks ties by the lower light index. Sorting here makes the comparison independent of the order
// in which the cull left equal lights.
CullSummary Summarise(const CullResults& results)
{
    CullSummary summary;
    summary.first = VisibleIndices(results, kDynamicRenderers);
    for (size_t k = 0; k < results.visibleNodes.size(); ++k)
    {
        std::vector<std::pair<float, int32_t>> entries;
        for (uint32_t e = results.objectLightOffsets[k]; e < results.objectLightOffsets[k + 1]; ++e)
            entries.emplace_back(-results.objectLightEntries[e].importance,
                                 results.objectLightEntries[e].lightIndex);
        std::sort(entries.begin(), entries.end());
        summary.second.push_back(entries);
    }
    return summary;
}

TEST_F(LightCullingTest, AMovingCameraFindsTheSameListsWithoutAQueueAndWithEveryWorkerCount)
{
    // The fixed seed repeats the scene from run to run, but C++ does not fix the order in which
    // the three coordinate arguments are drawn. Compare culls of this one scene with each other
    // rather than with written-down positions.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> coordinate(-14.0f, 14.0f);
    // Enough renderers for the cull to split them into several jobs with workers.
    TestRendererList renderers;
    static_assert(1200 > 4 * SceneCullingJobs::kMinimumNodesPerJob);
    for (int32_t i = 0; i < 1200; ++i)
        renderers.Add(Vector3f(coordinate(random), coordinate(random), coordinate(random)), i % 5);
    lights.directional = {Directional(1, 1.0f)};
    for (int32_t i = 0; i < 6; ++i)
        lights.local[ActiveLights::kVisiblePointLights].push_back(
            Point(10 + i, Vector3f(coordinate(random), coordinate(random), coordinate(random)), 6.0f, 1.0f));

    // 300 frames of a box frustum sliding along x from -8 to 8, each frame's visible indices and lights.
    const auto cullFrames = [&]
    {
        std::vector<CullSummary> frames;
        for (int32_t frame = 0; frame < 300; ++frame)
        {
            CullResults results;
            // Frame 0 gives -8 and frame 299 gives 8. Coordinates reach 14 while the box reaches
            // 10 from its centre, so renderers enter and leave the view on the way.
            Cull(results, renderers, -8.0f + 16.0f * static_cast<float>(frame) / 299.0f);
            frames.push_back(Summarise(results));
        }
        return frames;
    };
    const std::vector<CullSummary> alone = WithJobWorkers(kWithoutJobQueue, cullFrames);
    // Together with the next check this keeps the comparison meaningful: the view must hold many
    // renderers, and the slide must change which ones.
    EXPECT_GT(alone.front().first.size(), 100u);
    EXPECT_NE(alone.front().first, alone.back().first);
    for (const int32_t workers : kJobWorkerCounts)
    {
        SCOPED_TRACE(workers);
        // Floats are compared for exact equality, so splitting the work into jobs may not change
        // even the last bit of an importance.
        EXPECT_EQ(WithJobWorkers(workers, cullFrames), alone);
    }
}
} // namespace
