#include "Runtime/foundation/image/TextureFormat.h"
#include "Runtime/shaders/properties/FastPropertyName.h"
#include "Runtime/testsupport/gfx_device/ScopedRenderTarget.h"
#include "Runtime/textures/Texture2D.h"
#include "ShaderGlesDrawFixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

namespace
{
constexpr Pixel kBlue = {0, 0, 255, 255};

// The built-in shaders read from their files, drawing into a 6 x 2 target cleared to blue.
class BuiltinShaderGlesTest : public ShaderGlesDrawTest
{
protected:
    void SetUp() override
    {
        ShaderGlesDrawTest::SetUp();
        if (gles == nullptr)
            return;
        target.emplace(*gles, 6, 2);
        gles->SetViewport({0, 0, 6, 2});
        gles->Clear(kClearColor, {0.0f, 0.0f, 1.0f, 1.0f}, 1.0f, 0);
    }
    void ReleaseDeviceObjects() override
    {
        target.reset();
        ShaderGlesDrawTest::ReleaseDeviceObjects();
    }
    void RegisterClasses() override
    {
        ShaderGlesDrawTest::RegisterClasses();
        RegisterTexture2DClass();
    }

    std::optional<ScopedRenderTarget> target;
};
} // namespace

TEST_F(BuiltinShaderGlesTest, TheErrorShaderDrawsMagenta)
{
    DrawQuad(*Build(ReadBuiltinShader("Internal-ErrorShader.shader")), 0, {0, 255, 0, 255});
    EXPECT_EQ(At(0, 0), (Pixel{255, 0, 255, 255}));
    EXPECT_EQ(At(5, 1), (Pixel{255, 0, 255, 255}));
}

TEST_F(BuiltinShaderGlesTest, TheTextShaderBlendsTheVertexColourByTheTexturesAlpha)
{
    Shader* text = Build(ReadBuiltinShader("Font.shader"));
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

    DrawQuad(*text, 0, {255, 0, 0, 255});
    EXPECT_EQ(At(0, 0), (Pixel{255, 0, 0, 255}));
    EXPECT_EQ(At(3, 1), kBlue);
    const Pixel half = At(5, 0);
    EXPECT_NEAR(half[0], 128, 2);
    EXPECT_NEAR(half[2], 127, 2);
}
