/*
 * Drives the halo manager against a vertex buffer that keeps what is written to it, so the
 * geometry can be compared number by number. The rendering tests add halos, render once or more
 * and then read the captured vertices, the number requested or the draw count. The camera matters
 * as much as the halos: its position gives the depth that decides fading, and its culling mask
 * decides which halos are taken. Handles are covered without drawing, and the colour conversion is
 * a plain function tested without the fixture.
 */
#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/gfx_device/GfxCaps.h"
#include "Runtime/gfx_device/GfxDeviceGlobals.h"
#include "Runtime/rendering/culling/CullResults.h"
#include "Runtime/rendering/halos/HaloManager.h"
#include "Runtime/rendering/helpers/LinearColorBytes.h"
#include "Runtime/rendering/tests/CameraFrameDoubles.h"
#include "Runtime/rendering/tests/CameraWorld.h"
#include "Runtime/rendering/tests/CapturingDynamicVBO.h"
#include "Runtime/testsupport/gfx_device/RecordingGfxDevice.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace
{
// The camera list with its halo manager, a camera at the origin looking along +z as the current camera, the
// recording device drawing from a capturing dynamic vertex buffer, and the halo shader.
class HaloTest : public ::testing::Test, protected CameraFrameDoubles
{
protected:
    void SetUp() override
    {
        camera = &CameraWorld::NewCamera("eye");
        // RenderRenderable is given nothing but culling results, so the view and the culling mask
        // have to come from the current camera. Tests change the mask through the camera pointer
        // afterwards.
        CameraWorld::List().SetCurrentCamera(camera);
        halos = GetHaloManager();
    }

    // A halo of the colour and size at world depth z (camera depth -z) on the layers.
    int32_t AddHalo(float z, float size = 1.0f, ColorRGBA32 color = ColorRGBA32(200, 100, 50, 255),
                    uint32_t layers = 1)
    {
        const int32_t handle = halos->AddHalo();
        Halo& halo = *halos->GetHalo(handle);
        halo.position = Vector3f(0.0f, 0.0f, z);
        halo.size = size;
        halo.color = color;
        halo.layers = layers;
        return handle;
    }
    // The culling results are left at their defaults, with no replacement shader set, because a
    // replacement shader makes the manager skip halos altogether.
    void Render()
    {
        CullResults results;
        halos->RenderRenderable(results);
    }

    // Declaration order matters here: the shader double must exist before its address is
    // installed, and the capturing device before its buffer pointer is read. Destruction runs
    // backwards, so the double is uninstalled before it goes away.
    CameraWorld world;
    FakeShaderServices haloShader{{"Hidden/Internal-Halo"}};
    ScopedMaterialsAndShadersServices installedHaloShader{&haloShader};
    CapturingDevice capturing;
    CapturingDynamicVBO* buffer = capturing.buffer;
    Camera* camera = nullptr;
    HaloManager* halos = nullptr;
};

TEST_F(HaloTest, TheManagerIsTheCameraListsRenderableAtQueue3000AndHandsOutHandlesAfterTheLast)
{
    ASSERT_NE(halos, nullptr);
    const auto& renderables = CameraWorld::List().GetRenderables();
    ASSERT_EQ(renderables.count(3000), 1u);
    EXPECT_EQ(renderables.find(3000)->second, halos);

    EXPECT_EQ(halos->AddHalo(), 1);
    EXPECT_EQ(halos->AddHalo(), 2);
    EXPECT_EQ(halos->AddHalo(), 3);
    // Deleting 2 leaves 1 and 3. The gap is not filled: the next handle is one above the highest
    // left, 4. Once 4 and 3 are deleted too, 1 is the highest and 2 is handed out again, so a
    // stale handle can come to name a new halo.
    halos->DeleteHalo(2);
    EXPECT_EQ(halos->GetHalo(2), nullptr);
    EXPECT_EQ(halos->AddHalo(), 4);
    halos->DeleteHalo(4);
    halos->DeleteHalo(3);
    EXPECT_EQ(halos->AddHalo(), 2);
    const Halo& fresh = *halos->GetHalo(2);
    EXPECT_EQ(fresh.position, Vector3f());
    EXPECT_EQ(fresh.color, ColorRGBA32(0, 0, 0, 255));
    EXPECT_EQ(fresh.size, 1.0f);
    EXPECT_EQ(fresh.layers, 1u);
}

TEST_F(HaloTest, AHaloIsAStripAroundItsCentreInCameraSpace)
{
    // Depth 5 is beyond twice the size, 4, so no fading disturbs the colour check below.
    AddHalo(5.0f, 2.0f);
    Render();
    EXPECT_EQ(buffer->requestedKind, kPrimitiveTriangleStrip);
    // Three floats of position, four colour bytes and two floats of texture coordinates: 12 + 4 +
    // 8 = 24 bytes.
    EXPECT_EQ(buffer->requestedStride, 24u);
    ASSERT_EQ(buffer->written.size(), 21u);
    EXPECT_EQ(buffer->draws, 1);
    EXPECT_THAT(haloShader.calls, ::testing::Contains("SetPass Hidden/Internal-Halo 0"));
    // Camera depth -5: the centre lifted by a third of the size, the rim of half-width 2 at -5.
    const Vector3f c(0.0f, 0.0f, -5.0f + 2.0f * 0.333f);
    // The strip returns to the centre between rim points, so the eight visible triangles are a
    // centre and two neighbouring rim points, and those in between collapse to nothing. The first
    // rim point comes again at the end to close the ring. The doubled centres at both ends let the
    // strips of successive halos follow one another in one draw with only collapsed triangles
    // between them.
    const struct
    {
        Vector3f position;
        Vector2f uv;
    } expected[21] = {
        {c, {0.5f, 0.5f}},      {c, {0.5f, 0.5f}}, {{-2, 0, -5}, {0, 0.5f}}, {c, {0.5f, 0.5f}},
        {{-2, -2, -5}, {0, 0}}, {c, {0.5f, 0.5f}}, {{0, -2, -5}, {0.5f, 0}}, {c, {0.5f, 0.5f}},
        {{2, -2, -5}, {1, 0}},  {c, {0.5f, 0.5f}}, {{2, 0, -5}, {1, 0.5f}},  {c, {0.5f, 0.5f}},
        {{2, 2, -5}, {1, 1}},   {c, {0.5f, 0.5f}}, {{0, 2, -5}, {0.5f, 1}},  {c, {0.5f, 0.5f}},
        {{-2, 2, -5}, {0, 1}},  {c, {0.5f, 0.5f}}, {{-2, 0, -5}, {0, 0.5f}}, {c, {0.5f, 0.5f}},
        {c, {0.5f, 0.5f}},
    };
    for (size_t vertex = 0; vertex < 21; ++vertex)
    {
        const PositionColorUVVertex& written = buffer->written[vertex];
        EXPECT_NEAR(written.position.x, expected[vertex].position.x, 1e-5f) << vertex;
        EXPECT_NEAR(written.position.y, expected[vertex].position.y, 1e-5f) << vertex;
        EXPECT_NEAR(written.position.z, expected[vertex].position.z, 1e-5f) << vertex;
        EXPECT_EQ(written.uv, expected[vertex].uv) << vertex;
        // Four sizes away: the whole colour.
        EXPECT_EQ(written.color, ColorRGBA32(200, 100, 50, 255)) << vertex;
    }
}

TEST_F(HaloTest, AHaloFadesWithinTwiceItsSizeAndIsGoneWithinItsSize)
{
    // At depth 2 the formula gives k = 255, and (256 c) >> 8 is c again: the added 1 is what lets
    // a full k leave the colour unchanged. At exactly the size the halo is invisible but its 21
    // vertices are still written; just below that, or behind the camera, nothing is.
    const struct
    {
        float depth;
        bool drawn;
        ColorRGBA32 color;
    } cases[] = {
        {2.0f, true, {200, 100, 50, 255}},
        // k = floor(-255 (-1.5 + 1) + 0.5) = 128: ((k + 1) c) >> 8.
        {1.5f, true, {100, 50, 25, 128}},
        // At exactly its size k = 0 and every channel c >> 8 = 0.
        {1.0f, true, {0, 0, 0, 0}},
        {0.999f, false, {}},
        {-3.0f, false, {}},
    };
    for (const auto& test : cases)
    {
        SCOPED_TRACE(test.depth);
        const int32_t handle = AddHalo(test.depth);
        Render();
        ASSERT_EQ(buffer->written.size(), test.drawn ? 21u : 0u);
        if (test.drawn)
        {
            EXPECT_EQ(buffer->written[2].color, test.color);
        }
        // Without this the next pass would draw this halo as well and the vertex count would no
        // longer be 21 or 0.
        halos->DeleteHalo(handle);
    }
}

TEST_F(HaloTest, OnlyTheFirst3120HalosOnTheCamerasLayersAreDrawn)
{
    camera->SetCullingMask(1u << 3);
    AddHalo(5.0f, 1.0f, ColorRGBA32(1, 1, 1, 255), 1u << 4);
    // One shared bit is enough: this halo is also on layer 0, which the camera leaves out, yet it
    // is drawn for layer 3. The differing colours tell which of the two halos was written.
    AddHalo(6.0f, 1.0f, ColorRGBA32(2, 2, 2, 255), (1u << 3) | 1u);
    Render();
    ASSERT_EQ(buffer->written.size(), 21u);
    EXPECT_EQ(buffer->written[0].color, ColorRGBA32(2, 2, 2, 255));

    camera->SetCullingMask(~0u);
    // With the two halos from above this makes 3125, five more than are drawn. Both the request
    // and the vertices written must stop at 3120 * 21 = 65520.
    for (int32_t halo = 2; halo < 3125; ++halo)
        AddHalo(5.0f);
    Render();
    EXPECT_EQ(buffer->requestedVertices, 3120u * 21u);
    EXPECT_EQ(buffer->written.size(), 3120u * 21u);
}

TEST_F(HaloTest, NothingIsDrawnForAReplacementShaderOrWithoutTheHaloShaderOrAChunk)
{
    AddHalo(5.0f);
    CullResults replaced;
    // Any non-null pointer will do to mark a replacement. There is no Shader object at this
    // address, so the manager may test the pointer but must not read through it.
    replaced.replacement.shader = reinterpret_cast<Shader*>(&haloShader);
    halos->RenderRenderable(replaced);
    EXPECT_EQ(buffer->requestedVertices, 0u);
    {
        FakeShaderServices noHaloShader;
        ScopedMaterialsAndShadersServices installed(&noHaloShader);
        Render();
        EXPECT_EQ(buffer->requestedVertices, 0u);
    }
    // A chunk can be refused only after it was asked for, so this case checks the draw count and
    // not the requested vertices.
    buffer->grantChunks = false;
    Render();
    EXPECT_EQ(buffer->draws, 0);
}

// 128 / 255 is about 0.502, which the curve takes to about 0.216, or 55. The value 10 lies on the
// straight part near black: 10 / 12.92 is about 0.77, which rounds to 1 where cutting off would
// give 0. Alpha 77 passes through as it is.
TEST(HaloColors, LinearSpaceTakesTheColourChannelsThroughTheSRGBCurveAndKeepsAlpha)
{
    EXPECT_EQ(GammaToLinearColorBytes(ColorRGBA32(255, 128, 0, 77)), ColorRGBA32(255, 55, 0, 77));
    EXPECT_EQ(GammaToLinearColorBytes(ColorRGBA32(10, 200, 64, 255)), ColorRGBA32(1, 147, 13, 255));
}
} // namespace
