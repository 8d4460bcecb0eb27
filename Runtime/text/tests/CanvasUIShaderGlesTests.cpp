#include "FontTestFixture.h"

#include "Runtime/Mono/TextAsset.h"
#include "Runtime/foundation/image/TextureFormat.h"
#include "Runtime/foundation/math/Matrix4x4.h"
#include "Runtime/foundation/math/Vector4.h"
#include "Runtime/objects/managers/ManagerTable.h"
#include "Runtime/rendering/helpers/DeviceMatrixState.h"
#include "Runtime/serialization/startup/SerializationStartup.h"
#include "Runtime/shaders/assets/ScriptMapper.h"
#include "Runtime/shaders/assets/Shader.h"
#include "Runtime/shaders/materials/Material.h"
#include "Runtime/shaders/properties/FastPropertyName.h"
#include "Runtime/shaders/properties/GlobalShaderState.h"
#include "Runtime/shaders/runtime/Pass.h"
#include "Runtime/shaders/runtime/RuntimeShader.h"
#include "Runtime/shaders/runtime/ShaderRuntime.h"
#include "Runtime/shaders/runtime/SubShader.h"
#include "Runtime/shaders/startup/ShadersStartup.h"
#include "Runtime/testsupport/ObjectModelClasses.h"
#include "Runtime/testsupport/gfx_device/BatchGeometryDoubles.h"
#include "Runtime/testsupport/gfx_device/ScopedRenderTarget.h"
#include "Runtime/testsupport/textures/GlesTextureFixture.h"
#include "Runtime/text/canvas/Canvas.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <utility>

namespace
{
constexpr Pixel kCanvasTargetBackground = {0, 0, 255, 255};

// The built-in "UI/Default" read from its file, listed by the script mapper, and drawn on Mesa into a 4 x 2
// target cleared to blue with the batch values set as the canvas sets them.
class CanvasShaderTest : public FontTest
{
protected:
    void SetUp() override
    {
        StartSerialization();
        FontTest::SetUp();
        StartShaders();
    }
    // The shader goes with the objects while the shaders still run, so that its programs are destroyed too.
    void TearDown() override
    {
        FontTest::TearDown();
        StopShaders();
        StopSerialization();
    }
    void RegisterClasses() override
    {
        RegisterObjectModelClasses();
        FontTest::RegisterClasses();
        RegisterTextAssetClass();
        RegisterShaderClass();
        RegisterMaterialClass();
        RegisterScriptMapperClass();
        RegisterCanvasClass();
    }
};

class CanvasUIShaderGlesTest : public GlesTextureTest<CanvasShaderTest>
{
protected:
    void SetUp() override
    {
        GlesTextureTest::SetUp();
        if (gles == nullptr)
            return;
        Prismatica::InitShaderRuntime();
        formats.device = gles;
        target.emplace(*gles, 4, 2);
        gles->SetViewport({0, 0, 4, 2});
        gles->Clear(kClearColor, {0.0f, 0.0f, 1.0f, 1.0f}, 1.0f, 0);
        ScriptMapper* mapper = Produce<ScriptMapper>();
        mapper->Reset();
        SetManagerInSlot(kScriptMapperSlot, mapper);
        std::ifstream stream(std::string(OXLEN_BUILTIN_SHADER_FOLDER) + "/UI-Default.shader",
                             std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
        ConsoleCapture console;
        shader = Produce<Shader>();
        EXPECT_TRUE(shader->SetScript(EngineString(text.c_str()), false));
        EXPECT_EQ(console.All(), "");
        mapper->AddShader(shader, "UI/Default");
    }
    void ReleaseDeviceObjects() override
    {
        target.reset();
        Prismatica::CleanupShaderRuntime();
    }

    // The batch's values in the global sheet: the texture, the sample addition, the clip rectangle and
    // overlay depth testing.
    static void SetBatchValues(const Texture2D& texture, const Vector4f& sampleAdd, bool clip,
                               const Vector4f& clipRect)
    {
        SetGlobalTexture(&texture, FastPropertyName{GetFastPropertyID("_MainTex")});
        Prismatica::PropertySheet& sheet = GetGlobalShaderState()->sheet;
        sheet.SetVector(FastPropertyName{GetFastPropertyID("_TextureSampleAdd")}, sampleAdd);
        sheet.SetFloat(FastPropertyName{GetFastPropertyID("_UseClipRect")}, clip ? 1.0f : 0.0f);
        sheet.SetVector(FastPropertyName{GetFastPropertyID("_ClipRect")}, clipRect);
        sheet.SetFloat(FastPropertyName{GetFastPropertyID("oxlen_GUIZTestMode")}, 8.0f);
    }

    // A 2 x 1 texture of the format with the texels' bytes, sampled by point.
    Texture2D* MakeTexture(int32_t format, std::initializer_list<uint8_t> texels)
    {
        Texture2D* texture = Produce<Texture2D>();
        EXPECT_TRUE(texture->InitTexture(2, 1, format, 0, 1, -1, 0));
        texture->SetFilterMode(GLTextureSettings::kFilterPoint);
        std::copy(texels.begin(), texels.end(), texture->GetWritableImageData(0));
        texture->UploadTexture(true);
        return texture;
    }

    // A quad over the whole target in the colour, positions from (-1, -1) to (1, 1) with identity matrices,
    // so that canvas space is clip space; texture coordinates from (0, 0) to (1, 1).
    void DrawQuad(const Pixel& color)
    {
        const VertexInputMap* channels = shader->GetRuntimeShader()->GetActiveSubShader().GetPass(0)->Apply(
            0, nullptr, *GetGlobalShaderState(), shader);
        ASSERT_NE(channels, nullptr);
        const DeviceMatrixState saved(*gles);
        Matrix4x4f identity;
        identity.SetIdentity();
        gles->SetWorldMatrix(identity);
        gles->SetViewMatrix(identity);
        gles->SetProjectionMatrix(identity);
        gles->ImmediateBegin(kPrimitiveQuads, channels);
        gles->ImmediateColor(color[0] / 255.0f, color[1] / 255.0f, color[2] / 255.0f, color[3] / 255.0f);
        for (const auto& [u, v] : {std::pair{0.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 0.0f}})
        {
            gles->ImmediateTexCoordAll(u, v, 0.0f);
            gles->ImmediateVertex(u * 2.0f - 1.0f, v * 2.0f - 1.0f, 0.5f);
        }
        gles->ImmediateEnd();
    }

    Shader* shader = nullptr;
    std::optional<ScopedRenderTarget> target;
    DeviceVertexFormats formats;
    DeviceQuadIndexBuffers quadIndices;
    ScopedService<VertexFormats> installedFormats{&formats};
    ScopedService<QuadIndexBuffers> installedQuads{&quadIndices};
};
} // namespace

TEST_F(CanvasUIShaderGlesTest, TheDefaultMaterialIsMadeOnceOverTheBuiltinShader)
{
    EXPECT_TRUE(shader->IsSupported());
    EXPECT_STREQ(shader->GetName(), "UI/Default");
    Material* material = Canvas::GetDefaultCanvasMaterial();
    ASSERT_NE(material, nullptr);
    EXPECT_STREQ(material->GetName(), "Default UI Material");
    EXPECT_EQ(material->GetShader(), shader);
    EXPECT_EQ(material->GetHideFlags(), 61u);
    EXPECT_EQ(Canvas::GetDefaultCanvasMaterial(), material);
}

TEST_F(CanvasUIShaderGlesTest, TheTextureIsDrawnInTheVertexColourAndAnAlphaTextureWithTheSampleAddition)
{
    // Red and green texels, the vertex colour white: the texture as it is.
    SetBatchValues(*MakeTexture(kTexFormatRGBA32, {255, 0, 0, 255, 0, 255, 0, 255}), Vector4f(0, 0, 0, 0),
                   false, Vector4f(0, 0, 0, 0));
    DrawQuad({255, 255, 255, 255});
    EXPECT_EQ(At(0, 0), (Pixel{255, 0, 0, 255}));
    EXPECT_EQ(At(3, 1), (Pixel{0, 255, 0, 255}));

    // An alpha-only texture adds white: the vertex colour with the texels' coverage, blended over blue.
    gles->Clear(kClearColor, {0.0f, 0.0f, 1.0f, 1.0f}, 1.0f, 0);
    SetBatchValues(*MakeTexture(kTexFormatAlpha8, {255, 0}), Vector4f(1, 1, 1, 0), false,
                   Vector4f(0, 0, 0, 0));
    DrawQuad({255, 255, 0, 255});
    EXPECT_EQ(At(0, 1), (Pixel{255, 255, 0, 255}));
    EXPECT_EQ(At(3, 0), kCanvasTargetBackground);
}

TEST_F(CanvasUIShaderGlesTest, ClippingClearsWhatLiesOutsideTheClipRectangle)
{
    const Vector4f leftHalf(-1.0f, -1.0f, 0.0f, 1.0f);
    Texture2D* white = MakeTexture(kTexFormatRGBA32, {255, 255, 255, 255, 255, 255, 255, 255});
    SetBatchValues(*white, Vector4f(0, 0, 0, 0), true, leftHalf);
    DrawQuad({255, 0, 0, 255});
    EXPECT_EQ(At(0, 0), (Pixel{255, 0, 0, 255}));
    EXPECT_EQ(At(1, 1), (Pixel{255, 0, 0, 255}));
    EXPECT_EQ(At(2, 0), kCanvasTargetBackground);
    EXPECT_EQ(At(3, 1), kCanvasTargetBackground);

    // With clipping off the rectangle is written but not applied.
    SetBatchValues(*white, Vector4f(0, 0, 0, 0), false, leftHalf);
    DrawQuad({0, 255, 0, 255});
    EXPECT_EQ(At(3, 1), (Pixel{0, 255, 0, 255}));
}
