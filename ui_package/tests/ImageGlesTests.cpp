#include "support/ImageFixture.h"
#include "support/UIGlesFixture.h"
#include "ui_package/masks/Mask.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace
{
namespace api = OxlenEngine;
using UIPackage::Image;
using UIPackage::RawImage;

// Images of an overlay canvas over the 40 x 40 screen (the canvas's origin at the screen's centre), drawn
// with the canvas default material; sprites are sampled by point.
class ImageGlesTest : public ImageFixture<UIGlesTest>
{
protected:
    void SetUp() override
    {
        ImageFixture::SetUp();
        if (gles == nullptr)
            return;
        canvas = NewCanvas("Canvas");
    }

    api::Canvas* canvas = nullptr;
};

TEST_F(ImageGlesTest, ASlicedImageKeepsItsCornersAtNativeSizeWhileItsMiddleStretches)
{
    // An 8 x 8 sprite with a 2-texel border: red corners, green edges, a white middle.
    std::vector<uint8_t> texels;
    for (int32_t y = 0; y < 8; ++y)
        for (int32_t x = 0; x < 8; ++x)
        {
            const bool edgeX = x < 2 || x >= 6;
            const bool edgeY = y < 2 || y >= 6;
            const Pixel texel = edgeX && edgeY ? kPixelRed : edgeX || edgeY ? kPixelGreen : kPixelWhite;
            texels.insert(texels.end(), texel.begin(), texel.end());
        }
    ::Texture2D* texture = NewNativeTexture(8, 8);
    std::copy(texels.begin(), texels.end(), texture->GetWritableImageData(0));
    texture->UploadTexture(true);
    // Stretched to 30 x 20 pixels: the screen's pixels 5..34 across and 10..29 up.
    Image* image = NewImage(canvas->get_gameObject(), 30, 20);
    image->set_sprite(NewSprite(texture, Vector4f(2, 2, 2, 2)));
    image->set_type(Image::Type::Sliced);
    Frame();
    EXPECT_EQ(CountOf(kPixelRed), 4 * 4) << "four corners of 2 x 2 pixels";
    EXPECT_EQ(ExtentOf(kPixelWhite), (PixelExtent{7, 12, 26, 16, true}));
    EXPECT_EQ(CountOf(kPixelGreen), 2 * (26 * 2) + 2 * (16 * 2));
    EXPECT_EQ(CountOf(kUIGlesBackground), kSize * kSize - 30 * 20);

    // Simple, the same sprite stretches its corners with the rest.
    image->set_type(Image::Type::Simple);
    Frame();
    EXPECT_GT(CountOf(kPixelRed), 4 * 4);
}

TEST_F(ImageGlesTest, AQuarterRadial90FillColoursTheTriangleReachingAlongTheTopEdge)
{
    Image* image = NewImage(canvas->get_gameObject(), 40, 40);
    image->set_sprite(NewSprite(NewNativeTexture(4, 4)));
    image->set_color(api::Color{0.0f, 1.0f, 0.0f, 1.0f});
    image->set_type(Image::Type::Filled);
    image->set_fillMethod(Image::FillMethod::Radial90);
    image->set_fillAmount(0.25f);
    Frame();
    // The triangle from the lower-left and upper-left corners to the top edge at 41.42 % of the width covers
    // 20.71 % of the rect.
    const int32_t green = CountOf(kPixelGreen);
    EXPECT_NEAR(green, 0.2071 * kSize * kSize, 10.0);
    EXPECT_EQ(green + CountOf(kUIGlesBackground), kSize * kSize);
    EXPECT_EQ(At(15, 39), kPixelGreen) << "37.5 % along the top edge";
    EXPECT_EQ(At(18, 39), kUIGlesBackground) << "45 % along the top edge";
    EXPECT_EQ(At(7, 20), kPixelGreen) << "the triangle's edge crosses the middle row at 8.5";
    EXPECT_EQ(At(9, 20), kUIGlesBackground);
}

TEST_F(ImageGlesTest, AnImageMaskWritesTheStencilOnlyWhereItsSpriteIsOpaque)
{
    // The mask's sprite is a transparent texel beside a red one over the screen's pixels 10..29; its green
    // child covers the whole screen.
    Image* maskImage = NewImage(canvas->get_gameObject(), 20, 20);
    maskImage->set_sprite(NewSprite(NewNativeTexture(2, 1, {0, 0, 0, 0, 255, 0, 0, 255})));
    auto* mask = Add<UIPackage::Mask>(maskImage->get_gameObject(), "Mask");
    Image* child = NewImage(maskImage->get_gameObject(), 40, 40);
    child->set_color(api::Color{0.0f, 1.0f, 0.0f, 1.0f});
    Frame();
    EXPECT_EQ(ExtentOf(kPixelGreen), (PixelExtent{20, 10, 10, 20, true}));
    EXPECT_EQ(CountOf(kPixelRed), 0) << "the child covers the mask's opaque half";
    EXPECT_EQ(CountOf(kUIGlesBackground), kSize * kSize - 200);

    mask->set_showMaskGraphic(false);
    Frame();
    EXPECT_EQ(ExtentOf(kPixelGreen), (PixelExtent{20, 10, 10, 20, true}));
    EXPECT_EQ(CountOf(kUIGlesBackground), kSize * kSize - 200);
}

TEST_F(ImageGlesTest, ARawImageShowsThePartOfItsTextureItsUvRectNames)
{
    // A texture of a red and a green texel on 20 x 20 pixels in the middle of the screen.
    RawImage* image = NewOnRect<RawImage>("RawImage", canvas->get_gameObject(), 20, 20);
    image->set_texture(HandleOf<api::Texture2D>(NewNativeTexture(2, 1, {255, 0, 0, 255, 0, 255, 0, 255})));
    Frame();
    EXPECT_EQ(ExtentOf(kPixelRed), (PixelExtent{10, 10, 10, 20, true}));
    EXPECT_EQ(ExtentOf(kPixelGreen), (PixelExtent{20, 10, 10, 20, true}));

    image->set_uvRect(api::Rect{0.5f, 0.0f, 0.5f, 1.0f});
    Frame();
    EXPECT_EQ(ExtentOf(kPixelGreen), (PixelExtent{10, 10, 20, 20, true})) << "the texture's right half";
    EXPECT_EQ(CountOf(kPixelRed), 0);
}
} // namespace
