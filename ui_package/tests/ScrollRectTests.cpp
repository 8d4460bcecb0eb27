/*
 * Drives a scroll view by drags, wheel, velocity, normalized positions and scrollbars, and checks
 * where its content ends up. The fixture builds a view, viewport and content whose anchored
 * position is the value under test: y is 0 at the top and grows as the content scrolls up. Some
 * cases call the view's methods directly, while others run whole frames so that its late update
 * can apply springs, inertia and scrollbar changes. Binding overrides replace the engine's answers
 * on time and play mode for as long as they are in scope.
 */
#include "Runtime/testsupport/script_api/BindingOverride.h"
#include "support/SelectableFixture.h"
#include "ui_package/controls/ScrollRect.h"
#include "ui_package/controls/Scrollbar.h"

#include <gmock/gmock.h>

#include <cmath>

namespace
{
namespace api = OxlenEngine;
using UIPackage::Scrollbar;
using UIPackage::ScrollRect;
using Visibility = UIPackage::ScrollRect::ScrollbarVisibility;

// Stands in for the engine's play mode query, since hiding bars depends on it.
bool AnswerScrollPlaying()
{
    return true;
}

// Stands in for the unscaled frame time, to make a frame in which no time passes.
float AnswerNoTime()
{
    return 0.0f;
}

bool AnswerNotPlaying()
{
    return false;
}

// A 400 x 400 scroll view at the canvas's centre (the screen's 400, 300 once fitted) whose viewport fills
// it; the content hangs from the viewport's top left corner by its own top left corner.
class ScrollRectTest : public SelectableTest
{
protected:
    ScrollRect* NewScrollView(float contentWidth, float contentHeight, float viewHeight = 400.0f)
    {
        api::GameObject* root = NewRect("Scroll View", canvas->get_gameObject());
        RectOf(root)->set_sizeDelta(api::Vector2{400.0f, viewHeight});
        view = Add<ScrollRect>(root, "ScrollRect");
        // The viewport stretches over the root with no size delta, so its own size delta later
        // shows exactly the room that scrollbars take from it.
        viewport = RectOf(NewRect("Viewport", root));
        viewport->set_anchorMin(api::Vector2{0.0f, 0.0f});
        viewport->set_anchorMax(api::Vector2{1.0f, 1.0f});
        viewport->set_sizeDelta(api::Vector2{0.0f, 0.0f});
        content = RectOf(NewRect("Content", viewport->get_gameObject()));
        content->set_anchorMin(api::Vector2{0.0f, 1.0f});
        content->set_anchorMax(api::Vector2{0.0f, 1.0f});
        content->set_pivot(api::Vector2{0.0f, 1.0f});
        content->set_sizeDelta(api::Vector2{contentWidth, contentHeight});
        content->set_anchoredPosition(api::Vector2{0.0f, 0.0f});
        view->set_viewport(viewport);
        view->set_content(content);
        // The canvas is fitted to the screen before a case uses pointer positions, which are given
        // in screen units.
        GetCanvasManager()->UpdateCanvasRectTransforms();
        return view;
    }
    // The parent matters: a bar under the view can shrink the viewport, one elsewhere cannot.
    Scrollbar* NewBar(const char* name, api::GameObject* parent, float width, float height)
    {
        auto* bar = NewControl<Scrollbar>("Scrollbar", name, 0.0f, 0.0f, width, height, parent);
        api::GameObject* area =
            NewGraphic("Sliding Area", bar->get_gameObject(), width, height)->get_gameObject();
        bar->set_handleRect(NewGraphic("Handle", area, 0.0f, 0.0f)->get_rectTransform());
        return bar;
    }
    UIPackage::PointerEventData* At(float x, float y)
    {
        UIPackage::PointerEventData* pointer = Pointer();
        pointer->position = api::Vector2{x, y};
        return pointer;
    }
    // Frames of the given length through the player loop, which runs the view's late update.
    void RunFrames(int count, double frameTime)
    {
        // The frame runner stays in the fixture after the loop, so a case can run further frames
        // of the same length through it. A new call replaces it.
        frames.emplace(frameTime);
        for (int i = 0; i < count; ++i)
            frames->Run();
    }
    api::Vector2 Position() { return content->get_anchoredPosition(); }

    ScrollRect* view = nullptr;
    api::RectTransform* viewport = nullptr;
    api::RectTransform* content = nullptr;
};

TEST_F(ScrollRectTest, RubberDeltaShowsLessOfALongerPullAndNothingForAViewTurnedInsideOut)
{
    struct Case
    {
        float overStretch;
        float viewSize;
        float expected;
    };
    // A pull of 100 over a view of 400 shows about 48, and the sign of the pull is kept. A view
    // size of zero or less gives 0, so the result stays finite.
    for (const Case& c :
         {Case{100.0f, 400.0f, 48.35165f}, Case{-100.0f, 400.0f, -48.35165f}, Case{0.0f, 400.0f, 0.0f},
          Case{200.0f, 0.0f, 0.0f}, Case{200.0f, -100.0f, 0.0f}, Case{0.0f, 0.0f, 0.0f}})
        EXPECT_NEAR(ScrollRect::RubberDelta(c.overStretch, c.viewSize), c.expected, 1e-3f)
            << c.overStretch << " over " << c.viewSize;
}

TEST_F(ScrollRectTest, APullOfAHundredPastTheTopOfAFourHundredUnitViewMovesAbout48Units)
{
    NewScrollView(400.0f, 1000.0f);
    // The pointer goes down by 100, which pulls the content's top below the view's top. That is
    // out of range at once, so the rubber shortens the whole movement.
    view->OnBeginDrag(At(400.0f, 300.0f));
    view->OnDrag(At(400.0f, 200.0f));
    EXPECT_NEAR(Position().y, -48.35165f, 1e-3f);
    EXPECT_EQ(Position().x, 0.0f);

    // Inside the content's range the drag moves it one for one.
    view->OnDrag(At(400.0f, 450.0f));
    // The offset is taken from where the drag began, 450 - 300 = 150, and not from the previous
    // event. It lies within the 1000 - 400 = 600 units of range.
    EXPECT_NEAR(Position().y, 150.0f, 1e-3f);
}

TEST_F(ScrollRectTest, SmallContentReadsZeroOrOneAndSpringsBackToCoverTheView)
{
    // The content is half the view's size in both directions, so there is no range to divide by
    // and the normalized position can be just 0 or 1.
    NewScrollView(200.0f, 200.0f);
    // Padded to the view away from its top left pivot, the content covers the view exactly.
    EXPECT_EQ(view->get_horizontalNormalizedPosition(), 0.0f);
    EXPECT_EQ(view->get_verticalNormalizedPosition(), 0.0f);
    // Moved left and down, the view's minimum lies beyond the padded content's.
    content->set_anchoredPosition(api::Vector2{-50.0f, -50.0f});
    EXPECT_EQ(view->get_horizontalNormalizedPosition(), 1.0f);
    EXPECT_EQ(view->get_verticalNormalizedPosition(), 1.0f);
    // Moved right and up, the view's minimum lies before the padded content's, which reads as
    // zero.
    content->set_anchoredPosition(api::Vector2{50.0f, 50.0f});
    EXPECT_EQ(view->get_horizontalNormalizedPosition(), 0.0f);
    EXPECT_EQ(view->get_verticalNormalizedPosition(), 0.0f);

    content->set_anchoredPosition(api::Vector2{60.0f, -60.0f});
    // Forty frames of 0.04 make 1.6 seconds, time enough for the spring to come within a hundredth
    // of rest.
    RunFrames(40, 0.04);
    EXPECT_NEAR(Position().x, 0.0f, 0.01f);
    EXPECT_NEAR(Position().y, 0.0f, 0.01f);
}

TEST_F(ScrollRectTest, InertiaLeavesTheDecelerationRateOfTheVelocityAfterASecondAndStopsBelowOne)
{
    NewScrollView(400.0f, 4000.0f);
    // At 1000 of a range of 3600 the content is far from both ends, so inertia acts without the
    // spring.
    content->set_anchoredPosition(api::Vector2{0.0f, 1000.0f});
    // One frame runs before the velocity is set, so the measured frame starts from a settled view.
    RunFrames(1, 1.0);
    view->set_velocity(api::Vector2{0.0f, 1000.0f});
    frames->Run();
    // Over one second 1000 falls to 135. The content moves by the reduced velocity, 1000 + 135 x 1
    // = 1135, so the slowing comes before the move.
    EXPECT_NEAR(view->get_velocity().y, 135.0f, 1e-3f);
    EXPECT_NEAR(Position().y, 1135.0f, 1e-2f);

    // 5 x 0.135 = 0.675 lies below one, so the velocity becomes exactly zero and the content does
    // not move in that frame.
    view->set_velocity(api::Vector2{0.0f, 5.0f});
    frames->Run();
    EXPECT_EQ(view->get_velocity().y, 0.0f);
    EXPECT_NEAR(Position().y, 1135.0f, 1e-2f);
}

TEST_F(ScrollRectTest, AMostlyHorizontalWheelOnAVerticalOnlyViewScrollsVertically)
{
    NewScrollView(400.0f, 1000.0f);
    view->set_horizontal(false);
    UIPackage::PointerEventData* wheel = Pointer();
    // The sideways part is the larger, so it replaces the vertical one and keeps its sign: -30
    // moves the content by -30.
    wheel->scrollDelta = api::Vector2{-30.0f, 5.0f};
    view->OnScroll(wheel);
    EXPECT_EQ(Position().x, 0.0f);
    EXPECT_NEAR(Position().y, -30.0f, 1e-4f);
    // A truly vertical wheel is reversed: -20 moves the content by +20, from -30 to -10.
    wheel->scrollDelta = api::Vector2{0.0f, -20.0f};
    view->OnScroll(wheel);
    EXPECT_NEAR(Position().y, -10.0f, 1e-4f);
}

TEST_F(ScrollRectTest, ANormalizedSetWithinAHundredthOfAUnitChangesNothingAndKeepsTheVelocity)
{
    NewScrollView(400.0f, 1000.0f);
    // The range is 1000 - 400 = 600 units, so one half puts the content at 300.
    view->set_verticalNormalizedPosition(0.5f);
    EXPECT_NEAR(Position().y, 300.0f, 1e-3f);
    EXPECT_NEAR(view->get_verticalNormalizedPosition(), 0.5f, 1e-6f);

    view->set_velocity(api::Vector2{0.0f, 500.0f});
    // The added share is 0.005 of a unit over the 600, under the hundredth that counts as a
    // change, so the velocity is not reset.
    view->set_verticalNormalizedPosition(0.5f + 0.005f / 600.0f);
    EXPECT_NEAR(Position().y, 300.0f, 1e-3f);
    EXPECT_EQ(view->get_velocity().y, 500.0f);

    // One is the top, where the content's offset is 0. This is a real move, and it clears the
    // velocity.
    view->set_verticalNormalizedPosition(1.0f);
    EXPECT_NEAR(Position().y, 0.0f, 1e-3f);
    EXPECT_EQ(view->get_velocity().y, 0.0f);
}

TEST_F(ScrollRectTest, ReenablingKeepsNoVelocity)
{
    NewScrollView(400.0f, 1000.0f);
    // No frame runs between here and the check, so inertia cannot be what clears the velocity.
    view->set_velocity(api::Vector2{0.0f, 500.0f});
    view->set_enabled(false);
    view->set_enabled(true);
    EXPECT_EQ(view->get_velocity().y, 0.0f);
}

TEST_F(ScrollRectTest, AZeroHeightViewWithElasticContentStaysFinite)
{
    // With a height of zero, the rubber and the normalized position both meet a view size they
    // must not divide by.
    NewScrollView(400.0f, 1000.0f, 0.0f);
    view->OnBeginDrag(At(400.0f, 300.0f));
    view->OnDrag(At(400.0f, 100.0f));
    view->OnEndDrag(At(400.0f, 100.0f));
    // The frames after the drag let the spring and the velocity work on that same empty view.
    RunFrames(5, 0.04);
    EXPECT_TRUE(std::isfinite(Position().x) && std::isfinite(Position().y));
    EXPECT_TRUE(std::isfinite(view->get_velocity().y));
    EXPECT_TRUE(std::isfinite(view->get_verticalNormalizedPosition()));
}

TEST_F(ScrollRectTest, AFrameOfNoTimeWhileDraggingLeavesTheVelocityFinite)
{
    NewScrollView(400.0f, 1000.0f);
    RunFrames(1, 0.04);
    view->OnBeginDrag(At(400.0f, 300.0f));
    view->OnDrag(At(400.0f, 340.0f));
    // The override starts after the drag, so the content has moved but the next update sees no
    // time pass. A velocity taken as distance over time would divide by zero here.
    BindingOverride noTime("OxlenEngine.Time::get_unscaledDeltaTime()", &AnswerNoTime);
    // The update is called directly rather than through the player loop, so it runs once, under
    // the override.
    view->LateUpdate();
    EXPECT_EQ(view->get_velocity().y, 0.0f);
}

TEST_F(ScrollRectTest, TheScrollbarsShowTheViewsShareAndPlaceAndMoveTheContent)
{
    NewScrollView(400.0f, 1000.0f);
    Scrollbar* bar = NewBar("Vertical", view->get_gameObject(), 20.0f, 400.0f);
    bar->set_direction(Scrollbar::Direction::BottomToTop);
    view->set_verticalScrollbar(bar);
    RunFrames(2, 0.04);
    // The bar's size is the visible share, 400 / 1000 = 0.4. With the direction bottom to top, the
    // content at its top reads as one.
    EXPECT_NEAR(bar->get_size(), 0.4f, 1e-6f);
    EXPECT_EQ(bar->get_value(), 1.0f);

    // The link works both ways: zero on the bar scrolls the content to its bottom, 1000 - 400 =
    // 600.
    bar->set_value(0.0f);
    EXPECT_NEAR(Position().y, 600.0f, 1e-3f);

    // A bar taken away no longer moves the content.
    view->set_verticalScrollbar(nullptr);
    bar->set_value(1.0f);
    EXPECT_NEAR(Position().y, 600.0f, 1e-3f);
}

TEST_F(ScrollRectTest, BarsOutsideTheScrollRectExpandNothingButStillHide)
{
    BindingOverride playing("OxlenEngine.Application::get_isPlaying()", &AnswerScrollPlaying);
    NewScrollView(300.0f, 300.0f);
    // The bar hangs from the canvas beside the view, so shrinking the viewport would not make room
    // for it. Neither expand flag is set, yet the hiding still applies.
    Scrollbar* bar = NewBar("Vertical", canvas->get_gameObject(), 20.0f, 400.0f);
    view->set_verticalScrollbar(bar);
    view->set_verticalScrollbarVisibility(Visibility::AutoHideAndExpandViewport);
    view->UpdateCachedData();
    EXPECT_FALSE(view->m_VSliderExpand);
    EXPECT_FALSE(view->m_HSliderExpand);
    RunFrames(1, 0.04);
    EXPECT_FALSE(bar->get_gameObject()->get_activeSelf());

    // The visibility follows the bounds of the frame before.
    content->set_sizeDelta(api::Vector2{300.0f, 900.0f});
    frames->Run();
    frames->Run();
    EXPECT_TRUE(bar->get_gameObject()->get_activeSelf());
}

TEST_F(ScrollRectTest, ContentThatFitsOnlyOnceTheHorizontalBarShrankTheViewTurnsTheVerticalBarOn)
{
    BindingOverride playing("OxlenEngine.Application::get_isPlaying()", &AnswerScrollPlaying);
    // The content is 100 too wide but fits the height by 10. The horizontal bar takes 20 of the
    // height, leaving 380 for 390, and so the vertical bar is needed too.
    NewScrollView(500.0f, 390.0f);
    Scrollbar* vertical = NewBar("Vertical", view->get_gameObject(), 20.0f, 400.0f);
    Scrollbar* horizontal = NewBar("Horizontal", view->get_gameObject(), 400.0f, 20.0f);
    view->set_verticalScrollbar(vertical);
    view->set_horizontalScrollbar(horizontal);
    view->set_verticalScrollbarVisibility(Visibility::AutoHideAndExpandViewport);
    view->set_horizontalScrollbarVisibility(Visibility::AutoHideAndExpandViewport);
    view->set_verticalScrollbarSpacing(5.0f);
    view->UpdateCachedData();
    ASSERT_TRUE(view->m_VSliderExpand && view->m_HSliderExpand);

    view->SetLayoutHorizontal();
    // The width loses the vertical bar's 20 and its spacing of 5. The height loses the horizontal
    // bar's 20, as no spacing was set for that one.
    EXPECT_EQ(viewport->get_sizeDelta().x, -25.0f);
    EXPECT_EQ(viewport->get_sizeDelta().y, -20.0f);
    view->SetLayoutVertical();
    // The horizontal bar is shortened by the same 25, so the two bars do not overlap in the
    // corner.
    EXPECT_EQ(horizontal->GetComponent<api::RectTransform>()->get_sizeDelta().x, -25.0f);

    // Content that fits the whole rect takes no bar.
    content->set_sizeDelta(api::Vector2{300.0f, 300.0f});
    view->SetLayoutHorizontal();
    EXPECT_EQ(viewport->get_sizeDelta().x, 0.0f);
    EXPECT_EQ(viewport->get_sizeDelta().y, 0.0f);
}

TEST_F(ScrollRectTest, PermanentBarsAreNeverShownOrHiddenAndOutsidePlayExpandingBarsAlwaysTakeTheirRoom)
{
    NewScrollView(300.0f, 300.0f);
    Scrollbar* vertical = NewBar("Vertical", view->get_gameObject(), 20.0f, 400.0f);
    Scrollbar* horizontal = NewBar("Horizontal", view->get_gameObject(), 400.0f, 20.0f);
    // One bar starts shown and one hidden, so a change either way would be seen. The content fits,
    // and a hiding bar would therefore vanish here.
    horizontal->get_gameObject()->SetActive(false);
    view->set_verticalScrollbar(vertical);
    view->set_horizontalScrollbar(horizontal);
    {
        // The block ends this override before the opposite one on the same binding is made.
        BindingOverride playing("OxlenEngine.Application::get_isPlaying()", &AnswerScrollPlaying);
        RunFrames(2, 0.04);
        EXPECT_TRUE(vertical->get_gameObject()->get_activeSelf());
        EXPECT_FALSE(horizontal->get_gameObject()->get_activeSelf());
    }

    // Outside play the content's fit is not considered: 300 fits in 400, yet the vertical bar
    // still takes its 20 of width.
    BindingOverride notPlaying("OxlenEngine.Application::get_isPlaying()", &AnswerNotPlaying);
    view->set_verticalScrollbarVisibility(Visibility::AutoHideAndExpandViewport);
    view->UpdateCachedData();
    view->SetLayoutHorizontal();
    EXPECT_EQ(viewport->get_sizeDelta().x, -20.0f);
}

TEST_F(ScrollRectTest, TheLayoutAnswersAreNoneButASettableFlexibleWidth)
{
    NewScrollView(400.0f, 400.0f);
    // Minus one means that the view has no wish of its own for the layout, whatever the size of
    // its content.
    EXPECT_EQ(view->get_minWidth(), -1.0f);
    EXPECT_EQ(view->get_preferredHeight(), -1.0f);
    EXPECT_EQ(view->get_flexibleWidth(), -1.0f);
    EXPECT_EQ(view->get_layoutPriority(), -1);
    view->set_flexibleWidth(2.0f);
    EXPECT_EQ(view->get_flexibleWidth(), 2.0f);
}
} // namespace
