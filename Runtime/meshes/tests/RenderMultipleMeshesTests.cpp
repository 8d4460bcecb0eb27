/*
 * Draws lists of mesh nodes through RenderMultipleMeshes and compares the calls recorded by the
 * fixture's device, in order, as short strings. The cases follow how a node ends up being drawn:
 * copied with its neighbours into one dynamic batch, drawn as a range of a combined static mesh,
 * or drawn alone. The helpers build the renderers, meshes and nodes. The device keeps collecting
 * events, so a test that draws a second list clears them in between.
 */
#include "Runtime/meshes/drawing/RenderMultipleMeshes.h"
#include "Runtime/meshes/renderers/MeshIntermediateRenderer.h"
#include "Runtime/meshes/tests/MeshRendererFixture.h"
#include "Runtime/rendering/scene/SceneRendererList.h"
#include "Runtime/testsupport/rendering/RenderingServiceDoubles.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

namespace
{
// Position, normal and texture coordinate 0.
constexpr uint32_t kThreeChannels = 0x0B;
// Position, normal, colour, texture coordinate 0 and tangent.
constexpr uint32_t kFiveChannels = 0x8F;

// A pass reading the channels of the mask.
VertexInputMap Pass(uint32_t mask)
{
    // Maps each wanted channel to itself and leaves the others unset: 0x0B sets channels 0, 1 and
    // 3.
    VertexInputMap channels;
    for (int32_t channel = 0; channel < kShaderChannelCount; ++channel)
        if ((mask & ChannelBit(channel)) != 0)
            channels.Set(channel, channel);
    return channels;
}

class RenderMultipleMeshesTest : public MeshRendererTest
{
protected:
    // Draws the nodes with a pass of the channels; dynamic batching as asked.
    void DrawList(const std::vector<BatchedDraw>& nodes, uint32_t channels = kThreeChannels,
                  bool dynamicBatching = true)
    {
        // The list only points at the caller's nodes, so they must stay alive until the drawing
        // returns.
        BatchedDrawList list;
        list.items = nodes.data();
        list.count = static_cast<int32_t>(nodes.size());
        list.dynamicBatching = dynamicBatching;
        RenderMultipleMeshes(list, Pass(channels));
    }
    // A node of a new mesh renderer drawing a new mesh of the vertex count and one sub-mesh of the index
    // count, with the channels.
    BatchedDraw NodeOfNewMesh(uint32_t vertexCount, uint32_t indexCount = 3, uint32_t transformType = 0,
                              uint32_t channels = kThreeChannels)
    {
        // The renderer itself is given no scale here; a test asks for a mirrored or non-uniform
        // transform through the type on the node alone.
        return Node(NewMeshRenderer(MakeBatchMesh(vertexCount, channels, {indexCount})), 0, transformType);
    }
    // A node of a new statically batched renderer drawing the sub-mesh of the combined mesh.
    static BatchedDraw StaticNode(Mesh* combined, int32_t subMesh)
    {
        MeshRenderer& renderer = NewMeshRenderer(combined);
        // Stored on the renderer and read back for the node, so that both name the same sub-mesh
        // of the combined mesh.
        renderer.SetSubsetIndex(0, subMesh);
        return Node(renderer, renderer.GetSubsetIndex(0));
    }
    // The event of one indexed draw: topology, byte offset of the first index, index count. "draw
    // 0/0/3" is one triangle from the start of the buffer.
    static std::string Single(int32_t indexCount) { return "draw 0/0/" + std::to_string(indexCount); }
    size_t Count(const std::string& prefix) const
    {
        return static_cast<size_t>(std::count_if(device->events.begin(), device->events.end(),
                                                 [&](const std::string& event)
                                                 { return event.starts_with(prefix); }));
    }
};
} // namespace

TEST(MeshBatchRules, TheBatchMaskClosesGapsAmongColourAndTextureCoordinates)
{
    struct Case
    {
        uint32_t needed;
        uint32_t expected;
    };
    // Position, normal, tangent pass unchanged; colour and set 2 bring sets 0 and 1; one copied channel
    // alone has no gap.
    const Case cases[] = {{0x0B, 0x0B}, {0x24, 0x3C}, {0x41, 0x41}, {0xC4, 0xFC}, {0x83, 0x83}, {0, 0}};
    // For 0x24, colour is bit 2 and texture coordinate 2 is bit 5; filling bits 3 and 4 between
    // them gives 0x3C. In 0x41 bit 6 stands alone above position, so nothing is filled.
    for (const Case& c : cases)
        EXPECT_EQ(GetBatchChannelMask(c.needed), c.expected) << c.needed;
}

TEST_F(RenderMultipleMeshesTest, ADynamicBatchTakesAtMostNineHundredChannelVerticesAMesh)
{
    struct Case
    {
        uint32_t vertices;
        uint32_t mask;
        bool batched;
    };
    // The limit is on vertices times channels: 300 times 3 and 180 times 5 make exactly 900 and
    // pass, while 301 times 3 makes 903 and 200 times 5 makes 1,000, which fail.
    const Case cases[] = {{300, kThreeChannels, true},
                          {301, kThreeChannels, false},
                          {200, kFiveChannels, false},
                          {180, kFiveChannels, true}};
    for (const Case& c : cases)
        EXPECT_EQ(CanDynamicBatchMesh(*MakeBatchMesh(c.vertices, c.mask, {3}), c.mask, c.vertices), c.batched)
            << c.vertices << " " << c.mask;
    // Without the CPU indices nothing can be copied.
    EXPECT_FALSE(CanDynamicBatchMesh(*MakeMesh(3), kThreeChannels, 3));
}

TEST_F(RenderMultipleMeshesTest, SmallMeshesBatchAndALargerOneIsDrawnAlone)
{
    // A batch event starts with the channel mask in decimal (0x0B is 11), the vertex stride and
    // the totals of vertices and indices. Each mesh event is one mesh copied in, and the chunk
    // event draws what was copied. The mesh of 301 vertices is over the limit and follows as a
    // draw of its own.
    DrawList({NodeOfNewMesh(300), NodeOfNewMesh(300), NodeOfNewMesh(301)});
    // Position, normal and one texture coordinate: 32 bytes a vertex.
    EXPECT_THAT(device->events, ElementsAre("batch 11 32 600 6 0", "mesh 300 3 0", "mesh 300 3 0", "world 0",
                                            "chunk 600 6", "world 0", Single(3)));

    // Five channels: 200 vertices are 1000 channel vertices.
    device->events.clear();
    DrawList({NodeOfNewMesh(200, 3, 0, kFiveChannels), NodeOfNewMesh(200, 3, 0, kFiveChannels)},
             kFiveChannels);
    EXPECT_THAT(device->events, ElementsAre("world 0", Single(3), "world 0", Single(3)));
}

TEST_F(RenderMultipleMeshesTest, AnOddNegativeScaleSplitsTheRunAndNonUniformScaleTransformsNormals)
{
    // Type 4 cannot share a batch with type 0, so the five nodes become a pair, a single draw and
    // a pair. Type 2 can share one; its mesh event ends in 16, the flag for transforming normals
    // under a non-uniform scale.
    DrawList({NodeOfNewMesh(4), NodeOfNewMesh(4), NodeOfNewMesh(4, 3, 4), NodeOfNewMesh(4, 3, 2),
              NodeOfNewMesh(4)});
    EXPECT_THAT(device->events, ElementsAre("batch 11 32 8 6 0", "mesh 4 3 0", "mesh 4 3 0", "world 0",
                                            "chunk 8 6", "world 4", Single(3), "batch 11 32 8 6 0",
                                            "mesh 4 3 16", "mesh 4 3 0", "world 0", "chunk 8 6"));

    // Without normals in the pass the flag stays off.
    device->events.clear();
    DrawList({NodeOfNewMesh(4, 3, 2), NodeOfNewMesh(4)}, 0x09);
    // Mask 0x09 is position and texture coordinate 0, so the type 2 mesh is now copied with flag
    // 0. Event 0 is the batch itself.
    EXPECT_EQ(device->events[1], "mesh 4 3 0");
}

TEST_F(RenderMultipleMeshesTest, RunsStopBeforeTheVertexAndIndexLimits)
{
    // 218 meshes of 300 vertices fill 65,400 vertices; the next one would pass 65,535 and is drawn alone.
    Mesh* large = MakeBatchMesh(300, kThreeChannels, {3});
    std::vector<BatchedDraw> nodes;
    for (int32_t index = 0; index < 219; ++index)
        nodes.push_back(Node(NewMeshRenderer(large)));
    DrawList(nodes);
    EXPECT_EQ(device->events.front(), "batch 11 32 65400 654 0");
    EXPECT_EQ(Count("mesh "), 218u);
    // A run left with a single node is not batched, so the 219th node ends the list as a plain
    // draw.
    EXPECT_THAT(std::vector<std::string>(device->events.end() - 3, device->events.end()),
                ElementsAre("chunk 65400 654", "world 0", Single(3)));

    // Ten meshes of 3,000 indices make 30,000; an eleventh would pass 32,000.
    device->events.clear();
    Mesh* indexed = MakeBatchMesh(4, kThreeChannels, {3000});
    nodes.clear();
    for (int32_t index = 0; index < 12; ++index)
        nodes.push_back(Node(NewMeshRenderer(indexed)));
    DrawList(nodes);
    EXPECT_EQ(device->events.front(), "batch 11 32 40 30000 0");
    // The two nodes left over from the twelve form a second batch of 8 vertices and 6,000 indices:
    // a full run is followed by a new one.
    EXPECT_EQ(Count("batch 11 32 8 6000 0"), 1u);
    EXPECT_EQ(Count("mesh "), 12u);

    // A first mesh of more than 31,999 indices is drawn alone.
    device->events.clear();
    DrawList({NodeOfNewMesh(4, 32001), NodeOfNewMesh(4)});
    // The small mesh behind the large one has no partner left, so it is drawn alone as well.
    EXPECT_THAT(device->events, ElementsAre("world 0", Single(32001), "world 0", Single(3)));
}

TEST_F(RenderMultipleMeshesTest, WithoutDynamicBatchingEveryNodeIsDrawnAlone)
{
    DrawList({NodeOfNewMesh(4), NodeOfNewMesh(4, 3, 1)}, kThreeChannels, false);
    // Each draw sets its own matrix, and the second node's type 1 shows in its world event.
    EXPECT_THAT(device->events, ElementsAre("world 0", Single(3), "world 1", Single(3)));
}

TEST_F(RenderMultipleMeshesTest, StaticRunsDrawRangesOfTheCombinedMeshAndStopAtAnotherMeshOrTopology)
{
    Mesh* combined = MakeBatchMesh(6, kThreeChannels, {3, 3, 3, 3});
    const uint32_t strip[4] = {0, 1, 2, 5};
    // Turns the last sub-mesh into a strip of four indices. Being last, it shifts no other
    // sub-mesh's offset.
    ASSERT_TRUE(combined->SetTriangles(3, strip, 4, kPrimitiveTriangleStrip));
    Mesh* other = MakeBatchMesh(6, kThreeChannels, {3});
    // Indices take two bytes, so sub-mesh 1 starts at byte 6, sub-mesh 2 at 12 and sub-mesh 3 at
    // 18. The first two share one call; the strip ends that run, the return to a triangle list
    // ends the next, and the other mesh ends the third.
    DrawList({StaticNode(combined, 0), StaticNode(combined, 1), StaticNode(combined, 3),
              StaticNode(combined, 2), StaticNode(other, 0)});
    // The stats are triangles, vertices and draws. The first run has 2 triangles, and the mesh's 6
    // vertices counted for each of its 2 draws make 12; the strip of four indices is 2 triangles
    // in one draw.
    EXPECT_THAT(device->events, ElementsAre("world 0", "draw 0/0/3 0/6/3", "stats 2 12 2", "world 0",
                                            "draw 1/18/4", "stats 2 6 1", "world 0", "draw 0/12/3",
                                            "stats 1 6 1", "world 0", "draw 0/0/3", "stats 1 6 1"));
}

TEST_F(RenderMultipleMeshesTest, AStaticRunStopsBeforePassingItsIndexLimit)
{
    Mesh* combined = MakeBatchMesh(4, kThreeChannels, {20001, 20001, 20001});
    // Two sub-meshes make 40,002 indices and stay in one run; a third would make 60,003, so it
    // starts a new one. At two bytes an index, the second sub-mesh begins at byte 40,002 and the
    // third at 80,004.
    DrawList({StaticNode(combined, 0), StaticNode(combined, 1), StaticNode(combined, 2)});
    EXPECT_THAT(device->events, ElementsAre("world 0", "draw 0/0/20001 0/40002/20001", "stats 13334 8 2",
                                            "world 0", "draw 0/80004/20001", "stats 6667 4 1"));
}

TEST_F(RenderMultipleMeshesTest, AStaticRunWithoutAnIndexBufferIsDrawnNodeByNode)
{
    device->refuseIndexBuffers = true;
    Mesh* combined = MakeBatchMesh(4, kThreeChannels, {3, 3});
    BatchedDraw first = StaticNode(combined, 0);
    BatchedDraw second = StaticNode(combined, 1);
    // Type 1 rather than the default 0, so that the world events can be seen to carry the nodes'
    // own type.
    first.transformType = second.transformType = 1;
    DrawList({first, second});
    // Each node sets its own matrix; without indices no range is drawn.
    EXPECT_THAT(device->events, ElementsAre("world 1", "world 1"));
}

TEST_F(RenderMultipleMeshesTest, TheFirstNodesPropertiesGoToTheDeviceForTheListAndEverySingleDraw)
{
    FakeShaderServices shaders;
    ScopedMaterialsAndShadersServices installed(&shaders);
    // With 301 vertices the first node is over the batching limit and is drawn alone.
    BatchedDraw first = NodeOfNewMesh(301);
    static_cast<MeshRenderer*>(first.renderer)->GetOrCreatePropertyBlock();
    DrawList({first, NodeOfNewMesh(4), NodeOfNewMesh(4), NodeOfNewMesh(301)});
    // One call for the list and one for each of the two draws of 301 vertices; the batch of the
    // two small meshes between them adds none.
    EXPECT_THAT(shaders.calls, ElementsAre("SetPropertyBlockOnDevice 0", "SetPropertyBlockOnDevice 0",
                                           "SetPropertyBlockOnDevice 0"));
}

TEST_F(RenderMultipleMeshesTest, NodesWithoutAMeshAreSkipped)
{
    MeshRenderer& empty = NewMeshRenderer(nullptr);
    // The second empty node lies between two small meshes that could otherwise share a batch. It
    // draws nothing but still ends the run, so both are drawn singly.
    DrawList({Node(empty), NodeOfNewMesh(4), Node(empty), NodeOfNewMesh(4)});
    EXPECT_THAT(device->events, ElementsAre("world 0", Single(3), "world 0", Single(3)));
}

TEST_F(RenderMultipleMeshesTest, IntermediateRenderersDrawTheirMeshesThroughTheListDrawing)
{
    // Set up before the intermediate renderers are created, and destroyed only after they have
    // been drawn.
    CreateSceneRendererList(nullptr);
    Matrix4x4f identity;
    identity.SetIdentity();
    Mesh* mesh = MakeBatchMesh(4, kThreeChannels, {3});
    MeshIntermediateRenderer* first =
        MeshIntermediateRenderer::Create(identity, mesh, 0, 0, 0, false, 0, nullptr);
    MeshIntermediateRenderer* second =
        MeshIntermediateRenderer::Create(identity, mesh, 0, 0, 0, false, 0, nullptr);
    ASSERT_NE(first, nullptr);
    const std::vector<BatchedDraw> nodes = {Node(*first), Node(*second)};
    BatchedDrawList list{nodes.data(), 2, true};
    // Called on the first renderer but given both nodes: their meshes are copied into one batch,
    // just as those of mesh renderers are.
    first->RenderMultiple(list, Pass(kThreeChannels));
    EXPECT_THAT(device->events,
                ElementsAre("batch 11 32 8 6 0", "mesh 4 3 0", "mesh 4 3 0", "world 0", "chunk 8 6"));
    DestroySceneRendererList(nullptr);
}
