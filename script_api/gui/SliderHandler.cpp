/*
 * Runs a slider or scrollbar for one GUI event and returns the value that results. Handle picks a
 * handler by event type; the geometry helpers convert between values and pixels from the control's
 * rectangle, the padding and the thumb's size. A press claims the hot control and then either
 * starts a drag, recorded in a SliderState looked up by control ID, or starts paging, whose side
 * and next step time live in GUI statics. Later drag and repaint events continue from that shared
 * state, because the handler itself holds just the arguments of one call. A release gives the hot
 * control back.
 */
#include "script_api/gui/SliderHandler.h"

#include "Platform/script_runtime/Exceptions.h"
#include "Platform/script_runtime/Registration.h"
#include "Platform/script_runtime/Runtime.h"
#include "script_api/gui/Event.h"
#include "script_api/gui/GUI.h"
#include "script_api/gui/GUIContent.h"
#include "script_api/gui/GUIStateObjectCache.h"
#include "script_api/gui/GUIStyle.h"
#include "script_api/gui/GUIUtility.h"
#include "script_api/gui/RectOffset.h"

#include <algorithm>
#include <chrono>
#include <ctime>

namespace OxlenEngine
{
namespace
{
// A tick is 100 nanoseconds, so a millisecond has 10,000 of them and the first repeat delay below
// comes to 2,500,000 ticks.
constexpr int64_t kTicksPerMillisecond = 10000;
constexpr int64_t kTicksPerSecond = 10000000;
// The ticks of 1970-01-01 counted from 0001-01-01.
constexpr int64_t kUnixEpochTicks = 621355968000000000;
constexpr int64_t kFirstRepeatTicks = 250 * kTicksPerMillisecond;
constexpr int64_t kRepeatTicks = 30 * kTicksPerMillisecond;
constexpr float kMinimumHitSize = 12.0f;
// A page step is nine tenths of the visible size, so a tenth of the old view stays in sight.
constexpr float kPageFraction = 0.9f;

// Raises the script's null reference exception when no event is current, so callers can use the
// result unchecked.
Event* CurrentEvent()
{
    Event* event = Event::get_current();
    if (event == nullptr)
        script_runtime::RaiseCoreException("System", "NullReferenceException", nullptr);
    return event;
}

Vector2 MouseAt()
{
    return CurrentEvent()->get_mousePosition();
}

ScriptingDateTime Later(ScriptingDateTime time, int64_t ticks)
{
    return ScriptingDateTime{time.ticks + ticks};
}

// The nine fields of the argument record in order, and its constructor.
template <typename Record>
script_runtime::ClassBuilder<Record> AddSliderFields(script_runtime::ClassBuilder<Record> builder,
                                                     uint16_t flags)
{
    // The members are named through GUISliderArgs for both records, since SliderHandler inherits
    // them and adds no fields of its own. The flags make them public on one and private on the
    // other.
    return builder.template Field<&GUISliderArgs::position>("position", flags)
        .template Field<&GUISliderArgs::currentValue>("currentValue", flags)
        .template Field<&GUISliderArgs::size>("size", flags)
        .template Field<&GUISliderArgs::start>("start", flags)
        .template Field<&GUISliderArgs::end>("end", flags)
        .template Field<&GUISliderArgs::slider>("slider", flags)
        .template Field<&GUISliderArgs::thumb>("thumb", flags)
        .template Field<&GUISliderArgs::horiz>("horiz", flags)
        .template Field<&GUISliderArgs::id>("id", flags)
        .template Constructor<&GUISliderArgs::Construct>();
}
} // namespace

// An installed source replaces the whole calculation, so its result must already be local time.
ScriptingDateTime SystemClock::get_now()
{
    if (s_Source != nullptr)
        return s_Source();
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    // Nanoseconds divided by 100 are ticks; the fraction below one tick is dropped.
    const int64_t ticks = std::chrono::duration_cast<std::chrono::nanoseconds>(sinceEpoch).count() / 100;
    const std::time_t seconds = std::time(nullptr);
    std::tm local{};
    localtime_r(&seconds, &local);
    // tm_gmtoff is the local zone's distance east of UTC in seconds, daylight saving included:
    // 3600 for one hour ahead adds 36,000,000,000 ticks.
    return ScriptingDateTime{kUnixEpochTicks + ticks +
                             static_cast<int64_t>(local.tm_gmtoff) * kTicksPerSecond};
}

void GUISliderArgs::Construct(Rect inPosition, float inCurrentValue, float inSize, float inStart, float inEnd,
                              GUIStyle* inSlider, GUIStyle* inThumb, bool inHoriz, int32_t inId)
{
    position = inPosition;
    currentValue = inCurrentValue;
    size = inSize;
    start = inStart;
    end = inEnd;
    slider = inSlider;
    thumb = inThumb;
    horiz = inHoriz;
    id = inId;
}

// The null test comes first because the handlers and the geometry use both styles unchecked.
float SliderHandler::Handle()
{
    if (slider == nullptr || thumb == nullptr)
        return currentValue;
    // The GUI's trough side and step time are read and written below.
    script_runtime::EnsureClassInitialized(script_runtime::ClassOf<GUI>());
    switch (CurrentEvent()->GetTypeForControl(id))
    {
    case EventType::MouseDown:
        return OnMouseDown();
    case EventType::MouseDrag:
        return OnMouseDrag();
    case EventType::MouseUp:
        return OnMouseUp();
    case EventType::Repaint:
        return OnRepaint();
    default:
        return currentValue;
    }
}

// A press inside the control has three outcomes: on the thumb it starts a drag, beside it on a
// paging scrollbar it moves one page, and elsewhere it jumps to the mouse and drags from there.
float SliderHandler::OnMouseDown()
{
    // Equal ends leave no range to move in, and PixelsPerValue would divide by zero.
    if (!position.ContainsVector2(MouseAt()) || start == end)
        return currentValue;
    // 0 means that no paging is under way; OnRepaint relies on it to tell a drag from paging.
    GUI::scrollTroughSide = 0;
    GUIUtility::set_hotControl(id);
    CurrentEvent()->Use();
    if (ThumbSelectionRect().ContainsVector2(MouseAt()))
    {
        // Grabbing the thumb changes no value yet, so the changed flag stays untouched and the
        // value goes back as it came.
        StartDraggingWithValue(Clamp(currentValue));
        return currentValue;
    }
    GUI::set_changed(true);
    if (SupportsPageMovements())
    {
        // With the drag flag off, OnMouseDrag ignores mouse moves while the button is held for
        // paging.
        GetSliderState()->isDragging = false;
        GUI::nextScrollStepTime = Later(SystemClock::get_now(), kFirstRepeatTicks);
        // The side is taken before the page step is applied, and the repeats in OnRepaint continue
        // only while the mouse is still on it.
        GUI::scrollTroughSide = CurrentScrollTroughSide();
        return PageMovementValue();
    }
    const float value = ValueForCurrentMousePosition();
    // The drag starts from the unclamped value while the returned one is clamped, so later moves
    // are measured from the spot that was pressed.
    StartDraggingWithValue(value);
    return Clamp(value);
}

float SliderHandler::OnMouseDrag()
{
    if (GUIUtility::get_hotControl() != id)
        return currentValue;
    SliderState* state = GetSliderState();
    if (!state->isDragging)
        return currentValue;
    GUI::set_changed(true);
    CurrentEvent()->Use();
    // The value is worked out from the start of the drag and not from the last event, so errors do
    // not add up: a start value of 2 and a move of 30 pixels at 10 pixels per value give 5.
    return Clamp(state->dragStartValue + (MousePosition() - state->dragStartPos) / PixelsPerValue());
}

float SliderHandler::OnMouseUp()
{
    if (GUIUtility::get_hotControl() == id)
    {
        CurrentEvent()->Use();
        GUIUtility::set_hotControl(0);
    }
    return currentValue;
}

// Besides drawing, this is where paging repeats: while the button is held, each repaint checks
// whether the next step is due.
float SliderHandler::OnRepaint()
{
    slider->Draw(position, GUIContent::None(), id, false);
    // With equal ends only the trough is drawn, as the thumb has no defined place.
    if (start != end)
        thumb->Draw(ThumbRect(), GUIContent::None(), id, false);
    if (GUIUtility::get_hotControl() != id || !position.ContainsVector2(MouseAt()) || start == end)
        return currentValue;
    if (ThumbRect().ContainsVector2(MouseAt()))
    {
        // Paging has brought the thumb under the mouse, so the hot control is released and the
        // repeats stop. In a drag the side is 0 and the control stays hot.
        if (GUI::scrollTroughSide != 0)
            GUIUtility::set_hotControl(0);
        return currentValue;
    }
    GUI::InternalRepaintEditorWindow();
    const ScriptingDateTime now = SystemClock::get_now();
    // Two conditions hold back a step: the time is not reached, or the mouse is now on the other
    // side of the thumb, which keeps paging from swinging back and forth. During a drag the stored
    // side 0 never equals 1 or -1, so nothing is paged.
    if (now.ticks < GUI::nextScrollStepTime.ticks || CurrentScrollTroughSide() != GUI::scrollTroughSide)
        return currentValue;
    GUI::nextScrollStepTime = Later(now, kRepeatTicks);
    if (!SupportsPageMovements())
        return Clamp(currentValue);
    GetSliderState()->isDragging = false;
    GUI::set_changed(true);
    return PageMovementValue();
}

float SliderHandler::ValueForCurrentMousePosition()
{
    const Rect thumbRect = ThumbRect();
    const float half = (horiz ? thumbRect.width : thumbRect.height) * 0.5f;
    // With size 0, start 0, no padding, a thumb 20 wide and 10 pixels per value, a mouse at 60
    // gives (60 - 10) / 10 = 5.
    return start + (MousePosition() - half) / PixelsPerValue() - size * 0.5f;
}

// For size 10 the step is 9, or -9 when start is above end, so that "forward" means towards end in
// both directions. A mouse past the thumb's far edge adds the step and any other position
// subtracts it; from 20 that gives 29 or 11 on a rising slider, before clamping.
float SliderHandler::PageMovementValue()
{
    const float sign = start > end ? -1.0f : 1.0f;
    const float step = sign * size * kPageFraction;
    const Rect thumbRect = ThumbRect();
    // The far edge is made relative to the control's corner, because MousePosition is.
    const float pageUpBound =
        horiz ? thumbRect.x + thumbRect.width - position.x : thumbRect.y + thumbRect.height - position.y;
    return MousePosition() > pageUpBound ? Clamp(currentValue + step) : Clamp(currentValue - step);
}

float SliderHandler::Clamp(float value) const
{
    if (value < MinValue())
        return MinValue();
    if (value > MaxValue())
        return MaxValue();
    return value;
}

// Along the slider the thumb is its own size plus the pixels that size covers: at 2 pixels per
// value, size 10 and a thumb size of 20 make it 40 long, and value 30 from start 0 puts it 60
// after the padding.
Rect SliderHandler::ThumbRect()
{
    const float perValue = PixelsPerValue();
    const float value = Clamp(currentValue);
    RectOffset* padding = slider->get_padding();
    const float thumbSize = ThumbSize();
    const float left = static_cast<float>(padding->get_left());
    const float top = static_cast<float>(padding->get_top());
    const float horizontalPadding = static_cast<float>(padding->get_horizontal());
    const float verticalPadding = static_cast<float>(padding->get_vertical());
    if (horiz)
    {
        if (start < end)
            return Rect{(value - start) * perValue + position.x + left, position.y + top,
                        size * perValue + thumbSize, position.height - verticalPadding};
        // With start above end perValue is negative, so the position is taken from value + size
        // and the length subtracts the negative product. For start 10, end 0, size 2 and value 8
        // the offset is (8 + 2 - 10) * perValue = 0, the near end of the trough.
        return Rect{(value + size - start) * perValue + position.x + left, position.y,
                    thumbSize - size * perValue, position.height};
    }
    if (start < end)
        return Rect{position.x + left, (value - start) * perValue + position.y + top,
                    position.width - horizontalPadding, size * perValue + thumbSize};
    return Rect{position.x + left, (value + size - start) * perValue + position.y + top,
                position.width - horizontalPadding, thumbSize - size * perValue};
}

// Used for the press test alone; drawing keeps the true rectangle. A thumb 8 wide at x 10 becomes
// 12 wide at x 8.
Rect SliderHandler::ThumbSelectionRect()
{
    Rect rect = ThumbRect();
    if (rect.width < kMinimumHitSize)
    {
        rect.x -= (kMinimumHitSize - rect.width) / 2.0f;
        rect.width = kMinimumHitSize;
    }
    if (rect.height < kMinimumHitSize)
    {
        rect.y -= (kMinimumHitSize - rect.height) / 2.0f;
        rect.height = kMinimumHitSize;
    }
    return rect;
}

// Stores the mouse and the value together, since OnMouseDrag needs both from the same moment.
void SliderHandler::StartDraggingWithValue(float dragStartValue)
{
    SliderState* state = GetSliderState();
    state->dragStartPos = MousePosition();
    state->dragStartValue = dragStartValue;
    state->isDragging = true;
}

SliderState* SliderHandler::GetSliderState() const
{
    return static_cast<SliderState*>(
        GUIStateObjectCache::GetStateObject(script_runtime::ClassOf<SliderState>(), id));
}

// Measured along the slider's axis from the control's corner, padding not taken off.
float SliderHandler::MousePosition()
{
    const Vector2 mouse = MouseAt();
    return horiz ? mouse.x - position.x : mouse.y - position.y;
}

// The thumb's size is taken off the length first, so that the thumb still fits at the last value:
// 220 pixels without padding, a thumb of 20 and a range of 0 to 100 give 2. The result is negative
// when start is above end, and equal ends must be ruled out beforehand.
float SliderHandler::PixelsPerValue()
{
    RectOffset* padding = slider->get_padding();
    if (horiz)
        return (position.width - static_cast<float>(padding->get_horizontal()) - ThumbSize()) / (end - start);
    return (position.height - static_cast<float>(padding->get_vertical()) - ThumbSize()) / (end - start);
}

// A fixed size in the thumb's style wins; 0 means none is set, and the thumb's padding then serves
// as its smallest length.
float SliderHandler::ThumbSize()
{
    if (horiz)
    {
        const float fixedWidth = thumb->get_fixedWidth();
        return fixedWidth != 0.0f ? fixedWidth : static_cast<float>(thumb->get_padding()->get_horizontal());
    }
    const float fixedHeight = thumb->get_fixedHeight();
    return fixedHeight != 0.0f ? fixedHeight : static_cast<float>(thumb->get_padding()->get_vertical());
}

float SliderHandler::MaxValue() const
{
    // The value marks the near edge of the visible part, so the largest one leaves room for size:
    // 0 to 100 with size 10 stops at 90.
    return std::max(start, end) - size;
}

float SliderHandler::MinValue() const
{
    return std::min(start, end);
}

// Compares with the thumb's near edge only, so a mouse on the thumb itself also counts as 1.
int32_t SliderHandler::CurrentScrollTroughSide()
{
    const Vector2 mouse = MouseAt();
    const Rect thumbRect = ThumbRect();
    return (horiz ? mouse.x > thumbRect.x : mouse.y > thumbRect.y) ? 1 : -1;
}

bool SliderHandler::SupportsPageMovements() const
{
    return size != 0.0f && GUI::get_usePageScrollbars();
}

void RegisterSliderHandler(script_runtime::ImageBuilder& image)
{
    // Clears a clock source that an earlier registration in the same process may have left behind.
    SystemClock::s_Source = nullptr;
    image.Class<SystemClock, ScriptingObject>("OxlenEngine", "SystemClock", kTypeAttributeSealed)
        .Method<&SystemClock::get_now>("get_now");
    image.Class<SliderState, ScriptingObject>("OxlenEngine", "SliderState", kTypeAttributeSealed)
        .Field<&SliderState::dragStartPos>("dragStartPos")
        .Field<&SliderState::dragStartValue>("dragStartValue")
        .Field<&SliderState::isDragging>("isDragging")
        .Constructor<&SliderState::Construct>();
    AddSliderFields(image.ValueType<GUISliderArgs>("OxlenEngine", "GUISliderArgs"), kFieldAttributePublic);
    AddSliderFields(image.ValueType<SliderHandler>("OxlenEngine", "SliderHandler"), kFieldAttributePrivate)
        .Method<&SliderHandler::Handle>("Handle");
}
} // namespace OxlenEngine
