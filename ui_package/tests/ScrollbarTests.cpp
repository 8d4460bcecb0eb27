/*
 * Drives a real Scrollbar through its setters and its pointer, move and frame handlers, then
 * checks the value, the handle's anchors and the events raised. The fixture's builder makes the
 * bar, sliding area and handle, fits the canvas and subscribes to the value last, so building adds
 * no events. Tests that change the value while preparing clear g_ControlEvents before the step
 * they measure. Pointer positions are screen pixels, in which the default horizontal bar runs from
 * 300 to 500.
 */
#include "support/SelectableFixture.h"
#include "ui_package/controls/Scrollbar.h"

#include <gmock/gmock.h>

namespace
{
namespace api = OxlenEngine;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::StartsWith;
using UIPackage::Scrollbar;

// A 200 x 20 scrollbar at the canvas's centre (the screen's 400, 300 once fitted) whose handle lies in a
// sliding area as large as the bar; its new values go to g_ControlEvents as "B:<value>".
class ScrollbarTest : public SelectableTest
{
protected:
    Scrollbar* NewScrollbar(float width = 200.0f, float height = 20.0f)
    {
        bar = NewControl<Scrollbar>("Scrollbar", "Scrollbar", 0.0f, 0.0f, width, height);
        api::GameObject* area =
            NewGraphic("Sliding Area", bar->get_gameObject(), width, height)->get_gameObject();
        // The handle has no size of its own, so its anchors alone give its extent: at size 0.2 it
        // covers 40 of the bar's 200 pixels.
        handle = NewGraphic("Handle", area, 0.0f, 0.0f)->get_rectTransform();
        bar->set_handleRect(handle);
        // Pointer tests compare screen positions with these rects, so the canvas must be fitted
        // before the first event.
        GetCanvasManager()->UpdateCanvasRectTransforms();
        ListenToValue(bar, "B");
        return bar;
    }
    UIPackage::PointerEventData* At(float x, float y = 300.0f)
    {
        UIPackage::PointerEventData* pointer = Pointer();
        pointer->position = api::Vector2{x, y};
        return pointer;
    }
    UIPackage::AxisEventData* Move(UIPackage::MoveDirection direction)
    {
        auto* move = script_runtime::New<UIPackage::AxisEventData>();
        move->Construct(eventSystem);
        move->moveDir = direction;
        return move;
    }

    Scrollbar* bar = nullptr;
    api::RectTransform* handle = nullptr;
};

// With five steps the value is the raw one times 4, rounded, over 4. 0.375 gives 1.5, a half that
// goes to the even 2 and so to 0.5; 0.125 gives 0.5, which goes to 0.
TEST_F(ScrollbarTest, StepsSnapTheRawValueHalvesToEven)
{
    NewScrollbar();
    bar->set_numberOfSteps(5);
    struct Case
    {
        float raw;
        float stepped;
    };
    for (const Case& c : {Case{0.3f, 0.25f}, Case{0.375f, 0.5f}, Case{0.125f, 0.0f}, Case{0.9f, 1.0f}})
    {
        // Writing the field directly leaves it unrounded, which shows that the getter does the
        // snapping.
        bar->m_Value = c.raw;
        EXPECT_EQ(bar->get_value(), c.stepped) << c.raw;
    }
    EXPECT_EQ(bar->get_stepSize(), 0.25f);
}

TEST_F(ScrollbarTest, ASetRaisesUnlessTheOldRawValueEqualsTheNewSteppedValue)
{
    NewScrollbar();
    bar->set_numberOfSteps(5);
    g_ControlEvents.clear();
    bar->m_Value = 0.3f;
    // 0.28 steps to 0.25. The old raw 0.3 differs from that, so the event comes although get_value
    // gave 0.25 before the set too.
    bar->set_value(0.28f);
    EXPECT_THAT(g_ControlEvents, ElementsAre("B:0.25"));
    g_ControlEvents.clear();
    bar->m_Value = 0.25f;
    // 0.26 also steps to 0.25, now equal to the old raw value: no event, yet the new raw value is
    // stored.
    bar->set_value(0.26f);
    EXPECT_THAT(g_ControlEvents, IsEmpty());
    EXPECT_EQ(bar->m_Value, 0.26f);

    // A new step count raises exactly when the stepped raw value differs from it.
    g_ControlEvents.clear();
    bar->m_Value = 0.3f;
    // Three steps turn 0.3 into 0.6 half-steps, rounded to 1, hence 0.5.
    bar->set_numberOfSteps(3);
    EXPECT_THAT(g_ControlEvents, ElementsAre("B:0.5"));
    g_ControlEvents.clear();
    bar->m_Value = 0.5f;
    bar->set_numberOfSteps(5);
    EXPECT_THAT(g_ControlEvents, IsEmpty());
}

// The handle starts at value * (1 - size) from the direction's origin and is 0.2 long. At 0.5 that
// is 0.5 * 0.8 = 0.4, up to 0.6; a reversed direction measures from the far end.
TEST_F(ScrollbarTest, TheHandleAnchorsFollowValueSizeAndDirection)
{
    NewScrollbar();
    struct Case
    {
        Scrollbar::Direction direction;
        float value;
        float min;
        float max;
    };
    using D = Scrollbar::Direction;
    for (const Case& c : {Case{D::LeftToRight, 0.0f, 0.0f, 0.2f}, Case{D::RightToLeft, 0.0f, 0.8f, 1.0f},
                          Case{D::LeftToRight, 0.5f, 0.4f, 0.6f}, Case{D::TopToBottom, 1.0f, 0.0f, 0.2f}})
    {
        bar->set_direction(c.direction);
        bar->set_value(c.value);
        const int axis = c.direction == D::TopToBottom ? 1 : 0;
        EXPECT_NEAR(handle->get_anchorMin().get_Item(axis), c.min, 1e-6f) << static_cast<int>(c.direction);
        EXPECT_NEAR(handle->get_anchorMax().get_Item(axis), c.max, 1e-6f) << static_cast<int>(c.direction);
        // Across the axis the handle stays stretched over the whole area.
        EXPECT_EQ(handle->get_anchorMin().get_Item(1 - axis), 0.0f);
        EXPECT_EQ(handle->get_anchorMax().get_Item(1 - axis), 1.0f);
    }
}

TEST_F(ScrollbarTest, ADragKeepsTheGrabOffsetFromTheHandleCentreAndASizeOfOneNeverDrags)
{
    NewScrollbar();
    // The handle spans 300 to 340; the drag begins 10 right of its centre.
    bar->OnBeginDrag(At(330.0f));
    // Less the offset of 10 the centre goes to 360 and the left edge to 340: 40 of the 160 free
    // pixels, so 0.25.
    bar->OnDrag(At(370.0f));
    EXPECT_NEAR(bar->get_value(), 0.25f, 1e-5f);
    bar->OnDrag(At(1000.0f));
    EXPECT_EQ(bar->get_value(), 1.0f);

    // A handle as long as the bar leaves no free travel, so a position cannot be turned into a
    // value.
    bar->set_size(1.0f);
    bar->set_value(0.5f);
    g_ControlEvents.clear();
    bar->OnBeginDrag(At(400.0f));
    bar->OnDrag(At(310.0f));
    EXPECT_EQ(bar->get_value(), 0.5f);
    EXPECT_THAT(g_ControlEvents, IsEmpty());
    EXPECT_EQ(handle->get_anchorMin().x, 0.0f);
    EXPECT_EQ(handle->get_anchorMax().x, 1.0f);
}

TEST_F(ScrollbarTest, HoldingTheTrackBesideTheHandlePagesByTheSizeEachFrameUntilTheHandleIsUnderThePointer)
{
    NewScrollbar();
    bar->set_value(1.0f);
    g_ControlEvents.clear();
    UIPackage::PointerEventData* held = At(310.0f);
    InFrame([&] { bar->OnPointerDown(held); });
    // At value v the handle's left edge is at 300 + 160 * v, so 310 is beside it down to 0.2 (332)
    // and under it at 0. That makes five pages; the frame left over must add none.
    for (int frame = 0; frame < 6; ++frame)
        frames->Run();
    // The last page ends a rounding error above 0, at the start.
    EXPECT_THAT(g_ControlEvents, ElementsAre("B:0.8", "B:0.6", "B:0.4", "B:0.2", StartsWith("B:")));
    EXPECT_NEAR(bar->get_value(), 0.0f, 1e-6f);

    // The release ends the repeat: the pointer moved beside the handle changes nothing.
    g_ControlEvents.clear();
    InFrame([&] { bar->OnPointerUp(held); });
    // A repeat still running would page towards 490, since it was started with this same record.
    held->position = api::Vector2{490.0f, 300.0f};
    frames->Run();
    frames->Run();
    EXPECT_THAT(g_ControlEvents, IsEmpty());
}

TEST_F(ScrollbarTest, AutomaticNavigationOnAVerticalBarStepsUpAndDownAndNavigatesSideways)
{
    NewScrollbar(20.0f, 200.0f);
    bar->set_direction(Scrollbar::Direction::BottomToTop);
    bar->set_value(0.5f);
    bar->OnMove(Move(UIPackage::MoveDirection::Up));
    EXPECT_NEAR(bar->get_value(), 0.6f, 1e-6f);
    bar->OnMove(Move(UIPackage::MoveDirection::Down));
    bar->OnMove(Move(UIPackage::MoveDirection::Down));
    EXPECT_NEAR(bar->get_value(), 0.4f, 1e-6f);

    auto* left = NewControl<UIPackage::Selectable>("Selectable", "Left", -150.0f, 0.0f);
    // Left lies across a vertical bar's axis, so it moves the selection and leaves the value.
    bar->OnMove(Move(UIPackage::MoveDirection::Left));
    EXPECT_NEAR(bar->get_value(), 0.4f, 1e-6f);
    EXPECT_EQ(eventSystem->get_currentSelectedGameObject(), left->get_gameObject());
}
} // namespace
