/*
 * Culls hand-built renderer lists against a box frustum and checks which nodes survive, in what
 * order and with what data. Most tests fill a TestRendererList, set the box frustum, adjust the
 * parameters and call CullLists, which waits for the jobs, so results can be read straight
 * afterwards. The position in the vector given to CullLists is the list's index, which is why a
 * nullptr comes before the dynamic list. Results appear both as indices per list and as the joined
 * visibleNodes. Callback tests record through globals, which they clear first and unregister from
 * afterwards.
 */
#include "CullingFixture.h"

#include "Runtime/rendering/culling/SceneCulling.h"
#include "Runtime/rendering/scene/SceneRendererList.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::ElementsAre;

namespace
{
// Used as the node's layer, as a bit of the culling mask and as the index into the layer
// distances; the three must agree for a case to test anything.
constexpr int32_t kLayer = 3;

struct CandidateCase
{
    const char* name;
    Vector3f center;
    // Called after the box frustum is set and the node is added, but before the cull, so it can
    // override either. The lambdas capture nothing, which lets them convert to this plain function
    // pointer.
    void (*setUp)(SceneCullingParameters&, SceneNode&);
    bool visible;
};

// The boxes reach 0.5 from their centre. At x = 12 the box starts at 11.5, past the plane at 10,
// and is culled; at x = 10.4 it starts at 9.9 and is kept.
const CandidateCase kCandidateCases[] = {
    {"inside the frustum", Vector3f(0.0f, 0.0f, 0.0f), [](SceneCullingParameters&, SceneNode&) {}, true},
    {"outside one plane", Vector3f(12.0f, 0.0f, 0.0f), [](SceneCullingParameters&, SceneNode&) {}, false},
    {"touching a plane from inside", Vector3f(10.4f, 0.0f, 0.0f), [](SceneCullingParameters&, SceneNode&) {},
     true},
    {"its layer not in the mask", Vector3f(),
     [](SceneCullingParameters& p, SceneNode&) { p.cullingMask = ~(1u << kLayer); }, false},
    {"pending removal", Vector3f(), [](SceneCullingParameters&, SceneNode& node) { node.pendingRemoval = 1; },
     false},
    {"spherical, layer distance 0: no limit", Vector3f(9.0f, 9.0f, 9.0f),
     [](SceneCullingParameters& p, SceneNode&)
     {
         // The centre is about 15.6 from the origin, so a distance of 0 taken literally would cull
         // it.
         p.cullDistanceMode = kCullDistanceSpherical;
         p.layerCullDistances[kLayer] = 0.0f;
     },
     true},
    {"spherical, centre beyond the layer distance", Vector3f(9.0f, 0.0f, 0.0f),
     [](SceneCullingParameters& p, SceneNode&)
     {
         p.cullDistanceMode = kCullDistanceSpherical;
         p.layerCullDistances[kLayer] = 8.0f;
     },
     false},
    {"spherical, centre at the layer distance", Vector3f(8.0f, 0.0f, 0.0f),
     [](SceneCullingParameters& p, SceneNode&)
     {
         // The limit is inclusive: a centre at exactly 8 passes, while the case above at 9 fails.
         // The spherical mode measures to the centre and the planar mode below tests the whole
         // box.
         p.cullDistanceMode = kCullDistanceSpherical;
         p.layerCullDistances[kLayer] = 8.0f;
     },
     true},
    {"planar, wholly beyond the layer plane", Vector3f(0.0f, 0.0f, 6.0f),
     [](SceneCullingParameters& p, SceneNode&)
     {
         // The box spans z 5.5 to 6.5, entirely past the layer's plane at z = 5.
         p.cullDistanceMode = kCullDistancePlanar;
         p.layerCullDistances[kLayer] = 5.0f;
     },
     false},
    {"planar, reaching the layer plane", Vector3f(0.0f, 0.0f, 5.4f),
     [](SceneCullingParameters& p, SceneNode&)
     {
         // The box spans z 4.9 to 5.9. Its centre is past 5, but a part still lies in front of the
         // plane, so it stays.
         p.cullDistanceMode = kCullDistancePlanar;
         p.layerCullDistances[kLayer] = 5.0f;
     },
     true},
    {"no distance mode ignores the distances", Vector3f(9.0f, 0.0f, 0.0f),
     [](SceneCullingParameters& p, SceneNode&) { p.layerCullDistances[kLayer] = 1.0f; }, true},
};

class CandidateTest : public ::testing::TestWithParam<CandidateCase>
{
};

TEST_P(CandidateTest, DecidesVisibility)
{
    const CandidateCase& test = GetParam();
    TestRendererList dynamic;
    dynamic.Add(test.center, kLayer);
    CullResults results;
    SetBoxFrustum(results.parameters);
    // Changes the node in place. CullLists takes its view of the list afterwards, so the change is
    // seen by the cull.
    test.setUp(results.parameters, dynamic.nodes[0]);
    CullLists(results, {nullptr, &dynamic});
    EXPECT_EQ(VisibleIndices(results, kDynamicRenderers).size(), test.visible ? 1u : 0u);
    EXPECT_EQ(results.visibleNodes.size(), test.visible ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Culling, CandidateTest, ::testing::ValuesIn(kCandidateCases),
                         [](const ::testing::TestParamInfo<CandidateCase>& info)
                         {
                             // Test names may hold only letters, digits and underscores, so the
                             // rest is dropped: "pending removal" becomes "pendingremoval". Two
                             // cases whose names differ only in dropped characters would collide.
                             std::string name;
                             for (const char* c = info.param.name; *c != '\0'; ++c)
                                 if (std::isalnum(static_cast<unsigned char>(*c)))
                                     name += *c;
                             return name;
                         });

TEST(Culling, ALODGroupShowsOnlyTheRenderersOfItsActiveLevels)
{
    // Group 1 shows level 0 (mask 1); group 2 has no entry in the camera's LOD data.
    const uint8_t masks[] = {0, 1};
    const float fades[] = {0.0f, 0.0f};
    // The count of 2 covers groups 0 and 1, so group 2 lies just past the end and its node must be
    // culled without the arrays being read there.
    CameraLODData lod{masks, fades, 2};
    TestRendererList dynamic;
    // Against the group's active mask of 1, node masks 1 and 3 share a bit and pass, and 2 does
    // not. Mask 0 passes as well, which gives the visible indices 0, 1 and 3.
    for (uint32_t lodMask : {0u, 1u, 2u, 3u})
    {
        dynamic.Add(Vector3f());
        dynamic.nodes.back().lodGroupIndex = 1;
        dynamic.nodes.back().lodMask = lodMask;
    }
    dynamic.Add(Vector3f());
    dynamic.nodes.back().lodGroupIndex = 2;
    dynamic.nodes.back().lodMask = 1;
    // Even a node outside the frustum gets no further than the LOD test; inside it, level 1 is still culled.
    dynamic.Add(Vector3f(50.0f, 0.0f, 0.0f));
    dynamic.nodes.back().lodGroupIndex = 1;
    dynamic.nodes.back().lodMask = 2;

    CullResults results;
    SetBoxFrustum(results.parameters);
    results.parameters.lodData = &lod;
    results.parameters.lodDataCount = 1;
    CullLists(results, {nullptr, &dynamic});
    EXPECT_THAT(VisibleIndices(results, kDynamicRenderers), ElementsAre(0, 1, 3));
    // The candidate test takes no bounds, so it judges layer, removal and LOD without the frustum.
    EXPECT_TRUE(IsCullingCandidate(results.parameters, dynamic.nodes[1]));
    EXPECT_FALSE(IsCullingCandidate(results.parameters, dynamic.nodes[2]));
    EXPECT_FALSE(IsCullingCandidate(results.parameters, dynamic.nodes[4]));
}

TEST(Culling, VisibleNodesFollowTheListsInOrderWithTheirWillRenderAndTransformInfo)
{
    TestRendererList dynamic;
    TestRendererList global;
    TestRendererList camera;
    dynamic.Add(Vector3f(1.0f, 0.0f, 0.0f));
    dynamic.Add(Vector3f(30.0f, 0.0f, 0.0f));
    dynamic.Add(Vector3f(2.0f, 0.0f, 0.0f));
    global.Add(Vector3f(3.0f, 0.0f, 0.0f));
    camera.Add(Vector3f(4.0f, 0.0f, 0.0f));
    // A renderer moved since the scene copied its bounds: culled by the old bounds, drawn with the new info.
    dynamic.renderers[2]->MoveTo(Vector3f(5.0f, 0.0f, 0.0f));

    CullResults results;
    SetBoxFrustum(results.parameters);
    CullLists(results, {nullptr, &dynamic, &global, &camera});

    EXPECT_THAT(VisibleIndices(results, kDynamicRenderers), ElementsAre(0, 2));
    EXPECT_THAT(VisibleIndices(results, kGlobalIntermediateRenderers), ElementsAre(0));
    EXPECT_THAT(VisibleIndices(results, kCameraIntermediateRenderers), ElementsAre(0));
    std::vector<float> xs;
    for (const VisibleNode& node : results.visibleNodes)
        xs.push_back(node.transformInfo.worldAABB.m_Center.x);
    // Dynamic comes first, then global, then camera. The node at 30 is missing, and the moved
    // renderer reports 5 although its list still holds the bounds at 2.
    EXPECT_THAT(xs, ElementsAre(1.0f, 5.0f, 3.0f, 4.0f));
    EXPECT_FALSE(dynamic.renderers[2]->IsTransformDirty());
    EXPECT_TRUE(results.objectLightOffsets.empty());
}

// Below the job threshold the cull runs on the calling thread, above it in worker jobs over several ranges
// of each list; both keep every second renderer (the others lie outside), in list order.
TEST(Culling, ASmallAndALargeCullWithWorkersKeepTheListsInOrder)
{
    // The queue has to exist before the large cull can hand out jobs. CullLists waits for them, so
    // none is running when the queue is destroyed at the end.
    CreateJobQueue();
    for (const int32_t count : {10, 1500})
    {
        TestRendererList dynamic;
        TestRendererList global;
        for (int32_t i = 0; i < count; ++i)
        {
            // Even indices sit inside the box and odd ones at x = 30 outside, so gaps run through
            // every range and the survivors have to be joined without losing order.
            const float x = i % 2 == 0 ? 0.0f : 30.0f;
            dynamic.Add(Vector3f(x, 0.0f, 0.0f));
            global.Add(Vector3f(x, 1.0f, 0.0f));
        }
        CullResults results;
        SetBoxFrustum(results.parameters);
        CullLists(results, {nullptr, &dynamic, &global});

        std::vector<int32_t> expected;
        for (int32_t i = 0; i < count; i += 2)
            expected.push_back(i);
        EXPECT_EQ(VisibleIndices(results, kDynamicRenderers), expected) << count;
        EXPECT_EQ(VisibleIndices(results, kGlobalIntermediateRenderers), expected) << count;
        // An ASSERT, because the checks below index into the nodes. With 1500 per list, 750
        // survive in each, and the first global node is at index 750.
        ASSERT_EQ(results.visibleNodes.size(), expected.size() * 2) << count;
        EXPECT_EQ(results.visibleNodes.front().renderer, dynamic.renderers[0].get());
        EXPECT_EQ(results.visibleNodes[expected.size()].renderer, global.renderers[0].get());
    }
    DestroyJobQueue();
}

// Notes the dynamic indices each after-culling run saw.
std::vector<std::vector<int32_t>> g_AfterCullingRuns;
// Copies the indices, since the output belongs to a cull result that is gone when the test ends.
// Registered as a plain function, it has to record into a global.
void NoteAfterCulling(const CullingOutput& output, const RendererList* lists)
{
    const IndexList& dynamic = output.visible[kDynamicRenderers];
    g_AfterCullingRuns.emplace_back(dynamic.indices, dynamic.indices + dynamic.size);
    EXPECT_NE(lists, nullptr);
}

std::vector<size_t> g_MeshRendererRuns;
// Notes how many renderers one call received, which shows whether culled ones were left out.
void NoteMeshRenderers(BaseRenderer* const*, size_t count, Camera*)
{
    g_MeshRendererRuns.push_back(count);
}

TEST(Culling, TheAfterCullingAndRendererTypeCallbacksRunWithTheirLists)
{
    g_AfterCullingRuns.clear();
    g_MeshRendererRuns.clear();
    GetGlobalCallbacks().Register(kAfterSceneCullingCallbacks, &NoteAfterCulling);
    GetGlobalCallbacks().Register(RendererTypeCallbacks(kRendererMesh), &NoteMeshRenderers);
    TestRendererList dynamic;
    dynamic.Add(Vector3f(20.0f, 0.0f, 0.0f));
    dynamic.Add(Vector3f());
    dynamic.Add(Vector3f());

    CullResults results;
    SetBoxFrustum(results.parameters);
    CullLists(results, {nullptr, &dynamic});
    // Unregistered before the checks, so that later culls in the same process do not call these
    // functions.
    GetGlobalCallbacks().Unregister(kAfterSceneCullingCallbacks, &NoteAfterCulling);
    GetGlobalCallbacks().Unregister(RendererTypeCallbacks(kRendererMesh), &NoteMeshRenderers);

    // One run each: the node at x = 20 is outside, so the first callback sees indices 1 and 2 and
    // the mesh callback a count of 2.
    EXPECT_THAT(g_AfterCullingRuns, ElementsAre(ElementsAre(1, 2)));
    EXPECT_THAT(g_MeshRendererRuns, ElementsAre(2u));
}

TEST(Culling, AFilterMayShortenAJobsList)
{
    TestRendererList dynamic;
    for (int32_t i = 0; i < 4; ++i)
        dynamic.Add(Vector3f(static_cast<float>(i), 0.0f, 0.0f));
    CullResults results;
    SetBoxFrustum(results.parameters);
    // Runs on the indices that passed the cull and shortens the list by lowering its size; the
    // entries past the new size are ignored. All four nodes pass, and the first remains.
    results.parameters.filter = [](const SceneNode*, const AABB*, IndexList& visible, void*)
    { visible.size = 1; };
    CullLists(results, {nullptr, &dynamic});
    EXPECT_THAT(VisibleIndices(results, kDynamicRenderers), ElementsAre(0));
}

TEST(Culling, TheSharedTestsOfOneNodeAndOfARange)
{
    TestRendererList list;
    list.Add(Vector3f(0.0f, 0.0f, 0.0f), kLayer);
    list.Add(Vector3f(11.0f, 0.0f, 0.0f), kLayer);
    list.Add(Vector3f(0.0f, 3.0f, 0.0f), kLayer);
    SceneCullingParameters parameters;
    // Set before the distances so that both kinds of limit are present, and each function can be
    // shown to apply just its own.
    SetBoxFrustum(parameters);
    parameters.cullDistanceMode = kCullDistanceSpherical;
    parameters.layerCullDistances[kLayer] = 2.0f;
    // The visibility test does not look at the planes; the range collect looks at nothing else.
    EXPECT_TRUE(IsNodeVisible(parameters, list.nodes[0], list.bounds[0]));
    // The centre is 3 from the origin, past the layer distance of 2, though well inside the
    // planes.
    EXPECT_FALSE(IsNodeVisible(parameters, list.nodes[2], list.bounds[2]));
    int32_t inside[3];
    // The range covers nodes 1 and 2. Node 1 starts at x = 10.5 and is outside; node 2 is
    // collected despite its distance. The result is an index into the whole list, not an offset
    // from the start of the range.
    ASSERT_EQ(CollectNodesInsidePlanes(parameters, list.bounds.data(), 1, 2, inside), 1);
    EXPECT_EQ(inside[0], 2);
}

} // namespace
