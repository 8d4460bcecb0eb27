/*
 * Runs hand-made quad instructions through CanvasBatchData and checks the draw order, ranges,
 * buffers, property blocks and reference counts that result. Quad() appends an instruction and
 * notes its name under its x, Build() runs a build and waits for its jobs, and Describe() reads
 * the written vertices back and turns each x into a name again. Describe() therefore needs quads
 * of four vertices with distinct x values. Each test runs twice, without and with a job queue, and
 * expects the same result.
 */
#include "CanvasBuffersFixture.h"

#include "Runtime/foundation/jobs/JobScheduling.h"
#include "Runtime/foundation/math/RotationConversion.h"
#include "Runtime/meshes/mesh/SharedMeshData.h"
#include "Runtime/objects/gameobject/DestroyObject.h"
#include "Runtime/shaders/blocks/MaterialPropertyBlock.h"
#include "Runtime/shaders/properties/FastPropertyName.h"
#include "Runtime/text/canvas/CanvasBatchData.h"
#include "Runtime/text/canvas/InstructionList.h"

#include <gmock/gmock.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace
{
using ::testing::ElementsAre;

// The vertex layout of the canvas buffer.
struct BufferVertex
{
    Vector3f position;
    Vector3f normal;
    uint8_t color[4];
    float uv0[2];
    float uv1[2];
    float tangent[4];
};
// The buffer's bytes are read through this struct, so it must have no padding: 12 + 12 + 4 + 8 + 8
// + 16 = 60.
static_assert(sizeof(BufferVertex) == 60);

// Batch data built from hand-made instructions over a device whose buffers live in memory, inline (no job
// queue) or on worker threads.
class CanvasBatchTest : public CanvasBuffersTest, public ::testing::WithParamInterface<bool>
{
protected:
    void SetUp() override
    {
        CanvasBuffersTest::SetUp();
        if (GetParam())
            CreateJobQueue();
    }
    void TearDown() override
    {
        // The order matters: the buffers go while the device is still installed, and the
        // instructions give up their mesh references before the base stops the meshes. The tests
        // wait for their builds, so no job still reads them here.
        batches.Release();
        for (RenderInstruction& instruction : instructions)
            instruction.SetMeshData(nullptr);
        DestroyJobQueue();
        CanvasBuffersTest::TearDown();
    }

    // A unit quad (4 vertices, 6 indices) drawn as a w x h rectangle at (x, y) of root-canvas space.
    RenderInstruction& Quad(const char* name, float x, float y, float w, float h, int32_t texture,
                            const Material* drawn = nullptr)
    {
        if (quad == nullptr)
            quad = &MakeCanvasQuadMesh(Rectf(0, 0, 1, 1));
        RenderInstruction& instruction = instructions.emplace_back();
        instruction.materialCount = 1;
        instruction.materials[0] = (drawn != nullptr ? drawn : material)->GetInstanceID();
        instruction.subMeshes[0] = quad->GetSubMesh(0);
        instruction.texture = texture;
        instruction.SetMeshData(const_cast<SharedMeshData*>(&quad->GetSharedMeshData()));
        instruction.instructionIndex = static_cast<int32_t>(instructions.size() - 1);
        instruction.matrix.SetIdentity();
        // Translating before scaling keeps the position unscaled: corner (1, 1) of a 4 x 2 quad at
        // (10, 20) lands at (14, 22).
        instruction.matrix.Translate(Vector3f(x, y, 0));
        instruction.matrix.ApplyScale(Vector3f(w, h, 1));
        instruction.localBounds = MinMaxAABB(Vector3f(0, 0, 0), Vector3f(1, 1, 0));
        // Needs the matrix and the local bounds set above; a test that changes the matrix
        // afterwards has to call it again.
        instruction.UpdateCanvasBounds();
        // The key is the exact float: the mesh's first corner is (0, 0), so its written x equals
        // this one. A second quad at the same x would replace the name.
        names[x] = name;
        return instruction;
    }
    void Build(float canvasAlpha = 1.0f)
    {
        // The totals are upper bounds over all instructions, dropped ones included: 3 quads give
        // 12 vertices and 18 indices.
        batches.Build(instructions.size(), instructions.data(), 4 * static_cast<int32_t>(instructions.size()),
                      6 * static_cast<int32_t>(instructions.size()), canvasAlpha);
        batches.WaitForJobs();
    }
    const BufferVertex* Vertices() const
    {
        auto* buffer = static_cast<MemoryBufferDevice::MemoryVertexBuffer*>(batches.GetVertexBuffer());
        return reinterpret_cast<const BufferVertex*>(buffer->bytes.data());
    }
    const uint16_t* Indices() const
    {
        auto* buffer = static_cast<MemoryBufferDevice::MemoryIndexBuffer*>(batches.GetIndexBuffer());
        return reinterpret_cast<const uint16_t*>(buffer->bytes.data());
    }
    // The draw order: per command its batches separated by "|", each batch the names of its quads (by the
    // x of their first vertex); "nested" for a nested-canvas command.
    std::vector<std::string> Describe() const
    {
        std::vector<std::string> described;
        for (const CanvasBatchData::DrawCommand& command : batches.GetDrawCommands())
        {
            if (command.kind == CanvasBatchData::kDrawNestedCanvas)
            {
                described.push_back("nested");
                continue;
            }
            std::string text;
            for (int32_t b = 0; b < command.batchCount; ++b)
            {
                // Looks at the first of each quad's four vertices; at() throws for an x that no
                // Quad() call noted.
                const DrawRange& range = batches.GetBatch(command.firstBatch + b).range;
                text += b > 0 ? " |" : "";
                for (int32_t v = 0; v < range.vertexCount; v += 4)
                    text += " " + names.at(Vertices()[range.baseVertex + v].position.x);
            }
            // Each name is added with a space before it, so the first character is dropped: " A C
            // | B" becomes "A C | B". A drawing command without batches would make substr throw.
            described.push_back(text.substr(1));
        }
        return described;
    }

    Mesh* quad = nullptr;
    std::vector<RenderInstruction> instructions;
    std::map<float, std::string> names;
    CanvasBatchData batches;
};

INSTANTIATE_TEST_SUITE_P(Jobs, CanvasBatchTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "OnWorkers" : "Inline"; });

// B has another texture but covers neither A nor C, so all three lie at one depth, where sorting
// by texture brings A and C together in the first batch.
TEST_P(CanvasBatchTest, ElementsOfOneStateShareABatchAcrossAnotherWhenNothingOverlaps)
{
    instructions.reserve(8);
    Quad("A", 0, 0, 100, 100, 1);
    Quad("B", 200, 0, 100, 100, 2);
    Quad("C", 400, 0, 100, 100, 1);
    Build();
    EXPECT_THAT(Describe(), ElementsAre("A C | B"));
    ASSERT_EQ(batches.GetUsedBatchCount(), 2);
    const DrawRange& first = batches.GetBatch(0).range;
    const DrawRange& second = batches.GetBatch(1).range;
    EXPECT_EQ(first.topology, kPrimitiveTriangles);
    EXPECT_EQ(first.indexCount, 12);
    EXPECT_EQ(first.vertexCount, 8);
    // 12 indices of 2 bytes come before B's, 12 x 2 = 24, and the 8 vertices of A and C put its
    // base at 8.
    EXPECT_EQ(second.firstIndexByte, 24);
    EXPECT_EQ(second.baseVertex, 8);
    EXPECT_EQ(second.firstVertex, 0);
    // Indices count from the batch's first vertex.
    EXPECT_THAT(std::vector<uint16_t>(Indices(), Indices() + 18),
                ElementsAre(0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7, 0, 1, 2, 0, 2, 3));
    EXPECT_EQ(batches.GetBounds().m_Min, Vector3f(0, 0, 0));
    EXPECT_EQ(batches.GetBounds().m_Max, Vector3f(500, 100, 0));

    // Each batch's block: its texture, no sample addition, clipping off with the rectangle still written.
    const MaterialPropertyBlock& block = *batches.GetBatch(1).properties;
    EXPECT_EQ(block.GetProperties().size(), 4u);
    EXPECT_EQ(*block.GetFloat(FastPropertyName{GetFastPropertyID("_UseClipRect")}), 0.0f);
    const float* sampleAdd = block.GetVector(FastPropertyName{GetFastPropertyID("_TextureSampleAdd")});
    EXPECT_EQ(Vector4f(sampleAdd[0], sampleAdd[1], sampleAdd[2], sampleAdd[3]), Vector4f(0, 0, 0, 0));

    // Records and their blocks are reused by the next build; the buffers keep their size.
    const MaterialPropertyBlock* kept = batches.GetBatch(0).properties;
    device.calls.clear();
    Build();
    EXPECT_EQ(batches.GetBatch(0).properties, kept);
    EXPECT_EQ(batches.GetBatchRecordCount(), 2u);
    EXPECT_TRUE(device.CallsOf("Update").empty());
}

// More instructions than one extraction range takes: with workers they are extracted in several jobs, the
// smaller builds above are batched on the calling thread; either way the quads of one state make one batch.
TEST_P(CanvasBatchTest, InstructionsOverSeveralExtractionRangesStillMakeOneBatch)
{
    // Two full ranges and a rest of 10. The indices are 16 bits wide, so the one batch's 4 x
    // kQuads vertices must stay within 65536.
    constexpr int32_t kQuads = 2 * static_cast<int32_t>(CanvasBatchData::kInstructionsPerJob) + 10;
    instructions.reserve(kQuads);
    // Each quad is 10 wide and starts 20 after the one before, so none overlap and all stay at one
    // depth.
    for (int32_t i = 0; i < kQuads; ++i)
        Quad("Q", static_cast<float>(i) * 20.0f, 0, 10, 10, 1);
    Build();
    ASSERT_EQ(batches.GetUsedBatchCount(), 1);
    EXPECT_EQ(batches.GetBatch(0).range.indexCount, 6 * kQuads);
    EXPECT_EQ(batches.GetBounds().m_Max, Vector3f(static_cast<float>(kQuads - 1) * 20.0f + 10.0f, 10, 0));
}

// With B at x = 50 and texture 1, it covers part of A (0 to 100) and goes a depth above it, while
// C joins A below: "A C | B". With texture 2 it can share A's depth, and the three keep their
// hierarchy order.
TEST_P(CanvasBatchTest, OverlapsDecideTheDepthAndTouchingEdgesDoNotOverlap)
{
    struct Case
    {
        const char* what;
        float bX;
        int32_t bTexture;
        const char* order;
    };
    // A and C (texture 2) with B (texture 1), in this hierarchy order: at one depth texture 1 sorts first.
    const Case cases[] = {
        {"apart", 200, 1, "B | A C"},
        {"touching A's edge", 100, 1, "B | A C"},
        {"over A, incompatible", 50, 1, "A C | B"},
        {"over A, compatible", 50, 2, "A B C"},
    };
    for (const Case& c : cases)
    {
        for (RenderInstruction& instruction : instructions)
            instruction.SetMeshData(nullptr);
        instructions.clear();
        instructions.reserve(4);
        names.clear();
        Quad("A", 0, 0, 100, 100, 2);
        Quad("B", c.bX, 0, 100, 100, c.bTexture);
        Quad("C", 400, 0, 100, 100, 2);
        Build();
        EXPECT_THAT(Describe(), ElementsAre(c.order)) << c.what;
    }
}

// A and C share a texture and no rectangles overlap, so only the rotation keeps them apart: an
// element that is not flat acts as if it overlapped its neighbours.
TEST_P(CanvasBatchTest, ARotatedElementDrawsAfterEverythingBeforeItAndBeforeEverythingAfterIt)
{
    instructions.reserve(4);
    Quad("A", 0, 0, 100, 100, 2);
    RenderInstruction& rotated = Quad("R", 200, 0, 100, 100, 1);
    // This replaces the whole matrix that Quad() set, so the scale has to be applied again. The
    // mesh corner at the origin still lands at x = 200, where Describe() finds the name.
    rotated.matrix.SetTranslationRotation(Vector3f(200, 0, 0), EulerToQuaternion(Vector3f(0, 0.5f, 0)));
    rotated.matrix.ApplyScale(Vector3f(100, 100, 1));
    rotated.UpdateCanvasBounds();
    ASSERT_EQ(rotated.flat, 0);
    Quad("C", 400, 0, 100, 100, 2);
    Build();
    EXPECT_THAT(Describe(), ElementsAre("A | R | C"));
}

TEST_P(CanvasBatchTest, ElementsThatCannotBeSeenAreDroppedWithTheirVertices)
{
    // Quad() takes its instance ID while it exists; it is destroyed before Build(), which then
    // meets an ID without an object.
    Material* unloaded = Produce<Material>();
    instructions.reserve(10);
    Quad("Shown", 0, 0, 100, 100, 1);
    Quad("Unloaded", 200, 0, 100, 100, 1, unloaded);
    Quad("Transparent", 400, 0, 100, 100, 1).color.a = 0.0f;
    Quad("Hidden group", 600, 0, 100, 100, 1).groupAlpha = 0.0f;
    Quad("No width", 800, 0, 0, 100, 1);
    Quad("No height", 900, 0, 100, 0, 1);
    Quad("Culled", 1000, 0, 100, 100, 1).cull = 1;
    // A sub-mesh that says it reaches past the mesh's indices.
    Quad("Beyond its mesh", 1200, 0, 100, 100, 1).subMeshes[0].indexCount = 9;
    DestroyObjectImmediate(unloaded, false);
    Build();
    EXPECT_THAT(Describe(), ElementsAre("Shown"));
    EXPECT_EQ(batches.GetBatch(0).range.vertexCount, 4);
    EXPECT_EQ(batches.GetBounds().m_Max, Vector3f(100, 100, 0));
    // Only the shown quad's references stay: the mesh's, the instructions' and none of the build's.
    EXPECT_EQ(quad->GetSharedMeshData().ReferenceCount(), 1 + static_cast<int32_t>(instructions.size()));
}

TEST_P(CanvasBatchTest, ClipRectanglesBatchWithinAMillionth)
{
    for (const auto& [offset, order] :
         std::vector<std::pair<float, const char*>>{{0.000001f, "A B"}, {0.000003f, "A | B"}})
    {
        for (RenderInstruction& instruction : instructions)
            instruction.SetMeshData(nullptr);
        instructions.clear();
        instructions.reserve(2);
        RenderInstruction& a = Quad("A", 0, 0, 100, 100, 1);
        a.clipping = 1;
        a.clipRect = Vector4f(0, 0, 500, 500);
        RenderInstruction& b = Quad("B", 200, 0, 100, 100, 1);
        b.clipping = 1;
        // The offset goes on an edge at 0, where a float can hold it; near 500 neighbouring floats
        // are about 0.00003 apart and it would be lost.
        b.clipRect = Vector4f(offset, 0, 500, 500);
        Build();
        EXPECT_THAT(Describe(), ElementsAre(order)) << offset;
    }
    const float* clip =
        batches.GetBatch(0).properties->GetVector(FastPropertyName{GetFastPropertyID("_ClipRect")});
    EXPECT_EQ(Vector4f(clip[0], clip[1], clip[2], clip[3]), Vector4f(0, 0, 500, 500)) << "x, y, x + w, y + h";
}

TEST_P(CanvasBatchTest, TheFillCarriesGeometryThroughTheMatrixAndScalesTheColour)
{
    instructions.reserve(2);
    RenderInstruction& scaled = Quad("A", 10, 20, 4, 2, 1);
    scaled.color = ColorRGBA(1.0f, 0.5f, 0.25f, 0.5f);
    scaled.groupAlpha = 0.5f;
    Build(0.5f);
    const BufferVertex& corner = Vertices()[2];
    EXPECT_EQ(corner.position, Vector3f(14, 22, 0));
    // The default normal and tangent through the upper 3 x 3 divided by the first column's length (4).
    EXPECT_EQ(corner.normal, Vector3f(0, 0, -0.25f));
    // The scale stretches (1, 0, 0) to 4 and the division brings it back to 1; w passes unchanged.
    EXPECT_THAT(corner.tangent, ElementsAre(1.0f, 0.0f, 0.0f, -1.0f));
    EXPECT_THAT(corner.uv0, ElementsAre(1.0f, 1.0f));
    EXPECT_THAT(corner.uv1, ElementsAre(0.0f, 0.0f)) << "a missing channel";
    // White times (1, 0.5, 0.25, alpha byte 128 / 255 x 0.5 x 0.5).
    EXPECT_THAT(corner.color, ElementsAre(255, 128, 64, 32));

    // In linear space the colour channels are converted from gamma first; alpha is not.
    colorSpace.colorSpace = kLinearColorSpace;
    quad->SetColors32(std::vector<ColorRGBA32>(4, ColorRGBA32(128, 128, 128, 128)).data(), 4);
    // The instruction points at shared mesh data, not at the mesh, so it is handed the data again
    // after the colours change.
    instructions[0].SetMeshData(const_cast<SharedMeshData*>(&quad->GetSharedMeshData()));
    instructions[0].color = ColorRGBA(1, 1, 1, 1);
    instructions[0].groupAlpha = 1.0f;
    Build();
    // 128 / 255 = 0.502 converts to about 0.216, and 0.216 x 255 gives 55; alpha keeps its 128.
    EXPECT_THAT(Vertices()[0].color, ElementsAre(55, 55, 55, 128));

    // Float colours are read the same way.
    colorSpace.colorSpace = kGammaColorSpace;
    quad->SetColors(std::vector<ColorRGBA>(4, ColorRGBA(0.5f, 0.25f, 1.0f, 0.5f)).data(), 4);
    instructions[0].SetMeshData(const_cast<SharedMeshData*>(&quad->GetSharedMeshData()));
    Build();
    EXPECT_THAT(Vertices()[0].color, ElementsAre(128, 64, 255, 128));
}

TEST_P(CanvasBatchTest, AnIndexOutsideItsSubMeshBecomesADegenerateTriangle)
{
    Mesh* mesh = Produce<Mesh>();
    mesh->Reset();
    const Vector3f corners[] = {Vector3f(0, 0, 0), Vector3f(0, 1, 0), Vector3f(1, 1, 0), Vector3f(1, 0, 0),
                                Vector3f(5, 5, 0)};
    mesh->SetVertices(corners, 5);
    mesh->SetSubMeshCount(1, false);
    const uint32_t indices[] = {0, 1, 2, 0, 2, 3};
    mesh->SetTriangles(0, indices, 6, kPrimitiveTriangles);
    instructions.reserve(2);
    Quad("First", 0, 0, 100, 100, 1);
    RenderInstruction& stored = Quad("Stored", 200, 0, 100, 100, 1);
    stored.SetMeshData(const_cast<SharedMeshData*>(&mesh->GetSharedMeshData()));
    // A stored sub-mesh that disagrees with its indices: it names vertices 1 to 3 only.
    stored.subMeshes[0].firstVertex = 1;
    stored.subMeshes[0].vertexCount = 3;
    Build();
    ASSERT_EQ(batches.GetUsedBatchCount(), 1);
    EXPECT_EQ(batches.GetBatch(0).range.vertexCount, 7);
    // First's 4 vertices come before, so the stored vertices 1, 2, 3 become 4, 5, 6. Index 0 lies
    // outside the named range and turns into the first of them: (0, 1, 2) is written as (4, 4, 5),
    // which has no area, and (0, 2, 3) as (4, 5, 6).
    EXPECT_THAT(std::vector<uint16_t>(Indices() + 6, Indices() + 12), ElementsAre(4, 4, 5, 4, 5, 6));
}

TEST_P(CanvasBatchTest, ZeroTotalsBuildCommandsWithoutFillingAndReleaseMakesTheBuffersAgain)
{
    instructions.reserve(2);
    Quad("A", 0, 0, 100, 100, 1);
    // Calls the batch data directly, as the fixture's Build() would pass 4 and 6 here; zero totals
    // still give a command but write no buffer.
    batches.Build(1, instructions.data(), 0, 0, 1.0f);
    batches.WaitForJobs();
    EXPECT_EQ(batches.GetDrawCommands().size(), 1u);
    EXPECT_TRUE(device.CallsOf("BeginVertexBufferWrite").empty());
    EXPECT_EQ(quad->GetSharedMeshData().ReferenceCount(), 2);

    Build();
    // 4 vertices x 60 bytes = 240, and 6 indices x 2 bytes = 12.
    EXPECT_THAT(device.CallsOf("UpdateVertexBuffer"), ElementsAre("UpdateVertexBuffer 1 240 none"));
    EXPECT_THAT(device.CallsOf("UpdateIndexBuffer"), ElementsAre("UpdateIndexBuffer 1 12 none"));
    batches.Release();
    EXPECT_FALSE(batches.HasBuffers());
    EXPECT_TRUE(batches.GetDrawCommands().empty());
    EXPECT_THAT(device.CallsOf("Delete"), ElementsAre("DeleteVertexBuffer", "DeleteIndexBuffer"));
    Build();
    EXPECT_TRUE(batches.HasBuffers());
    EXPECT_THAT(Describe(), ElementsAre("A"));
}

TEST_P(CanvasBatchTest, ANestedCanvasGetsACommandOfItsOwnBetweenTheElements)
{
    instructions.reserve(4);
    Quad("A", 0, 0, 100, 100, 1);
    // Filled by hand, as the marker has no mesh of its own; its index must be its place in the
    // list, as Quad() sets it for the others.
    RenderInstruction& marker = instructions.emplace_back();
    marker.nested = 1;
    marker.instructionIndex = 1;
    marker.flat = 0;
    Quad("C", 400, 0, 100, 100, 1);
    // The totals cover the two quads only, 2 x 4 and 2 x 6; the fixture's Build() would count the
    // marker too and pass 12 and 18.
    batches.Build(3, instructions.data(), 8, 12, 1.0f);
    batches.WaitForJobs();
    // A and C share a texture and do not overlap, yet the command between them keeps them out of
    // one batch.
    EXPECT_THAT(Describe(), ElementsAre("A", "nested", "C"));
}
} // namespace
