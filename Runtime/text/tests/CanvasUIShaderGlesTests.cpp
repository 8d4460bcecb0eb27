#include "CanvasGlesFixture.h"

#include "Runtime/foundation/math/Matrix4x4.h"
#include "Runtime/foundation/math/Vector4.h"
#include "Runtime/rendering/helpers/DeviceMatrixState.h"
#include "Runtime/shaders/properties/FastPropertyName.h"
#include "Runtime/shaders/properties/GlobalShaderState.h"
#include "Runtime/shaders/runtime/Pass.h"
#include "Runtime/shaders/runtime/RuntimeShader.h"
#include "Runtime/shaders/runtime/SubShader.h"

#include <gtest/gtest.h>

#include <utility>

namespace
{
// The UI shader drawn with the batch values set in the global sheet as a canvas batch sets them.
class CanvasUIShaderGlesTest : public CanvasGlesTest
{
protected:
    // The batch's values in the global sheet: the texture, the sample addition, the clip rectangle, overlay
    // depth testing and the stencil and colour-mask defaults.
    static void SetBatchValues(const Texture2D& texture, const Vector4f& sampleAdd, bool clip,
                               const Vector4f& clipRect)
    {
        SetGlobalTexture(&texture, FastPropertyName{GetFastPropertyID("_MainTex")});
        Prismatica::PropertySheet& sheet = GetGlobalShaderState()->sheet;
        sheet.SetVector(FastPropertyName{GetFastPropertyID("_TextureSampleAdd")}, sampleAdd);
        sheet.SetFloat(FastPropertyName{GetFastPropertyID("_UseClipRect")}, clip ? 1.0f : 0.0f);
        sheet.SetVector(FastPropertyName{GetFastPropertyID("_ClipRect")}, clipRect);
        sheet.SetFloat(FastPropertyName{GetFastPropertyID("oxlen_GUIZTestMode")}, 8.0f);
        // The stencil left alone and every colour channel written, as the material's defaults have it.
        sheet.SetFloat(FastPropertyName{GetFastPropertyID("_StencilComp")}, 8.0f);
        sheet.SetFloat(FastPropertyName{GetFastPropertyID("_StencilReadMask")}, 255.0f);
        sheet.SetFloat(FastPropertyName{GetFastPropertyID("_StencilWriteMask")}, 255.0f);
        sheet.SetFloat(FastPropertyName{GetFastPropertyID("_ColorMask")}, 15.0f);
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

// A later object model hands the default material's instance ID to another material: the default is made
// anew rather than found by that ID.
TEST_F(CanvasUIShaderGlesTest, AfterARestartTheDefaultMaterialIsMadeAnew)
{
    ASSERT_NE(Canvas::GetDefaultCanvasMaterial(), nullptr);
    TearDown();
    SetUp();
    Material* other = Material::CreateMaterial(shader, 0);
    ASSERT_NE(other, nullptr);
    other->SetName("Other");
    Material* material = Canvas::GetDefaultCanvasMaterial();
    ASSERT_NE(material, nullptr);
    EXPECT_NE(material, other);
    EXPECT_STREQ(material->GetName(), "Default UI Material");
    EXPECT_EQ(material->GetShader(), shader);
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
