/*
 * Checks how rectangles are intersected, how a list of masks becomes one clip rectangle, and how a
 * transform's rectangle is expressed in canvas space. The mask tests use FixedMask objects with a
 * preset canvasRect, so they need no hierarchy. The canvas space test builds a world canvas with a
 * child, because there the transforms themselves are what matters.
 */
#include "script_api/canvas/Canvas.h"
#include "support/RebuildFixture.h"
#include "ui_package/core/Clipping.h"
#include "ui_package/core/RectangularVertexClipper.h"

#include <gtest/gtest.h>

namespace
{
namespace api = OxlenEngine;
using UIPackage::Clipping;

// Compares field by field with float tolerance, and a mismatch in one field doesn't stop the
// others from being checked.
void ExpectRect(const api::Rect& actual, const api::Rect& expected)
{
    EXPECT_FLOAT_EQ(actual.x, expected.x);
    EXPECT_FLOAT_EQ(actual.y, expected.y);
    EXPECT_FLOAT_EQ(actual.width, expected.width);
    EXPECT_FLOAT_EQ(actual.height, expected.height);
}

class ClippingTest : public RebuildTest
{
protected:
    // Empty braces give an empty list and not null. The two are different cases: an empty list
    // yields an invalid clip, a null one raises.
    static ScriptingList<FixedMask*>* Masks(std::initializer_list<api::Rect> rects)
    {
        auto* masks = script_runtime::New<ScriptingList<FixedMask*>>();
        for (const api::Rect& rect : rects)
        {
            auto* mask = script_runtime::New<FixedMask>();
            mask->canvasRect = rect;
            masks->Add(mask);
        }
        return masks;
    }
};

TEST(ClippingRects, IntersectionsOfOverlappingTouchingAndSeparateRects)
{
    // The first case spans 5 to min(10, 15) = 10 on both axes, hence a size of 5. Separate rects
    // collapse to all zeros, while touching ones keep their position and the length of the shared
    // edge, with a width of 0.
    const struct
    {
        api::Rect b;
        api::Rect expected;
    } cases[] = {
        {{5, 5, 10, 10}, {5, 5, 5, 5}},
        {{20, 0, 5, 5}, {0, 0, 0, 0}},
        {{10, 0, 5, 5}, {10, 0, 0, 5}},
        {{-5, 2, 30, 3}, {0, 2, 10, 3}},
    };
    for (const auto& c : cases)
        ExpectRect(Clipping::RectIntersect({0, 0, 10, 10}, c.b), c.expected);
}

TEST_F(ClippingTest, TheClipRectIsTheMasksIntersectionWhenItHasAnArea)
{
    // Starts as true so that the first call has to write false itself, and the next call then has
    // to turn it back to true.
    bool valid = true;
    ExpectRect(Clipping::FindCullAndClipWorldRect(Masks({}), valid), {0, 0, 0, 0});
    EXPECT_FALSE(valid) << "no mask";

    ExpectRect(Clipping::FindCullAndClipWorldRect(Masks({{1, 2, 30, 40}}), valid), {1, 2, 30, 40});
    EXPECT_TRUE(valid);

    // In x the overlap runs from 20 to 100, a width of 80; in y it runs from 10 to 60, a height of
    // 50.
    ExpectRect(Clipping::FindCullAndClipWorldRect(Masks({{0, 0, 100, 100}, {20, 10, 100, 50}}), valid),
               {20, 10, 80, 50});
    EXPECT_TRUE(valid);

    // The second inner rect shares only the edge at x = 100. Here an overlap without area is
    // zeroed completely, position included, unlike in RectIntersect.
    for (api::Rect inner : {api::Rect{200, 0, 10, 10}, api::Rect{100, 0, 10, 10}})
    {
        valid = true;
        ExpectRect(Clipping::FindCullAndClipWorldRect(Masks({{0, 0, 100, 100}, inner}), valid), {0, 0, 0, 0});
        EXPECT_FALSE(valid) << "disjoint or touching masks leave nothing open";
    }
    // The element type is spelled out because it can't be deduced from nullptr.
    EXPECT_EQ(RaisedBy([&] { Clipping::FindCullAndClipWorldRect<FixedMask>(nullptr, valid); }),
              "System.NullReferenceException: ");
}

TEST_F(ClippingTest, TheCanvasRectOfARectTransformIsTakenInTheCanvasSpace)
{
    OxlenEngine::GameObject* canvasObject = NewRect("canvas", nullptr, false);
    ::Canvas* engineCanvas = Produce<::Canvas>();
    engineCanvas->Reset();
    engineCanvas->SetRenderMode(RenderMode::World);
    static_cast<GameObject*>(canvasObject->GetCachedPtr())->AddComponentInternal(engineCanvas);
    static_cast<GameObject*>(canvasObject->GetCachedPtr())->Activate();
    auto* canvas = HandleOf<api::Canvas>(engineCanvas);

    api::RectTransform* rect = RectOf(NewRect("clipped", canvasObject));
    // With anchors and pivot at the lower left and a canvas of size 0, the anchored position is
    // directly the lower left corner in canvas space, and the size delta is the full size.
    rect->set_anchorMin({0, 0});
    rect->set_anchorMax({0, 0});
    rect->set_pivot({0, 0});
    rect->set_sizeDelta({200, 80});
    rect->set_anchoredPosition({100, 50});
    RectOf(canvasObject)->set_sizeDelta({0, 0});

    UIPackage::RectangularVertexClipper* clipper = UIPackage::RectangularVertexClipper::Make();
    ExpectRect(clipper->GetCanvasRect(rect, canvas), {100, 50, 200, 80});

    // The canvas placed and scaled in the world: the rect in its space stays the same.
    canvas->get_transform()->set_position({40, -20, 5});
    canvas->get_transform()->set_localScale({2, 2, 2});
    ExpectRect(clipper->GetCanvasRect(rect, canvas), {100, 50, 200, 80});

    // A quarter turn in the canvas: the first and third corners span the rect, not its bounding box
    // (20, 50, 80, 200).
    rect->set_localEulerAngles({0, 0, 90});
    // The pivot corner stays at (100, 50), while the opposite corner moves from (200, 80) to (-80,
    // 200) relative to it. The width is therefore negative, and callers can't assume a positive
    // size.
    ExpectRect(clipper->GetCanvasRect(rect, canvas), {100, 50, -80, 200});

    EXPECT_EQ(RaisedBy([&] { clipper->GetCanvasRect(nullptr, canvas); }), "System.NullReferenceException: ");
    EXPECT_EQ(RaisedBy([&] { clipper->GetCanvasRect(rect, nullptr); }), "System.NullReferenceException: ");
}
} // namespace
