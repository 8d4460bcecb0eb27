#include "BuiltinShaderFiles.h"
#include "Runtime/foundation/image/TextureFormat.h"
#include "Runtime/foundation/math/Matrix4x4.h"
#include "Runtime/foundation/utility/ServiceSlot.h"
#include "Runtime/rendering/helpers/DeviceMatrixState.h"
#include "Runtime/shaders/properties/FastPropertyName.h"
#include "Runtime/shaders/properties/GlobalShaderState.h"
#include "Runtime/shaders/runtime/Pass.h"
#include "Runtime/shaders/runtime/RuntimeShader.h"
#include "Runtime/shaders/runtime/ShaderRuntime.h"
#include "Runtime/shaders/runtime/SubShader.h"
#include "Runtime/testsupport/ConsoleCapture.h"
#include "Runtime/testsupport/gfx_device/BatchGeometryDoubles.h"
#include "Runtime/testsupport/gfx_device/ScopedRenderTarget.h"
#include "Runtime/testsupport/textures/GlesTextureFixture.h"
#include "Runtime/textures/Texture2D.h"
#include "ShaderTestFixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

namespace
{
constexpr Pixel kBlue = {0, 0, 255, 255};

// The built-in shaders read from their files, drawing with the OpenGL ES device on Mesa into a 6 x 2 target
// cleared to blue: a quad over the whole target, its texture coordinates from 0 to 1.
class BuiltinShaderGlesTest : public GlesTextureTest<ShaderTest>
{
protected:
    void SetUp() override
    {
        GlesTextureTest::SetUp();
        if (gles == nullptr)
            return;
        Prismatica::InitShaderRuntime();
        formats.device = gles;
        target.emplace(*gles, 6, 2);
        gles->SetViewport({0, 0, 6, 2});
        gles->Clear(kClearColor, {0.0f, 0.0f, 1.0f, 1.0f}, 1.0f, 0);
    }
    void ReleaseDeviceObjects() override
    {
        target.reset();
        Prismatica::CleanupShaderRuntime();
    }
    void RegisterClasses() override
    {
        ShaderTest::RegisterClasses();
        RegisterTexture2DClass();
    }

    // The shader of the file, built without a message.
    Shader* Load(const char* file)
    {
        ConsoleCapture console;
        Shader* shader = Produce<Shader>();
        EXPECT_TRUE(shader->SetScript(ReadBuiltinShader(file).c_str(), false));
        EXPECT_EQ(console.All(), "");
        return shader;
    }

    void DrawQuad(Shader& shader, float r, float g, float b, float a)
    {
        Prismatica::Pass& pass = *shader.GetRuntimeShader()->GetActiveSubShader().GetPass(0);
        const VertexInputMap* channels = pass.Apply(0, nullptr, *GetGlobalShaderState(), &shader);
        ASSERT_NE(channels, nullptr);
        const DeviceMatrixState saved(*gles);
        Matrix4x4f identity;
        identity.SetIdentity();
        gles->SetWorldMatrix(identity);
        gles->SetViewMatrix(identity);
        gles->SetProjectionMatrix(identity);
        gles->ImmediateBegin(kPrimitiveQuads, channels);
        gles->ImmediateColor(r, g, b, a);
        for (const auto& [x, y] : {std::pair{0.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 0.0f}})
        {
            gles->ImmediateTexCoordAll(x, y, 0.0f);
            gles->ImmediateVertex(x * 2.0f - 1.0f, y * 2.0f - 1.0f, 0.0f);
        }
        gles->ImmediateEnd();
    }

    DeviceVertexFormats formats;
    DeviceQuadIndexBuffers quadIndices;
    ScopedService<VertexFormats> installedFormats{&formats};
    ScopedService<QuadIndexBuffers> installedQuads{&quadIndices};
    std::optional<ScopedRenderTarget> target;
};
} // namespace

TEST_F(BuiltinShaderGlesTest, TheErrorShaderDrawsMagenta)
{
    DrawQuad(*Load("Internal-ErrorShader.shader"), 0.0f, 1.0f, 0.0f, 1.0f);
    EXPECT_EQ(At(0, 0), (Pixel{255, 0, 255, 255}));
    EXPECT_EQ(At(5, 1), (Pixel{255, 0, 255, 255}));
}

TEST_F(BuiltinShaderGlesTest, TheTextShaderBlendsTheVertexColourByTheTexturesAlpha)
{
    Shader* text = Load("Font.shader");
    // Alpha 255, 0 and 128 over three texels, each covering two columns.
    Texture2D* glyphs = Produce<Texture2D>();
    ASSERT_TRUE(glyphs->InitTexture(3, 1, kTexFormatAlpha8, 0, 1, -1, 0));
    glyphs->SetFilterMode(GLTextureSettings::kFilterPoint);
    uint8_t* alpha = glyphs->GetWritableImageData(0);
    alpha[0] = 255;
    alpha[1] = 0;
    alpha[2] = 128;
    glyphs->UploadTexture(true);
    SetGlobalTexture(glyphs, FastPropertyName{GetFastPropertyID("_MainTex")});

    DrawQuad(*text, 1.0f, 0.0f, 0.0f, 1.0f);
    EXPECT_EQ(At(0, 0), (Pixel{255, 0, 0, 255}));
    EXPECT_EQ(At(3, 1), kBlue);
    const Pixel half = At(5, 0);
    EXPECT_NEAR(half[0], 128, 2);
    EXPECT_NEAR(half[2], 127, 2);
}
