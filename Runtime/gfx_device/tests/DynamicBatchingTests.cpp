/*
 * Checks that small meshes and sprites are merged into one draw. A batch runs from
 * BeginDynamicBatching, which reserves a chunk for given counts, through one DynamicBatchMesh or
 * DynamicBatchSprite call per object to EndDynamicBatching, which draws what was written. The
 * vertices are written by services the fixture installs, and the chunk comes from the dynamic
 * vertex buffer given to the device in SetUp. The tests compare the device's logged calls, the
 * bytes of its draws and its frame statistics.
 */
#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/foundation/utility/ServiceSlot.h"
#include "Runtime/gfx_device/DynamicVBOChunkPool.h"
#include "Runtime/gfx_device/GenericDynamicVBO.h"
#include "Runtime/testsupport/gfx_device/BatchGeometryDoubles.h"
#include "Runtime/testsupport/gfx_device/DeviceDynamicVBO.h"
#include "Runtime/testsupport/gfx_device/MemoryBufferDevice.h"

#include <gmock/gmock.h>

#include <cstring>
#include <string>
#include <vector>

namespace
{
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A mesh vertex: position, normal, byte colour, one texture coordinate (36 bytes).
struct MeshVertex
{
    float position[3];
    float normal[3];
    uint8_t color[4];
    float uv[2];
};
// The expected call lines and byte offsets below are written for 36-byte vertices, so padding in
// the struct would break them.
static_assert(sizeof(MeshVertex) == 36);

// One bit for each of the channels 0 to 3 that Mesh describes.
constexpr uint32_t kMeshChannels = 0x0F;

// Four vertices of one mesh, their x and the texture coordinate u numbered from the first.
struct Mesh
{
    explicit Mesh(float first)
    {
        for (int vertex = 0; vertex < 4; ++vertex)
            vertices[vertex] = {
                {first + vertex, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, {1, 2, 3, 4}, {first + vertex, 0.5f}};
        // The view points into this same object, so a copied Mesh would still refer to the
        // vertices of its source. The tests build each Mesh in place. The second number of each
        // channel below is the byte offset of its field in MeshVertex, the last its component
        // count.
        view.data = reinterpret_cast<const uint8_t*>(vertices);
        view.streamStrides[0] = sizeof(MeshVertex);
        view.channels[0] = {0, 0, 0, 3};
        view.channels[1] = {0, 12, 0, 3};
        view.channels[2] = {0, 24, 2, 4};
        view.channels[3] = {0, 28, 0, 2};
    }

    MeshVertex vertices[4];
    MeshVertexView view;
};

Matrix4x4f Translation(float x, float y, float z)
{
    Matrix4x4f matrix;
    matrix.SetIdentity();
    // The offsets go into column 3, rows 0 to 2, as for matrices that multiply column vectors.
    matrix.Get(0, 3) = x;
    matrix.Get(1, 3) = y;
    matrix.Get(2, 3) = z;
    return matrix;
}

class DynamicBatchingTest : public ::testing::Test
{
protected:
    void SetUp() override { device.answers.dynamicVBO = OXLEN_NEW(DeviceDynamicVBO, kMemGfxDevice, device); }

    bool Begin(PrimitiveKind kind, int32_t maxVertices, int32_t maxIndices)
    {
        VertexInputMap inputs;
        inputs.Set(0, 0);
        return device.BeginDynamicBatching(inputs, kMeshChannels, sizeof(MeshVertex), nullptr, maxVertices,
                                           maxIndices, kind);
    }

    MemoryBufferDevice device;
    PlainMeshBatchWriter meshWriter;
    PlainSpriteBatchWriter spriteWriter;
    ScopedService<MeshBatchWriter> installedMeshWriter{&meshWriter};
    ScopedService<SpriteBatchWriter> installedSpriteWriter{&spriteWriter};
};

TEST_F(DynamicBatchingTest, MeshesAreMovedToWorldSpaceWithRebasedIndicesIntoOneDraw)
{
    const Mesh meshes[3] = {Mesh(0.0f), Mesh(10.0f), Mesh(20.0f)};
    const uint16_t indices[6] = {1, 2, 3, 3, 2, 1};
    ASSERT_TRUE(Begin(kPrimitiveTriangles, 12, 18));
    // Each mesh from its vertex 1: three vertices and the indices given.
    for (int mesh = 0; mesh < 3; ++mesh)
        device.DynamicBatchMesh(Translation(0.0f, static_cast<float>(mesh), 0.0f), meshes[mesh].view, 1, 3,
                                indices, 6, 0);
    // Drops the calls made by the start and the meshes, so that the list below holds those of the
    // end alone.
    device.calls.clear();
    device.EndDynamicBatching(4);

    // The writes end with the sizes used, not those reserved: 9 vertices x 36 = 324 bytes and 18
    // indices x 2 = 36 bytes. The world matrix is the identity because the vertices are already in
    // world space.
    EXPECT_THAT(device.calls,
                ElementsAre("EndDynamicBatching 4", "EndVertexBufferWrite 324", "EndIndexBufferWrite 36",
                            "SetWorldMatrix " + std::string("1,0,0,0,0,1,0,0,0,0,1,0,0,0,0,1"),
                            "SetInvertFrontFace 1", "DrawBuffers indexed 36 0 18 9"));
    ASSERT_EQ(device.draws.size(), 1u);
    // An index loses the mesh's first vertex and gains the vertices written before it: index 3 of
    // the second mesh becomes 3 - 1 + 3 = 5.
    EXPECT_THAT(device.draws[0].indices, ElementsAre(0, 1, 2, 2, 1, 0, 3, 4, 5, 5, 4, 3, 6, 7, 8, 8, 7, 6));
    for (size_t vertex = 0; vertex < 9; ++vertex)
    {
        MeshVertex written;
        std::memcpy(&written, device.draws[0].vertices.data() + vertex * sizeof(MeshVertex), sizeof(written));
        // Three vertices per mesh, each mesh starting 10 further on and at its vertex 1. Vertex 4
        // is the second one of the second mesh: 10 + 1 + 1 = 12.
        const float x = static_cast<float>(vertex / 3 * 10 + vertex % 3 + 1);
        EXPECT_THAT(written.position, ElementsAre(x, static_cast<float>(vertex / 3), 0.0f)) << vertex;
        EXPECT_THAT(written.normal, ElementsAre(0.0f, 1.0f, 0.0f));
        EXPECT_THAT(written.color, ElementsAre(1, 2, 3, 4));
        EXPECT_THAT(written.uv, ElementsAre(x, 0.5f));
    }
    EXPECT_EQ(device.frameStats.dynamicBatches, 1);
    EXPECT_EQ(device.frameStats.dynamicBatchedObjects, 3);
    EXPECT_EQ(device.frameStats.dynamicBatchedPrimitives, 6);
    EXPECT_EQ(device.frameStats.dynamicBatchedVertices, 9);
}

TEST_F(DynamicBatchingTest, StripsAreBridgedAndAnOddStripRepeatsItsLastIndex)
{
    const Mesh mesh(0.0f);
    const uint16_t odd[3] = {0, 1, 2};
    const uint16_t even[4] = {0, 1, 2, 3};
    ASSERT_TRUE(Begin(kPrimitiveTriangleStrip, 8, 16));
    device.DynamicBatchMesh(Translation(0, 0, 0), mesh.view, 0, 3, odd, 3, 0);
    device.DynamicBatchMesh(Translation(0, 0, 0), mesh.view, 0, 4, even, 4, 0);
    device.EndDynamicBatching(0);
    ASSERT_EQ(device.draws.size(), 1u);
    // The odd strip becomes 0, 1, 2, 2. The bridge 2, 3 repeats its last index and the first of
    // the next strip, so the triangles between them have no area. The second strip then starts at
    // the even position 6, which keeps its winding. Ten indices count as 10 - 2 = 8 primitives.
    EXPECT_THAT(device.draws[0].indices, ElementsAre(0, 1, 2, 2, 2, 3, 3, 4, 5, 6));
    EXPECT_EQ(device.frameStats.dynamicBatchedPrimitives, 8);
}

TEST_F(DynamicBatchingTest, QuadsBecomeTrianglesInAChunkOfTriangles)
{
    const Mesh mesh(0.0f);
    const uint16_t quad[4] = {0, 1, 2, 3};
    ASSERT_TRUE(Begin(kPrimitiveQuads, 8, 8));
    // Room is made for triangles from the start: 8 quad indices are two quads, which need 12
    // indices of 2 bytes, so 24 bytes.
    EXPECT_EQ(device.CallsOf("UpdateIndexBuffer"), std::vector<std::string>{"UpdateIndexBuffer 1 24 none"});
    device.DynamicBatchMesh(Translation(0, 0, 0), mesh.view, 0, 4, quad, 4, 0);
    device.DynamicBatchMesh(Translation(0, 0, 0), mesh.view, 0, 4, quad, 4, 0);
    device.EndDynamicBatching(0);
    EXPECT_THAT(device.CallsOf("DrawBuffers"), ElementsAre("DrawBuffers indexed 36 0 12 8"));
    EXPECT_THAT(device.draws[0].indices, ElementsAre(0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7));
    // Quad batches count (indices / 4) x 2 primitives.
    EXPECT_EQ(device.frameStats.dynamicBatchedPrimitives, 6);
}

TEST_F(DynamicBatchingTest, SpritesGetTheColourAndIndicesAfterTheVerticesWritten)
{
    const SpriteVertex sprite[3] = {{{0, 0, 0}, {0, 0}}, {{1, 0, 0}, {1, 0}}, {{0, 1, 0}, {0, 1}}};
    const uint16_t indices[3] = {0, 1, 2};
    VertexInputMap inputs;
    // Without the normal's bit, a vertex has 12 bytes of position, 4 of colour and 8 of texture
    // coordinates, 24 in all.
    ASSERT_TRUE(device.BeginDynamicBatching(inputs, 0x0D, 24, nullptr, 6, 6, kPrimitiveTriangles));
    device.DynamicBatchSprite(Translation(0, 0, 5), sprite, 3, indices, 3, ColorRGBA32(9, 8, 7, 6));
    device.DynamicBatchSprite(Translation(0, 0, 5), sprite, 3, indices, 3, ColorRGBA32(9, 8, 7, 6));
    device.EndDynamicBatching(0);
    ASSERT_EQ(device.draws.size(), 1u);
    EXPECT_THAT(device.draws[0].indices, ElementsAre(0, 1, 2, 3, 4, 5));
    float position[3];
    // Vertex 4 of the draw is vertex 1 of the second sprite, so its x is 1 and its z comes from
    // the matrix.
    std::memcpy(position, device.draws[0].vertices.data() + 24 * 4, sizeof(position));
    EXPECT_THAT(position, ElementsAre(1.0f, 0.0f, 5.0f));
    EXPECT_THAT(
        std::vector<uint8_t>(device.draws[0].vertices.begin() + 12, device.draws[0].vertices.begin() + 16),
        ElementsAre(9, 8, 7, 6));
    EXPECT_EQ(device.frameStats.dynamicBatchedObjects, 2);
}

TEST_F(DynamicBatchingTest, ASpriteWithoutTheSpriteWriterIsLeftOut)
{
    // Puts null in the place of the sprite writer the fixture installed; the mesh writer stays, so
    // the batch itself can start.
    ScopedService<SpriteBatchWriter> noSpriteWriter(nullptr);
    const SpriteVertex sprite[3] = {{{0, 0, 0}, {0, 0}}, {{1, 0, 0}, {1, 0}}, {{0, 1, 0}, {0, 1}}};
    const uint16_t indices[3] = {0, 1, 2};
    const Mesh mesh(0.0f);
    ASSERT_TRUE(Begin(kPrimitiveTriangles, 6, 6));
    device.DynamicBatchSprite(Translation(0, 0, 0), sprite, 3, indices, 3, ColorRGBA32());
    device.DynamicBatchMesh(Translation(0, 0, 0), mesh.view, 0, 3, indices, 3, 0);
    device.EndDynamicBatching(0);
    EXPECT_THAT(device.CallsOf("DrawBuffers"), ElementsAre("DrawBuffers indexed 36 0 3 3"));
    EXPECT_EQ(device.frameStats.dynamicBatchedObjects, 1);
}

TEST(DynamicBatchingStartTest, WithoutAChunkOrTheMeshWriterNothingIsBatched)
{
    PlainMeshBatchWriter writer;
    const Mesh mesh(0.0f);
    const uint16_t indices[3] = {0, 1, 2};
    // The first round has the writer but no dynamic vertex buffer, the second the buffer but no
    // writer. The objects are still sent after the failed start, to show that these calls then do
    // nothing.
    for (const bool withWriter : {true, false})
    {
        MemoryBufferDevice bare;
        ScopedService<MeshBatchWriter> writerSlot(withWriter ? &writer : nullptr);
        if (!withWriter)
        {
            bare.answers.dynamicVBO = OXLEN_NEW(DeviceDynamicVBO, kMemGfxDevice, bare);
            // Makes sure that the second round fails for want of the writer and not of the buffer.
            ASSERT_NE(bare.GetDynamicVBO(), nullptr);
        }
        VertexInputMap inputs;
        EXPECT_FALSE(
            bare.BeginDynamicBatching(inputs, kMeshChannels, 36, nullptr, 4, 3, kPrimitiveTriangles));
        bare.DynamicBatchMesh(Translation(0, 0, 0), mesh.view, 0, 3, indices, 3, 0);
        bare.EndDynamicBatching(0);
        EXPECT_THAT(bare.CallsOf("DrawBuffers"), IsEmpty());
        EXPECT_THAT(bare.CallsOf("SetWorldMatrix"), IsEmpty());
        EXPECT_EQ(bare.frameStats.dynamicBatches, 0);
    }
}

TEST_F(DynamicBatchingTest, AnObjectBeyondTheReservedCountsIsLeftOut)
{
    const Mesh mesh(0.0f);
    const uint16_t indices[3] = {0, 1, 2};
    // The first mesh leaves room for 1 vertex and 3 indices, so the second one fails on its 3
    // vertices.
    ASSERT_TRUE(Begin(kPrimitiveTriangles, 4, 6));
    device.DynamicBatchMesh(Translation(0, 0, 0), mesh.view, 0, 3, indices, 3, 0);
    // Too many vertices, then too many indices, for what is left.
    device.DynamicBatchMesh(Translation(0, 0, 0), mesh.view, 0, 3, indices, 3, 0);
    // One vertex fits but four indices do not. The null pointers require the counts to be checked
    // before any data is read.
    device.DynamicBatchSprite(Translation(0, 0, 0), nullptr, 1, nullptr, 4, ColorRGBA32());
    device.EndDynamicBatching(0);
    EXPECT_THAT(device.CallsOf("DrawBuffers"), ElementsAre("DrawBuffers indexed 36 0 3 3"));
    EXPECT_EQ(device.frameStats.dynamicBatchedObjects, 1);
}

// Batches over the device's own dynamic buffer, which frees its chunk records at the end of each frame.
class GenericDynamicVBOBatchingTest : public DynamicBatchingTest
{
protected:
    // Does not call the base version, which would install a second buffer over this one.
    void SetUp() override
    {
        device.answers.dynamicVBO = OXLEN_NEW(GenericDynamicVBO, kMemGfxDevice, device, 1, 0, 0);
    }
};

TEST_F(GenericDynamicVBOBatchingTest, EachFramesBatchTakesALiveChunkRecordOfItsOwn)
{
    const Mesh mesh(0.0f);
    const uint16_t indices[3] = {0, 1, 2};
    for (int frame = 0; frame < 2; ++frame)
    {
        ASSERT_TRUE(Begin(kPrimitiveTriangles, 4, 3));
        // The count is static, not kept per buffer, so it must be back at zero when a frame ends;
        // a record left over from the first frame would make this 2 in the second.
        EXPECT_EQ(DynamicVBOChunkPool::LiveCount(), 1u) << "frame " << frame;
        device.DynamicBatchMesh(Translation(0, 0, 0), mesh.view, 0, 3, indices, 3, 0);
        device.EndDynamicBatching(0);
        device.GetDynamicVBO()->EndFrame();
        EXPECT_EQ(DynamicVBOChunkPool::LiveCount(), 0u);
    }
    EXPECT_EQ(device.CallsOf("DrawBuffers").size(), 2u);
}
} // namespace
