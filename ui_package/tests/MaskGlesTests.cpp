#include "script_api/transforms/RectTransformHandle.h"
#include "support/UIGlesFixture.h"
#include "ui_package/masks/Mask.h"
#include "ui_package/masks/RectMask2D.h"

#include <gtest/gtest.h>

namespace
{
namespace api = OxlenEngine;
using UIPackage::Mask;
using UIPackage::RectMask2D;

// Masked and clipped quads of an overlay canvas over the 40 x 40 screen (the canvas's origin is the screen's
// centre), drawn with the canvas default material.
class MaskGlesTest : public UIGlesTest
{
protected:
    // A maskable quad of the colour on a new rect below the parent: its size and its centre's place in the
    // parent.
    TestMaskable* Quad(const char* name, api::GameObject* parent, float size, float x, float y,
                       const Pixel& color)
    {
        api::GameObject* handle = NewRect(name, parent);
        RectOf(handle)->set_sizeDelta(api::Vector2{size, size});
        RectOf(handle)->set_anchoredPosition(api::Vector2{x, y});
        CanvasRenderer* renderer = Produce<CanvasRenderer>();
        renderer->Reset();
        Native(handle)->AddComponentInternal(renderer);
        auto* graphic = Add<TestMaskable>(handle, "TestMaskable");
        graphic->set_color(api::Color{color[0] / 255.0f, color[1] / 255.0f, color[2] / 255.0f, 1.0f});
        return graphic;
    }
    Mask* MaskOn(TestMaskable* graphic) { return Add<Mask>(graphic->get_gameObject(), "Mask"); }
    RectMask2D* RectMask(const char* name, api::GameObject* parent, float size, float x, float y)
    {
        api::GameObject* handle = NewRect(name, parent);
        RectOf(handle)->set_sizeDelta(api::Vector2{size, size});
        RectOf(handle)->set_anchoredPosition(api::Vector2{x, y});
        return Add<RectMask2D>(handle, "RectMask2D");
    }
};

TEST_F(MaskGlesTest, AGraphicLargerThanItsMaskShowsOnlyInsideTheMasksRect)
{
    api::Canvas* canvas = NewCanvas("Canvas");
    // The mask's red quad covers pixels 10..29 both ways; the green child reaches from x = 20 past the right
    // edge of the screen and over its full height.
    Mask* mask = MaskOn(Quad("Mask", canvas->get_gameObject(), 20, 0, 0, kPixelRed));
    Quad("Child", mask->get_gameObject(), 40, 20, 0, kPixelGreen);
    Frame();
    EXPECT_EQ(ExtentOf(kPixelGreen), (PixelExtent{20, 10, 10, 20, true}));
    EXPECT_EQ(ExtentOf(kPixelRed), (PixelExtent{10, 10, 10, 20, true}));
    EXPECT_EQ(CountOf(kUIGlesBackground), kSize * kSize - 400);

    // Hidden, the mask graphic draws nothing of its own and still masks.
    mask->set_showMaskGraphic(false);
    Frame();
    EXPECT_EQ(ExtentOf(kPixelGreen), (PixelExtent{20, 10, 10, 20, true}));
    EXPECT_EQ(CountOf(kPixelRed), 0);
    EXPECT_EQ(CountOf(kUIGlesBackground), kSize * kSize - 200);

    // Without the mask the child covers its whole rect on the screen.
    mask->set_enabled(false);
    Frame();
    EXPECT_EQ(ExtentOf(kPixelGreen), (PixelExtent{20, 0, 20, 40, true}));
}

TEST_F(MaskGlesTest, TwoNestedMasksShowOnlyTheirIntersection)
{
    api::Canvas* canvas = NewCanvas("Canvas");
    // The outer mask covers pixels 5..24, the inner one 15..34: they share 15..24 both ways.
    Mask* outer = MaskOn(Quad("Outer", canvas->get_gameObject(), 20, -5, -5, kPixelRed));
    Mask* inner = MaskOn(Quad("Inner", outer->get_gameObject(), 20, 10, 10, kPixelRed));
    outer->set_showMaskGraphic(false);
    inner->set_showMaskGraphic(false);
    Quad("Child", inner->get_gameObject(), 40, -10, -10, kPixelGreen);
    Frame();
    EXPECT_EQ(ExtentOf(kPixelGreen), (PixelExtent{15, 15, 10, 10, true}));
    EXPECT_EQ(CountOf(kUIGlesBackground), kSize * kSize - 100);

    // Shown, the outer mask's graphic draws where the inner mask keeps its child away.
    outer->set_showMaskGraphic(true);
    Frame();
    EXPECT_EQ(ExtentOf(kPixelGreen), (PixelExtent{15, 15, 10, 10, true}));
    EXPECT_EQ(CountOf(kPixelRed), 300);
    EXPECT_EQ(CountOf(kUIGlesBackground), kSize * kSize - 400);
}

TEST_F(MaskGlesTest, AGraphicUnderNestedRectMasksIsClippedToTheirIntersection)
{
    api::Canvas* canvas = NewCanvas("Canvas");
    RectMask2D* outer = RectMask("Outer", canvas->get_gameObject(), 20, -5, -5);
    RectMask2D* inner = RectMask("Inner", outer->get_gameObject(), 20, 10, 10);
    Quad("Child", inner->get_gameObject(), 40, -10, -10, kPixelGreen);
    Frame();
    EXPECT_EQ(ExtentOf(kPixelGreen), (PixelExtent{15, 15, 10, 10, true}));
    EXPECT_EQ(CountOf(kUIGlesBackground), kSize * kSize - 100);

    // The outer mask moved right by 5: the intersection follows in the next frame.
    RectOf(outer->get_gameObject())->set_anchoredPosition(api::Vector2{0, -5});
    Frame();
    EXPECT_EQ(ExtentOf(kPixelGreen), (PixelExtent{20, 15, 10, 10, true}));
}
} // namespace
