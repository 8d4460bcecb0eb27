/*
 * Checks a Slider's value rules (clamping, rounding, events) and how the value is tied to screen
 * positions, arrow moves and the anchors of the fill and handle. The builder sets the range first,
 * then attaches the fill and, if wanted, the handle, fits the canvas and subscribes last. Tests
 * then act through setters or event handlers and read the value, the anchors and g_ControlEvents.
 * The track runs from 300 to 500 on screen, so on a range of 0 to 1 a pixel is worth 0.005.
 */
#include "support/SelectableFixture.h"
#include "ui_package/controls/Slider.h"
#include "ui_package/images/Image.h"

#include <gmock/gmock.h>

namespace
{
namespace api = OxlenEngine;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using UIPackage::Slider;

// A 200 x 20 slider at the canvas's centre (the screen's 400, 300 once fitted), with a fill area and a
// handle area as wide as it; the handle is 20 x 20. Its new values go to g_ControlEvents as "S:<value>".
class SliderTest : public SelectableTest
{
protected:
    Slider* NewSlider(float minValue, float maxValue, bool wholeNumbers, bool withHandle = true)
    {
        slider = NewControl<Slider>("Slider", "Slider", 0.0f, 0.0f, 200.0f, 20.0f);
        slider->set_minValue(minValue);
        slider->set_maxValue(maxValue);
        slider->set_wholeNumbers(wholeNumbers);
        api::GameObject* fillArea =
            NewGraphic("Fill Area", slider->get_gameObject(), 200.0f, 20.0f)->get_gameObject();
        // The fill has no size of its own, since its anchors give its extent, whereas the handle
        // below brings its own 20 pixels.
        fill = NewGraphic("Fill", fillArea, 0.0f, 0.0f)->get_rectTransform();
        slider->set_fillRect(fill);
        if (withHandle)
        {
            api::GameObject* handleArea =
                NewGraphic("Handle Area", slider->get_gameObject(), 200.0f, 20.0f)->get_gameObject();
            handle = NewGraphic("Handle", handleArea, 20.0f, 20.0f)->get_rectTransform();
            slider->set_handleRect(handle);
        }
        // Pointer positions are turned into values through these rects, so they must be fitted
        // before an event is sent.
        GetCanvasManager()->UpdateCanvasRectTransforms();
        ListenToValue(slider, "S");
        return slider;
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

    Slider* slider = nullptr;
    api::RectTransform* fill = nullptr;
    api::RectTransform* handle = nullptr;
};

// Input is both rounded and kept in the range: 2.5 goes to the even 2 and 3.5 to 4, while -3 and
// 12 end at the limits 0 and 10.
TEST_F(SliderTest, WholeNumbersRoundHalvesToEvenAndStepByOne)
{
    NewSlider(0.0f, 10.0f, true);
    struct Case
    {
        float input;
        float stored;
    };
    for (const Case& c :
         {Case{2.5f, 2.0f}, Case{3.5f, 4.0f}, Case{-3.0f, 0.0f}, Case{12.0f, 10.0f}, Case{6.4f, 6.0f}})
    {
        slider->set_value(c.input);
        EXPECT_EQ(slider->get_value(), c.stored) << c.input;
    }
    EXPECT_EQ(slider->get_stepSize(), 1.0f);
    EXPECT_EQ(UIPackage::RoundHalfToEven(0.5f), 0.0f);
    EXPECT_EQ(UIPackage::RoundHalfToEven(1.5f), 2.0f);
    EXPECT_EQ(UIPackage::RoundHalfToEven(-1.5f), -2.0f);
    // The rule is the same below zero: -2.5 goes to the even -2, and -2.6, which is no half, to
    // the nearer -3.
    EXPECT_EQ(UIPackage::RoundHalfToEven(-2.5f), -2.0f);
    EXPECT_EQ(UIPackage::RoundHalfToEven(-2.6f), -3.0f);
}

TEST_F(SliderTest, TheSameValueRaisesNothingAndANewMinimumThatReclampsRaisesOnce)
{
    NewSlider(0.0f, 1.0f, false);
    slider->set_value(0.2f);
    slider->set_value(0.2f);
    EXPECT_THAT(g_ControlEvents, ElementsAre("S:0.2"));
    g_ControlEvents.clear();
    // The stored 0.2 falls below the new minimum and is raised to 0.5, which is a change of value
    // and so is reported.
    slider->set_minValue(0.5f);
    EXPECT_EQ(slider->get_value(), 0.5f);
    EXPECT_THAT(g_ControlEvents, ElementsAre("S:0.5"));
    g_ControlEvents.clear();
    // The range is now empty; the normalised value is 0 instead of a division by zero, and the
    // value stays at 0.5 without an event.
    slider->set_maxValue(0.5f);
    EXPECT_EQ(slider->get_normalizedValue(), 0.0f);
    EXPECT_THAT(g_ControlEvents, IsEmpty());
}

// On a range of 0 to 1 without whole numbers a step is 0.1. Its sign follows the direction: Left
// lowers a LeftToRight slider to 0.4 and raises a RightToLeft one to 0.6.
TEST_F(SliderTest, MovesAlongTheAxisStepTheValueByDirectionAndMovesAcrossItNavigate)
{
    struct Case
    {
        Slider::Direction direction;
        UIPackage::MoveDirection move;
        float expected;
    };
    using D = Slider::Direction;
    using M = UIPackage::MoveDirection;
    NewSlider(0.0f, 1.0f, false);
    for (const Case& c : {Case{D::LeftToRight, M::Left, 0.4f}, Case{D::RightToLeft, M::Left, 0.6f},
                          Case{D::LeftToRight, M::Right, 0.6f}, Case{D::BottomToTop, M::Up, 0.6f},
                          Case{D::TopToBottom, M::Up, 0.4f}, Case{D::BottomToTop, M::Down, 0.4f}})
    {
        slider->set_direction(c.direction);
        // Set again for each case so that steps do not add up.
        slider->set_value(0.5f);
        slider->OnMove(Move(c.move));
        EXPECT_NEAR(slider->get_value(), c.expected, 1e-6f)
            << static_cast<int>(c.direction) << " " << static_cast<int>(c.move);
    }

    // Up on a horizontal slider goes to the selectable above it.
    slider->set_direction(D::LeftToRight);
    slider->set_value(0.5f);
    auto* above = NewControl<UIPackage::Selectable>("Selectable", "Above", 0.0f, 150.0f);
    // Up is across the axis here, so the value stays and the selection moves to the control 150
    // above.
    slider->OnMove(Move(M::Up));
    EXPECT_EQ(slider->get_value(), 0.5f);
    EXPECT_EQ(eventSystem->get_currentSelectedGameObject(), above->get_gameObject());
}

TEST_F(SliderTest, AHandlePressKeepsTheValueAndItsOffsetIsSubtractedByLaterDrags)
{
    NewSlider(0.0f, 1.0f, false);
    slider->set_value(0.5f);
    g_ControlEvents.clear();

    // The handle spans 390 to 410; the press lands 5 right of its centre.
    slider->OnPointerDown(At(405.0f));
    EXPECT_EQ(slider->get_value(), 0.5f);
    EXPECT_THAT(g_ControlEvents, IsEmpty());
    // The offset of 5 is taken off 455, and (450 - 300) / 200 gives 0.75.
    slider->OnDrag(At(455.0f));
    EXPECT_NEAR(slider->get_value(), 0.75f, 1e-5f);

    // A press beside the handle jumps there, with no offset.
    slider->OnPointerDown(At(350.0f));
    // The handle is now around 450, so 350 misses it: (350 - 300) / 200 = 0.25. An offset kept
    // from the first press would have given 0.225.
    EXPECT_NEAR(slider->get_value(), 0.25f, 1e-5f);
    // 250 lies before the track's start, so the result is clamped to 0.
    slider->OnDrag(At(250.0f));
    EXPECT_EQ(slider->get_value(), 0.0f);

    // Only the left button drags.
    slider->OnPointerDown(Pointer(UIPackage::InputButton::Right));
    EXPECT_EQ(slider->get_value(), 0.0f);
}

// The press lies a quarter along from the left, which is 1 - 0.25 = 0.75 from the right. The fill
// then covers 0.25 to 1, growing from the far end. There is no handle, so no offset can arise.
TEST_F(SliderTest, AReversedSliderTakesTheValueFromTheFarEnd)
{
    NewSlider(0.0f, 1.0f, false, false);
    slider->set_direction(Slider::Direction::RightToLeft);
    slider->OnPointerDown(At(350.0f));
    EXPECT_NEAR(slider->get_value(), 0.75f, 1e-5f);
    EXPECT_NEAR(fill->get_anchorMin().x, 0.25f, 1e-5f);
    EXPECT_EQ(fill->get_anchorMax().x, 1.0f);
}

TEST_F(SliderTest, TheFillAndHandleAnchorsFollowTheValueAndAFilledImageKeepsFullAnchors)
{
    NewSlider(0.0f, 1.0f, false);
    slider->set_value(0.3f);
    EXPECT_NEAR(fill->get_anchorMax().x, 0.3f, 1e-6f);
    EXPECT_EQ(fill->get_anchorMin().x, 0.0f);
    EXPECT_EQ(fill->get_anchorMax().y, 1.0f);
    // Both of the handle's anchors sit at the value, so along the axis they form a point and its
    // width comes from its own size.
    EXPECT_NEAR(handle->get_anchorMin().x, 0.3f, 1e-6f);
    EXPECT_NEAR(handle->get_anchorMax().x, 0.3f, 1e-6f);

    UIPackage::Image* image = NewImage(fill->get_parent()->get_gameObject(), 0.0f, 0.0f);
    // A filled image shows the value by its fill amount; moving its anchors as well would apply
    // the value twice.
    image->set_type(UIPackage::Image::Type::Filled);
    slider->set_fillRect(image->get_rectTransform());
    slider->set_value(0.6f);
    EXPECT_NEAR(image->get_fillAmount(), 0.6f, 1e-6f);
    const api::Vector2 anchorMin = image->get_rectTransform()->get_anchorMin();
    const api::Vector2 anchorMax = image->get_rectTransform()->get_anchorMax();
    // Anchors lie between 0 and 1, so sums of 0 and 2 mean the corners (0, 0) and (1, 1).
    EXPECT_EQ(anchorMin.x + anchorMin.y, 0.0f);
    EXPECT_EQ(anchorMax.x + anchorMax.y, 2.0f);
}

TEST_F(SliderTest, AnAnimatedValueIsReclampedAndReportedWhenTheShownPlaceMoved)
{
    NewSlider(0.0f, 1.0f, false);
    slider->set_value(0.5f);
    g_ControlEvents.clear();
    // Written past the setter, as an animation does, so the value is neither clamped nor reported
    // yet.
    slider->m_Value = 1.5f;
    // The field no longer holds 0.5, so the change is noticed from the place still shown, which
    // moves from 0.5 to 1.
    slider->OnDidApplyAnimationProperties();
    EXPECT_EQ(slider->m_Value, 1.0f);
    EXPECT_EQ(fill->get_anchorMax().x, 1.0f);
    EXPECT_THAT(g_ControlEvents, ElementsAre("S:1"));
    g_ControlEvents.clear();
    // Nothing has moved since the last call, so a repeated notification is silent.
    slider->OnDidApplyAnimationProperties();
    EXPECT_THAT(g_ControlEvents, IsEmpty());
}

TEST_F(SliderTest, APotentialDragStartsAtOnce)
{
    NewSlider(0.0f, 1.0f, false);
    UIPackage::PointerEventData* pointer = Pointer();
    pointer->useDragThreshold = true;
    // Clearing the flag lets the drag begin without the pointer first travelling the threshold
    // distance.
    slider->OnInitializePotentialDrag(pointer);
    EXPECT_FALSE(pointer->useDragThreshold);
}
} // namespace
