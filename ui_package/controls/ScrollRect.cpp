/*
 * Moves a content rectangle behind a view rectangle by wheel, drag, scrollbar or inertia, and
 * keeps up to two scrollbars in step. Both rectangles are held as bounds in the view's local
 * space; UpdateBounds refreshes them, and the offset and scrollbar code reads them, so it has to
 * run after anything moves. The input handlers place the content directly, while LateUpdate
 * applies inertia and spring-back and raises the value event when something changed. The layout
 * methods size the view and the bars from flags that Rebuild caches in its Prelayout step.
 */
#include "ui_package/controls/ScrollRect.h"

#include "Platform/script_runtime/Heap.h"
#include "Platform/script_runtime/Registration.h"
#include "Runtime/Mono/ScriptingApi.h"
#include "script_api/application/Application.h"
#include "script_api/attributes/AttributeHelperEngine.h"
#include "script_api/canvas/Canvas.h"
#include "script_api/canvas/RectTransformUtility.h"
#include "script_api/delegates/Delegate.h"
#include "script_api/events/EventAction.h"
#include "script_api/math/Mathf.h"
#include "script_api/math/Matrix4x4.h"
#include "script_api/math/Rect.h"
#include "script_api/time/Time.h"
#include "ui_package/UIPackageImage.h"
#include "ui_package/UIPackageTexts.h"
#include "ui_package/controls/ControlAttributes.h"
#include "ui_package/controls/Scrollbar.h"
#include "ui_package/core/EngineNull.h"
#include "ui_package/event_system/EventData.h"
#include "ui_package/event_system/EventInterfaces.h"
#include "ui_package/layout/LayoutInterfaces.h"
#include "ui_package/layout/LayoutRebuilder.h"

#include <cmath>
#include <limits>

namespace UIPackage
{
namespace
{
namespace api = OxlenEngine;

// The corners of one rectangle: this sizes the m_Corners array and bounds the loop in GetBounds,
// so the two stay in agreement.
constexpr int32_t kCornerCount = 4;
// The largest finite float. GetBounds starts its minimum here and its maximum at the negative, so
// the first corner replaces both.
constexpr float kFarthest = 3.4028235e38f;
// The share of a small pull past the edge that the content follows. A pull of 1 unit in a large
// view moves it about 0.55, and the share falls as the pull grows.
constexpr float kRubberStiffness = 0.55f;
// The drag velocity follows the content's by this share per second.
constexpr float kDragVelocityRate = 10.0f;

// Axis 0 is x and any other value is y, so the two-axis loops can share one body; z is out of
// reach.
float AxisOf(const api::Vector3& v, int32_t axis)
{
    return axis == 0 ? v.x : v.y;
}

// The conditional expression is an lvalue, so the assignment lands in the caller's vector.
void SetAxisOf(api::Vector3& v, int32_t axis, float value)
{
    (axis == 0 ? v.x : v.y) = value;
}

// An exact test is enough here, because LateUpdate snaps slow inertia to exactly 0 instead of
// letting it fade without end.
bool IsZero(api::Vector2 v)
{
    return v.x == 0.0f && v.y == 0.0f;
}

// The rect is expressed in its own local space. For the view that is the space GetBounds converts
// the content into, which is what lets the two bounds be compared directly.
api::Bounds BoundsOfRect(api::RectTransform* rect)
{
    const api::Rect r = rect->get_rect();
    api::Bounds bounds{};
    bounds.Construct(api::Vector3{r.get_center().x, r.get_center().y, 0.0f},
                     api::Vector3{r.get_size().x, r.get_size().y, 0.0f});
    return bounds;
}

// The view's listener on a scrollbar's value: its method of that name.
api::EventAction<float>* NormalizedPositionListener(ScrollRect* view, const char* method)
{
    // A new delegate is built on each call, so StopListening relies on the event matching target
    // and method, not the identity of the delegate object.
    return static_cast<api::EventAction<float>*>(
        api::Delegate::Create(script_runtime::ClassOf<api::EventAction<float>>(), view,
                              ScriptingClassFindMethod(script_runtime::ClassOf<ScrollRect>(), method, 1)));
}

// The method is looked up by these strings at run time, so they have to match the names given in
// RegisterScrollRect. Renaming one side alone still compiles.
constexpr const char* kHorizontalListener = "SetHorizontalNormalizedPosition";
constexpr const char* kVerticalListener = "SetVerticalNormalizedPosition";

void Listen(ScrollRect* view, Scrollbar* bar, const char* method)
{
    // A view may have one bar, two or none, so callers pass the field as it is and an absent bar
    // is passed over here.
    if (IsAlive(bar))
        bar->get_onValueChanged()->AddListener(NormalizedPositionListener(view, method));
}

// Has to be given the same method name as Listen was, or the delegate it builds would not match
// the one that was added.
void StopListening(ScrollRect* view, Scrollbar* bar, const char* method)
{
    if (IsAlive(bar))
        bar->get_onValueChanged()->RemoveListener(NormalizedPositionListener(view, method));
}

ICanvasElement* AsCanvasElement(ScrollRect* view)
{
    // The canvas interface is attached to the class at registration by ImplementCanvasElement, so
    // it is obtained from the script object at run time.
    return script_runtime::ObjectAs<ICanvasElement>(view);
}
} // namespace

// Sets the defaults of a new component: both axes free, elastic edges and inertia on. Fields not
// named here are not given a value by this method.
void ScrollRect::Construct()
{
    m_Horizontal = true;
    m_Vertical = true;
    m_MovementType = MovementType::Elastic;
    // The smoothing time LateUpdate hands to SmoothDamp, so content past the edge takes roughly a
    // tenth of a second to come back. Larger is softer.
    m_Elasticity = 0.1f;
    m_Inertia = true;
    // The share of the velocity left after one second of coasting: 1000 units per second becomes
    // 135. A value of 1 would never slow down, and 0 stops at once.
    m_DecelerationRate = 0.135f;
    m_ScrollSensitivity = 1.0f;
    m_OnValueChanged = script_runtime::New<ScrollRectEvent>();
    m_OnValueChanged->Construct();
    // Allocated once and refilled by GetBounds, which runs several times a frame and would
    // otherwise create garbage on each run.
    m_Corners = static_cast<ScriptingArrayOf<api::Vector3>*>(
        script_runtime::AllocateArray(script_runtime::ClassOf<api::Vector3>(), kCornerCount));
    // The field defaults come before the base constructor, as with C# field initialisers, so code
    // reached from the base already finds them set.
    UIBehaviour::Construct();
    // In the layout system a negative size means that the element states no wish of its own.
    set_flexibleWidth(-1.0f);
}

void ScrollRect::set_viewport(api::RectTransform* value)
{
    m_Viewport = value;
    SetDirtyCaching();
}

// The listener comes off the old bar before the field is overwritten, because afterwards the old
// bar could no longer be reached and would go on moving this view.
void ScrollRect::set_horizontalScrollbar(Scrollbar* value)
{
    StopListening(this, m_HorizontalScrollbar, kHorizontalListener);
    m_HorizontalScrollbar = value;
    Listen(this, m_HorizontalScrollbar, kHorizontalListener);
    // The bar's rect, parent and thickness are cached by UpdateCachedData, so a new bar needs the
    // caching form and not plain SetDirty.
    SetDirtyCaching();
}

// Follows the same order as the horizontal setter: detach the old bar, store, attach the new one,
// then have the cached data collected again.
void ScrollRect::set_verticalScrollbar(Scrollbar* value)
{
    StopListening(this, m_VerticalScrollbar, kVerticalListener);
    m_VerticalScrollbar = value;
    Listen(this, m_VerticalScrollbar, kVerticalListener);
    SetDirtyCaching();
}

void ScrollRect::set_horizontalScrollbarVisibility(ScrollbarVisibility value)
{
    m_HorizontalScrollbarVisibility = value;
    // The visibility mode feeds the cached m_HSliderExpand flag, so a layout pass without the
    // Prelayout step would still use the old mode.
    SetDirtyCaching();
}

void ScrollRect::set_verticalScrollbarVisibility(ScrollbarVisibility value)
{
    m_VerticalScrollbarVisibility = value;
    SetDirtyCaching();
}

void ScrollRect::set_horizontalScrollbarSpacing(float value)
{
    m_HorizontalScrollbarSpacing = value;
    // The layout methods read the spacing straight from the field and nothing derived from it is
    // cached, so marking the layout is enough.
    SetDirty();
}

void ScrollRect::set_verticalScrollbarSpacing(float value)
{
    m_VerticalScrollbarSpacing = value;
    SetDirty();
}

api::RectTransform* ScrollRect::get_viewRect()
{
    // Tries the viewport first and falls back on this object's own rect, so a scroll view set up
    // without a viewport still has something to measure against.
    if (IsEngineNull(m_ViewRect))
        m_ViewRect = m_Viewport;
    if (IsEngineNull(m_ViewRect))
        m_ViewRect = get_rectTransform();
    return m_ViewRect;
}

api::RectTransform* ScrollRect::get_rectTransform()
{
    // Looked up on first use and kept, since layout marking and the view fallback ask for it
    // repeatedly.
    if (IsEngineNull(m_RectTransform))
        m_RectTransform = GetComponent<api::RectTransform>();
    return m_RectTransform;
}

api::Vector2 ScrollRect::get_normalizedPosition()
{
    return api::Vector2{get_horizontalNormalizedPosition(), get_verticalNormalizedPosition()};
}

// The axes are set one after the other. The second call measures again, so it starts from where
// the first one left the content.
void ScrollRect::set_normalizedPosition(api::Vector2 value)
{
    SetNormalizedPosition(value.x, 0);
    SetNormalizedPosition(value.y, 1);
}

// Tells how far the view has travelled along the hidden part, 0 at the content's left edge and 1
// at its right. With a view from -100 to 100 and content from -150 to 250, it is (-100 + 150) /
// (400 - 200) = 0.25. Content pulled past an edge gives values outside 0 to 1.
float ScrollRect::get_horizontalNormalizedPosition()
{
    UpdateBounds();
    const float contentSize = m_ContentBounds.get_size().x;
    const float viewSize = m_ViewBounds.get_size().x;
    const float viewMin = m_ViewBounds.get_min().x;
    const float contentMin = m_ContentBounds.get_min().x;
    // Nothing is hidden here, and the division below would be by zero or a negative number.
    // UpdateBounds pads small content to the view's size, so such content normally lands in this
    // case.
    if (contentSize <= viewSize)
        return viewMin > contentMin ? 1.0f : 0.0f;
    return (viewMin - contentMin) / (contentSize - viewSize);
}

// The y axis points up, so 0 is the bottom and 1 the top. With a view from -50 to 50 and content
// from -350 to 50, the tops meet and the result is (-50 + 350) / (400 - 100) = 1.
float ScrollRect::get_verticalNormalizedPosition()
{
    UpdateBounds();
    const float contentSize = m_ContentBounds.get_size().y;
    const float viewSize = m_ViewBounds.get_size().y;
    const float viewMin = m_ViewBounds.get_min().y;
    const float contentMin = m_ContentBounds.get_min().y;
    if (contentSize <= viewSize)
        return viewMin > contentMin ? 1.0f : 0.0f;
    return (viewMin - contentMin) / (contentSize - viewSize);
}

// Inverts the normalized-position getters for one axis: it works out where the content's lower
// edge belongs for the value and shifts the content by the difference.
void ScrollRect::SetNormalizedPosition(float value, int32_t axis)
{
    // Before the first layout pass the content may not have its real size, and the hidden length
    // would come out wrong.
    EnsureLayoutHasRebuilt();
    UpdateBounds();
    if (IsEngineNull(m_Content))
        return;
    const float hiddenLength =
        AxisOf(m_ContentBounds.get_size(), axis) - AxisOf(m_ViewBounds.get_size(), axis);
    // With the view's minimum at -100, 200 units hidden and a value of 0.25, the content's minimum
    // belongs at -100 - 0.25 * 200 = -150.
    const float contentMinPosition = AxisOf(m_ViewBounds.get_min(), axis) - value * hiddenLength;
    api::Vector3 localPosition = m_Content->get_localPosition();
    // Adds the distance between the wanted and the present edge to the local position. If the edge
    // is at -200 and belongs at -150, a local position of 30 becomes 80.
    const float newLocalPosition =
        AxisOf(localPosition, axis) + contentMinPosition - AxisOf(m_ContentBounds.get_min(), axis);
    // Values that UpdateScrollbars writes to a bar can come back here through its listener.
    // Without the threshold, a rounding difference would count as a move and wipe out the velocity
    // below.
    if (std::abs(AxisOf(localPosition, axis) - newLocalPosition) > kNormalizedPositionThreshold)
    {
        SetAxisOf(localPosition, axis, newLocalPosition);
        m_Content->set_localPosition(localPosition);
        // A position set directly ends coasting on this axis; otherwise LateUpdate would carry the
        // content on from the new place.
        m_Velocity.set_Item(axis, 0.0f);
        UpdateBounds();
    }
}

// Demands live content as well as an active component. The wheel and drag handlers rely on that:
// once past this check they use m_Content without testing it.
bool ScrollRect::IsActive()
{
    return UIBehaviour::IsActive() && IsAlive(m_Content);
}

void ScrollRect::SetDirty()
{
    if (!IsActive())
        return;
    // Asks for a layout pass but does not register for Rebuild, so the cached scrollbar data is
    // left as it is.
    LayoutRebuilder::MarkLayoutForRebuild(get_rectTransform());
}

void ScrollRect::SetDirtyCaching()
{
    if (!IsActive())
        return;
    // Registering gets Rebuild called, whose Prelayout step runs UpdateCachedData before the
    // layout methods read its flags. The mark below then asks for the layout itself.
    CanvasUpdateRegistry::RegisterCanvasElementForLayoutRebuild(AsCanvasElement(this));
    LayoutRebuilder::MarkLayoutForRebuild(get_rectTransform());
}

// Measures view and content afresh, then widens content smaller than the view to the view's size.
// That way the offset code sees no gap to close when small content rests in its place.
void ScrollRect::UpdateBounds()
{
    m_ViewBounds = BoundsOfRect(get_viewRect());
    m_ContentBounds = GetBounds();
    // Without content there is no pivot to pad around, and the empty bounds from GetBounds stand.
    if (IsEngineNull(m_Content))
        return;
    api::Vector3 contentSize = m_ContentBounds.get_size();
    api::Vector3 contentPosition = m_ContentBounds.get_center();
    const api::Vector2 contentPivot = m_Content->get_pivot();
    const api::Vector3 viewSize = m_ViewBounds.get_size();
    for (int32_t axis = 0; axis < 2; ++axis)
    {
        // The padding grows away from the pivot. For a view 200 wide, content from 0 to 100 and
        // pivot 0, the excess is 100 and the centre moves from 50 to 50 - 100 * (0 - 0.5) = 100.
        // The padded range is 0 to 200, with the left edge kept. Pivot 0.5 would grow both sides
        // alike.
        const float excess = AxisOf(viewSize, axis) - AxisOf(contentSize, axis);
        if (excess > 0.0f)
        {
            SetAxisOf(contentPosition, axis,
                      AxisOf(contentPosition, axis) - excess * (contentPivot.get_Item(axis) - 0.5f));
            SetAxisOf(contentSize, axis, AxisOf(viewSize, axis));
        }
    }
    m_ContentBounds.set_size(contentSize);
    m_ContentBounds.set_center(contentPosition);
}

// Builds the box around the content as the view sees it. Going through the world corners takes in
// any scale or rotation between the two, which comparing the rects directly would miss.
api::Bounds ScrollRect::GetBounds()
{
    api::Bounds bounds{};
    if (IsEngineNull(m_Content))
        return bounds;
    m_Content->GetWorldCorners(m_Corners);
    // Uses the view rect and not this object's transform, because m_ViewBounds is in the view
    // rect's space as well.
    const api::Matrix4x4 viewWorldToLocal = get_viewRect()->get_worldToLocalMatrix();
    api::Vector3 vMin{kFarthest, kFarthest, kFarthest};
    api::Vector3 vMax{-kFarthest, -kFarthest, -kFarthest};
    for (int32_t j = 0; j < kCornerCount; ++j)
    {
        const api::Vector3 v = viewWorldToLocal.MultiplyPoint3x4((*m_Corners)[j]);
        vMin = api::Vector3::Min(v, vMin);
        vMax = api::Vector3::Max(v, vMax);
    }
    // Starts as a box of no size at the lowest corner and is stretched to the highest, which
    // yields centre and size without computing them here.
    bounds.Construct(vMin, api::Vector3::get_zero());
    bounds.EncapsulatePoint(vMax);
    return bounds;
}

// Gives the correction that would close the gap between content and view edge if the content moved
// by delta. It is 0 on a locked axis or where no gap would open. It reads the stored bounds, so
// UpdateBounds has to have run since the content last moved.
api::Vector2 ScrollRect::CalculateOffset(api::Vector2 delta)
{
    api::Vector2 offset{0.0f, 0.0f};
    if (m_MovementType == MovementType::Unrestricted)
        return offset;
    const api::Vector3 contentMin = m_ContentBounds.get_min();
    const api::Vector3 contentMax = m_ContentBounds.get_max();
    const api::Vector3 viewMin = m_ViewBounds.get_min();
    const api::Vector3 viewMax = m_ViewBounds.get_max();
    if (m_Horizontal)
    {
        // With a view from 0 to 100, content from -20 to 200 and a delta of 50, the left edge
        // would land at 30. That leaves a gap, so the correction is -30.
        const float minX = contentMin.x + delta.x;
        const float maxX = contentMax.x + delta.x;
        // Content that UpdateBounds has padded to at least the view's size cannot leave a gap on
        // both sides at once, so one correction per axis is enough.
        if (minX > viewMin.x)
            offset.x = viewMin.x - minX;
        else if (maxX < viewMax.x)
            offset.x = viewMax.x - maxX;
    }
    if (m_Vertical)
    {
        const float minY = contentMin.y + delta.y;
        const float maxY = contentMax.y + delta.y;
        // Tests the top edge first. With both tops at 0, a delta of -30 puts the content's top at
        // -30 and the correction is 30.
        if (maxY < viewMax.y)
            offset.y = viewMax.y - maxY;
        else if (minY > viewMin.y)
            offset.y = viewMin.y - minY;
    }
    return offset;
}

// Turns a pull past the edge into the smaller distance the content gives way. A pull of 100 in a
// view of 200 gives 100 * 0.55 / 200 = 0.275, then (1 - 1 / 1.275) * 200, about 43. However hard
// the pull, the result does not exceed the view's size.
float ScrollRect::RubberDelta(float overStretching, float viewSize)
{
    // A view of no size or turned inside out: the formula would give nothing at 0 and push the content the
    // wrong way, and far, below it.
    if (!(viewSize > 0.0f))
        return 0.0f;
    // The curve works on the size of the pull alone, so the direction is put back at the end and
    // both edges behave alike.
    const float sign = overStretching >= 0.0f ? 1.0f : -1.0f;
    return (1.0f - 1.0f / (std::abs(overStretching) * kRubberStiffness / viewSize + 1.0f)) * viewSize * sign;
}

// The common way in for wheel, drag and inertia moves, which is why axis locking is enforced here.
// The content has to exist; callers check that beforehand.
void ScrollRect::SetContentAnchoredPosition(api::Vector2 position)
{
    const api::Vector2 current = m_Content->get_anchoredPosition();
    if (!m_Horizontal)
        position.x = current.x;
    if (!m_Vertical)
        position.y = current.y;
    // Leaving an unchanged position alone avoids touching the transform and measuring again for
    // nothing. After a real move the bounds are refreshed, so callers can go on using them.
    if (api::Vector2::op_Inequality(position, current))
    {
        m_Content->set_anchoredPosition(position);
        UpdateBounds();
    }
}

// Stores the state LateUpdate compares against to notice a change. The stored position is also the
// start point for the drag velocity. Rebuild can get here with no content, hence the zero
// position.
void ScrollRect::UpdatePrevData()
{
    m_PrevPosition = IsEngineNull(m_Content) ? api::Vector2{0.0f, 0.0f} : m_Content->get_anchoredPosition();
    m_PrevViewBounds = m_ViewBounds;
    m_PrevContentBounds = m_ContentBounds;
}

// Sets handle size and position from the current bounds. The offset is how far the content is past
// its edge, and it shrinks the handle: with a view of 200, content of 400 and an offset of 50, the
// size is 150 / 400 = 0.375 instead of 0.5.
void ScrollRect::UpdateScrollbars(api::Vector2 offset)
{
    const api::Vector3 contentSize = m_ContentBounds.get_size();
    const api::Vector3 viewSize = m_ViewBounds.get_size();
    if (IsAlive(m_HorizontalScrollbar))
    {
        // Content of no width gets a full-length handle, which also avoids a division by 0. The
        // clamp covers an offset larger than the view.
        m_HorizontalScrollbar->set_size(
            contentSize.x > 0.0f ? api::Mathf::Clamp01((viewSize.x - std::abs(offset.x)) / contentSize.x)
                                 : 1.0f);
        m_HorizontalScrollbar->set_value(get_horizontalNormalizedPosition());
    }
    if (IsAlive(m_VerticalScrollbar))
    {
        // The same rule on the y axis; a view with one bar simply skips the other block.
        m_VerticalScrollbar->set_size(
            contentSize.y > 0.0f ? api::Mathf::Clamp01((viewSize.y - std::abs(offset.y)) / contentSize.y)
                                 : 1.0f);
        m_VerticalScrollbar->set_value(get_verticalNormalizedPosition());
    }
}

void ScrollRect::EnsureLayoutHasRebuilt()
{
    // Forces a canvas update when no layout pass has finished since the component was enabled.
    // During a layout rebuild this is skipped, because the update would start inside the one
    // already running.
    if (!m_HasRebuiltLayout && !CanvasUpdateRegistry::IsRebuildingLayout())
        api::Canvas::ForceCanvasUpdate();
}

void ScrollRect::OnScroll(PointerEventData* data)
{
    if (!IsActive())
        return;
    EnsureLayoutHasRebuilt();
    UpdateBounds();
    // The y sign is flipped because content coordinates point up: a positive wheel step has to
    // move the content down to show what lies above.
    api::Vector2 delta{data->scrollDelta.x, -data->scrollDelta.y};
    // A view that scrolls one way takes whichever wheel axis moved more, so a sideways wheel still
    // works. A delta of (3, -1) in a vertical view becomes (0, 3).
    if (m_Vertical && !m_Horizontal)
    {
        if (std::abs(delta.x) > std::abs(delta.y))
            delta.y = delta.x;
        delta.x = 0.0f;
    }
    // The mirror case: a horizontal view lets an ordinary vertical wheel scroll it sideways.
    if (m_Horizontal && !m_Vertical)
    {
        if (std::abs(delta.y) > std::abs(delta.x))
            delta.x = delta.y;
        delta.y = 0.0f;
    }
    const api::Vector2 current = m_Content->get_anchoredPosition();
    api::Vector2 position{current.x + delta.x * m_ScrollSensitivity,
                          current.y + delta.y * m_ScrollSensitivity};
    // Clamped content has to stop at the edge within this event. Elastic content may overshoot
    // here, and LateUpdate springs it back.
    if (m_MovementType == MovementType::Clamped)
    {
        // The bounds still describe the content where it is now, so the test takes the planned
        // move and not the planned position.
        const api::Vector2 offset =
            CalculateOffset(api::Vector2{position.x - current.x, position.y - current.y});
        position = api::Vector2{position.x + offset.x, position.y + offset.y};
    }
    SetContentAnchoredPosition(position);
    UpdateBounds();
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData* eventData)
{
    // This arrives on the press, before it is known whether a drag follows, so pressing on
    // coasting content is enough to stop it.
    if (eventData->button == InputButton::Left)
        m_Velocity = api::Vector2{0.0f, 0.0f};
}

// Records where pointer and content start. OnDrag computes from this pair each time instead of
// adding up small steps, so rounding and edge corrections do not accumulate over a long drag.
void ScrollRect::OnBeginDrag(PointerEventData* eventData)
{
    if (eventData->button != InputButton::Left || !IsActive())
        return;
    UpdateBounds();
    // The result of the conversion below is not checked, so the start point is given a defined
    // value first.
    m_PointerStartLocalCursor = api::Vector2{0.0f, 0.0f};
    api::RectTransformUtility::ScreenPointToLocalInRect(
        get_viewRect(), eventData->position, eventData->get_pressEventCamera(), m_PointerStartLocalCursor);
    m_ContentStartPosition = m_Content->get_anchoredPosition();
    // While this is set, LateUpdate leaves the position to OnDrag and gathers velocity instead of
    // applying it.
    m_Dragging = true;
}

void ScrollRect::OnEndDrag(PointerEventData* eventData)
{
    // There is no IsActive test here, so the drag also ends when the content or the component went
    // inactive in the meantime.
    if (eventData->button == InputButton::Left)
        m_Dragging = false;
}

void ScrollRect::OnDrag(PointerEventData* eventData)
{
    if (eventData->button != InputButton::Left || !IsActive())
        return;
    api::Vector2 localCursor{};
    // If the pointer cannot be mapped onto the view's plane, the content stays where it is rather
    // than jumping to a meaningless point.
    if (!api::RectTransformUtility::ScreenPointToLocalInRect(get_viewRect(), eventData->position,
                                                             eventData->get_pressEventCamera(), localCursor))
        return;
    UpdateBounds();
    // The content moves by as much as the pointer has since the start: with the content starting
    // at 10 and the pointer going from 40 to 65, the position is 35.
    api::Vector2 position{m_ContentStartPosition.x + localCursor.x - m_PointerStartLocalCursor.x,
                          m_ContentStartPosition.y + localCursor.y - m_PointerStartLocalCursor.y};
    const api::Vector2 current = m_Content->get_anchoredPosition();
    const api::Vector2 offset = CalculateOffset(api::Vector2{position.x - current.x, position.y - current.y});
    // Adding the correction puts the content exactly on the edge. That is the final answer for
    // clamped movement, and for unrestricted movement the correction is 0.
    position = api::Vector2{position.x + offset.x, position.y + offset.y};
    // Elastic movement gives part of the pull back. If the pointer is 100 past the edge in a view
    // of 200, the offset is -100 and RubberDelta about -43, so subtracting it leaves the content
    // about 43 past the edge.
    if (m_MovementType == MovementType::Elastic)
    {
        const api::Vector3 viewSize = m_ViewBounds.get_size();
        if (offset.x != 0.0f)
            position.x -= RubberDelta(offset.x, viewSize.x);
        if (offset.y != 0.0f)
            position.y -= RubberDelta(offset.y, viewSize.y);
    }
    SetContentAnchoredPosition(position);
}

// The per-frame step: settle layout and bars, measure, move the content if nobody is dragging it,
// update the velocity if somebody is, and report changes last so that they include this frame's
// move.
void ScrollRect::LateUpdate()
{
    if (IsEngineNull(m_Content))
        return;
    EnsureLayoutHasRebuilt();
    UpdateScrollbarVisibility();
    UpdateBounds();
    // Unscaled time keeps scrolling alive in a menu shown while the game's time scale is 0.
    const float deltaTime = api::Time::get_unscaledDeltaTime();
    // A delta of zero asks how far the content is past its edge right now.
    api::Vector2 offset = CalculateOffset(api::Vector2{0.0f, 0.0f});
    if (!m_Dragging && (!IsZero(offset) || !IsZero(m_Velocity)))
    {
        const api::Vector2 current = m_Content->get_anchoredPosition();
        api::Vector2 position = current;
        for (int32_t axis = 0; axis < 2; ++axis)
        {
            // Past the edge the spring takes over from inertia on that axis, while the other axis
            // may still be coasting.
            if (m_MovementType == MovementType::Elastic && offset.get_Item(axis) != 0.0f)
            {
                float speed = m_Velocity.get_Item(axis);
                // The current velocity goes in as the starting speed and the new one comes back
                // out, so content that coasts over the edge slows and returns without a jolt. The
                // infinite limit leaves the return speed uncapped.
                position.set_Item(axis, api::Mathf::SmoothDamp(
                                            current.get_Item(axis),
                                            current.get_Item(axis) + offset.get_Item(axis), speed,
                                            m_Elasticity, std::numeric_limits<float>::infinity(), deltaTime));
                m_Velocity.set_Item(axis, speed);
            }
            else if (m_Inertia)
            {
                // Raising the rate to the frame time makes the slowdown independent of the frame
                // rate: two frames of half a second multiply by about 0.367 each, the same 0.135
                // as one full second.
                float velocity = m_Velocity.get_Item(axis) * std::pow(m_DecelerationRate, deltaTime);
                // Multiplying never quite reaches 0, so speeds below 1 unit per second are cut off
                // to let the content come to rest.
                if (std::abs(velocity) < 1.0f)
                    velocity = 0.0f;
                m_Velocity.set_Item(axis, velocity);
                position.set_Item(axis, position.get_Item(axis) + velocity * deltaTime);
            }
            else
            {
                m_Velocity.set_Item(axis, 0.0f);
            }
        }
        if (!IsZero(m_Velocity))
        {
            // Clamped content may coast over the edge within this one step, so the planned move is
            // checked again and cut back before it is applied.
            if (m_MovementType == MovementType::Clamped)
            {
                offset = CalculateOffset(api::Vector2{position.x - current.x, position.y - current.y});
                position = api::Vector2{position.x + offset.x, position.y + offset.y};
            }
            SetContentAnchoredPosition(position);
        }
    }
    // A frame that took no time gives no velocity (it would divide by 0).
    if (m_Dragging && m_Inertia && deltaTime > 0.0f)
    {
        // Measures how far the content itself went since the last recorded state, so rubber
        // resistance is included. This has to stay ahead of UpdatePrevData, which overwrites the
        // start point.
        const api::Vector2 current = m_Content->get_anchoredPosition();
        const api::Vector2 newVelocity{(current.x - m_PrevPosition.x) / deltaTime,
                                       (current.y - m_PrevPosition.y) / deltaTime};
        // Blending evens out jerky pointer input, so a release carries on at a steady speed. At 60
        // frames a second the share is about 0.17 per frame; from 0.1 seconds upward the new
        // velocity is taken whole.
        m_Velocity = api::Vector2::Lerp(m_Velocity, newVelocity, deltaTime * kDragVelocityRate);
    }
    // A change in size counts as well as a change in position, since both alter the handle size or
    // the normalized position.
    if (api::Bounds::op_Inequality(m_ViewBounds, m_PrevViewBounds) ||
        api::Bounds::op_Inequality(m_ContentBounds, m_PrevContentBounds) ||
        api::Vector2::op_Inequality(m_Content->get_anchoredPosition(), m_PrevPosition))
    {
        UpdateScrollbars(offset);
        // The bars are updated before listeners run, and the state is stored after them. A
        // listener that moves the content through this class therefore does not cause another
        // event in the next frame.
        m_OnValueChanged->Invoke(get_normalizedPosition());
        UpdatePrevData();
    }
}

void ScrollRect::OnEnable()
{
    UIBehaviour::OnEnable();
    Listen(this, m_HorizontalScrollbar, kHorizontalListener);
    Listen(this, m_VerticalScrollbar, kVerticalListener);
    // Gets Rebuild called for the newly enabled view, which fills the cached scrollbar data and
    // sets m_HasRebuiltLayout.
    CanvasUpdateRegistry::RegisterCanvasElementForLayoutRebuild(AsCanvasElement(this));
}

void ScrollRect::OnDisable()
{
    // Taken off the rebuild list first, so a pending rebuild does not reach a view that is being
    // disabled.
    CanvasUpdateRegistry::UnRegisterCanvasElementForRebuild(AsCanvasElement(this));
    StopListening(this, m_HorizontalScrollbar, kHorizontalListener);
    StopListening(this, m_VerticalScrollbar, kVerticalListener);
    // Makes EnsureLayoutHasRebuilt force a fresh layout after the next enable, as sizes may have
    // changed in between.
    m_HasRebuiltLayout = false;
    m_Tracker.Clear();
    // Without this, content that was coasting when disabled would resume its movement when enabled
    // again.
    m_Velocity = api::Vector2{0.0f, 0.0f};
    LayoutRebuilder::MarkLayoutForRebuild(get_rectTransform());
    UIBehaviour::OnDisable();
}

void ScrollRect::OnRectTransformDimensionsChange()
{
    SetDirty();
}

// Prelayout collects what the layout methods need; PostLayout measures what they produced. The
// steps between them are not used here.
void ScrollRect::Rebuild(CanvasUpdate executing)
{
    if (executing == CanvasUpdate::Prelayout)
        UpdateCachedData();
    if (executing == CanvasUpdate::PostLayout)
    {
        UpdateBounds();
        UpdateScrollbars(api::Vector2{0.0f, 0.0f});
        // Recording the result as the previous state keeps LateUpdate from reporting the layout's
        // own changes as scrolling.
        UpdatePrevData();
        m_HasRebuiltLayout = true;
    }
}

// Outside play mode the bar counts as needed, so it stays visible and its room is reserved while a
// scene is edited.
bool ScrollRect::get_hScrollingNeeded()
{
    if (!api::Application::get_isPlaying())
        return true;
    // The margin keeps rounding differences from switching the bar on. Content padded to the
    // view's size therefore counts as fitting.
    return m_ContentBounds.get_size().x > m_ViewBounds.get_size().x + kScrollingNeededMargin;
}

// The height test for the vertical bar. SetLayoutHorizontal asks it again after changing the view,
// so it reads the bounds afresh and stores no answer.
bool ScrollRect::get_vScrollingNeeded()
{
    if (!api::Application::get_isPlaying())
        return true;
    return m_ContentBounds.get_size().y > m_ViewBounds.get_size().y + kScrollingNeededMargin;
}

void ScrollRect::UpdateCachedData()
{
    api::Transform* transform = get_transform();
    m_HorizontalScrollbarRect =
        IsAlive(m_HorizontalScrollbar) ? m_HorizontalScrollbar->GetComponent<api::RectTransform>() : nullptr;
    m_VerticalScrollbarRect =
        IsAlive(m_VerticalScrollbar) ? m_VerticalScrollbar->GetComponent<api::RectTransform>() : nullptr;
    // Expanding the view sets anchors relative to the parent, and view and bars share their room
    // only if this object is the parent of them all.
    const bool viewIsChild = EngineEqual(get_viewRect()->get_parent(), transform);
    // An absent bar counts as a child, so that it does not stop the other one from expanding the
    // view.
    const bool hScrollbarIsChild = !IsAlive(m_HorizontalScrollbarRect) ||
                                   EngineEqual(m_HorizontalScrollbarRect->get_parent(), transform);
    const bool vScrollbarIsChild =
        !IsAlive(m_VerticalScrollbarRect) || EngineEqual(m_VerticalScrollbarRect->get_parent(), transform);
    const bool allAreChildren = viewIsChild && hScrollbarIsChild && vScrollbarIsChild;
    // A bar makes the view give way only when it exists, has the expanding visibility mode and the
    // hierarchy allows it.
    m_HSliderExpand = allAreChildren && IsAlive(m_HorizontalScrollbarRect) &&
                      m_HorizontalScrollbarVisibility == ScrollbarVisibility::AutoHideAndExpandViewport;
    m_VSliderExpand = allAreChildren && IsAlive(m_VerticalScrollbarRect) &&
                      m_VerticalScrollbarVisibility == ScrollbarVisibility::AutoHideAndExpandViewport;
    // The bar's thickness, which the layout methods take off the view together with the spacing; 0
    // without a bar.
    m_HSliderHeight =
        IsAlive(m_HorizontalScrollbarRect) ? m_HorizontalScrollbarRect->get_rect().get_height() : 0.0f;
    m_VSliderWidth =
        IsAlive(m_VerticalScrollbarRect) ? m_VerticalScrollbarRect->get_rect().get_width() : 0.0f;
}

// Shows or hides the bars that are not permanent. The active state is compared first, so SetActive
// is called only on a real change and not in every frame.
void ScrollRect::UpdateScrollbarVisibility()
{
    if (IsAlive(m_VerticalScrollbar) && m_VerticalScrollbarVisibility != ScrollbarVisibility::Permanent &&
        m_VerticalScrollbar->get_gameObject()->get_activeSelf() != get_vScrollingNeeded())
        m_VerticalScrollbar->get_gameObject()->SetActive(get_vScrollingNeeded());
    if (IsAlive(m_HorizontalScrollbar) && m_HorizontalScrollbarVisibility != ScrollbarVisibility::Permanent &&
        m_HorizontalScrollbar->get_gameObject()->get_activeSelf() != get_hScrollingNeeded())
        m_HorizontalScrollbar->get_gameObject()->SetActive(get_hScrollingNeeded());
}

// Measures like UpdateBounds but without padding small content, for use between layout steps where
// the needed tests just compare sizes.
void ScrollRect::RecomputeBounds()
{
    m_ViewBounds = BoundsOfRect(get_viewRect());
    m_ContentBounds = GetBounds();
}

void ScrollRect::RebuildContentLayout()
{
    // Done at once and not queued, because the next step in SetLayoutHorizontal has to know the
    // content's size in the changed view.
    if (IsAlive(m_Content))
        LayoutRebuilder::ForceRebuildLayoutImmediate(m_Content);
}

// Settles the view on both axes, since each bar takes room that can make the other one necessary:
// start with the full area, take off the vertical bar's width, then the horizontal bar's height,
// then look at the vertical bar once more.
void ScrollRect::SetLayoutHorizontal()
{
    // Lets go of the properties claimed in the previous pass, so a rect that no longer takes part
    // is not held.
    m_Tracker.Clear();
    api::RectTransform* view = get_viewRect();
    if (m_HSliderExpand || m_VSliderExpand)
    {
        m_Tracker.Add(this, view, api::DrivenTransformProperties{});
        // Anchors from 0 to 1 with no size delta make the view fill this object. From here on, a
        // negative size delta is the room given up to a bar.
        view->set_anchorMin(api::Vector2{0.0f, 0.0f});
        view->set_anchorMax(api::Vector2{1.0f, 1.0f});
        view->set_sizeDelta(api::Vector2{0.0f, 0.0f});
        view->set_anchoredPosition(api::Vector2{0.0f, 0.0f});
        RebuildContentLayout();
        RecomputeBounds();
    }
    if (m_VSliderExpand && get_vScrollingNeeded())
    {
        // The pivot stays as it is and the width shrinks: a bar 20 wide with a spacing of -3 gives
        // a size delta of -17. A narrower view can make the content taller, so the content is laid
        // out again.
        view->set_sizeDelta(
            api::Vector2{-(m_VSliderWidth + m_VerticalScrollbarSpacing), view->get_sizeDelta().y});
        RebuildContentLayout();
        RecomputeBounds();
    }
    // Uses the bounds just measured in the possibly narrower view, so content that fitted before
    // the vertical bar appeared can now call for the horizontal one.
    if (m_HSliderExpand && get_hScrollingNeeded())
    {
        view->set_sizeDelta(
            api::Vector2{view->get_sizeDelta().x, -(m_HSliderHeight + m_HorizontalScrollbarSpacing)});
        RecomputeBounds();
    }
    // The vertical bar was not needed above, but the horizontal bar's room made the view too short.
    if (m_VSliderExpand && get_vScrollingNeeded() && view->get_sizeDelta().x == 0.0f &&
        view->get_sizeDelta().y < 0.0f)
        view->set_sizeDelta(
            api::Vector2{-(m_VSliderWidth + m_VerticalScrollbarSpacing), view->get_sizeDelta().y});
}

// The view got its final size in SetLayoutHorizontal, so what remains is to fit the bars around it
// and measure once more.
void ScrollRect::SetLayoutVertical()
{
    UpdateScrollbarLayout();
    RecomputeBounds();
}

// Stretches each bar along its side of this object and shortens it where the other bar is shown,
// so the two do not overlap in the corner.
void ScrollRect::UpdateScrollbarLayout()
{
    // The test on the vertical flag is intended: the vertical bar is what takes length away from
    // the horizontal one.
    if (m_VSliderExpand && IsAlive(m_HorizontalScrollbar) && IsAlive(m_HorizontalScrollbarRect))
    {
        m_Tracker.Add(this, m_HorizontalScrollbarRect, api::DrivenTransformProperties{});
        api::RectTransform* rect = m_HorizontalScrollbarRect;
        // Only the x parts are driven; the y parts are read back and written unchanged, so the bar
        // keeps its height and distance from the edge.
        rect->set_anchorMin(api::Vector2{0.0f, rect->get_anchorMin().y});
        rect->set_anchorMax(api::Vector2{1.0f, rect->get_anchorMax().y});
        rect->set_anchoredPosition(api::Vector2{0.0f, rect->get_anchoredPosition().y});
        // The same amount SetLayoutHorizontal takes off the view's width, which makes the bar end
        // where the view does.
        const float width = get_vScrollingNeeded() ? -(m_VSliderWidth + m_VerticalScrollbarSpacing) : 0.0f;
        rect->set_sizeDelta(api::Vector2{width, rect->get_sizeDelta().y});
    }
    // The mirror case: the horizontal bar's thickness and spacing shorten the vertical bar, and
    // its x placement is kept.
    if (m_HSliderExpand && IsAlive(m_VerticalScrollbar) && IsAlive(m_VerticalScrollbarRect))
    {
        m_Tracker.Add(this, m_VerticalScrollbarRect, api::DrivenTransformProperties{});
        api::RectTransform* rect = m_VerticalScrollbarRect;
        rect->set_anchorMin(api::Vector2{rect->get_anchorMin().x, 0.0f});
        rect->set_anchorMax(api::Vector2{rect->get_anchorMax().x, 1.0f});
        rect->set_anchoredPosition(api::Vector2{rect->get_anchoredPosition().x, 0.0f});
        const float height =
            get_hScrollingNeeded() ? -(m_HSliderHeight + m_HorizontalScrollbarSpacing) : 0.0f;
        rect->set_sizeDelta(api::Vector2{rect->get_sizeDelta().x, height});
    }
}

// Describes the component to the script runtime: interfaces, fields, methods and nested types. The
// strings are the names scripts and lookups see and may differ from the C++ ones, as
// m_RectTransform does with m_Rect.
void RegisterScrollRect(script_runtime::ImageBuilder& image)
{
    ScriptingClass* serializeField = SerializeFieldClass();
    constexpr uint16_t kSerialized = kFieldAttributePrivate;
    // For working state that is rebuilt while running, such as bounds, velocity and cached rects,
    // and is therefore kept out of saved data.
    constexpr uint16_t kRuntime = kFieldAttributePrivate | kFieldAttributeNotSerialized;
    constexpr uint16_t kVirtual = kMethodAttributePublic | kMethodAttributeVirtual;
    constexpr uint16_t kProtectedVirtual = kMethodAttributeFamily | kMethodAttributeVirtual;

    using T = ScrollRect;
    // Kept in a variable and not finished in one chain, because the three Implement helpers
    // further down still add to it.
    auto builder =
        image.Class<T, UIBehaviour>(kUINamespace, "ScrollRect")
            .AttributeObject(MenuEntry(Texts::kScrollRectMenu, 37))
            .AttributeObject(RequiresRectTransform())
            .Implements(script_runtime::ClassOf<IInitializePotentialDragHandler>())
            .Implements(script_runtime::ClassOf<IBeginDragHandler>())
            .Implements(script_runtime::ClassOf<IDragHandler>())
            .Implements(script_runtime::ClassOf<IEndDragHandler>())
            .Implements(script_runtime::ClassOf<IScrollHandler>())
            .Field<&T::m_Content>("m_Content", kSerialized)
            .FieldAttribute(serializeField)
            .Field<&T::m_Horizontal>("m_Horizontal", kSerialized)
            .FieldAttribute(serializeField)
            .Field<&T::m_Vertical>("m_Vertical", kSerialized)
            .FieldAttribute(serializeField)
            .Field<&T::m_MovementType>("m_MovementType", kSerialized)
            .FieldAttribute(serializeField)
            .Field<&T::m_Elasticity>("m_Elasticity", kSerialized)
            .FieldAttribute(serializeField)
            .Field<&T::m_Inertia>("m_Inertia", kSerialized)
            .FieldAttribute(serializeField)
            .Field<&T::m_DecelerationRate>("m_DecelerationRate", kSerialized)
            .FieldAttribute(serializeField)
            .Field<&T::m_ScrollSensitivity>("m_ScrollSensitivity", kSerialized)
            .FieldAttribute(serializeField)
            .Field<&T::m_Viewport>("m_Viewport", kSerialized)
            .FieldAttribute(serializeField)
            .Field<&T::m_HorizontalScrollbar>("m_HorizontalScrollbar", kSerialized)
            .FieldAttribute(serializeField)
            .Field<&T::m_VerticalScrollbar>("m_VerticalScrollbar", kSerialized)
            .FieldAttribute(serializeField)
            .Field<&T::m_HorizontalScrollbarVisibility>("m_HorizontalScrollbarVisibility", kSerialized)
            .FieldAttribute(serializeField)
            .Field<&T::m_VerticalScrollbarVisibility>("m_VerticalScrollbarVisibility", kSerialized)
            .FieldAttribute(serializeField)
            .Field<&T::m_HorizontalScrollbarSpacing>("m_HorizontalScrollbarSpacing", kSerialized)
            .FieldAttribute(serializeField)
            .Field<&T::m_VerticalScrollbarSpacing>("m_VerticalScrollbarSpacing", kSerialized)
            .FieldAttribute(serializeField)
            .Field<&T::m_OnValueChanged>("m_OnValueChanged", kSerialized)
            .FieldAttribute(serializeField)
            .Field<&T::m_PointerStartLocalCursor>("m_PointerStartLocalCursor", kRuntime)
            .Field<&T::m_ContentStartPosition>("m_ContentStartPosition", kRuntime)
            .Field<&T::m_ViewRect>("m_ViewRect", kRuntime)
            .Field<&T::m_ContentBounds>("m_ContentBounds", kRuntime)
            .Field<&T::m_ViewBounds>("m_ViewBounds", kRuntime)
            .Field<&T::m_Velocity>("m_Velocity", kRuntime)
            .Field<&T::m_Dragging>("m_Dragging", kRuntime)
            .Field<&T::m_PrevPosition>("m_PrevPosition", kRuntime)
            .Field<&T::m_PrevContentBounds>("m_PrevContentBounds", kRuntime)
            .Field<&T::m_PrevViewBounds>("m_PrevViewBounds", kRuntime)
            .Field<&T::m_HasRebuiltLayout>("m_HasRebuiltLayout", kRuntime)
            .Field<&T::m_HSliderExpand>("m_HSliderExpand", kRuntime)
            .Field<&T::m_VSliderExpand>("m_VSliderExpand", kRuntime)
            .Field<&T::m_HSliderHeight>("m_HSliderHeight", kRuntime)
            .Field<&T::m_VSliderWidth>("m_VSliderWidth", kRuntime)
            .Field<&T::m_RectTransform>("m_Rect", kRuntime)
            .Field<&T::m_HorizontalScrollbarRect>("m_HorizontalScrollbarRect", kRuntime)
            .Field<&T::m_VerticalScrollbarRect>("m_VerticalScrollbarRect", kRuntime)
            .Field<&T::m_Tracker>("m_Tracker", kRuntime)
            .Field<&T::m_Corners>("m_Corners", kRuntime)
            .Field<&T::m_FlexibleWidth>("m_FlexibleWidth", kRuntime)
            .Constructor<&T::Construct>()
            .Method<&T::get_content>("get_content")
            .Method<&T::set_content>("set_content")
            .Method<&T::get_horizontal>("get_horizontal")
            .Method<&T::set_horizontal>("set_horizontal")
            .Method<&T::get_vertical>("get_vertical")
            .Method<&T::set_vertical>("set_vertical")
            .Method<&T::get_movementType>("get_movementType")
            .Method<&T::set_movementType>("set_movementType")
            .Method<&T::get_elasticity>("get_elasticity")
            .Method<&T::set_elasticity>("set_elasticity")
            .Method<&T::get_inertia>("get_inertia")
            .Method<&T::set_inertia>("set_inertia")
            .Method<&T::get_decelerationRate>("get_decelerationRate")
            .Method<&T::set_decelerationRate>("set_decelerationRate")
            .Method<&T::get_scrollSensitivity>("get_scrollSensitivity")
            .Method<&T::set_scrollSensitivity>("set_scrollSensitivity")
            .Method<&T::get_viewport>("get_viewport")
            .Method<&T::set_viewport>("set_viewport")
            .Method<&T::get_horizontalScrollbar>("get_horizontalScrollbar")
            .Method<&T::set_horizontalScrollbar>("set_horizontalScrollbar")
            .Method<&T::get_verticalScrollbar>("get_verticalScrollbar")
            .Method<&T::set_verticalScrollbar>("set_verticalScrollbar")
            .Method<&T::get_horizontalScrollbarVisibility>("get_horizontalScrollbarVisibility")
            .Method<&T::set_horizontalScrollbarVisibility>("set_horizontalScrollbarVisibility")
            .Method<&T::get_verticalScrollbarVisibility>("get_verticalScrollbarVisibility")
            .Method<&T::set_verticalScrollbarVisibility>("set_verticalScrollbarVisibility")
            .Method<&T::get_horizontalScrollbarSpacing>("get_horizontalScrollbarSpacing")
            .Method<&T::set_horizontalScrollbarSpacing>("set_horizontalScrollbarSpacing")
            .Method<&T::get_verticalScrollbarSpacing>("get_verticalScrollbarSpacing")
            .Method<&T::set_verticalScrollbarSpacing>("set_verticalScrollbarSpacing")
            .Method<&T::get_onValueChanged>("get_onValueChanged")
            .Method<&T::set_onValueChanged>("set_onValueChanged")
            .Method<&T::get_velocity>("get_velocity")
            .Method<&T::set_velocity>("set_velocity")
            .Method<&T::StopMovement>("StopMovement")
            .Method<&T::get_viewRect>("get_viewRect", kMethodAttributeFamily)
            .Method<&T::get_rectTransform>("get_rectTransform", kMethodAttributePrivate)
            .Method<&T::get_normalizedPosition>("get_normalizedPosition")
            .Method<&T::set_normalizedPosition>("set_normalizedPosition")
            .Method<&T::get_horizontalNormalizedPosition>("get_horizontalNormalizedPosition")
            .Method<&T::set_horizontalNormalizedPosition>("set_horizontalNormalizedPosition")
            .Method<&T::get_verticalNormalizedPosition>("get_verticalNormalizedPosition")
            .Method<&T::set_verticalNormalizedPosition>("set_verticalNormalizedPosition")
            .Method<&T::SetHorizontalNormalizedPosition>("SetHorizontalNormalizedPosition",
                                                         kMethodAttributePrivate)
            .Method<&T::SetVerticalNormalizedPosition>("SetVerticalNormalizedPosition",
                                                       kMethodAttributePrivate)
            .Method<&T::SetNormalizedPosition>("SetNormalizedPosition", kMethodAttributeFamily)
            .Method<&T::IsActive>("IsActive", kVirtual)
            .Method<&T::SetDirty>("SetDirty", kMethodAttributeFamily)
            .Method<&T::SetDirtyCaching>("SetDirtyCaching", kMethodAttributeFamily)
            .Method<&T::UpdateBounds>("UpdateBounds", kMethodAttributeFamily)
            .Method<&T::GetBounds>("GetBounds", kMethodAttributePrivate)
            .Method<&T::CalculateOffset>("CalculateOffset", kMethodAttributePrivate)
            .Method<&T::RubberDelta>("RubberDelta", kMethodAttributePrivate | kMethodAttributeStatic)
            .Method<&T::SetContentAnchoredPosition>("SetContentAnchoredPosition", kProtectedVirtual)
            .Method<&T::UpdatePrevData>("UpdatePrevData", kMethodAttributePrivate)
            .Method<&T::UpdateScrollbars>("UpdateScrollbars", kMethodAttributePrivate)
            .Method<&T::EnsureLayoutHasRebuilt>("EnsureLayoutHasRebuilt", kMethodAttributePrivate)
            .Method<&T::OnScroll>("OnScroll", kVirtual)
            .Method<&T::OnInitializePotentialDrag>("OnInitializePotentialDrag", kVirtual)
            .Method<&T::OnBeginDrag>("OnBeginDrag", kVirtual)
            .Method<&T::OnEndDrag>("OnEndDrag", kVirtual)
            .Method<&T::OnDrag>("OnDrag", kVirtual)
            .Method<&T::LateUpdate>("LateUpdate", kProtectedVirtual)
            .Method<&T::OnEnable>("OnEnable", kProtectedVirtual)
            .Method<&T::OnDisable>("OnDisable", kProtectedVirtual)
            .Method<&T::OnRectTransformDimensionsChange>("OnRectTransformDimensionsChange", kProtectedVirtual)
            .Method<&T::set_flexibleWidth>("set_flexibleWidth")
            .Method<&T::get_hScrollingNeeded>("get_hScrollingNeeded", kMethodAttributePrivate)
            .Method<&T::get_vScrollingNeeded>("get_vScrollingNeeded", kMethodAttributePrivate)
            .Method<&T::UpdateCachedData>("UpdateCachedData", kMethodAttributePrivate)
            .Method<&T::UpdateScrollbarVisibility>("UpdateScrollbarVisibility", kMethodAttributePrivate)
            .Method<&T::UpdateScrollbarLayout>("UpdateScrollbarLayout", kMethodAttributePrivate);
    // These attach the canvas and layout interfaces. They have to run before Get, and
    // AsCanvasElement depends on the first of them.
    ImplementCanvasElement(builder);
    ImplementLayoutElement(builder);
    ImplementLayoutController(builder);
    ScriptingClass* scrollRect = builder.Get();
    image.Enum<T::MovementType>("", "MovementType").NestedIn(scrollRect);
    image.Enum<T::ScrollbarVisibility>("", "ScrollbarVisibility").NestedIn(scrollRect);
    // The event type gets the serializable flag, as m_OnValueChanged is itself registered as a
    // saved field of this type.
    image
        .Class<ScrollRectEvent, api::SerializableEvent<api::Vector2>>(
            "", "ScrollRectEvent", kTypeAttributePublic | kTypeAttributeSerializable)
        .Constructor<&ScrollRectEvent::Construct>()
        .NestedIn(scrollRect);
}
} // namespace UIPackage
