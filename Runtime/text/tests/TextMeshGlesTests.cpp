#include "TestBitmapFont.h"

#include "Runtime/meshes/renderers/MeshIntermediateRenderer.h"
#include "Runtime/rendering/scene/SceneRendererList.h"
#include "Runtime/testsupport/gfx_device/ScopedRenderTarget.h"
#include "Runtime/testsupport/gfx_device/VertexColorProgramGLES.h"
#include "Runtime/testsupport/textures/GlesTextureFixture.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>

namespace
{
constexpr int32_t kTargetWidth = 128;
constexpr int32_t kTargetHeight = 32;

// The font program the built-in font is drawn with: the vertex colour times the alpha of "_MainTex", blended
// over the target. Positions are the text mesh's pixels, y down from the top of the 128 x 32 target.
uint32_t MakeFontProgram(CallLayerGLES& layer)
{
    static constexpr char kVertexShader[] =
        "attribute vec4 position;\n"
        "attribute vec4 color;\n"
        "attribute vec2 uv;\n"
        "varying vec4 vertexColor;\n"
        "varying vec2 textureUv;\n"
        "void main()\n"
        "{\n"
        "    gl_Position = vec4(position.x / 64.0 - 1.0, 1.0 - position.y / "
        "16.0, 0.0, 1.0);\n"
        "    vertexColor = color;\n"
        "    textureUv = uv;\n"
        "}\n";
    static constexpr char kFragmentShader[] = "precision mediump float;\n"
                                              "uniform sampler2D _MainTex;\n"
                                              "varying vec4 vertexColor;\n"
                                              "varying vec2 textureUv;\n"
                                              "void main()\n"
                                              "{\n"
                                              "    gl_FragColor = vec4(vertexColor.rgb, vertexColor.a * "
                                              "texture2D(_MainTex, textureUv).a);\n"
                                              "}\n";
    return MakeTestProgram(layer, kVertexShader, kFragmentShader, {"position", "color", "uv"});
}

// Text meshes of a dynamic font drawn through the OpenGL ES device on Mesa.
class TextMeshGlesTest : public GlesTextureTest<TextMeshTest>
{
protected:
    void SetUp() override
    {
        GlesTextureTest<TextMeshTest>::SetUp();
        if (gles != nullptr)
            CreateSceneRendererList(nullptr);
    }
    void TearDown() override
    {
        if (gles != nullptr)
        {
            ClearTextMeshCache();
            DestroySceneRendererList(nullptr);
        }
        GlesTextureTest<TextMeshTest>::TearDown();
    }
};
} // namespace

// "Hello" in the default font (dynamic DejaVu Sans named "Arial", size 16) at the upper left corner: its
// glyphs cover pixels inside the text's extents and leave the background everywhere outside them.
TEST_F(TextMeshGlesTest, HelloCoversPixelsInsideItsExtentsOnly)
{
    Font* font = MakeDynamicFont(ReadFontFile("DejaVuSans.ttf"), 16, FontNames{EngineString("Arial")});
    Texture2D* texture = Produce<Texture2D>();
    font->SetTexture(texture->GetInstanceID());
    ASSERT_TRUE(font->ResetCachedTexture());
    const std::u16string text = u"Hello";
    GeneratedTextMesh* entry =
        GetGeneratedTextMesh(text.data(), static_cast<int32_t>(text.size()), font, 0, 0, false, true,
                             ColorRGBA32(255, 255, 255, 255), 0, 0.0f, 4.0f, 1.0f, 1.0f, 0);
    ASSERT_NE(entry, nullptr);
    Mesh* mesh = DereferencePPtr<Mesh>(entry->mesh);
    ASSERT_NE(mesh, nullptr);
    const Rectf extents = entry->extents;
    ASSERT_GT(extents.width, 20.0f);
    ASSERT_LT(extents.width, float(kTargetWidth));
    ASSERT_LE(extents.height, float(kTargetHeight));

    ScopedRenderTarget target(*gles, kTargetWidth, kTargetHeight);
    gles->SetViewport({0, 0, kTargetWidth, kTargetHeight});
    gles->Clear(kClearColor, ClearColor{0.0f, 0.0f, 0.0f, 1.0f}, 1.0f, 0);
    gles->SetRasterState(gles->CreateRasterState(RasterStateDesc{0, 0, 0.0f}));
    BlendStateDesc blend;
    blend.sourceColor = blend.sourceAlpha = 5;            // source alpha
    blend.destinationColor = blend.destinationAlpha = 10; // one minus source alpha
    gles->SetBlendState(gles->CreateBlendState(blend));
    gles->SetDepthState(gles->CreateDepthState(DepthStateDesc{0, 8}));
    // The test's own program is made, checked and deleted holding the context.
    std::optional<TestGfxDeviceLend> lend(std::in_place, *made);
    uint32_t program = MakeFontProgram(made->Gles()->GetCallLayer());
    lend.reset();
    ASSERT_NE(program, 0u);
    const ProgramTextureBinding binding{0, 0, texture->Texture::GetTextureID()};
    gles->SetTextures(kStageFragment, 1, &binding);

    Matrix4x4f identity;
    identity.SetIdentity();
    MeshIntermediateRenderer* renderer =
        MeshIntermediateRenderer::Create(identity, mesh, 0, 0, 0, false, 0, nullptr);
    ASSERT_NE(renderer, nullptr);
    VertexInputMap channels;
    channels.Set(kShaderChannelVertex, 0);
    channels.Set(kShaderChannelColor, 1);
    channels.Set(kShaderChannelTexCoord0, 2);
    renderer->Render(0, channels);
    std::array<uint8_t, kTargetWidth* kTargetHeight* 4> pixels = {};
    gles->CaptureScreenshot(0, 0, kTargetWidth, kTargetHeight, pixels.data());
    lend.emplace(*made);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    made->Gles()->GetCallLayer().DeleteProgram(program);
    lend.reset();

    // Read-back rows run from the bottom; a pixel is covered when its red passes half way (llvmpipe blends
    // the glyphs' edges), and background when it is black. Pixels on the extents' border may take an edge.
    int32_t covered = 0;
    int32_t strayOutside = 0;
    for (int32_t row = 0; row < kTargetHeight; ++row)
    {
        const float y = float(kTargetHeight - 1 - row) + 0.5f;
        for (int32_t x = 0; x < kTargetWidth; ++x)
        {
            const uint8_t* pixel = &pixels[size_t(row * kTargetWidth + x) * 4];
            const float px = float(x) + 0.5f;
            const bool inside = px > extents.x && px < extents.x + extents.width && y > extents.y &&
                                y < extents.y + extents.height;
            const bool nearBorder = px > extents.x - 1.0f && px < extents.x + extents.width + 1.0f &&
                                    y > extents.y - 1.0f && y < extents.y + extents.height + 1.0f;
            if (inside && pixel[0] > 128)
                ++covered;
            if (!nearBorder && (pixel[0] != 0 || pixel[1] != 0 || pixel[2] != 0))
                ++strayOutside;
        }
    }
    EXPECT_GT(covered, 60);
    EXPECT_EQ(strayOutside, 0);
}
