/*
 * Submits one sub-mesh of a two-part mesh through MeshIntermediateRenderer and checks that the
 * other part stays undrawn. The two halves of the target belong to different sub-meshes and
 * colours, so a pixel from each half tells which was drawn. The scene renderer list has to exist
 * around the whole life of the fixture's device and object model.
 */
#include "Runtime/meshes/renderers/MeshIntermediateRenderer.h"
#include "Runtime/meshes/tests/GlesMeshesFixture.h"
#include "Runtime/rendering/scene/SceneRendererList.h"
#include "Runtime/testsupport/Produce.h"

#include <array>

namespace
{
// A submitted mesh drawn through the OpenGL ES device on Mesa with a program that writes vertex colours.
class GlesMeshIntermediateRendererTest : public GlesMeshesTest
{
protected:
    void SetUp() override
    {
        // Created before the base starts up and destroyed after it shuts down, whether or not a
        // device was made.
        CreateSceneRendererList(nullptr);
        GlesMeshesTest::SetUp();
    }
    void TearDown() override
    {
        GlesMeshesTest::TearDown();
        DestroySceneRendererList(nullptr);
    }
};
} // namespace

TEST_F(GlesMeshIntermediateRendererTest, OnlyTheSubmittedSubMeshIsDrawn)
{
    OXLEN_REQUIRE_DISPLAY(IsReady());
    MakeRenderTarget(8, 8);
    device->SetViewport({0, 0, 8, 8});
    device->SetRasterState(device->CreateRasterState(RasterStateDesc{0, 0, 0.0f}));
    device->Clear(kClearColor, ClearColor{0.0f, 0.0f, 1.0f, 1.0f}, 1.0f, 0);

    // Sub-mesh 0 the left half of the target in red, sub-mesh 1 the right half in green (clip space).
    Mesh* mesh = Produce<Mesh>();
    // The halves meet at x = 0 but repeat the vertices there, so each keeps a single colour with
    // no blending across the edge.
    const Vector3f positions[8] = {{-1, -1, 0}, {0, -1, 0}, {0, 1, 0}, {-1, 1, 0},
                                   {0, -1, 0},  {1, -1, 0}, {1, 1, 0}, {0, 1, 0}};
    mesh->SetVertices(positions, 8);
    const ColorRGBA32 red(255, 0, 0, 255);
    const ColorRGBA32 green(0, 255, 0, 255);
    const ColorRGBA32 colors[8] = {red, red, red, red, green, green, green, green};
    mesh->SetColors32(colors, 8);
    mesh->SetSubMeshCount(2, false);
    const uint32_t left[6] = {0, 1, 2, 0, 2, 3};
    const uint32_t right[6] = {4, 5, 6, 4, 6, 7};
    ASSERT_TRUE(mesh->SetTriangles(0, left, 6, kPrimitiveTriangles));
    ASSERT_TRUE(mesh->SetTriangles(1, right, 6, kPrimitiveTriangles));

    Matrix4x4f identity;
    identity.SetIdentity();
    MeshIntermediateRenderer* renderer =
        MeshIntermediateRenderer::Create(identity, mesh, 0, 0, 0, false, 1, nullptr);
    ASSERT_NE(renderer, nullptr);
    VertexInputMap channels;
    channels.Set(kShaderChannelVertex, 0);
    channels.Set(kShaderChannelColor, 1);
    renderer->Render(0, channels);

    // Blue is the clear colour; red here would mean that sub-mesh 0 was drawn as well.
    EXPECT_EQ(PixelAt(1, 4), (std::array<uint8_t, 4>{0, 0, 255, 255}));
    EXPECT_EQ(PixelAt(6, 4), (std::array<uint8_t, 4>{0, 255, 0, 255}));
}
