/*
 * Checks how visible nodes become render queue entries and how a replacement shader changes the
 * choice of sub-shader, queue and draw order. Tests add materials and renderers through the
 * fixture, which puts a node in results for each renderer; BuildRenderQueues then turns every
 * material slot into an entry of one of the context's two queues. RenderWithReplacement takes the
 * nodes directly and draws at once, so its outcome is read from shaders.calls and log instead. The
 * replacement tests first settle the tag matching alone, then its effect on queues and on drawing.
 */
#include "Runtime/rendering/loop/RenderQueueBuilding.h"
#include "Runtime/rendering/loop/ReplacementShader.h"
#include "Runtime/rendering/tests/RenderLoopFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace
{
using RenderQueueTest = RenderLoopTest;

TEST_F(RenderQueueTest, AnEntryGoesToTheOpaqueListUpTo2500AndTheShadersQueueStandsInForNoCustomQueue)
{
    const size_t transparentShader = AddShader({.queue = 3000});
    AddMaterial(1, "Custom2500").customQueue = 2500;
    AddMaterial(2, "Custom2501").customQueue = 2501;
    AddMaterial(3, "ShaderQueue", transparentShader);
    // Zero is a real custom queue: it wins over the shader's 3000 and sends the entry to the
    // opaque list.
    AddMaterial(4, "Custom0", transparentShader).customQueue = 0;
    AddRenderer("A", {1, 2, 3, 4});
    // No material has the ID 99, so the slot gets the default material, of queue 2000, rather than
    // being dropped.
    AddRenderer("Gone", {99});

    BuildRenderQueues(context, results);

    // 2500 itself is still opaque. "A:2500" stands before "A:0" because building keeps the order
    // of the slots and does not sort.
    EXPECT_THAT(QueueOf(context.opaqueQueue), ElementsAre("A:2500", "A:0", "Gone:2000"));
    EXPECT_THAT(QueueOf(context.transparentQueue), ElementsAre("A:2501", "A:3000"));
    EXPECT_EQ(context.opaqueQueue[2].material, shaders.GetDefaultMaterial());
    EXPECT_EQ(context.opaqueQueue[0].GetSubShaderIndex(), RenderQueueEntry::kSubShaderNotChosen);
}

TEST_F(RenderQueueTest, SortDistanceIsViewDepthAlongTheViewElseMinusTheSquaredDistanceLessTheBias)
{
    AddMaterial(1, "M");
    context.cameraPosition = Vector3f(0.0f, 0.0f, 1.0f);
    // Seen from the camera at (0, 0, 1) the offset is (3, 0, -4).
    AddRenderer("A", {1}, Vector3f(3.0f, 0.0f, -3.0f)).depthBias = 0.5f;

    context.sortAlongView = true;
    BuildRenderQueues(context, results);
    ASSERT_EQ(context.opaqueQueue.size(), 1u);
    // Along the view only depth counts: 3 in front gives -3, and the bias of 0.5 makes it -3.5.
    // The camera position plays no part here.
    EXPECT_FLOAT_EQ(context.opaqueQueue[0].sortDistance, -3.0f - 0.5f);
    EXPECT_FLOAT_EQ(context.opaqueQueue[0].viewDepth, 3.0f);

    context.sortAlongView = false;
    BuildRenderQueues(context, results);
    // Still one entry after a second build, so each build starts from empty queues.
    ASSERT_EQ(context.opaqueQueue.size(), 1u);
    // The squared length of (3, 0, -4) is 9 + 16 = 25, which gives -25.5 with the bias.
    EXPECT_FLOAT_EQ(context.opaqueQueue[0].sortDistance, -(9.0f + 16.0f) - 0.5f);
}

TEST_F(RenderQueueTest, EverySlotGivesAnEntryWithItsSubsetAndShadowOnlyRenderersGiveNone)
{
    AddMaterial(1, "M");
    LoopTestRenderer& slots = AddRenderer("A", {1, 1, 1});
    // Fewer sub-meshes than slots: slots 0 and 1 draw their own, and slot 2 is held at the last
    // one, 1.
    slots.subMeshCount = 2;
    slots.SetLightmapIndices(3, 7);
    results.visibleNodes[0].transformInfo.transformType = 4 | 2;
    AddRenderer("ShadowsOnly", {1}).SetCastShadows(3);

    BuildRenderQueues(context, results);

    // The size is asserted first because the loop below indexes the queue by slot. The shadow-only
    // renderer would show up here as a fourth entry.
    ASSERT_THAT(QueueOf(context.opaqueQueue), ElementsAre("A:2000", "A:2000", "A:2000"));
    for (int32_t slot = 0; slot < 3; ++slot)
    {
        const RenderQueueEntry& entry = context.opaqueQueue[static_cast<size_t>(slot)];
        EXPECT_EQ(entry.materialSlot, slot);
        EXPECT_EQ(entry.subsetIndex, slot < 2 ? slot : 1);
        EXPECT_TRUE(entry.IsOddNegativeScale());
        EXPECT_EQ(entry.GetStaticLightmapIndex(), 3);
        EXPECT_EQ(entry.GetRealtimeLightmapIndex(), 7);
    }
}

// A replacement shader whose two sub-shaders carry the tag "RenderType" with values A and B, of queues 1000
// and 3000, two passes in the second.
class ReplacementTest : public RenderLoopTest
{
protected:
    ReplacementTest()
    {
        FakeShaderServices::FakeShader shader;
        shader.subShaders = {
            FakeShaderServices::FakeSubShader{.queue = 1000, .tags = {{RenderType(), Value("A")}}},
            FakeShaderServices::FakeSubShader{
                .queue = 3000, .tags = {{RenderType(), Value("B")}}, .passCount = 2}};
        replacementIndex = AddShader(shader);
        replacement = shaders.ShaderAt(replacementIndex);
    }

    int32_t RenderType() { return shaders.Tag("RenderType"); }
    int32_t Value(const std::string& value) { return shaders.Tag(value); }
    // A material whose own tag value is given (none for an empty text).
    void AddTagged(int32_t materialID, const std::string& name, const std::string& value, size_t shader = 0)
    {
        FakeShaderServices::FakeMaterial& material = AddMaterial(materialID, name, shader);
        // The tag is left out rather than stored empty, since only a missing tag makes the lookup
        // turn to the material's shader.
        if (!value.empty())
            material.tags[RenderType()] = Value(value);
    }
    int32_t SubShaderOf(int32_t materialID, const char* tagName = "RenderType")
    {
        Material* material = shaders.FindMaterial(materialID);
        // A tag ID of -1 means there is no tag to match, so the material is not asked for a value
        // and -1 is passed on in its place.
        const int32_t tag = GetReplacementTagID(tagName);
        return GetReplacementSubShader(shaders.GetMaterialShader(*material), replacement, tag,
                                       tag == -1 ? -1 : shaders.GetMaterialTagValue(*material, tag));
    }

    size_t replacementIndex = 0;
    Shader* replacement = nullptr;
};

TEST_F(ReplacementTest, TheSubShaderIsTheFirstWhoseTagValueIsTheMaterialsOrElseItsShaders)
{
    FakeShaderServices::FakeShader taggedShader;
    taggedShader.subShaders[0].tags = {{RenderType(), Value("B")}};
    const size_t shaderOfB = AddShader(taggedShader);
    AddTagged(1, "A", "A");
    AddTagged(2, "B", "B");
    AddTagged(3, "C", "C");
    AddTagged(4, "Untagged", "", shaderOfB);
    AddTagged(5, "UntaggedShader", "");

    EXPECT_EQ(SubShaderOf(1), 0);
    EXPECT_EQ(SubShaderOf(2), 1);
    EXPECT_EQ(SubShaderOf(3), -1);
    // Material 4 has no tag of its own and takes B from its shader, while for material 5 neither
    // has one and nothing matches.
    EXPECT_EQ(SubShaderOf(4), 1);
    EXPECT_EQ(SubShaderOf(5), -1);
    // With an empty tag name the first sub-shader serves every material, even C, which was refused
    // under "RenderType".
    EXPECT_EQ(SubShaderOf(3, ""), 0);

    // Now both sub-shaders carry A: the first one wins, and B has no match left.
    shaders.shaders[replacementIndex].subShaders[1].tags[RenderType()] = Value("A");
    EXPECT_EQ(SubShaderOf(1), 0);
    EXPECT_EQ(SubShaderOf(2), -1);
    // Without a replacement shader the answer is 0, not the -1 of a failed match.
    EXPECT_EQ(GetReplacementSubShader(shaders.ShaderAt(0), nullptr, RenderType(), -1), 0);
}

TEST_F(ReplacementTest, AReplacedSlotTakesTheSubShadersQueueUnlessItsMaterialHasACustomQueue)
{
    AddTagged(1, "A", "A");
    AddTagged(2, "B", "B");
    AddTagged(3, "CustomB", "B");
    shaders.materials[3].customQueue = 2000;
    AddTagged(4, "C", "C");
    AddRenderer("R", {1, 2, 3, 4});
    results.replacement = ShaderReplacement{replacement, RenderType()};

    BuildRenderQueues(context, results);

    // A takes 1000 from its sub-shader, CustomB keeps its own 2000, and C matches no sub-shader
    // and gives no entry.
    EXPECT_THAT(QueueOf(context.opaqueQueue), ElementsAre("R:1000", "R:2000"));
    EXPECT_THAT(QueueOf(context.transparentQueue), ElementsAre("R:3000"));
    EXPECT_EQ(context.opaqueQueue[0].GetSubShaderIndex(), 0);
    // The custom queue changes only the queue; the sub-shader is still chosen by the tag.
    EXPECT_EQ(context.opaqueQueue[1].GetSubShaderIndex(), 1);
    EXPECT_EQ(context.opaqueQueue[0].shader, replacement);
}

TEST_F(ReplacementTest, TheDrawTakesEveryPassOfTheChosenSubShaderInSortingKeyThenCoarseDepthOrder)
{
    AddTagged(1, "A", "A");
    AddTagged(2, "B", "B");
    AddTagged(3, "C", "C");
    AddRenderer("Far", {1}, Vector3f(0.0f, 0.0f, -40.0f));
    AddRenderer("Near", {1}, Vector3f(0.0f, 0.0f, -2.0f));
    AddRenderer("Both", {2, 3}, Vector3f(0.0f, 0.0f, -2.0f));
    Matrix4x4f view;
    view.SetIdentity();

    RenderWithReplacement(results.visibleNodes, *replacement, "RenderType", view);

    // Near is drawn before Far although it was added later. Both is as close as Near but uses the
    // second sub-shader and comes last, with its slot 0 drawn once for each of the two passes; its
    // slot for C is skipped.
    EXPECT_THAT(shaders.calls,
                ElementsAre("SetPass A 0 0", "SetPass A 0 0", "SetPass B 1 0", "SetPass B 1 1"));
    EXPECT_THAT(log, ElementsAre("Render Near 0", "Render Far 0", "Render Both 0", "Render Both 0"));

    shaders.calls.clear();
    log.clear();
    RenderWithReplacement(results.visibleNodes, *replacement, "", view);
    // All slots now share sub-shader 0, so depth decides: Near, then the two slots of Both in slot
    // order, then Far.
    EXPECT_THAT(shaders.calls,
                ElementsAre("SetPass A 0 0", "SetPass B 0 0", "SetPass C 0 0", "SetPass A 0 0"));
}

TEST_F(ReplacementTest, WithoutTheShaderServiceNothingIsQueuedOrDrawn)
{
    AddTagged(1, "A", "A");
    AddRenderer("R", {1});
    // Replaces the fixture's service until the end of the scope; it comes after the setup above,
    // which fills the double directly.
    ScopedMaterialsAndShadersServices none(nullptr);

    BuildRenderQueues(context, results);
    RenderWithReplacement(results.visibleNodes, *replacement, "RenderType", context.worldToCamera);

    EXPECT_THAT(context.opaqueQueue, IsEmpty());
    EXPECT_THAT(log, IsEmpty());
}
} // namespace
