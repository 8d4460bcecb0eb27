/*
 * Draws GUI textures on a recording device and checks the vertices, indices and material values
 * that come out. The fixture's chunks collect what a draw hands to the dynamic vertex buffer, so
 * an empty list means that nothing was drawn. Plain quads, bordered grids, missing or empty
 * textures and the clip texture run on the fixture's device. The padding test puts its own device
 * in place, sends its output to the same chunks and has to put the fixture's device back.
 */
#include "Runtime/gfx_device/GfxCaps.h"
#include "Runtime/imgui/GUIMaterials.h"
#include "Runtime/imgui/GUITexture.h"
#include "Runtime/objects/registry/ObjectDestruction.h"
#include "Runtime/shaders/properties/FastPropertyName.h"
#include "Runtime/shaders/properties/PropertySheet.h"
#include "Runtime/shaders/runtime/ShaderRuntime.h"
#include "Runtime/testsupport/ConsoleCapture.h"
#include "Runtime/testsupport/shaders/ProgramDeviceDouble.h"
#include "support/GUIDrawFixture.h"

#include <gmock/gmock.h>

#include <vector>

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::FloatEq;

namespace
{
using GUITextureTest = GUIRecordingDrawTest;

// Takes at most four values, so a step of 1 from vertex 0 reads the first row of a 4 x 4 grid and
// a step of 4 its first column. With fewer vertices the result is shorter and fails the match
// instead of reading past the end.
std::vector<float> Column(const std::vector<GUITextureVertex>& vertices, float GUITextureVertex::*member,
                          size_t first, size_t step)
{
    std::vector<float> values;
    for (size_t i = first; i < vertices.size() && values.size() < 4; i += step)
        values.push_back(vertices[i].*member);
    return values;
}
} // namespace

TEST_F(GUITextureTest, AQuadWithoutBordersSnapsItsEdgesToWholePixels)
{
    Texture2D* texture = MakeTexture(4, 4, ColorRGBA32(255, 255, 255, 255), ColorRGBA32(), 0);
    const ColorRGBA32 color(10, 20, 30, 40);
    // The edges are rounded, not the size: right is 10.5 + 20 = 30.5, which becomes 31, and bottom
    // is -0.5 + 10.2 = 9.7, which becomes 10. Halves go up, also below zero.
    DrawGUITexture(Rectf(10.5f, -0.5f, 20.0f, 10.2f), texture, color, nullptr);

    ASSERT_EQ(chunks.size(), 1u);
    const std::vector<GUITextureVertex>& vertices = chunks[0].vertices;
    ASSERT_EQ(vertices.size(), 4u);
    EXPECT_THAT(chunks[0].indices, ElementsAre(0, 2, 1, 1, 2, 3));
    // (L, B), (R, B), (L, T), (R, T): x 10.5 starts at 11, y -0.5 at 0.
    EXPECT_THAT(Column(vertices, &GUITextureVertex::x, 0, 1), ElementsAre(11.0f, 31.0f, 11.0f, 31.0f));
    EXPECT_THAT(Column(vertices, &GUITextureVertex::y, 0, 1), ElementsAre(10.0f, 10.0f, 0.0f, 0.0f));
    EXPECT_THAT(Column(vertices, &GUITextureVertex::u, 0, 1), ElementsAre(0.0f, 1.0f, 0.0f, 1.0f));
    // v runs against y: the two bottom vertices, with the larger y, take v 0.
    EXPECT_THAT(Column(vertices, &GUITextureVertex::v, 0, 1), ElementsAre(0.0f, 0.0f, 1.0f, 1.0f));
    for (const GUITextureVertex& vertex : vertices)
    {
        EXPECT_EQ(vertex.z, 0.0f);
        EXPECT_EQ(vertex.color, color);
    }
}

TEST_F(GUITextureTest, BordersMakeANineSliceGridWhoseCornersKeepTheirPixels)
{
    Texture2D* texture = MakeTexture(100, 50, ColorRGBA32(255, 255, 255, 255), ColorRGBA32(), 0);
    // The four integers are left 10, right 20, top 5 and bottom 15 in texture pixels. They put the
    // inner columns at 10 and 200 - 20 = 180 and the inner rows at 100 - 15 = 85 and 5.
    DrawGUITexture(Rectf(0.0f, 0.0f, 200.0f, 100.0f), texture, Rectf(0.0f, 0.0f, 1.0f, 1.0f), 10, 20, 5, 15,
                   ColorRGBA32(255, 255, 255, 255), nullptr);

    ASSERT_EQ(chunks.size(), 1u);
    const std::vector<GUITextureVertex>& vertices = chunks[0].vertices;
    ASSERT_EQ(vertices.size(), 16u);
    // Columns L, L + left, R - right, R; rows B, B - bottom, T + top, T.
    EXPECT_THAT(Column(vertices, &GUITextureVertex::x, 0, 1), ElementsAre(0.0f, 10.0f, 180.0f, 200.0f));
    EXPECT_THAT(Column(vertices, &GUITextureVertex::u, 0, 1),
                ElementsAre(FloatEq(0.0f), FloatEq(0.1f), FloatEq(0.8f), FloatEq(1.0f)));
    EXPECT_THAT(Column(vertices, &GUITextureVertex::y, 0, 4), ElementsAre(100.0f, 85.0f, 5.0f, 0.0f));
    // Counted from the bottom over the height of 50: 15 / 50 = 0.3 and 1 - 5 / 50 = 0.9.
    EXPECT_THAT(Column(vertices, &GUITextureVertex::v, 0, 4),
                ElementsAre(FloatEq(0.0f), FloatEq(0.3f), FloatEq(0.9f), FloatEq(1.0f)));
    // Nine cells of two triangles. A cell whose first vertex is i uses i, i + 4, i + 1 and i + 1,
    // i + 4, i + 5, since the next row starts four vertices later.
    const uint16_t grid[54] = {0, 4,  1, 1, 4,  5,  1, 5,  2,  2,  5,  6,  2,  6,  3,  3,  6,  7,
                               4, 8,  5, 5, 8,  9,  5, 9,  6,  6,  9,  10, 6,  10, 7,  7,  10, 11,
                               8, 12, 9, 9, 12, 13, 9, 13, 10, 10, 13, 14, 10, 14, 11, 11, 14, 15};
    EXPECT_THAT(chunks[0].indices, ElementsAreArray(grid));
}

TEST_F(GUITextureTest, ANullOrEmptyTextureDrawsNothing)
{
    ConsoleCapture console;
    console.Ignore("could not be loaded from the resource file",
                   "these tests have no built-in resource file");
    DrawGUITexture(Rectf(0.0f, 0.0f, 10.0f, 10.0f), nullptr, ColorRGBA32(), nullptr);
    EXPECT_TRUE(console.Contains("DrawGUITexture: texture is null"));
    EXPECT_TRUE(chunks.empty());

    Texture2D* empty = Produce<Texture2D>();
    DrawGUITexture(Rectf(0.0f, 0.0f, 10.0f, 10.0f), empty, 1, 1, 1, 1, ColorRGBA32(), nullptr);
    EXPECT_TRUE(chunks.empty()) << "its border coordinates would divide by 0";
}

TEST_F(GUITextureTest, TheClipTextureIsOpaqueInsideItsTransparentRing)
{
    ConsoleCapture console;
    console.Ignore("could not be loaded from the resource file",
                   "these tests have no built-in resource file");
    Texture2D* clip = GetGUIClipTexture();
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(GetGUIClipTexture(), clip) << "made once";
    EXPECT_STREQ(clip->GetName(), "OxlenGUIClip");
    EXPECT_EQ(clip->GetHideFlags(), 61u);
    EXPECT_EQ(clip->GetTextureFormat(), kTexFormatAlpha8);
    EXPECT_EQ(clip->GetFilterMode(), GLTextureSettings::kFilterPoint);
    // With clamping, a coordinate outside the texture reads an edge texel. The loop below shows
    // those texels to be 0, so the alpha is 0 out there as well.
    EXPECT_EQ(clip->GetWrapMode(), GLTextureSettings::kWrapClamp);
    ASSERT_EQ(clip->GetDataWidth(), 16);
    const uint8_t* texels = clip->GetWritableImageData(0);
    ASSERT_NE(texels, nullptr);
    for (int32_t y = 0; y < 16; ++y)
        for (int32_t x = 0; x < 16; ++x)
        {
            const bool ring = x == 0 || y == 0 || x == 15 || y == 15;
            EXPECT_EQ(texels[y * 16 + x], ring ? 0 : 255) << x << ", " << y;
        }
    EXPECT_NE(GetGUIClipMaterial(), nullptr);
    EXPECT_EQ(GetGUIClipMaterial()->GetHideFlags(), 61u);
}

// On a device without textures of other sizes than powers of two, the device's texture of a 100 x 50 image is
// 128 x 64: the draw scales "_MainTex" to the part the image covers, unless the texture is not padded.
TEST_F(GUITextureTest, APaddedTextureScalesMainTexToThePartItsDataCovers)
{
    // A device that makes a program of every text, so that the shader has a sheet with the texture.
    Prismatica::ProgramDevice programs;
    programs.rendererKind = kRendererOpenGLES3;
    auto* buffer = OXLEN_NEW(CapturingDynamicVBO, kMemGfxDevice);
    buffer->chunks = &chunks;
    programs.answers.dynamicVBO = buffer;
    SetGfxDevice(&programs);
    Prismatica::InitShaderRuntime();
    Shader* shader = Produce<Shader>();
    ASSERT_TRUE(shader->SetScript("Shader \"Padded\" { Properties { _MainTex (\"M\", 2D) = \"white\" {} } "
                                  "SubShader { Pass { Program \"vp\" { SubProgram { \"plain\" } } "
                                  "Program \"fp\" { SubProgram { \"plain\" } } } } }",
                                  false));
    Material* material = Material::CreateMaterial(shader, 61);
    // The capabilities are global, so the old value is kept and put back after the cases.
    const int32_t savedSupport = GetGfxCaps().npotSupport;
    GetGfxCaps().npotSupport = 0;
    struct Case
    {
        int32_t width, height, usageMode;
        float scaleX, scaleY;
    };
    // Both scales of the first case are 0.78125. The second image already has power-of-two sides,
    // and the third has the size of the first with a usage mode that leaves it unpadded.
    for (const Case& c : {Case{100, 50, 0, 100.0f / 128.0f, 50.0f / 64.0f}, Case{64, 32, 0, 1.0f, 1.0f},
                          Case{100, 50, 6, 1.0f, 1.0f}})
    {
        Texture2D* texture =
            MakeTexture(c.width, c.height, ColorRGBA32(255, 255, 255, 255), ColorRGBA32(), 0);
        texture->SetUsageModeNoApply(c.usageMode);
        DrawGUITexture(Rectf(0.0f, 0.0f, 10.0f, 10.0f), texture, ColorRGBA32(255, 255, 255, 255), material);
        const Prismatica::PropertySheet* sheet = material->GetProperties();
        ASSERT_NE(sheet, nullptr);
        const int32_t offset = sheet->FindTexture(FastPropertyName{GetFastPropertyID("_MainTex")});
        ASSERT_GE(offset, 0);
        const Prismatica::TextureEntryValue entry = sheet->GetTextureAt(offset);
        // The cases share one material, so this confirms that the sheet holds the texture of the
        // current case before its scale is read.
        EXPECT_EQ(entry.texEnv->textureID, static_cast<uint32_t>(texture->GetTextureID()))
            << c.width << " x " << c.height;
        // x and y are the scale, z and w the offset, which stays 0.
        const Vector4f placement = sheet->GetVectorAt(entry.stOffset);
        EXPECT_FLOAT_EQ(placement.x, c.scaleX) << c.width << " x " << c.height << ", mode " << c.usageMode;
        EXPECT_FLOAT_EQ(placement.y, c.scaleY) << c.width << " x " << c.height << ", mode " << c.usageMode;
        EXPECT_EQ(placement.z, 0.0f);
        EXPECT_EQ(placement.w, 0.0f);
    }
    GetGfxCaps().npotSupport = savedSupport;
    // The material and the shader go while the device that made the shader's programs is current.
    DestroyObjectByInstanceID(material->GetInstanceID());
    DestroyObjectByInstanceID(shader->GetInstanceID());
    Prismatica::CleanupShaderRuntime();
    // The device in use is a local of this test, so the fixture's must be current again before
    // that local goes out of scope. The shader runtime was started on the local device and is shut
    // down before the switch.
    SetGfxDevice(device);
}
