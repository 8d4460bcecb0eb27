/*
 * Draws immediate geometry and dynamic batches through the OpenGL ES device and compares the
 * pixels read back. The fixture installs test doubles for the services, then builds the program
 * and a cleared 16 x 16 target. One test checks a pixel inside and one outside each shape; the
 * other draws three squares as one batch and as three, and requires identical images. Clearing
 * between drawings keeps earlier pixels out of later checks.
 */
#include "Runtime/foundation/utility/ServiceSlot.h"
#include "Runtime/testsupport/gfx_device/BatchGeometryDoubles.h"
#include "Runtime/testsupport/gfx_device/GlesDeviceFixture.h"
#include "Runtime/testsupport/gfx_device/VertexColorProgramGLES.h"

#include <gmock/gmock.h>

#include <array>
#include <string>
#include <vector>

namespace
{
using Pixel = std::array<uint8_t, 4>;

// A pixel spans 2 / 16 = 0.125 of clip space, and pixel n has its centre at (n + 0.5) * 0.125 - 1.
constexpr int32_t kSize = 16;
// Matches what ClearTarget writes, alpha included, so an untouched pixel compares equal exactly.
constexpr Pixel kBlack = {0, 0, 0, 255};

// Immediate geometry and dynamic batches drawn by the OpenGL ES device with a program that takes positions as
// clip space, into a 16 x 16 target; the meshes subsystem's services are the test doubles.
class GlesImmediateTest : public GlesDeviceTest
{
protected:
    void SetUp() override
    {
        GlesDeviceTest::SetUp();
        if (!IsReady())
            return;
        // The device exists only after the base's SetUp, whereas the double was already installed
        // when the fixture was constructed.
        formats.device = device.get();
        program = MakeVertexColorProgram(device->GetCallLayer());
        ASSERT_NE(program, 0u);
        MakeRenderTarget(kSize, kSize);
        device->SetRasterState(device->CreateRasterState(RasterStateDesc{0, 0, 0.0f}));
        ClearTarget();
    }
    void TearDown() override
    {
        if (device != nullptr)
            device->GetCallLayer().DeleteProgram(program);
        GlesDeviceTest::TearDown();
    }

    void ClearTarget() { device->Clear(kClearColor, ClearColor{0.0f, 0.0f, 0.0f, 1.0f}, 1.0f, 0); }
    Pixel At(int32_t x, int32_t y)
    {
        Pixel pixel = {};
        device->CaptureScreenshot(x, y, 1, 1, pixel.data());
        return pixel;
    }
    // The whole target as 16 * 16 * 4 = 1024 bytes, for comparing two renderings byte by byte.
    std::vector<uint8_t> Image()
    {
        std::vector<uint8_t> pixels(kSize * kSize * 4);
        device->CaptureScreenshot(0, 0, kSize, kSize, pixels.data());
        return pixels;
    }

    // The doubles are declared before the scoped services that point to them. Members are
    // destroyed in reverse order, so each registration ends before its double does.
    DeviceVertexFormats formats;
    DeviceQuadIndexBuffers quadIndices;
    PlainMeshBatchWriter meshWriter;
    ScopedService<VertexFormats> installedFormats{&formats};
    ScopedService<QuadIndexBuffers> installedQuads{&quadIndices};
    ScopedService<MeshBatchWriter> installedMeshWriter{&meshWriter};
    uint32_t program = 0;
};

TEST_F(GlesImmediateTest, ImmediateGeometryReadsBackItsPixels)
{
    struct Vertex
    {
        float x, y;
    };
    struct Case
    {
        const char* name;
        PrimitiveKind kind;
        std::vector<Vertex> vertices;
        Pixel color;
        // Pixel coordinates with y counted from the bottom: (8, 12) lies in the top half.
        std::array<int32_t, 2> inside, outside;
    };
    // The line's y of 0.0625 is the centre of row 8: 8.5 * 0.125 - 1. On a row's edge, the row
    // that gets drawn would depend on rasterisation rules.
    const Case cases[] = {
        {"triangles: the left half",
         kPrimitiveTriangles,
         {{-1, -1}, {0, -1}, {0, 1}, {-1, -1}, {0, 1}, {-1, 1}},
         {255, 0, 0, 255},
         {3, 8},
         {12, 8}},
        {"strip: the top half",
         kPrimitiveTriangleStrip,
         {{-1, 0}, {1, 0}, {-1, 1}, {1, 1}},
         {0, 255, 0, 255},
         {8, 12},
         {8, 3}},
        {"quads: the lower right quarter",
         kPrimitiveQuads,
         {{0, -1}, {1, -1}, {1, 0}, {0, 0}},
         {0, 0, 255, 255},
         {12, 3},
         {3, 12}},
        {"lines: row 8", kPrimitiveLines, {{-1, 0.0625f}, {1, 0.0625f}}, {255, 255, 0, 255}, {5, 8}, {5, 4}},
    };
    for (const Case& test : cases)
    {
        ClearTarget();
        device->ImmediateBegin(test.kind, nullptr);
        // The colour is set ahead of the vertices it applies to. The cases use just 0 and 255 per
        // channel, so the division gives exactly 0 or 1 and the pixels can be compared without a
        // tolerance.
        device->ImmediateColor(test.color[0] / 255.0f, test.color[1] / 255.0f, test.color[2] / 255.0f, 1.0f);
        for (const Vertex& vertex : test.vertices)
            device->ImmediateVertex(vertex.x, vertex.y, 0.0f);
        device->ImmediateEnd();
        EXPECT_EQ(At(test.inside[0], test.inside[1]), test.color) << test.name;
        EXPECT_EQ(At(test.outside[0], test.outside[1]), kBlack) << test.name;
    }

    // The cube's faces span the centre's square of size 2 x 0.5 in white, the colour a batch begins with.
    ClearTarget();
    // The shape reaches 0.5 to either side of the centre, which is pixels 4 to 11: (-0.5 + 1) * 8
    // = 4 and (0.5 + 1) * 8 = 12, exclusive. The checks take two opposite corners inside and a
    // pixel beyond the left and right edges.
    device->DrawImmediateShape(0, 0.0f, 0.0f, 0.0f, 0.5f);
    EXPECT_EQ(At(4, 4), (Pixel{255, 255, 255, 255}));
    EXPECT_EQ(At(11, 11), (Pixel{255, 255, 255, 255}));
    EXPECT_EQ(At(2, 8), kBlack);
    EXPECT_EQ(At(13, 8), kBlack);
}

// A square of half-size 0.25 around the origin in a byte colour: position and colour, 16 bytes a vertex.
struct ColoredVertex
{
    float position[3];
    uint8_t color[4];
};

TEST_F(GlesImmediateTest, ThreeBatchedMeshesDrawWhatThreeSeparateDrawsDraw)
{
    const uint8_t colors[3][4] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}};
    ColoredVertex squares[3][4];
    for (int mesh = 0; mesh < 3; ++mesh)
    {
        // The three squares have the same corners and differ in colour alone; the matrices place
        // them.
        const float corners[4][2] = {{-0.25f, -0.25f}, {0.25f, -0.25f}, {0.25f, 0.25f}, {-0.25f, 0.25f}};
        for (int corner = 0; corner < 4; ++corner)
            squares[mesh][corner] = {{corners[corner][0], corners[corner][1], 0.0f},
                                     {colors[mesh][0], colors[mesh][1], colors[mesh][2], colors[mesh][3]}};
    }
    // Every mesh passes these same indices, so within a shared batch they must be shifted by the
    // vertices already there: index 0 of the second square becomes 4.
    const uint16_t indices[6] = {0, 1, 2, 0, 2, 3};
    ChannelLayout layout = {};
    layout[0] = {0, 0, 0, 3};
    layout[2] = {0, 12, 2, 4};
    VertexDeclaration* declaration = device->CreateVertexDeclaration(layout);
    VertexInputMap inputs;
    inputs.Set(0, 0);
    inputs.Set(2, 1);
    // The squares land on columns 2 to 5, 10 to 13 and 6 to 9, the first two in rows 2 to 5 and
    // the third in rows 10 to 13. They don't overlap, so drawing order can't change the image.
    const float offsets[3][2] = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.0f, 0.5f}};

    // Each square moved to its place: in one batch, then in a batch each.
    const auto draw = [&](int32_t first, int32_t count)
    {
        // The mask 0x05 has bits 0 and 2 set, for the position and colour channels. Vertex and
        // index totals are given up front for the whole batch. A failed assertion returns from the
        // lambda, not from the test.
        ASSERT_TRUE(device->BeginDynamicBatching(inputs, 0x05, sizeof(ColoredVertex), declaration, 4 * count,
                                                 6 * count, kPrimitiveTriangles));
        for (int32_t mesh = first; mesh < first + count; ++mesh)
        {
            MeshVertexView view;
            view.data = reinterpret_cast<const uint8_t*>(squares[mesh]);
            view.streamStrides[0] = sizeof(ColoredVertex);
            view.channels = layout;
            Matrix4x4f matrix;
            matrix.SetIdentity();
            // The translation sits in column 3. The program takes positions as clip space and
            // applies no matrix, so batching itself has to transform the vertices.
            matrix.Get(0, 3) = offsets[mesh][0];
            matrix.Get(1, 3) = offsets[mesh][1];
            device->DynamicBatchMesh(matrix, view, 0, 4, indices, 6, 0);
        }
        device->EndDynamicBatching(0);
    };
    device->ResetFrameStats();
    draw(0, 3);
    EXPECT_EQ(device->frameStats.drawCalls, 1);
    EXPECT_EQ(device->frameStats.dynamicBatches, 1);
    EXPECT_EQ(device->frameStats.dynamicBatchedObjects, 3);
    // Three squares of 2 triangles and 4 vertices give 6 and 12.
    EXPECT_EQ(device->frameStats.dynamicBatchedPrimitives, 6);
    EXPECT_EQ(device->frameStats.dynamicBatchedVertices, 12);
    EXPECT_EQ(At(4, 4), (Pixel{255, 0, 0, 255}));
    EXPECT_EQ(At(11, 4), (Pixel{0, 255, 0, 255}));
    EXPECT_EQ(At(8, 12), (Pixel{0, 0, 255, 255}));
    // Row 8 lies between the lower squares and the upper one.
    EXPECT_EQ(At(8, 8), kBlack);
    // Taken before the target is cleared for the separate draws.
    const std::vector<uint8_t> batched = Image();

    ClearTarget();
    device->ResetFrameStats();
    // Three batches of one mesh each: the draw calls rise from 1 to 3 while the image must stay
    // the same in every byte.
    for (int32_t mesh = 0; mesh < 3; ++mesh)
        draw(mesh, 1);
    EXPECT_EQ(device->frameStats.drawCalls, 3);
    EXPECT_EQ(Image(), batched);
}
} // namespace
