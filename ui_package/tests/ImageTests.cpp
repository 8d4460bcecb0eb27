#include "Platform/script_runtime/GarbageCollector.h"
#include "Runtime/testsupport/ReportCapture.h"
#include "script_api/canvas/Canvas.h"
#include "support/ImageFixture.h"
#include "support/StencilFixture.h"
#include "ui_package/layout/LayoutUtility.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace
{
namespace api = OxlenEngine;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::FloatNear;
using ::testing::IsEmpty;
using UIPackage::Image;
using Type = UIPackage::Image::Type;
using Method = UIPackage::Image::FillMethod;

// Images of an overlay canvas (reference pixels per unit 100) over the 800 x 600 screen; their rects have
// their pivot at the centre, so a 100 x 50 image spans (-50, -25) to (50, 25).
class ImageTest : public ImageFixture<StencilTest>
{
protected:
    void SetUp() override
    {
        ImageFixture::SetUp();
        canvas = NewCanvas("Canvas");
    }

    Image* NewImage(float width, float height, api::Sprite* sprite, Type type = Type::Simple)
    {
        Image* image = ImageFixture::NewImage(canvas->get_gameObject(), width, height);
        image->set_sprite(sprite);
        image->set_type(type);
        return image;
    }
    api::Sprite* Sprite(int32_t width, int32_t height, Vector4f border = Vector4f(0, 0, 0, 0))
    {
        return NewSprite(NewNativeTexture(width, height), border);
    }

    // The area the drawn quads cover (each quad a polygon of its four vertices in order).
    static float Area(const Filled& filled)
    {
        float area = 0.0f;
        for (size_t q = 0; q + 3 < filled.vertices.size(); q += 4)
            for (size_t i = 0; i < 4; ++i)
            {
                const FilledVertex& a = filled.vertices[q + i];
                const FilledVertex& b = filled.vertices[q + (i + 1) % 4];
                area += (b.x - a.x) * (b.y + a.y) * 0.5f;
            }
        return area;
    }

    api::Canvas* canvas = nullptr;
};

TEST_F(ImageTest, ASlicedSpriteWithoutBorderDrawsTheSimpleQuadWithoutKeepingItsAspect)
{
    Image* image = NewImage(100, 50, Sprite(16, 16), Type::Sliced);
    image->set_preserveAspect(true);
    const Filled filled = Fill(image);
    EXPECT_THAT(filled.vertices,
                ElementsAre(At(-50, -25, 0, 0), At(-50, 25, 0, 1), At(50, 25, 1, 1), At(50, -25, 1, 0)));
    EXPECT_THAT(filled.indices, ElementsAre(0, 1, 2, 2, 3, 0));

    // The simple mode keeps the square's aspect about the pivot.
    image->set_type(Type::Simple);
    EXPECT_THAT(Fill(image).vertices,
                ElementsAre(At(-25, -25, 0, 0), At(-25, 25, 0, 1), At(25, 25, 1, 1), At(25, -25, 1, 0)));
}

TEST_F(ImageTest, BordersLargerThanTheRectShrinkOnThatAxisAloneAndBordersSummingTo0NeverScale)
{
    struct Case
    {
        api::Vector4 border;
        api::Rect rect;
        api::Vector4 adjusted;
    };
    const Case cases[] = {
        {{30, 10, 10, 10}, {0, 0, 20, 40}, {15, 10, 5, 10}},
        {{5, 30, 5, 10}, {0, 0, 20, 20}, {5, 15, 5, 5}},
        {{5, 5, 5, 5}, {0, 0, 10, 10}, {5, 5, 5, 5}},
        {{0, 0, 0, 0}, {0, 0, -4, -4}, {0, 0, 0, 0}},
    };
    for (const Case& c : cases)
    {
        const api::Vector4 adjusted = Image::GetAdjustedBorders(c.border, c.rect);
        EXPECT_EQ(adjusted.x, c.adjusted.x);
        EXPECT_EQ(adjusted.y, c.adjusted.y);
        EXPECT_EQ(adjusted.z, c.adjusted.z);
        EXPECT_EQ(adjusted.w, c.adjusted.w);
    }

    // A sliced image narrower than its borders: the corners meet in the middle, the rows keep their borders.
    Image* image = NewImage(16, 32, Sprite(32, 32, Vector4f(16, 8, 16, 8)), Type::Sliced);
    const Filled filled = Fill(image);
    ASSERT_EQ(filled.vertices.size(), 36u);
    EXPECT_THAT(filled.vertices[0], At(-8, -16, 0, 0)) << "the lower-left corner";
    EXPECT_THAT(filled.vertices[2], At(0, -8, 0.5f, 0.25f));
    EXPECT_THAT(filled.vertices[35], At(8, 8, 1, 0.75f)) << "the upper-right corner's last vertex";
}

TEST_F(ImageTest, ASlicedImageWithoutFillCentreSkipsTheMiddleQuad)
{
    Image* image = NewImage(100, 100, Sprite(32, 32, Vector4f(8, 8, 8, 8)), Type::Sliced);
    EXPECT_EQ(Fill(image).vertices.size(), 36u);
    image->set_fillCenter(false);
    const Filled filled = Fill(image);
    ASSERT_EQ(filled.vertices.size(), 32u);
    // x outer, y inner: the fifth quad is the middle column's top, the centre having been left out.
    EXPECT_THAT(filled.vertices[16], At(-42, 42, 0.25f, 0.75f));
    EXPECT_EQ(filled.indices.back(), 28);
}

TEST_F(ImageTest, ATiledSpriteOfNoInnerWidthDrawsOneCentreColumnWithItsLastTileCut)
{
    // Borders of 8 on the left and right of a 16-pixel sprite leave no inner width: one column from 8 to 28
    // (-10 to 10 in the rect), rows of the inner height 16 and a last row cut to 8 with half the uv.
    Image* image = NewImage(36, 40, Sprite(16, 16, Vector4f(8, 0, 8, 0)), Type::Tiled);
    const Filled filled = Fill(image);
    ASSERT_GE(filled.vertices.size(), 12u);
    const std::vector<FilledVertex> centre(filled.vertices.begin(), filled.vertices.begin() + 12);
    EXPECT_THAT(centre, ElementsAre(At(-10, -20, 0.5f, 0), At(-10, -4, 0.5f, 1), At(10, -4, 0.5f, 1),
                                    At(10, -20, 0.5f, 0), At(-10, -4, 0.5f, 0), At(-10, 12, 0.5f, 1),
                                    At(10, 12, 0.5f, 1), At(10, -4, 0.5f, 0), At(-10, 12, 0.5f, 0),
                                    At(-10, 20, 0.5f, 0.5f), At(10, 20, 0.5f, 0.5f), At(10, 12, 0.5f, 0)));
    // Three rows of left and right edges, one column of bottom and top edges, four corners.
    EXPECT_EQ(filled.vertices.size(), (3u + 6u + 2u + 4u) * 4u);
}

TEST_F(ImageTest, ATiledSpriteWithoutBorderDrawsOnlyItsCentreTilesAndNothingWithoutFillCentre)
{
    Image* image = NewImage(40, 16, Sprite(16, 16), Type::Tiled);
    const Filled filled = Fill(image);
    ASSERT_EQ(filled.vertices.size(), 12u);
    EXPECT_THAT(filled.vertices[8], At(12, -8, 0, 0));
    EXPECT_THAT(filled.vertices[10], At(20, 8, 0.5f, 1)) << "the last tile cut to half its width and uv";
    image->set_fillCenter(false);
    EXPECT_THAT(Fill(image).vertices, IsEmpty());
}

TEST_F(ImageTest, ABorderSpriteLargerThanItsRectTilesItsSpanAsOneAndTooManyTilesGrowToFitOneMesh)
{
    // Borders of 10 on a 16-pixel sprite leave a tile of -4: the inner span from -6 to 6 is one tile.
    Image* image = NewImage(32, 32, Sprite(16, 16, Vector4f(10, 10, 10, 10)), Type::Tiled);
    const Filled filled = Fill(image);
    ASSERT_EQ(filled.vertices.size(), (1u + 2u + 2u + 4u) * 4u);
    EXPECT_THAT(filled.vertices[0], At(-6, -6, 0.625f, 0.625f));
    EXPECT_THAT(filled.vertices[2], At(6, 6, 0.375f, 0.375f));

    // 1-pixel tiles over 1000 x 1000 pixels: a million tiles drawn as fewer, larger ones, said once.
    Image* large = NewImage(1000, 1000, Sprite(1, 1), Type::Tiled);
    ReportCapture reports;
    const Filled many = Fill(large);
    reports.ExpectReports({"more than 64999 vertices"});
    EXPECT_LT(many.vertices.size(), 65000u);
    EXPECT_GT(many.vertices.size(), 50000u);
    const FilledVertex farCorner = many.vertices[many.vertices.size() - 2];
    EXPECT_EQ(farCorner.x, 500.0f) << "the tiles still reach the far corner";
    EXPECT_EQ(farCorner.y, 500.0f);
    EXPECT_NEAR(Area(many), 1000.0f * 1000.0f, 10.0f);
}

TEST_F(ImageTest, FillPropertiesDirtyOnlyOnAChangeAndANewMethodResetsTheOrigin)
{
    Image* image = NewImage(100, 100, Sprite(10, 10), Type::Filled);
    RebuildAndDraw({canvas});
    image->set_fillOrigin(2);
    EXPECT_TRUE(image->m_VertsDirty);
    RebuildAndDraw({canvas});
    image->set_fillMethod(Method::Radial360);
    EXPECT_EQ(image->get_fillOrigin(), 2) << "the same method keeps the origin";
    EXPECT_FALSE(image->m_VertsDirty);
    image->set_fillMethod(Method::Radial90);
    EXPECT_EQ(image->get_fillOrigin(), 0);
    EXPECT_TRUE(image->m_VertsDirty);
    RebuildAndDraw({canvas});

    image->set_fillAmount(1.7f);
    EXPECT_EQ(image->get_fillAmount(), 1.0f);
    EXPECT_FALSE(image->m_VertsDirty) << "1.7 is clamped to the 1 it already had";
    image->set_fillAmount(0.5f);
    EXPECT_TRUE(image->m_VertsDirty);
    RebuildAndDraw({canvas});
    image->set_fillAmount(-3.0f);
    EXPECT_EQ(image->get_fillAmount(), 0.0f);
    EXPECT_TRUE(image->m_VertsDirty);
}

TEST_F(ImageTest, LoadingPutsOriginsTheMethodCannotHaveBackTo0AndTheAmountInto0To1)
{
    struct Case
    {
        Method method;
        int32_t origin;
        float amount;
        int32_t loadedOrigin;
        float loadedAmount;
    };
    const Case cases[] = {
        {Method::Horizontal, 2, 0.5f, 0, 0.5f}, {Method::Vertical, 1, 1.5f, 1, 1.0f},
        {Method::Radial90, 3, -0.5f, 3, 0.0f},  {Method::Radial180, 4, 0.3f, 0, 0.3f},
        {Method::Radial360, -1, 0.3f, 0, 0.3f},
    };
    Image* image = NewImage(10, 10, nullptr);
    for (const Case& c : cases)
    {
        image->m_FillMethod = c.method;
        image->m_FillOrigin = c.origin;
        image->m_FillAmount = c.amount;
        image->OnAfterDeserialize();
        EXPECT_EQ(image->m_FillOrigin, c.loadedOrigin) << static_cast<int32_t>(c.method) << " " << c.origin;
        EXPECT_EQ(image->m_FillAmount, c.loadedAmount);
    }
}

TEST_F(ImageTest, TheHitTestSamplesTheActiveSpritesAlphaAndLogsAnUnreadableTextureAsAHit)
{
    // Over the 800 x 600 screen the canvas's origin is (400, 300): the image's left half shows the texture's
    // two transparent texels, its right half the two opaque ones; the points tested lie on texels 1 and 3.
    ::Texture2D* texture =
        NewNativeTexture(4, 1, {255, 0, 0, 0, 255, 0, 0, 0, 0, 255, 0, 255, 0, 255, 0, 255});
    Image* image = NewImage(100, 50, nullptr);
    RebuildAndDraw({canvas});
    EXPECT_TRUE(image->IsRaycastLocationValid(api::Vector2{375, 300}, nullptr)) << "no sprite";
    image->set_overrideSprite(NewSprite(texture));
    EXPECT_TRUE(image->IsRaycastLocationValid(api::Vector2{375, 300}, nullptr)) << "threshold 1";
    image->set_eventAlphaThreshold(0.5f);
    EXPECT_FALSE(image->IsRaycastLocationValid(api::Vector2{375, 300}, nullptr));
    EXPECT_TRUE(image->IsRaycastLocationValid(api::Vector2{425, 300}, nullptr));
    EXPECT_FALSE(image->Raycast(api::Vector2{375, 300}, nullptr))
        << "the graphic's filter walk asks the image";
    EXPECT_TRUE(image->Raycast(api::Vector2{425, 300}, nullptr));

    texture->SetIsReadable(false);
    {
        ReportCapture reports;
        EXPECT_TRUE(image->IsRaycastLocationValid(api::Vector2{375, 300}, nullptr));
        reports.ExpectReports({"cannot read its sprite's texture"});
        ASSERT_EQ(reports.Reports().size(), 1u);
        EXPECT_EQ(reports.Reports()[0].instanceID, image->GetInstanceID());
    }
    image->set_eventAlphaThreshold(1.0f);
    ReportCapture quiet;
    EXPECT_TRUE(image->IsRaycastLocationValid(api::Vector2{375, 300}, nullptr));
    EXPECT_TRUE(quiet.Reports().empty()) << "a threshold of 1 never touches the texture";
}

TEST_F(ImageTest, TheSlicedAndTiledHitTestsMapBordersAsTheyAreDrawn)
{
    // A 4 x 4 sprite with a 1-pixel border on a 40 x 40 rect; only texel (1, 1), the inner part's lower left,
    // is opaque. The rect's lower-left corner is the screen's (380, 280).
    ::Texture2D* texture = NewNativeTexture(4, 4);
    uint8_t* texels = texture->GetWritableImageData(0);
    std::fill(texels, texels + 4 * 4 * 4, uint8_t{0});
    texels[(1 * 4 + 1) * 4 + 3] = 255;
    Image* image = NewImage(40, 40, NewSprite(texture, Vector4f(1, 1, 1, 1)), Type::Sliced);
    image->set_eventAlphaThreshold(0.5f);
    RebuildAndDraw({canvas});
    EXPECT_FALSE(image->IsRaycastLocationValid(api::Vector2{380, 280}, nullptr)) << "the corner's texel 0";
    // Sliced, 4.5 pixels in is stretched to 1.18 texels, mostly texel 1.
    EXPECT_TRUE(image->IsRaycastLocationValid(api::Vector2{384.5f, 284.5f}, nullptr));
    // Tiled, the centre repeats the two inner texels: 3.5 pixels past the border lies 1.5 into the second
    // repeat, on transparent texels; 2 past it starts the second repeat on texel 1.
    image->set_type(Type::Tiled);
    EXPECT_FALSE(image->IsRaycastLocationValid(api::Vector2{384.5f, 284.5f}, nullptr));
    EXPECT_TRUE(image->IsRaycastLocationValid(api::Vector2{383, 283}, nullptr));
    EXPECT_FALSE(image->IsRaycastLocationValid(api::Vector2{380, 280}, nullptr));
}

TEST_F(ImageTest, ATiledImageWithNoInnerWidthHitTestsItsOneTileAsItIsDrawn)
{
    // A 4 x 1 sprite with borders of 2 on the left and right has no inner width: its span is drawn as one
    // tile of the inner edge, texel 2, the only opaque one. The 40 x 10 rect's lower left is (380, 295).
    ::Texture2D* texture = NewNativeTexture(4, 1, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 255, 0, 0, 0, 0});
    Image* image = NewImage(40, 10, NewSprite(texture, Vector4f(2, 0, 2, 0)), Type::Tiled);
    image->set_eventAlphaThreshold(0.5f);
    RebuildAndDraw({canvas});
    EXPECT_TRUE(image->IsRaycastLocationValid(api::Vector2{400, 300}, nullptr));
    EXPECT_TRUE(image->IsRaycastLocationValid(api::Vector2{390, 300}, nullptr));
    EXPECT_FALSE(image->IsRaycastLocationValid(api::Vector2{381, 300}, nullptr)) << "the left border";
}

TEST_F(ImageTest, TilesGrownToFitOneMeshHitTestAsTheyAreDrawn)
{
    // A 2 x 2 sprite whose left column is opaque, tiled over 1000 x 1000 pixels: far too many tiles, drawn
    // grown to several pixels each. A point three quarters into a drawn tile lies on the sprite's right
    // column, a quarter into it on the left. The rect's lower left is the screen's (-100, -200).
    ::Texture2D* texture = NewNativeTexture(2, 2, {0, 0, 0, 255, 0, 0, 0, 0, 0, 0, 0, 255, 0, 0, 0, 0});
    Image* image = NewImage(1000, 1000, NewSprite(texture, Vector4f(0, 0, 0, 0)), Type::Tiled);
    image->set_eventAlphaThreshold(0.5f);
    ReportCapture reports;
    const Filled filled = Fill(image);
    RebuildAndDraw({canvas});
    reports.ExpectReports({"more than 64999 vertices", "more than 64999 vertices"});
    const float tile = filled.vertices[2].x - filled.vertices[0].x;
    ASSERT_GT(tile, 4.0f) << "the tiles grew";
    const float tileStart = std::floor(500.0f / tile) * tile;
    for (const auto& [share, opaque] : {std::pair{0.25f, true}, std::pair{0.75f, false}})
        EXPECT_EQ(
            image->IsRaycastLocationValid(api::Vector2{-100.0f + tileStart + share * tile, 300.0f}, nullptr),
            opaque)
            << share << " into a tile of " << tile;
}

TEST_F(ImageTest, NativeSizeAndLayoutSizesFollowTheSpriteOverThePixelsPerUnit)
{
    Image* image = NewImage(10, 10, nullptr);
    image->SetNativeSize();
    EXPECT_EQ(RectOf(image->get_gameObject())->get_sizeDelta().x, 10.0f) << "nothing without a sprite";
    EXPECT_EQ(image->get_preferredWidth(), 0.0f);

    image->set_sprite(NewSprite(NewNativeTexture(40, 30), Vector4f(2, 3, 4, 5), 200.0f));
    RectOf(image->get_gameObject())->set_anchorMax(api::Vector2{1, 1});
    image->SetNativeSize();
    const api::Vector2 size = RectOf(image->get_gameObject())->get_sizeDelta();
    EXPECT_EQ(size.x, 20.0f);
    EXPECT_EQ(size.y, 15.0f);
    EXPECT_EQ(RectOf(image->get_gameObject())->get_anchorMax().x, 0.5f) << "the anchors meet";
    EXPECT_EQ(image->get_preferredWidth(), 20.0f);
    EXPECT_EQ(image->get_preferredHeight(), 15.0f);
    image->set_type(Type::Sliced);
    EXPECT_EQ(image->get_preferredWidth(), 3.0f) << "the border's width over 2 pixels per unit";
    EXPECT_EQ(image->get_preferredHeight(), 4.0f);
    EXPECT_EQ(image->get_flexibleWidth(), -1.0f);
    EXPECT_EQ(image->get_minHeight(), 0.0f);
    // The layout utility reaches the image as a layout element.
    EXPECT_EQ(UIPackage::LayoutUtility::GetPreferredWidth(RectOf(image->get_gameObject())), 3.0f);

    // The pixels per unit read the sprite, never the override sprite.
    image->set_overrideSprite(NewSprite(NewNativeTexture(8, 8), Vector4f(0, 0, 0, 0), 50.0f));
    EXPECT_EQ(image->get_pixelsPerUnit(), 2.0f);
    Native(canvas)->SetReferencePixelsPerUnit(400.0f);
    EXPECT_EQ(image->get_pixelsPerUnit(), 0.5f);
}

TEST_F(ImageTest, RefillingABuilderAllocatesNothingOnTheScriptHeapInAnyMode)
{
    Image* image = NewImage(100, 60, Sprite(16, 16, Vector4f(4, 4, 4, 4)));
    image->set_fillAmount(0.6f);
    UIPackage::VertexHelper* helper = UIPackage::VertexHelper::Make();
    for (Type type : {Type::Simple, Type::Sliced, Type::Tiled, Type::Filled})
    {
        image->set_type(type);
        image->OnPopulateMesh(helper);
        const size_t before = GC_get_total_bytes();
        image->OnPopulateMesh(helper);
        EXPECT_EQ(GC_get_total_bytes() - before, 0u) << static_cast<int32_t>(type);
        EXPECT_GT(helper->get_currentVertCount(), 0);
    }
}

class ImageFillTest : public ImageTest
{
protected:
    Image* Filled100x50(Method method, float amount, int32_t origin = 0, bool clockwise = true)
    {
        Image* image = NewImage(100, 50, Sprite(16, 8), Type::Filled);
        image->set_fillMethod(method);
        image->set_fillOrigin(origin);
        image->set_fillClockwise(clockwise);
        image->set_fillAmount(amount);
        return image;
    }
};

TEST_F(ImageFillTest, AnAmountBelowAThousandthDrawsNothingAndAWholeAmountTheWholeQuadForEveryMethod)
{
    for (Method method :
         {Method::Horizontal, Method::Vertical, Method::Radial90, Method::Radial180, Method::Radial360})
    {
        EXPECT_THAT(Fill(Filled100x50(method, 0.0009f)).vertices, IsEmpty()) << static_cast<int32_t>(method);
        EXPECT_THAT(Fill(Filled100x50(method, 1.0f, 1)).vertices,
                    ElementsAre(At(-50, -25, 0, 0), At(-50, 25, 0, 1), At(50, 25, 1, 1), At(50, -25, 1, 0)))
            << static_cast<int32_t>(method);
    }
}

TEST_F(ImageFillTest, AQuarterOfAClockwiseRadial90FromTheLowerLeftIsATriangleToTheTopEdge)
{
    const Filled filled = Fill(Filled100x50(Method::Radial90, 0.25f));
    const float x = -50.0f + 100.0f * std::tan(3.14159265f / 8.0f);
    const float u = std::tan(3.14159265f / 8.0f);
    EXPECT_THAT(filled.vertices,
                ElementsAre(At(-50, -25, 0, 0), At(-50, 25, 0, 1), At(x, 25, u, 1), At(x, 25, u, 1)));
    EXPECT_NEAR(Area(filled), 0.2071f * 5000.0f, 1.0f);
}

TEST_F(ImageFillTest, RadialFillsDrawWholeAndCutPartsOfTheirHalvesAndQuarters)
{
    // Clockwise from the bottom, half of a full turn is the two left quarters, whole.
    const Filled half = Fill(Filled100x50(Method::Radial360, 0.5f));
    ASSERT_EQ(half.vertices.size(), 8u);
    EXPECT_THAT(half.vertices, ElementsAre(At(-50, -25, 0, 0), At(-50, 0, 0, 0.5f), At(0, 0, 0.5f, 0.5f),
                                           At(0, -25, 0.5f, 0), At(-50, 0, 0, 0.5f), At(-50, 25, 0, 1),
                                           At(0, 25, 0.5f, 1), At(0, 0, 0.5f, 0.5f)));
    // Three quarters of a half turn: one half whole and half of the other.
    const Filled threeQuarters = Fill(Filled100x50(Method::Radial180, 0.75f));
    ASSERT_EQ(threeQuarters.vertices.size(), 8u);
    EXPECT_NEAR(Area(threeQuarters), 0.75f * 5000.0f, 0.5f);
    EXPECT_THAT(std::vector<FilledVertex>(threeQuarters.vertices.begin(), threeQuarters.vertices.begin() + 4),
                ElementsAre(At(-50, -25, 0, 0), At(-50, 25, 0, 1), At(0, 25, 0.5f, 1), At(0, -25, 0.5f, 0)));
    // Counter-clockwise, a quarter turn from the right draws only the quarter above the right edge's middle.
    const Filled quarter = Fill(Filled100x50(Method::Radial360, 0.25f, 1, false));
    EXPECT_THAT(quarter.vertices,
                ElementsAre(At(0, 0, 0.5f, 0.5f), At(0, 25, 0.5f, 1), At(50, 25, 1, 1), At(50, 0, 1, 0.5f)));
}

TEST_F(ImageFillTest, EachRadialOriginAndDirectionSweepsFromItsOwnEdge)
{
    // The 100 x 50 rect spans (-50, -25) to (50, 25); a quarter of a quarter turn from a corner ends on the
    // far edge at 41.42 % (tan 22.5 degrees) of its length, half a half turn and a quarter of a full turn
    // are whole halves and quarters.
    const float t = std::tan(3.14159265f / 8.0f);
    const float nearX = -50 + 100 * t, farX = 50 - 100 * t, nearY = -25 + 50 * t, farY = 25 - 50 * t;
    struct Case
    {
        Method method;
        int32_t origin;
        bool clockwise;
        float amount;
        float xMin, yMin, xMax, yMax;
    };
    const Case cases[] = {
        {Method::Radial90, 0, true, 0.25f, -50, -25, nearX, 25},
        {Method::Radial90, 1, true, 0.25f, -50, farY, 50, 25},
        {Method::Radial90, 2, true, 0.25f, farX, -25, 50, 25},
        {Method::Radial90, 3, true, 0.25f, -50, -25, 50, nearY},
        {Method::Radial90, 0, false, 0.25f, -50, -25, 50, nearY},
        {Method::Radial90, 1, false, 0.25f, -50, -25, nearX, 25},
        {Method::Radial90, 2, false, 0.25f, -50, farY, 50, 25},
        {Method::Radial90, 3, false, 0.25f, farX, -25, 50, 25},
        {Method::Radial180, 0, true, 0.5f, -50, -25, 0, 25},
        {Method::Radial180, 1, true, 0.5f, -50, 0, 50, 25},
        {Method::Radial180, 2, true, 0.5f, 0, -25, 50, 25},
        {Method::Radial180, 3, true, 0.5f, -50, -25, 50, 0},
        {Method::Radial180, 0, false, 0.5f, 0, -25, 50, 25},
        {Method::Radial180, 1, false, 0.5f, -50, -25, 50, 0},
        {Method::Radial180, 2, false, 0.5f, -50, -25, 0, 25},
        {Method::Radial180, 3, false, 0.5f, -50, 0, 50, 25},
        {Method::Radial360, 0, true, 0.25f, -50, -25, 0, 0},
        {Method::Radial360, 1, true, 0.25f, 0, -25, 50, 0},
        {Method::Radial360, 2, true, 0.25f, 0, 0, 50, 25},
        {Method::Radial360, 3, true, 0.25f, -50, 0, 0, 25},
        {Method::Radial360, 0, false, 0.25f, 0, -25, 50, 0},
        {Method::Radial360, 1, false, 0.25f, 0, 0, 50, 25},
        {Method::Radial360, 2, false, 0.25f, -50, 0, 0, 25},
        {Method::Radial360, 3, false, 0.25f, -50, -25, 0, 0},
    };
    for (const Case& c : cases)
    {
        const Filled filled = Fill(Filled100x50(c.method, c.amount, c.origin, c.clockwise));
        ASSERT_FALSE(filled.vertices.empty());
        float xMin = INFINITY, yMin = INFINITY, xMax = -INFINITY, yMax = -INFINITY;
        for (const FilledVertex& vertex : filled.vertices)
        {
            xMin = std::min(xMin, vertex.x);
            yMin = std::min(yMin, vertex.y);
            xMax = std::max(xMax, vertex.x);
            yMax = std::max(yMax, vertex.y);
            // Positions and uvs are cut alike: each uv is its position's share of the rect.
            EXPECT_NEAR(vertex.u, (vertex.x + 50) / 100, 1e-4f);
            EXPECT_NEAR(vertex.v, (vertex.y + 25) / 50, 1e-4f);
        }
        const std::string name = std::to_string(static_cast<int32_t>(c.method)) + " from " +
                                 std::to_string(c.origin) +
                                 (c.clockwise ? " clockwise" : " counter-clockwise");
        EXPECT_NEAR(xMin, c.xMin, 1e-3f) << name;
        EXPECT_NEAR(yMin, c.yMin, 1e-3f) << name;
        EXPECT_NEAR(xMax, c.xMax, 1e-3f) << name;
        EXPECT_NEAR(yMax, c.yMax, 1e-3f) << name;
        const float expectedArea = c.method == Method::Radial90 ? 0.5f * t * 5000.0f : c.amount * 5000.0f;
        EXPECT_NEAR(Area(filled), expectedArea, 0.5f) << name;
    }
}

TEST_F(ImageFillTest, StripFillsKeepTheirShareOfRectAndUvFromTheirEdge)
{
    EXPECT_THAT(Fill(Filled100x50(Method::Horizontal, 0.3f, 1)).vertices,
                ElementsAre(At(20, -25, 0.7f, 0), At(20, 25, 0.7f, 1), At(50, 25, 1, 1), At(50, -25, 1, 0)));
    EXPECT_THAT(
        Fill(Filled100x50(Method::Vertical, 0.3f, 0)).vertices,
        ElementsAre(At(-50, -25, 0, 0), At(-50, -10, 0, 0.3f), At(50, -10, 1, 0.3f), At(50, -25, 1, 0)));

    // Keeping the 2:1 sprite's aspect in a square: the strip fills the corrected rect.
    Image* image = NewImage(100, 100, Sprite(16, 8), Type::Filled);
    image->set_fillMethod(Method::Horizontal);
    image->set_fillAmount(0.5f);
    image->set_preserveAspect(true);
    EXPECT_THAT(Fill(image).vertices,
                ElementsAre(At(-50, -25, 0, 0), At(-50, 25, 0, 1), At(0, 25, 0.5f, 1), At(0, -25, 0.5f, 0)));
}

TEST_F(ImageFillTest, AnOriginOutsideTheMethodsRangeSetThroughThePropertyCountsAs0)
{
    for (Method method : {Method::Radial90, Method::Radial180, Method::Radial360})
    {
        const Filled expected = Fill(Filled100x50(method, 0.4f, 0));
        for (int32_t origin : {-3, 4, 7})
        {
            const Filled filled = Fill(Filled100x50(method, 0.4f, origin));
            ASSERT_EQ(filled.vertices.size(), expected.vertices.size()) << origin;
            for (size_t i = 0; i < filled.vertices.size(); ++i)
                EXPECT_THAT(filled.vertices[i], At(expected.vertices[i].x, expected.vertices[i].y,
                                                   expected.vertices[i].u, expected.vertices[i].v));
        }
    }
}
} // namespace
