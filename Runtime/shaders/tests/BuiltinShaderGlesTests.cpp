#include "Runtime/foundation/image/TextureFormat.h"
#include "Runtime/gfx_device/GfxCaps.h"
#include "Runtime/gfx_device/GpuProgram.h"
#include "Runtime/shaders/assets/Shader.h"
#include "Runtime/shaders/programs/Program.h"
#include "Runtime/shaders/programs/SubProgram.h"
#include "Runtime/shaders/properties/FastPropertyName.h"
#include "Runtime/shaders/runtime/Pass.h"
#include "Runtime/shaders/runtime/RuntimeShader.h"
#include "Runtime/shaders/runtime/SubShader.h"
#include "Runtime/testsupport/gfx_device/ScopedRenderTarget.h"
#include "Runtime/textures/Texture2D.h"
#include "ShaderGlesDrawFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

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

    // A row of three point-filtered texels of the format, each covering two columns of the target, from
    // their bytes.
    static Texture2D* ThreeTexels(TextureFormat format, const std::vector<uint8_t>& bytes)
    {
        Texture2D* texture = Produce<Texture2D>();
        EXPECT_TRUE(texture->InitTexture(3, 1, format, 0, 1, -1, 0));
        texture->SetFilterMode(GLTextureSettings::kFilterPoint);
        std::copy(bytes.begin(), bytes.end(), texture->GetWritableImageData(0));
        texture->UploadTexture(true);
        return texture;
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
    // Alpha 255, 0 and 128.
    Texture2D* glyphs = ThreeTexels(kTexFormatAlpha8, {255, 0, 128});
    SetGlobalTexture(glyphs, FastPropertyName{GetFastPropertyID("_MainTex")});

    DrawQuad(*text, 0, {255, 0, 0, 255});
    EXPECT_EQ(At(0, 0), (Pixel{255, 0, 0, 255}));
    EXPECT_EQ(At(3, 1), kBlue);
    const Pixel half = At(5, 0);
    EXPECT_NEAR(half[0], 128, 2);
    EXPECT_NEAR(half[2], 127, 2);
}

TEST_F(BuiltinShaderGlesTest, TheFlareShaderAddsTheFlareTextureInTheVertexColour)
{
    Shader* flare = Build(ReadBuiltinShader("Internal-Flare.shader"));
    // White, grey and black.
    Texture2D* texture = ThreeTexels(kTexFormatRGBA32, {255, 255, 255, 255, 128, 128, 128, 128, 0, 0, 0, 0});
    SetGlobalTexture(texture, FastPropertyName{GetFastPropertyID("_FlareTexture")});

    DrawQuad(*flare, 0, {255, 0, 0, 255});
    EXPECT_EQ(At(0, 0), (Pixel{255, 0, 255, 255}));
    const Pixel half = At(3, 1);
    EXPECT_NEAR(half[0], 128, 2);
    EXPECT_EQ(half[1], 0);
    EXPECT_EQ(half[2], 255);
    EXPECT_EQ(At(5, 0), kBlue);
}

// Variants drawn only under lights and shadows (the shadow casters', the receivers') are built on first use:
// every one of the lit and the colour shader, of the depth-normals and the shadow collection shaders, of the
// legacy deferred light pass, depth-normals combination and copy shaders, and of the deferred shading and
// reflection shaders, must compile and link on the device. The deferred capability is forced so that the
// diffuse shader keeps its G-buffer pass.
TEST_F(BuiltinShaderGlesTest, EveryVariantOfTheDiffuseColourDepthNormalsAndCollectionShadersBuilds)
{
    bool& deferred = GetGfxCaps().hasDeferred;
    const bool savedDeferred = deferred;
    deferred = true;
    for (const char* file :
         {"Normal-Diffuse.shader", "Internal-Colored.shader", "Camera-DepthNormalTexture.shader",
          "Internal-PrePassCollectShadows.shader", "Internal-PrePassLighting.shader",
          "Internal-CombineDepthNormals.shader", "Internal-BlitCopy.shader",
          "Internal-DeferredShading.shader", "Internal-DeferredReflections.shader"})
    {
        const Shader* shader = Build(ReadBuiltinShader(file));
        ASSERT_TRUE(shader->IsSupported()) << file;
        int32_t built = 0;
        for (const Prismatica::SubShader* subShader : shader->GetRuntimeShader()->subShaders)
            for (const Prismatica::Pass* pass : subShader->passes)
                for (Prismatica::Program* program : pass->state.programs)
                    for (Prismatica::SubProgram* variant : program != nullptr
                                                               ? program->SubPrograms()
                                                               : dynamic_array<Prismatica::SubProgram*>())
                    {
                        variant->EnsureGpuProgram();
                        EXPECT_TRUE(variant->gpuProgram != nullptr && variant->gpuProgram->IsSupported())
                            << file << " " << pass->name.c_str() << " " << built;
                        ++built;
                    }
        EXPECT_GE(built, 2) << file;
    }
    deferred = savedDeferred;
}
