/*
 * Draws lists of mesh renderers through RenderMultipleMeshes and reads pixels back to see which
 * path placed the quads. QuadMesh builds the geometry, NodeOf wraps it in a renderer with a world
 * matrix and an optional sub-mesh, and Draw submits the list with dynamic batching on or off.
 * SetUp clears the target to blue, so blue means nothing was drawn there. The last test leaves the
 * mesh path and fills a larger target with immediate-mode quads.
 */
#include "Runtime/meshes/drawing/RenderMultipleMeshes.h"
#include "Runtime/meshes/renderers/MeshRenderer.h"
#include "Runtime/meshes/tests/GlesMeshesFixture.h"
#include "Runtime/rendering/renderer/BaseRenderer.h"
#include "Runtime/testsupport/ObjectModelClasses.h"
#include "Runtime/testsupport/Produce.h"

#include <array>
#include <vector>

namespace
{
// Mesh renderers' lists, and immediate quads over the library's quad index buffer, drawn through the OpenGL
// ES device on Mesa with a program that takes positions as clip space and writes vertex colours: the world
// matrices reach the pixels only where the dynamic batch applies them on the CPU.
class GlesMeshBatchingTest : public GlesMeshesTest
{
protected:
    // The base SetUp makes the device and may leave it unready, so the state below is set only
    // after that check.
    void SetUp() override
    {
        GlesMeshesTest::SetUp();
        if (!IsReady())
            return;
        MakeSmallTarget();
        device->Clear(kClearColor, ClearColor{0.0f, 0.0f, 1.0f, 1.0f}, 1.0f, 0);
        channels.Set(kShaderChannelVertex, 0);
        channels.Set(kShaderChannelColor, 1);
    }
    // Replaces the base's registration of the mesh class alone. The base SetUp calls it while
    // starting the object model, before a test can produce a renderer.
    void RegisterClasses() override
    {
        RegisterObjectModelClasses();
        RegisterMeshClass();
        RegisterRendererClass();
        RegisterMeshRendererClass();
    }

    // A mesh of one quad per entry of the x ranges (clip space, the full height), coloured, each its own
    // quads sub-mesh.
    static Mesh* QuadMesh(const std::vector<std::array<float, 2>>& ranges,
                          const std::vector<ColorRGBA32>& colors)
    {
        // Both lists need one entry per quad: colours are read by the index of the range, without
        // a check.
        std::vector<Vector3f> positions;
        std::vector<ColorRGBA32> vertexColors;
        for (size_t quad = 0; quad < ranges.size(); ++quad)
        {
            const float left = ranges[quad][0];
            const float right = ranges[quad][1];
            // Corners run around the quad from the lower left, the order in which the quad indices
            // below use them.
            positions.insert(positions.end(), {{left, -1, 0}, {right, -1, 0}, {right, 1, 0}, {left, 1, 0}});
            vertexColors.insert(vertexColors.end(), 4, colors[quad]);
        }
        Mesh* mesh = Produce<Mesh>();
        mesh->SetVertices(positions.data(), static_cast<uint32_t>(positions.size()));
        mesh->SetColors32(vertexColors.data(), static_cast<uint32_t>(vertexColors.size()));
        mesh->SetSubMeshCount(static_cast<uint32_t>(ranges.size()), false);
        for (uint32_t quad = 0; quad < ranges.size(); ++quad)
        {
            // Four vertices per quad, none shared: quad 2 uses 8, 9, 10 and 11.
            const uint32_t corners[4] = {quad * 4, quad * 4 + 1, quad * 4 + 2, quad * 4 + 3};
            EXPECT_TRUE(mesh->SetTriangles(quad, corners, 4, kPrimitiveQuads));
        }
        return mesh;
    }
    static BatchedDraw NodeOf(Mesh* mesh, float x, int32_t subMesh = -1)
    {
        // Each node gets a renderer of its own, even when several nodes share one mesh.
        MeshRenderer* renderer = Produce<MeshRenderer>();
        renderer->SetMaterialCount(1);
        renderer->SetSharedMesh(mesh->GetInstanceID());
        // The default of -1 leaves the renderer's subset index as it was; 0 or more picks a
        // sub-mesh of a combined mesh.
        if (subMesh >= 0)
            renderer->SetSubsetIndex(0, subMesh);
        BatchedDraw node;
        node.worldMatrix.SetIdentity();
        // Row 0, column 3 holds the translation along x, in clip space units here.
        node.worldMatrix.Get(0, 3) = x;
        node.renderer = renderer;
        // Read back from the renderer, so that node and renderer name the same sub-mesh.
        node.subsetIndex = renderer->GetSubsetIndex(0);
        node.transformType = 1;
        return node;
    }
    void Draw(const std::vector<BatchedDraw>& nodes, bool dynamicBatching)
    {
        // The call gets a pointer into the vector and a count, so the nodes must outlive it.
        RenderMultipleMeshes({nodes.data(), static_cast<int32_t>(nodes.size()), dynamicBatching}, channels);
    }

    VertexInputMap channels;
};
} // namespace

TEST_F(GlesMeshBatchingTest, ADynamicBatchPlacesEachQuadByItsWorldMatrix)
{
    OXLEN_REQUIRE_DISPLAY(IsReady());
    // Two quads over the middle of the target moved half a target to the left and to the right.
    Draw({NodeOf(QuadMesh({{-0.5f, 0.5f}}, {ColorRGBA32(255, 0, 0, 255)}), -0.5f),
          NodeOf(QuadMesh({{-0.5f, 0.5f}}, {ColorRGBA32(0, 255, 0, 255)}), 0.5f)},
         true);
    // Unmoved, both quads would cover pixels 2 to 5 and leave 1 and 6 blue. Moved, they cover 0 to
    // 3 and 4 to 7.
    EXPECT_EQ(PixelAt(1, 4), kMeshRed);
    EXPECT_EQ(PixelAt(6, 4), kMeshGreen);
}

TEST_F(GlesMeshBatchingTest, AStaticBatchDrawsTheSubMeshesOfItsNodes)
{
    OXLEN_REQUIRE_DISPLAY(IsReady());
    // Sub-mesh 1 fills the middle in red and is left out of the list: pixel 4 stays blue unless
    // the batch draws the range between its nodes.
    Mesh* combined =
        QuadMesh({{-1.0f, -0.5f}, {-0.5f, 0.5f}, {0.5f, 1.0f}},
                 {ColorRGBA32(255, 0, 0, 255), ColorRGBA32(255, 0, 0, 255), ColorRGBA32(0, 255, 0, 255)});
    Draw({NodeOf(combined, 0.0f, 0), NodeOf(combined, 0.0f, 2)}, true);
    EXPECT_EQ(PixelAt(0, 4), kMeshRed);
    EXPECT_EQ(PixelAt(4, 4), kMeshBlue);
    EXPECT_EQ(PixelAt(7, 4), kMeshGreen);
}

TEST_F(GlesMeshBatchingTest, SingleDrawsDrawEachNodesQuad)
{
    OXLEN_REQUIRE_DISPLAY(IsReady());
    // The quads are built in their final places with identity matrices, since single draws leave
    // the program's positions unmoved. Pixel 5 lies in the gap from 0.0 to 0.5.
    Draw({NodeOf(QuadMesh({{-1.0f, 0.0f}}, {ColorRGBA32(255, 0, 0, 255)}), 0.0f),
          NodeOf(QuadMesh({{0.5f, 1.0f}}, {ColorRGBA32(0, 255, 0, 255)}), 0.0f)},
         false);
    EXPECT_EQ(PixelAt(1, 4), kMeshRed);
    EXPECT_EQ(PixelAt(5, 4), kMeshBlue);
    EXPECT_EQ(PixelAt(7, 4), kMeshGreen);
}

TEST_F(GlesMeshBatchingTest, OneHundredNinetyTwoImmediateQuadsFillTheirPixelsThroughTheQuadIndexBuffer)
{
    OXLEN_REQUIRE_DISPLAY(IsReady());
    // One quad a pixel of a 16 x 12 target: 768 vertices, the most one immediate-mode flush holds.
    constexpr int32_t kWidth = 16;
    constexpr int32_t kHeight = 12;
    // Takes the place of SetUp's 8 x 8 target, so the viewport and the clear are repeated for the
    // new size.
    MakeRenderTarget(kWidth, kHeight);
    device->SetViewport({0, 0, kWidth, kHeight});
    device->Clear(kClearColor, ClearColor{0.0f, 0.0f, 1.0f, 1.0f}, 1.0f, 0);
    device->ImmediateBegin(kPrimitiveQuads, nullptr);
    // Set once, the colour holds for the vertices that follow.
    device->ImmediateColor(1.0f, 0.0f, 0.0f, 1.0f);
    for (int32_t y = 0; y < kHeight; ++y)
        for (int32_t x = 0; x < kWidth; ++x)
        {
            // Column 0 spans -1 to -0.875 and column 15 spans 0.875 to 1. Rows are a sixth high,
            // which floats cannot hold exactly, but the error is far too small to reach a pixel's
            // centre.
            const float left = -1.0f + 2.0f * x / kWidth;
            const float right = left + 2.0f / kWidth;
            const float bottom = -1.0f + 2.0f * y / kHeight;
            const float top = bottom + 2.0f / kHeight;
            device->ImmediateVertex(left, bottom, 0.0f);
            device->ImmediateVertex(right, bottom, 0.0f);
            device->ImmediateVertex(right, top, 0.0f);
            device->ImmediateVertex(left, top, 0.0f);
        }
    device->ImmediateEnd();
    std::vector<uint8_t> pixels(kWidth * kHeight * 4);
    device->CaptureScreenshot(0, 0, kWidth, kHeight, pixels.data());
    // Steps by the four bytes of a pixel; a failure prints the pixel's index, so 17 is column 1 of
    // row 1.
    for (size_t pixel = 0; pixel < pixels.size(); pixel += 4)
        EXPECT_EQ((MeshPixel{pixels[pixel], pixels[pixel + 1], pixels[pixel + 2], pixels[pixel + 3]}),
                  kMeshRed)
            << pixel / 4;
}
