/*
 * Checks which texture a raw image shows, the quad it builds, its native size and what marks it
 * for rebuilding. The texture is picked in a fixed order (its own, the material's, then the
 * built-in white one), and both the drawing and the native size follow from that choice. The white
 * texture is state outside the image: it has to be created before a case can use it and is
 * forgotten in the teardown.
 */
#include "Runtime/textures/BuiltinTextures.h"
#include "script_api/materials/Materials.h"
#include "support/ImageFixture.h"
#include "support/StencilFixture.h"

#include <gmock/gmock.h>

namespace
{
namespace api = OxlenEngine;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using UIPackage::RawImage;

// Raw images of an overlay canvas, their rects' pivots at the centre.
class RawImageTest : public ImageFixture<StencilTest>
{
protected:
    void SetUp() override
    {
        ImageFixture::SetUp();
        canvas = NewCanvas("Canvas");
    }
    void TearDown() override
    {
        // The built-in textures are dropped before the base teardown, so the next case again
        // begins without a white texture.
        ForgetBuiltinTextures();
        ImageFixture::TearDown();
    }
    RawImage* NewRawImage(float width, float height)
    {
        return NewOnRect<RawImage>("RawImage", canvas->get_gameObject(), width, height);
    }
    api::Texture2D* Texture(int32_t width, int32_t height)
    {
        return HandleOf<api::Texture2D>(NewNativeTexture(width, height));
    }

    api::Canvas* canvas = nullptr;
};

TEST_F(RawImageTest, WithoutTextureAndMaterialTextureItDrawsTheWhiteTextureAndSizesToIt)
{
    {
        // This image is built before the built-in textures exist, so there is nothing to fall back
        // on and no vertices are produced.
        RawImage* bare = NewRawImage(10, 10);
        EXPECT_EQ(bare->get_mainTexture(), nullptr) << "no white texture made yet";
        EXPECT_THAT(Fill(bare).vertices, IsEmpty());
    }
    CreateBuiltinTextures();
    RawImage* image = NewRawImage(10, 10);
    // The material declares a _MainTex property but has no texture set on it yet, so the search
    // passes on to the white texture.
    image->set_material(NewShaderMaterial("Textured", "_MainTex (\"T\", 2D) = \"white\" {}"));
    ASSERT_NE(image->get_mainTexture(), nullptr);
    // The script handle is compared through its native pointer, as GetWhiteTexture gives the
    // native texture.
    EXPECT_EQ(image->get_mainTexture()->GetCachedPtr(), GetWhiteTexture());
    // The anchors are spread first so that the change shows: SetNativeSize brings the maximum back
    // to 0.5, and the size delta then reads as the size itself, 4 x 4.
    RectOf(image->get_gameObject())->set_anchorMax(api::Vector2{1, 1});
    image->SetNativeSize();
    EXPECT_EQ(RectOf(image->get_gameObject())->get_sizeDelta().x, 4.0f);
    EXPECT_EQ(RectOf(image->get_gameObject())->get_sizeDelta().y, 4.0f);
    EXPECT_EQ(RectOf(image->get_gameObject())->get_anchorMax().x, 0.5f);

    // The material's texture comes before the white one, the raw image's own before both.
    api::Texture2D* materialTexture = Texture(8, 8);
    image->get_material()->set_mainTexture(materialTexture);
    EXPECT_EQ(image->get_mainTexture(), materialTexture);
    api::Texture2D* own = Texture(2, 2);
    image->set_texture(own);
    EXPECT_EQ(image->get_mainTexture(), own);
}

TEST_F(RawImageTest, TheQuadCarriesTheUvRectAsItIsAndTheStoredColourInBytes)
{
    RawImage* image = NewRawImage(100, 50);
    image->set_texture(Texture(4, 4));
    // The rect runs from -0.5 to -0.5 + 2 = 1.5 across and from 0.25 to 0.75 upwards. Values
    // outside 0 to 1 reach the vertices unclamped.
    image->set_uvRect(api::Rect{-0.5f, 0.25f, 2.0f, 0.5f});
    // The channels are clamped and then cut to a byte: 0.5 x 255 = 127.5 gives 127, 1.5 gives 255
    // and -1 gives 0.
    image->set_color(api::Color{0.5f, 1.5f, -1.0f, 1.0f});
    UIPackage::VertexHelper* helper = UIPackage::VertexHelper::Make();
    image->OnPopulateMesh(helper);
    const Filled filled = Fill(image);
    EXPECT_THAT(filled.vertices, ElementsAre(At(-50, -25, -0.5f, 0.25f), At(-50, 25, -0.5f, 0.75f),
                                             At(50, 25, 1.5f, 0.75f), At(50, -25, 1.5f, 0.25f)));
    EXPECT_THAT(filled.indices, ElementsAre(0, 1, 2, 2, 3, 0));
    const api::Color32 color = (*helper->m_Colors)[0];
    EXPECT_EQ(color.r, 127);
    EXPECT_EQ(color.g, 255);
    EXPECT_EQ(color.b, 0);
}

TEST_F(RawImageTest, NativeSizeRoundsTheShownPartsPixelsHalvesToEven)
{
    RawImage* image = NewRawImage(10, 10);
    image->set_texture(Texture(255, 5));
    // Half of 255 and half of 5 both end exactly on a half, one going up and the other down.
    image->set_uvRect(api::Rect{0, 0, 0.5f, 0.5f});
    image->SetNativeSize();
    EXPECT_EQ(RectOf(image->get_gameObject())->get_sizeDelta().x, 128.0f) << "127.5 rounds to the even 128";
    EXPECT_EQ(RectOf(image->get_gameObject())->get_sizeDelta().y, 2.0f) << "2.5 rounds to the even 2";
}

TEST_F(RawImageTest, OnlyAnotherTextureOrUvRectMarksItDirty)
{
    RawImage* image = NewRawImage(10, 10);
    api::Texture2D* texture = Texture(2, 2);
    image->set_texture(texture);
    // Rebuilding clears the flags left by creation and by the first texture. Without it the checks
    // below could not tell a new mark from an old one.
    RebuildAndDraw({canvas});
    ASSERT_FALSE(image->m_VertsDirty);
    // Setting the same texture, and the uv rect the image already has, must leave both flags
    // clear.
    image->set_texture(texture);
    image->set_uvRect(api::Rect{0, 0, 1, 1});
    EXPECT_FALSE(image->m_VertsDirty);
    EXPECT_FALSE(image->m_MaterialDirty);

    // The size is the same, so it is the texture's identity that counts. A new texture touches the
    // vertices as well as the material.
    image->set_texture(Texture(2, 2));
    EXPECT_TRUE(image->m_VertsDirty);
    EXPECT_TRUE(image->m_MaterialDirty);
    RebuildAndDraw({canvas});
    // A uv change alters the vertices' coordinates alone, so the material need not be rebuilt.
    image->set_uvRect(api::Rect{0, 0, 1, 0.5f});
    EXPECT_TRUE(image->m_VertsDirty);
    EXPECT_FALSE(image->m_MaterialDirty);
}
} // namespace
