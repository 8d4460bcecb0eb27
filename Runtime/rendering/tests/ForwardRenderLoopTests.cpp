/*
 * Runs the forward and vertex-lit loops, the render state key and the pass sort on hand-made data
 * and checks the result. The loop tests add materials and renderers, attach lights by renderer
 * position, build the queues, run one loop and then compare up to three logs: object draws, shader
 * pass set-ups and light set-ups. Because the doubles append in call order, these logs check the
 * sequence as well as the content. The pass sort tests need no fixture: they sort the same entries
 * with std::sort and PassLess and expect the parallel and the kept sort to give that same order.
 */
#include "Runtime/foundation/jobs/JobScheduling.h"
#include "Runtime/rendering/loop/BuiltinKeywords.h"
#include "Runtime/rendering/loop/BuiltinValueIndices.h"
#include "Runtime/rendering/loop/ForwardLightBlock.h"
#include "Runtime/rendering/loop/ForwardRenderLoop.h"
#include "Runtime/rendering/loop/LoopLights.h"
#include "Runtime/rendering/loop/PassOrder.h"
#include "Runtime/rendering/loop/RenderQueueBuilding.h"
#include "Runtime/rendering/loop/RenderStateKey.h"
#include "Runtime/rendering/loop/VertexLitRenderLoop.h"
#include "Runtime/rendering/shadows/ShadowMapSetup.h"
#include "Runtime/rendering/tests/RenderLoopFixture.h"
#include "Runtime/testsupport/rendering/NullRenderingServices.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace
{
// A light selection a test can follow: important lights are additive when the sub-shader has a "FORWARDADD"
// pass, the others vertex lights (at most 4); the last additive light fades by `additiveFade`. Light set-ups
// are logged by the lights' indices ("Base 3": vertex light count; "Add 2 0.5": light and fade; "Vertex 2 0
// 1": count and lights).
class RecordingLighting final : public FakeLightingServices
{
public:
    // Splits the object's lights in list order. Once four vertex lights are taken, further ones
    // that are not additive are dropped. With either flag set, important lights take the vertex
    // branch too, so three important lights give additiveCount 0 and vertexCount 3.
    void SetupObjectLightsForward(const ObjectLightEntry* lights, size_t count, const ActiveLights& active,
                                  const VisibleNode&, const ForwardLightConfig& config,
                                  ForwardLightBlock& block,
                                  dynamic_array<const ActiveLight*>& lightList) override
    {
        // Kept for SetupAdditiveLight, which is handed a bare light and needs the array it lies in
        // to work out its index.
        m_Active = &active;
        const bool additivePasses =
            (config.flags & (ForwardLightConfig::kNoForwardAdd | ForwardLightConfig::kVertexLitSubShader)) ==
            0;
        std::vector<const ActiveLight*> additive;
        std::vector<const ActiveLight*> vertex;
        for (size_t index = 0; index < count; ++index)
        {
            const ActiveLight& light = active.lights[static_cast<size_t>(lights[index].lightIndex)];
            if (additivePasses && light.renderMode == kLightRenderImportant)
                additive.push_back(&light);
            else if (vertex.size() < 4)
                vertex.push_back(&light);
        }
        block.additiveCount = static_cast<int32_t>(additive.size());
        block.vertexCount = static_cast<int32_t>(vertex.size());
        block.additiveFade = additive.empty() ? 1.0f : additiveFade;
        // Additive lights go in before vertex lights, so the first additiveCount elements are the
        // additive ones and the next vertexCount the vertex ones. The counts in the block carry no
        // other hint of where one group ends.
        for (const ActiveLight* light : additive)
            lightList.push_back(light);
        for (const ActiveLight* light : vertex)
            lightList.push_back(light);
    }
    void SetupBasePassLights(const ForwardLightBlock& block, const ActiveLight* const*) override
    {
        calls.push_back("Base " + std::to_string(block.vertexCount));
    }
    // The index comes from pointer subtraction, so the light must be an element of the array last
    // given to SetupObjectLightsForward, not a copy. "%g" drops trailing zeros, which is why a
    // fade of 1.0 is logged as "1" and 0.5 as "0.5".
    void SetupAdditiveLight(const ActiveLight& light, float fade) override
    {
        char text[16];
        std::snprintf(text, sizeof(text), "%g", static_cast<double>(fade));
        calls.push_back("Add " + std::to_string(&light - m_Active->lights.data()) + " " + text);
    }
    // Measures indices against m_Lights, which the fixture sets up front, so this works even when
    // no forward selection has run and m_Active is still null.
    void SetVertexLights(int32_t count, const ActiveLight* const* lights) override
    {
        std::string line = "Vertex " + std::to_string(count);
        for (int32_t index = 0; index < count; ++index)
            line += " " + std::to_string(lights[index] - m_Lights->data());
        calls.push_back(line);
    }

    // Not owned; the fixture points it at the light array of its cull results.
    const dynamic_array<ActiveLight>* m_Lights = nullptr;
    float additiveFade = 1.0f;
    std::vector<std::string> calls;

private:
    // Null until the first forward selection, and not owned.
    const ActiveLights* m_Active = nullptr;
};

// Fixture for both loops: helpers fill the cull results and the fake shaders, and the Run methods
// build the queues and draw them with the recording lighting installed.
class LitLoopTest : public RenderLoopTest
{
protected:
    LitLoopTest()
    {
        // Takes the address of the array object rather than of its elements, so lights pushed
        // later are found even if the storage moves.
        lighting.m_Lights = &results.activeLights.lights;
        context.cullResults = &results;
    }

    // Appends, so indices run on from the lights already there: a first call with count 3 makes
    // lights 0, 1 and 2.
    void AddLights(int32_t count, int32_t type = kLightPoint, int32_t renderMode = kLightRenderImportant)
    {
        for (int32_t index = 0; index < count; ++index)
        {
            ActiveLight light;
            light.lightType = type;
            light.renderMode = renderMode;
            results.activeLights.lights.push_back(light);
        }
    }
    // Each visible node's light list, by active light index.
    void SetObjectLights(const std::vector<std::vector<int32_t>>& lists)
    {
        // The leading 0 lets node n own the entries from offsets[n] up to, but not including,
        // offsets[n + 1]. Lists of 10, 10 and 1 lights give offsets 0, 10, 20, 21. Call this once
        // per test, since a second call would push another 0 in the middle and break the ranges.
        results.objectLightOffsets.push_back(0);
        for (const std::vector<int32_t>& list : lists)
        {
            for (int32_t light : list)
                results.objectLightEntries.push_back(ObjectLightEntry{light, 1.0f});
            results.objectLightOffsets.push_back(static_cast<uint32_t>(results.objectLightEntries.size()));
        }
    }
    // Puts the passes into sub-shader 0, with pass n having the n-th light mode, and returns the
    // index by which tests reach the shader again to change its sub-shader choices.
    size_t ShaderWithPasses(std::vector<int32_t> lightModes)
    {
        FakeShaderServices::FakeShader shader;
        // The count has to be read before the next line moves the vector away.
        shader.subShaders[0].passCount = static_cast<int32_t>(lightModes.size());
        shader.subShaders[0].lightModes = std::move(lightModes);
        return AddShader(shader);
    }
    // Rebuilds the queues on each call, so a test can change a material between two runs and have
    // the change decide the queue it lands in.
    void RunForward(bool opaque = true)
    {
        BuildRenderQueues(context, results);
        ForwardRenderLoop(context, opaque ? context.opaqueQueue : context.transparentQueue, opaque, false,
                          false);
    }
    void RunVertexLit()
    {
        BuildRenderQueues(context, results);
        VertexLitRenderLoop(context, context.opaqueQueue, true, false);
    }

    // Must stay declared before installedLighting: members are built in this order and destroyed
    // in reverse, so the service outlives the scope that installs it.
    RecordingLighting lighting;
    ScopedLightingServices installedLighting{&lighting};
};

TEST_F(LitLoopTest, ImportantLightsAreVertexLightsOfABaseOnlyShaderAndAdditiveDrawsOfOneWithAnAddPass)
{
    AddMaterial(1, "BaseOnly", ShaderWithPasses({kLightModeForwardBase}));
    AddMaterial(2, "BaseAndAdd", ShaderWithPasses({kLightModeForwardBase, kLightModeForwardAdd}));
    AddLights(3);
    lighting.additiveFade = 0.5f;
    AddRenderer("A", {1});
    AddRenderer("B", {2});
    SetObjectLights({{0, 1, 2}, {0, 1, 2}});

    RunForward();

    // A draws once, with all three lights in its base pass. B draws four times: one base pass
    // without vertex lights, then pass 1 once per light, the last at the reduced fade.
    EXPECT_THAT(log, ElementsAre("Render A 0", "Render B 0", "Render B 0", "Render B 0", "Render B 0"));
    EXPECT_THAT(lighting.calls, ElementsAre("Base 3", "Base 0", "Add 0 1", "Add 1 1", "Add 2 0.5"));
    EXPECT_THAT(shaders.calls,
                ElementsAre("SetPass BaseOnly 0 0", "SetPass BaseAndAdd 0 0", "SetPass BaseAndAdd 0 1",
                            "SetPass BaseAndAdd 0 1", "SetPass BaseAndAdd 0 1"));
}

TEST_F(LitLoopTest, ALightmappedObjectWithoutForwardPassesDrawsItsVertexLightmapPassNeverRGBM)
{
    // With no forward sub-shader, the lightmapped object must take pass 1, rather than the plain
    // vertex pass 0 or the RGBM pass 2.
    const size_t shader = ShaderWithPasses({kLightModeVertex, kLightModeVertexLM, kLightModeVertexLMRGBM});
    shaders.shaders[shader].forwardSubShader = -1;
    shaders.shaders[shader].vertexLitLightmappedSubShader = 0;
    AddMaterial(1, "Lit", shader);
    AddRenderer("A", {1}).SetLightmapIndices(0, 0xFFFF);

    RunForward();

    EXPECT_THAT(shaders.calls, ElementsAre("SetPass Lit 0 1"));
    EXPECT_THAT(log, ElementsAre("Render A 0"));
}

TEST_F(LitLoopTest, OpaqueObjectsOfOneStateDrawByMaterialThenNearerFirstAndTransparentOnesBackToFront)
{
    AddMaterial(1, "First");
    AddMaterial(2, "Second");
    // The camera looks along -z, so -1 is nearest. This object is nearest yet is expected last
    // among the opaque ones, because material outranks distance there; its name and position tell
    // the two rules apart.
    AddRenderer("NearSecond", {2}, Vector3f(0.0f, 0.0f, -1.0f));
    AddRenderer("FarFirst", {1}, Vector3f(0.0f, 0.0f, -9.0f));
    AddRenderer("NearFirst", {1}, Vector3f(0.0f, 0.0f, -2.0f));

    RunForward();
    EXPECT_THAT(log, ElementsAre("Render NearFirst 0", "Render FarFirst 0", "Render NearSecond 0"));

    log.clear();
    // Moves both materials to the transparent queue, where distance outranks material: -9, then
    // -2, then -1.
    for (auto& [id, material] : shaders.materials)
        material.customQueue = 3000;
    RunForward(false);
    EXPECT_THAT(log, ElementsAre("Render FarFirst 0", "Render NearFirst 0", "Render NearSecond 0"));
}

TEST_F(LitLoopTest, WithoutTheLightingLibraryTheBasePassHasNoLightAndObjectsStillDraw)
{
    // Takes the place of the fixture's lighting for this test, so the loop runs with a null
    // service.
    ScopedLightingServices none(nullptr);
    AddMaterial(1, "M", ShaderWithPasses({kLightModeForwardBase}));
    AddRenderer("A", {1});
    // Starts non-zero so that the zero expected below proves the loop wrote the value.
    device.builtinValues.vectors[kBuiltinVectorLightColor0] = Vector4f(1.0f, 1.0f, 1.0f, 1.0f);
    shaders.enabledKeywords = {24};

    RunForward();

    EXPECT_THAT(log, ElementsAre("Render A 0"));
    EXPECT_EQ(device.builtinValues.vectors[kBuiltinVectorLightColor0], Vector4f(0.0f, 0.0f, 0.0f, 0.0f));
    // Drawn without shadows: "SHADOWS_OFF".
    EXPECT_THAT(shaders.enabledKeywords, ElementsAre(kFirstShadowKeyword + kShadowsOff, kKeywordLightmapOff,
                                                     kKeywordDirLightmapOff, kKeywordDynamicLightmapOff));
}

// In sixteenths, 0.50 and 0.51 are 8 and 8.16 and share a state, while 0.57 is 9.12 and does not.
// Zero is a class of its own, so 0.0 and 0.01 differ although both fall in sixteenth 0. For
// negative fades -0.5 and -0.51 are -8 and -8.16 and must differ, yet -0.5000001 still has to
// count as -0.5.
TEST(RenderStateKeyTest, LODFadesShareAStateWithinTheirSignClassAndSixteenth)
{
    const struct
    {
        float a;
        float b;
        bool differ;
    } cases[] = {
        {0.50f, 0.51f, false}, {0.50f, 0.57f, true},  {0.0f, 0.01f, true},         {-0.5f, 0.5f, true},
        {-0.5f, -0.5f, false}, {-0.5f, -0.51f, true}, {-0.5f, -0.5000001f, false},
    };
    for (const auto& testCase : cases)
    {
        RenderStateKey a;
        RenderStateKey b;
        a.lodFade = testCase.a;
        b.lodFade = testCase.b;
        EXPECT_EQ(RenderStateKey::Differs(a, b), testCase.differ) << testCase.a << " " << testCase.b;
    }
    // Both keys keep their default fade, so the lightmap word alone has to separate them.
    RenderStateKey a;
    RenderStateKey b;
    b.lightmapWord = 1;
    EXPECT_TRUE(RenderStateKey::Differs(a, b));
}

TEST_F(LitLoopTest, TheVertexLitLoopTakesTheFirstEightLightsAndBatchesObjectsOfOneMaterialAndLightSet)
{
    const size_t shader = ShaderWithPasses({kLightModeVertex});
    shaders.shaders[shader].vertexLitSubShader = 0;
    AddMaterial(1, "M", shader);
    AddLights(10);
    for (const char* name : {"A", "B", "C"})
        AddRenderer(name, {1}).batchable = true;
    // A and B list the same ten lights and so share the first eight, which makes one light set-up
    // and one batch of two. C has the same material but a different light, which must end the
    // batch and cause a second set-up.
    SetObjectLights({{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, {9}});

    RunVertexLit();

    EXPECT_THAT(lighting.calls, ElementsAre("Vertex 8 0 1 2 3 4 5 6 7", "Vertex 1 9"));
    EXPECT_THAT(log, ElementsAre("RenderMultiple 2", "Render C 0"));
}

TEST_F(LitLoopTest, TheVertexLitLoopDrawsNoForwardPassAndALightmapBeyondTheListIsTheEmptyEntrys)
{
    // This shader can be chosen by the vertex-lit loop but has only a forward base pass, so
    // neither run may show a set-up of "Forward".
    const size_t forwardOnly = ShaderWithPasses({kLightModeForwardBase});
    shaders.shaders[forwardOnly].vertexLitSubShader = 0;
    AddMaterial(1, "Forward", forwardOnly);
    FakeShaderServices::FakeShader vertexLit;
    vertexLit.subShaders = {FakeShaderServices::FakeSubShader{.lightModes = {kLightModeVertex}},
                            FakeShaderServices::FakeSubShader{.lightModes = {kLightModeVertexLM}}};
    vertexLit.vertexLitSubShader = 0;
    vertexLit.vertexLitLightmappedSubShader = 1;
    AddMaterial(2, "Vertex", AddShader(vertexLit));
    AddRenderer("F", {1});
    // Index 5 lies past the single lightmap listed below, so the default entry stands in for it.
    // While that entry has no colour texture the object draws unlightmapped from sub-shader 0;
    // once it is given texture 20, the second run must choose sub-shader 1.
    AddRenderer("V", {2}).SetLightmapIndices(5, 0xFFFF);
    const LightmapTextureIDs lightmaps[] = {{10, 0, 0}};
    lighting.lightmaps.lightmaps = lightmaps;
    lighting.lightmaps.lightmapCount = 1;

    RunVertexLit();
    EXPECT_THAT(shaders.calls, ElementsAre("SetPass Vertex 0 0"));

    shaders.calls.clear();
    lighting.lightmaps.defaultEntry.color = 20;
    for (RenderQueueEntry& entry : context.opaqueQueue)
        entry.subShader = RenderQueueEntry::kSubShaderNotChosen;
    RunVertexLit();
    EXPECT_THAT(shaders.calls, ElementsAre("SetPass Vertex 1 0"));
}

TEST(PassOrderTest, TheSortIsTheSameWithAndWithoutWorkerJobs)
{
    // The fixed seed makes the input the same on each run. The keys come from small ranges, so
    // many comparisons have to go past the first key.
    std::mt19937 random(7);
    std::vector<RenderQueueEntry> entries(3000);
    std::vector<ObjectSortIDs> ids(entries.size());
    for (size_t index = 0; index < entries.size(); ++index)
    {
        entries[index].queue = static_cast<int16_t>(2000 + random() % 3);
        entries[index].sortDistance = -static_cast<float>(random() % 50);
        entries[index].lightmapIndices = random() % 2;
        ids[index].materialID = static_cast<int32_t>(random() % 5);
        ids[index].shaderID = static_cast<int32_t>(random() % 3);
    }
    dynamic_array<PassEntry> passes(kMemTempAlloc);
    for (size_t index = 0; index < entries.size(); ++index)
        passes.push_back(
            PassEntry{static_cast<int32_t>(index), (random() % 2 != 0 ? PassEntry::kForwardFirstPass : 0u) |
                                                       static_cast<uint32_t>(random() % 3)});
    // Holds pointers into both vectors, so neither may be resized while the context is in use.
    const PassOrderContext context{entries.data(), ids.data(), true};
    for (PassOrder order : {PassOrder::ForwardOpaque, PassOrder::ForwardTransparent})
    {
        // std::sort is not stable, so comparing against it works only because PassLess leaves no
        // two different entries equal.
        std::vector<PassEntry> expected(passes.begin(), passes.end());
        std::sort(expected.begin(), expected.end(),
                  [&](const PassEntry& a, const PassEntry& b) { return PassLess(order, context, a, b); });
        for (bool workers : {false, true})
        {
            if (workers)
                CreateJobQueue();
            // A fresh copy gives both runs the same unsorted input.
            dynamic_array<PassEntry> sorted = passes;
            JobWaitHandle fence;
            ParallelSortPasses(sorted, order, context, fence);
            WaitForJobGroup(fence);
            // Comes after the wait, when no sort job is still running, and before the ASSERT
            // below, which leaves the test on failure and would otherwise skip it.
            if (workers)
                DestroyJobQueue();
            ASSERT_EQ(sorted.size(), expected.size());
            EXPECT_TRUE(std::equal(sorted.begin(), sorted.end(), expected.begin(),
                                   [](const PassEntry& a, const PassEntry& b)
                                   { return a.objectIndex == b.objectIndex && a.data == b.data; }))
                << workers;
        }
    }
}

// Sizes at the sort's thresholds (insertion sort up to 31, median of three up to 65, one to four slot jobs
// from 1,024, 2,048, 4,096 and 8,192 entries), each in random, ascending and descending order of its keys,
// with many ties that only the entry index breaks.
TEST(PassOrderTest, EverySizeAndInputOrderSortsAsTheOrderSays)
{
    std::mt19937 random(11);
    std::vector<RenderQueueEntry> entries(8192);
    std::vector<ObjectSortIDs> ids(entries.size());
    // Just four materials for up to 8,192 entries, with all other keys left at their defaults, so
    // most comparisons end at the entry index.
    for (size_t index = 0; index < entries.size(); ++index)
        ids[index].materialID = static_cast<int32_t>(random() % 4);
    const PassOrderContext context{entries.data(), ids.data(), false};
    const PassOrder order = PassOrder::ForwardOpaque;
    const auto less = [&](const PassEntry& a, const PassEntry& b) { return PassLess(order, context, a, b); };
    CreateJobQueue();
    for (size_t count : {0u, 1u, 2u, 31u, 32u, 33u, 65u, 66u, 1023u, 1024u, 2048u, 4096u, 8192u})
        for (int input = 0; input < 3; ++input)
        {
            dynamic_array<PassEntry> passes(kMemTempAlloc);
            for (size_t index = 0; index < count; ++index)
                passes.push_back(PassEntry{static_cast<int32_t>(index), 0u});
            // Input 0 is shuffled, 1 already sorted and 2 reversed. The reversal swaps the
            // arguments instead of negating the result, since a negated less would call equal
            // elements smaller than each other and break std::sort's requirements.
            if (input == 0)
                std::shuffle(passes.begin(), passes.end(), random);
            else
                std::sort(passes.begin(), passes.end(),
                          [&](const PassEntry& a, const PassEntry& b)
                          { return input == 1 ? less(a, b) : less(b, a); });
            std::vector<PassEntry> expected(passes.begin(), passes.end());
            std::sort(expected.begin(), expected.end(), less);
            JobWaitHandle fence;
            ParallelSortPasses(passes, order, context, fence);
            WaitForJobGroup(fence);
            ASSERT_EQ(passes.size(), count);
            EXPECT_TRUE(std::equal(passes.begin(), passes.end(), expected.begin(),
                                   [](const PassEntry& a, const PassEntry& b)
                                   { return a.objectIndex == b.objectIndex; }))
                << count << " entries, input order " << input;
        }
    DestroyJobQueue();
}
// Frames of one kept order: each sorts its list (in the order a renderer build gives it) and must come out
// as a fresh sort of that frame's keys does, whether the kept order could be taken or not; a sort of another
// list between a sort and its keep (a camera drawn inside the loop) must not leave the first list's order
// kept for the second.
TEST(PassOrderTest, AKeptOrderIsTakenOnlyWhileItIsTheSortsOrder)
{
    std::vector<RenderQueueEntry> entries(200);
    std::vector<ObjectSortIDs> ids(entries.size());
    // Materials repeat every 5 entries and distances every 13, so entries 65 apart, such as 0 and
    // 65, tie on both and are ordered by index.
    for (size_t index = 0; index < entries.size(); ++index)
    {
        ids[index].materialID = static_cast<int32_t>(index * 7 % 5);
        entries[index].sortDistance = static_cast<float>(index % 13);
    }
    const PassOrderContext context{entries.data(), ids.data(), false};
    const PassOrder order = PassOrder::ForwardOpaque;
    const auto listOf = [](int32_t first, int32_t count)
    {
        dynamic_array<PassEntry> passes(kMemTempAlloc);
        for (int32_t index = first; index < first + count; ++index)
            passes.push_back(PassEntry{index, PassEntry::kForwardFirstPass});
        return passes;
    };
    // Sorts the untouched list with the keys as they are now. The context points at the live
    // vectors, so changes made between frames count here as well.
    const auto expectSortedAsAFreshSort =
        [&](const dynamic_array<PassEntry>& sorted, const dynamic_array<PassEntry>& list, const char* frame)
    {
        std::vector<PassEntry> expected(list.begin(), list.end());
        std::sort(expected.begin(), expected.end(),
                  [&](const PassEntry& a, const PassEntry& b) { return PassLess(order, context, a, b); });
        ASSERT_EQ(sorted.size(), expected.size()) << frame;
        EXPECT_TRUE(std::equal(sorted.begin(), sorted.end(), expected.begin(),
                               [](const PassEntry& a, const PassEntry& b)
                               { return a.objectIndex == b.objectIndex && a.data == b.data; }))
            << frame;
    };
    KeptPassOrder kept;
    // One frame: sort, wait, then keep. Keep is given the sorted passes, so it has to follow the
    // wait, and the number returned by Sort ties it to that particular sort.
    const auto sortFrame = [&](const dynamic_array<PassEntry>& list, const char* frame)
    {
        dynamic_array<PassEntry> passes = list;
        JobWaitHandle fence;
        const uint64_t number = kept.Sort(passes, order, context, fence);
        WaitForJobGroup(fence);
        kept.Keep(number, passes);
        expectSortedAsAFreshSort(passes, list, frame);
    };

    const dynamic_array<PassEntry> first = listOf(0, 100);
    sortFrame(first, "first sort");
    sortFrame(first, "nothing changed");
    // Entry 3 had material 21 % 5 = 1; 9 is used by no other entry, so it leaves its group and the
    // old order is wrong.
    ids[3].materialID = 9;
    sortFrame(first, "a material changed: the kept order no longer holds");
    // Entry 40 has material 0 and distance 40 % 13 = 1. Its neighbours in that material are at 0
    // and 2, so 0.5 changes the key but not the order.
    entries[40].sortDistance = 0.5f;
    sortFrame(first, "a distance changed within its place");
    sortFrame(listOf(0, 101), "one more pass");
    // Entries 1 to 101 instead of 0 to 100: the size matches the kept order, so a check of the
    // size alone would wrongly accept it.
    sortFrame(listOf(1, 101), "a list of the same size with other passes");

    // A sort of another list of the same size inside the first one's frame.
    const dynamic_array<PassEntry> inner = listOf(100, 100);
    dynamic_array<PassEntry> outer = first;
    JobWaitHandle fence;
    const uint64_t outerNumber = kept.Sort(outer, order, context, fence);
    sortFrame(inner, "the inner list");
    // The inner frame has sorted and kept in the meantime, so this number is no longer the latest.
    // Whatever is held afterwards, the next two frames must still come out right for both lists.
    kept.Keep(outerNumber, outer);
    expectSortedAsAFreshSort(outer, first, "the outer list");
    sortFrame(inner, "the inner list, next frame");
    sortFrame(first, "the outer list, next frame");
}
// Which passes match, as a string of '1' and '0' by pass: the appended entries in pass order with their
// first and several-passes bits, each pass asked once (past the 64th the answers are asked again).
TEST(PassOrderTest, MatchingPassesAreAppendedWithTheirBitsAskingEachPassOnce)
{
    // Passes 64 and 66 match out of 67. The three passes from 64 on are each asked twice, hence 67
    // + 3 = 70 calls.
    const std::string many = std::string(64, '0') + "101";
    const struct
    {
        std::string matching;
        std::vector<int32_t> expected;
        int32_t askedTimes;
    } cases[] = {{"", {}, 0},           {"0", {}, 1},     {"1", {0}, 1},           {"0110", {1, 2}, 4},
                 {"111", {0, 1, 2}, 3}, {"0010", {2}, 4}, {many, {64, 66}, 67 + 3}};
    for (const auto& c : cases)
    {
        dynamic_array<PassEntry> passes(kMemTempAlloc);
        int32_t asked = 0;
        // The 0x300 bits show that the callback's value survives next to the added flags; pass
        // numbers here stay below 0x80, so they cannot overlap them. Pass 66 gives 0x342 before
        // the flags.
        AppendMatchingPasses(
            passes, 7, static_cast<int32_t>(c.matching.size()), PassEntry::kForwardFirstPass,
            PassEntry::kForwardSeveralPasses,
            [&](int32_t pass)
            {
                ++asked;
                return c.matching[static_cast<size_t>(pass)] == '1';
            },
            [](int32_t pass) { return static_cast<uint32_t>(pass) | 0x300u; });
        ASSERT_EQ(passes.size(), c.expected.size()) << c.matching;
        for (size_t index = 0; index < passes.size(); ++index)
        {
            // The first-pass bit belongs to the first match, not to pass 0, and the several-passes
            // bit to each entry once two match. For "0110", pass 1 carries both bits and pass 2
            // just the second.
            const uint32_t bits = (index == 0 ? PassEntry::kForwardFirstPass : 0u) |
                                  (c.expected.size() >= 2 ? PassEntry::kForwardSeveralPasses : 0u);
            EXPECT_EQ(passes[index].objectIndex, 7);
            EXPECT_EQ(passes[index].data, static_cast<uint32_t>(c.expected[index]) | 0x300u | bits)
                << c.matching << " entry " << index;
        }
        EXPECT_EQ(asked, c.askedTimes) << c.matching;
    }
}
} // namespace
