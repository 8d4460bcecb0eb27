/*
 * Tests immediate mode drawing: vertices given one at a time between Begin and End are gathered in
 * a mapped buffer and drawn in batches. Most tests run on a MemoryBufferDevice, whose recorded
 * call lines show the buffer traffic and whose kept draws show the vertices and indices that
 * reached them. The fixture resets the global caps around each test and installs the quad index
 * buffers that quad batches draw with. The recorded sizes follow from an 88-byte vertex and 768
 * vertices a batch, which makes a buffer of 67584 bytes.
 */
#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/foundation/utility/ServiceSlot.h"
#include "Runtime/gfx_device/GfxCaps.h"
#include "Runtime/gfx_device/ImmediateMode.h"
#include "Runtime/testsupport/ReportCapture.h"
#include "Runtime/testsupport/gfx_device/BatchGeometryDoubles.h"
#include "Runtime/testsupport/gfx_device/DeviceDynamicVBO.h"
#include "Runtime/testsupport/gfx_device/MemoryBufferDevice.h"

#include <gmock/gmock.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace
{
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Copies the vertex out with memcpy, since the draw keeps raw bytes that need not be aligned for
// the struct. The index is not checked and must be below the draw's vertex count.
ImmediateModeVertex VertexAt(const MemoryBufferDevice::Draw& draw, size_t index)
{
    ImmediateModeVertex vertex;
    std::memcpy(&vertex, draw.vertices.data() + index * sizeof(vertex), sizeof(vertex));
    return vertex;
}

class ImmediateModeTest : public ::testing::Test
{
protected:
    // The caps are global and some tests change them before they build a device, so they are reset
    // on both sides of a test.
    void SetUp() override { ResetGfxCaps(); }
    void TearDown() override { ResetGfxCaps(); }

    // Begins a batch of the kind and emits the count of vertices at x = 0, 1, 2, ...
    void Emit(MemoryBufferDevice& device, PrimitiveKind kind, int32_t count)
    {
        device.ImmediateBegin(kind, nullptr);
        for (int32_t vertex = 0; vertex < count; ++vertex)
            device.ImmediateVertex(static_cast<float>(vertex), 0.0f, 0.0f);
        device.ImmediateEnd();
    }

    DeviceQuadIndexBuffers quadIndices;
    // Declared after quadIndices, so it is destroyed first and the slot no longer refers to the
    // buffers when they go.
    ScopedService<QuadIndexBuffers> installedQuads{&quadIndices};
};

TEST_F(ImmediateModeTest, BatchesDrawByKindAndSplitAt768)
{
    struct Case
    {
        PrimitiveKind kind;
        int32_t vertices;
        std::vector<std::string> draws;
    };
    // Each line reads: indexed or none, stride, topology, index count, vertex count. A batch too
    // small for one primitive draws nothing, so 770 triangle vertices give one draw of 768 and the
    // 2 left over are dropped. Quads are drawn as indexed triangles: 8 vertices are 2 quads, hence
    // topology 0 with 12 indices. Three line vertices are all passed on, though they make only one
    // whole line.
    const Case cases[] = {
        {kPrimitiveTriangleStrip, 770, {"DrawBuffers none 88 1 0 768", "DrawBuffers none 88 1 0 4"}},
        {kPrimitiveTriangles, 770, {"DrawBuffers none 88 0 0 768"}},
        {kPrimitiveTriangles, 2, {}},
        {kPrimitiveQuads, 8, {"DrawBuffers indexed 88 0 12 8"}},
        {kPrimitiveQuads, 3, {}},
        {kPrimitiveLines, 3, {"DrawBuffers none 88 3 0 3"}},
        {kPrimitiveLineStrip, 1, {}},
        {kPrimitiveLineStrip, 2, {"DrawBuffers none 88 4 0 2"}},
        {kPrimitivePoints, 1, {"DrawBuffers none 88 5 0 1"}},
    };
    for (const Case& test : cases)
    {
        MemoryBufferDevice device;
        Emit(device, test.kind, test.vertices);
        EXPECT_EQ(device.CallsOf("DrawBuffers"), test.draws) << test.kind << " " << test.vertices;
        // Every batch opened is ended with the bytes of its vertices.
        const int32_t batches = (test.vertices + kImmediateBatchVertices - 1) / kImmediateBatchVertices;
        EXPECT_EQ(device.CallsOf("BeginVertexBufferWrite").size(), static_cast<size_t>(batches));
        // The last batch of the strip holds 4 vertices, 2 repeated and 2 new, so 352 bytes; 770
        // plain triangle vertices leave 770 % 768 = 2, so 176 bytes.
        EXPECT_EQ(device.CallsOf("EndVertexBufferWrite").back(),
                  "EndVertexBufferWrite " +
                      std::to_string(88 * (test.kind == kPrimitiveTriangleStrip ? 4 : test.vertices % 768)));
    }
}

TEST_F(ImmediateModeTest, AStripGoesOnFromItsLastTwoVerticesAndQuadsUseTheQuadIndices)
{
    MemoryBufferDevice device;
    Emit(device, kPrimitiveTriangleStrip, 770);
    ASSERT_EQ(device.draws.size(), 2u);
    // Each vertex has its own number as x. The first batch ends with 766 and 767, and the second
    // repeats them before 768 and 769, so the triangles that span the split are not lost.
    const float expected[4] = {766.0f, 767.0f, 768.0f, 769.0f};
    for (size_t index = 0; index < 4; ++index)
        EXPECT_EQ(VertexAt(device.draws[1], index).position[0], expected[index]);

    device.draws.clear();
    Emit(device, kPrimitiveQuads, 8);
    ASSERT_EQ(device.draws.size(), 1u);
    EXPECT_THAT(device.draws[0].indices, ElementsAre(1, 2, 0, 2, 3, 0, 5, 6, 4, 6, 7, 4));
    // One index buffer covers a full batch: 768 / 4 = 192 quads of 6 indices at 2 bytes each are
    // 2304 bytes. It is filled once, whatever the size of the first quad batch.
    EXPECT_EQ(device.CallsOf("UpdateIndexBuffer"), std::vector<std::string>{"UpdateIndexBuffer 0 2304 data"});
}

TEST_F(ImmediateModeTest, TheBufferIsMadeOnceMappedWholeAndFreedWithTheDevice)
{
    std::vector<std::string> calls;
    {
        MemoryBufferDevice device;
        Emit(device, kPrimitiveQuads, 4);
        Emit(device, kPrimitiveQuads, 4);
        // Copied out here because the list is cleared next, to see the release calls by
        // themselves. The device's destructor releases its base resources once more at the end of
        // the scope.
        calls = device.calls;
        device.calls.clear();
        device.ReleaseBaseResources();
        EXPECT_EQ(device.immediate, nullptr);
        EXPECT_THAT(device.calls, ElementsAre("DeleteVertexBuffer", "DeleteIndexBuffer"));
    }
    std::vector<std::string> buffers;
    // Keeps the buffer and draw lines and drops those that name an immediate call, so that only
    // the traffic below the immediate layer is compared.
    for (const std::string& line : calls)
        if (line.find("Buffer") != std::string::npos && line.find("Immediate") == std::string::npos)
            buffers.push_back(line);
    // The vertex buffer is created at the first batch and mapped at its full 67584 bytes each
    // time, while the end reports just the 4 x 88 = 352 bytes written. The index buffer appears
    // only when the first quad draw needs it, and the second batch creates nothing.
    EXPECT_THAT(buffers, ElementsAre("CreateVertexBuffer", "UpdateVertexBuffer 1 67584 none",
                                     "BeginVertexBufferWrite 0 67584", "EndVertexBufferWrite 352",
                                     "CreateIndexBuffer", "UpdateIndexBuffer 0 2304 data",
                                     "DrawBuffers indexed 88 0 6 4", "BeginVertexBufferWrite 0 67584",
                                     "EndVertexBufferWrite 352", "DrawBuffers indexed 88 0 6 4"));
}

TEST_F(ImmediateModeTest, VerticesCarryTheCurrentAttributesAndBeginResetsThem)
{
    MemoryBufferDevice device;
    device.ImmediateBegin(kPrimitivePoints, nullptr);
    device.ImmediateNormal(0.0f, 1.0f, 0.0f);
    device.ImmediateColor(0.5f, 0.25f, 0.125f, 0.0f);
    // Sets every texture coordinate at once; the single calls after it overwrite one set each.
    // There are four sets, 0 to 3, so the call for set 4 changes nothing, which the check of set 3
    // confirms.
    device.ImmediateTexCoordAll(1.0f, 2.0f, 3.0f);
    device.ImmediateTexCoord(2, 7.0f, 8.0f, 9.0f);
    device.ImmediateTexCoord(4, 5.0f, 5.0f, 5.0f);
    device.ImmediateVertex(1.0f, 2.0f, 3.0f);
    // Ignored: the batch is open.
    device.ImmediateBegin(kPrimitiveTriangles, nullptr);
    device.ImmediateVertex(4.0f, 5.0f, 6.0f);
    device.ImmediateEnd();
    device.ImmediateBegin(kPrimitivePoints, nullptr);
    device.ImmediateVertex(0.0f, 0.0f, 0.0f);
    device.ImmediateEnd();
    // Closed: nothing is written.
    device.ImmediateVertex(9.0f, 9.0f, 9.0f);
    device.ImmediateEnd();

    ASSERT_EQ(device.draws.size(), 2u);
    // Two vertices in one draw show that the nested Begin neither closed the batch nor changed it
    // to triangles, for which two vertices would draw nothing.
    EXPECT_EQ(device.draws[0].range.vertexCount, 2);
    const ImmediateModeVertex first = VertexAt(device.draws[0], 0);
    EXPECT_THAT(first.position, ElementsAre(1.0f, 2.0f, 3.0f));
    EXPECT_THAT(first.normal, ElementsAre(0.0f, 1.0f, 0.0f));
    EXPECT_THAT(first.color, ElementsAre(0.5f, 0.25f, 0.125f, 0.0f));
    EXPECT_THAT(first.texCoords[0], ElementsAre(1.0f, 2.0f, 3.0f));
    EXPECT_THAT(first.texCoords[2], ElementsAre(7.0f, 8.0f, 9.0f));
    EXPECT_THAT(first.texCoords[3], ElementsAre(1.0f, 2.0f, 3.0f));
    EXPECT_THAT(VertexAt(device.draws[0], 1).position, ElementsAre(4.0f, 5.0f, 6.0f));
    // The second batch sets no attributes, so it shows the defaults that Begin restores: zero
    // normal, white colour and zero texture coordinates.
    const ImmediateModeVertex reset = VertexAt(device.draws[1], 0);
    EXPECT_THAT(reset.normal, ElementsAre(0.0f, 0.0f, 0.0f));
    EXPECT_THAT(reset.color, ElementsAre(1.0f, 1.0f, 1.0f, 1.0f));
    EXPECT_THAT(reset.texCoords[2], ElementsAre(0.0f, 0.0f, 0.0f));
}

TEST_F(ImmediateModeTest, InvalidateStateResetsTheCurrentVertex)
{
    MemoryBufferDevice device;
    device.ImmediateBegin(kPrimitivePoints, nullptr);
    device.ImmediateColor(0.0f, 0.0f, 0.0f, 0.0f);
    device.ImmediateNormal(1.0f, 0.0f, 0.0f);
    device.ImmediateTexCoord(1, 1.0f, 1.0f, 1.0f);
    // Resets the attributes in the middle of a batch without closing it: the vertex that follows
    // still lands in the one draw, with the default values.
    device.InvalidateState();
    device.ImmediateVertex(0.0f, 0.0f, 0.0f);
    device.ImmediateEnd();
    ASSERT_EQ(device.draws.size(), 1u);
    const ImmediateModeVertex vertex = VertexAt(device.draws[0], 0);
    EXPECT_THAT(vertex.color, ElementsAre(1.0f, 1.0f, 1.0f, 1.0f));
    EXPECT_THAT(vertex.normal, ElementsAre(0.0f, 0.0f, 0.0f));
    EXPECT_THAT(vertex.texCoords[1], ElementsAre(0.0f, 0.0f, 0.0f));
}

TEST_F(ImmediateModeTest, DefaultInputsFollowTheGenericInputsCapability)
{
    for (const bool generic : {false, true})
    {
        // Set before the device is built, because the map is read straight after construction,
        // without a batch in between.
        GetGfxCaps().usesGenericVertexInputs = generic;
        RecordingGfxDevice device;
        const VertexInputMap& inputs = device.immediate->defaultInputs;
        EXPECT_EQ(inputs.channelMask, 0x7Fu);
        // Entry i is the shader input fed by channel i. Generic inputs run from 12 to 18 in
        // channel order; otherwise channels 1 and 2 cross over to inputs 2 and 1, and input 3 is
        // left out.
        const int32_t expected[7] = {generic ? 12 : 0, generic ? 13 : 2, generic ? 14 : 1, generic ? 15 : 4,
                                     generic ? 16 : 5, generic ? 17 : 6, generic ? 18 : 7};
        for (int32_t channel = 0; channel < 7; ++channel)
            EXPECT_EQ(inputs.channels[expected[channel]], channel) << generic;
        // Seven bits for seven channels: no two channels share an input and no further input is
        // enabled.
        EXPECT_EQ(std::popcount(inputs.inputMask), 7);
    }
}

TEST_F(ImmediateModeTest, TheDynamicBufferServesWholeBatchesWhenTheCapabilityAsks)
{
    GetGfxCaps().immediateUsesDynamicVBO = true;
    {
        MemoryBufferDevice device;
        // Handed to the device double, whose destructor destroys it together with the base
        // resources.
        device.answers.dynamicVBO = OXLEN_NEW(DeviceDynamicVBO, kMemGfxDevice, device);
        VertexInputMap inputs;
        inputs.Set(0, 0);
        device.ImmediateBegin(kPrimitiveTriangles, &inputs);
        for (int32_t vertex = 0; vertex < 4; ++vertex)
            device.ImmediateVertex(0.0f, 0.0f, 0.0f);
        device.ImmediateEnd();
        std::vector<std::string> buffers = device.CallsOf("UpdateVertexBuffer");
        EXPECT_THAT(buffers, ElementsAre("UpdateVertexBuffer 1 67584 none"));
        EXPECT_THAT(device.CallsOf("UpdateIndexBuffer"), IsEmpty());
        // The chunk is used without index data, and all 4 vertices are passed on although they
        // make only one triangle.
        EXPECT_THAT(device.CallsOf("DrawBuffers"), ElementsAre("DrawBuffers none 88 0 0 4"));
    }
    // Without a chunk the batch stays closed.
    RecordingGfxDevice device;
    device.ImmediateBegin(kPrimitiveTriangles, nullptr);
    device.ImmediateVertex(0.0f, 0.0f, 0.0f);
    EXPECT_EQ(device.immediate->writePosition, nullptr);
    EXPECT_EQ(device.immediate->vertexCount, 0);
    device.ImmediateEnd();
}

TEST_F(ImmediateModeTest, ShapesDrawTheCubeAndTheDodecahedronAndRefuseOthers)
{
    MemoryBufferDevice device;
    device.DrawImmediateShape(0, 1.0f, 2.0f, 3.0f, 0.5f);
    device.DrawImmediateShape(1, 1.0f, 2.0f, 3.0f, 2.0f);
    // The cube has 6 faces of 4 vertices, 24 in all, and 36 indices. The dodecahedron is not
    // indexed: 12 pentagons of 3 triangles each are 36 triangles, or 108 vertices.
    ASSERT_THAT(device.CallsOf("DrawBuffers"),
                ElementsAre("DrawBuffers indexed 88 0 36 24", "DrawBuffers none 88 0 0 108"));
    // The first face (-z) and the last (+y) of the cube.
    const float cube[8][3] = {{1.5f, 1.5f, 2.5f}, {0.5f, 1.5f, 2.5f}, {0.5f, 2.5f, 2.5f}, {1.5f, 2.5f, 2.5f},
                              {1.5f, 2.5f, 2.5f}, {0.5f, 2.5f, 2.5f}, {0.5f, 2.5f, 3.5f}, {1.5f, 2.5f, 3.5f}};
    for (size_t index = 0; index < 8; ++index)
    {
        // Indices 4 to 7 map to vertices 20 to 23, the last of the six faces.
        const ImmediateModeVertex vertex = VertexAt(device.draws[0], index < 4 ? index : index + 16);
        EXPECT_THAT(vertex.position, ElementsAre(cube[index][0], cube[index][1], cube[index][2])) << index;
    }
    // Every corner of the dodecahedron lies about 1.258408 x size from the centre; each triangle faces out.
    for (size_t triangle = 0; triangle < 36; ++triangle)
    {
        float corners[3][3];
        for (size_t corner = 0; corner < 3; ++corner)
        {
            const ImmediateModeVertex vertex = VertexAt(device.draws[1], triangle * 3 + corner);
            // Offsets are taken from the centre, so that a corner can serve below as the outward
            // direction from the centre to its triangle.
            const float offset[3] = {vertex.position[0] - 1.0f, vertex.position[1] - 2.0f,
                                     vertex.position[2] - 3.0f};
            EXPECT_NEAR(std::sqrt(offset[0] * offset[0] + offset[1] * offset[1] + offset[2] * offset[2]),
                        2.0f * 1.258408f, 0.01f);
            std::memcpy(corners[corner], offset, sizeof(offset));
        }
        const float u[3] = {corners[1][0] - corners[0][0], corners[1][1] - corners[0][1],
                            corners[1][2] - corners[0][2]};
        const float v[3] = {corners[2][0] - corners[0][0], corners[2][1] - corners[0][1],
                            corners[2][2] - corners[0][2]};
        // The cross product of two edges gives the triangle's normal. A positive dot product with
        // a corner's offset means that it points away from the centre, which checks the winding
        // order of the three corners.
        const float normal[3] = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2],
                                 u[0] * v[1] - u[1] * v[0]};
        EXPECT_GT(normal[0] * corners[0][0] + normal[1] * corners[0][1] + normal[2] * corners[0][2], 0.0f)
            << triangle;
    }

    device.calls.clear();
    ReportCapture reports;
    device.DrawImmediateShape(2, 0.0f, 0.0f, 0.0f, 1.0f);
    ASSERT_TRUE(reports.ExpectReportCount(1));
    EXPECT_EQ(reports.Reports()[0].text, "Unknown ImmediateShape");
    // The refused call itself is still recorded, but no Begin, buffer or draw line follows it.
    EXPECT_THAT(device.calls, ElementsAre("DrawImmediateShape 2 0 0 0 1"));
}
} // namespace
