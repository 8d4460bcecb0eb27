/*
 * Turns pointer input, navigation moves and direct sets into one value from 0 to 1 and shows it by
 * anchoring a handle inside its parent rect. Changes pass through Set, which clamps, redraws and
 * optionally notifies; UpdateVisuals then derives the handle's anchors from value, size and
 * direction. A press starts a coroutine that pages toward the pointer until release or the start
 * of a drag, after which UpdateDrag maps the cursor to a value. The container rect is cached from
 * the handle's parent and must be refreshed before drawing, since drawing and dragging do nothing
 * without it. The end of the code registers the class for scripts.
 */
#include "ui_package/controls/Scrollbar.h"

#include "Platform/script_runtime/Heap.h"
#include "Platform/script_runtime/Registration.h"
#include "script_api/attributes/AttributeHelperEngine.h"
#include "script_api/behaviours/MonoBehaviourScheduling.h"
#include "script_api/canvas/RectTransformUtility.h"
#include "script_api/coroutines/YieldInstructions.h"
#include "script_api/math/Mathf.h"
#include "script_api/math/Rect.h"
#include "ui_package/UIPackageImage.h"
#include "ui_package/UIPackageTexts.h"
#include "ui_package/controls/AxisStepping.h"
#include "ui_package/controls/ControlAttributes.h"
#include "ui_package/controls/Slider.h"
#include "ui_package/core/EngineNull.h"
#include "ui_package/core/SetPropertyUtility.h"
#include "ui_package/event_system/EventData.h"
#include "ui_package/event_system/EventInterfaces.h"

namespace UIPackage
{
namespace
{
namespace api = OxlenEngine;
} // namespace

void Scrollbar::Construct()
{
    Selectable::Construct();
    m_Size = 0.2f;
    // Set calls Invoke on this event without a null check whenever it notifies, so the field has
    // to hold an event before the first notified change.
    m_OnValueChanged = script_runtime::New<ScrollbarEvent>();
    m_OnValueChanged->Construct();
}

void Scrollbar::set_handleRect(api::RectTransform* value)
{
    if (!SetPropertyUtility::SetClass(m_HandleRect, value))
        return;
    // The container comes from the new handle's parent, so it is looked up first; drawing earlier
    // would pair the new handle with the old container.
    UpdateCachedReferences();
    UpdateVisuals();
}

void Scrollbar::set_direction(Direction value)
{
    if (SetPropertyUtility::SetStruct(m_Direction, value))
        UpdateVisuals();
}

// Reads the stored value snapped to the nearest step; the raw value stays in m_Value. N steps
// leave N - 1 intervals: with 5 steps, 0.3 * 4 = 1.2 rounds to 1 and reads 0.25. Ties go to the
// even step, so 0.5 with 4 steps is 1.5, rounds to 2 and reads about 0.667. Fewer than 2 steps
// means continuous, which also keeps the divisor from being zero.
float Scrollbar::get_value()
{
    if (m_NumberOfSteps < 2)
        return m_Value;
    const float intervals = static_cast<float>(m_NumberOfSteps - 1);
    return RoundHalfToEven(m_Value * intervals) / intervals;
}

void Scrollbar::set_size(float value)
{
    // Clamping comes before the comparison, so setting 1.5 on a size that is already 1 counts as
    // no change and draws nothing.
    if (SetPropertyUtility::SetStruct(m_Size, api::Mathf::Clamp01(value)))
        UpdateVisuals();
}

void Scrollbar::set_numberOfSteps(int32_t value)
{
    if (!SetPropertyUtility::SetStruct(m_NumberOfSteps, value))
        return;
    // The stored value is passed back in so that listeners hear of a shift caused by the new steps
    // alone. Set compares the raw old value with the stepped reading: a stored 0.4 under 3 steps
    // reads 0.5, which differs and notifies.
    Set(m_Value, true);
    // Set returns without drawing when the reading equals the stored value, so the handle is
    // redrawn here in either case.
    UpdateVisuals();
}

// The distance between two neighbouring steps, such as 0.25 for 5 steps, or a fixed 0.1 when the
// value is continuous.
float Scrollbar::get_stepSize()
{
    return m_NumberOfSteps > 1 ? 1.0f / static_cast<float>(m_NumberOfSteps - 1) : 0.1f;
}

// 0 stands for x and 1 for y, matching the index that set_Item takes on the anchor vectors.
int32_t Scrollbar::get_axis()
{
    return m_Direction == Direction::LeftToRight || m_Direction == Direction::RightToLeft ? 0 : 1;
}

bool Scrollbar::get_reverseValue()
{
    return m_Direction == Direction::RightToLeft || m_Direction == Direction::TopToBottom;
}

// The common path for value changes. Out-of-range input is accepted and clamped, which callers
// rely on: drags past the end and page steps such as 0.9 + 0.2 both end at 1.
void Scrollbar::Set(float input, bool sendCallback)
{
    const float oldValue = m_Value;
    m_Value = api::Mathf::Clamp01(input);
    // Without steps, an input equal to the stored value ends here, with no redraw and no event.
    if (oldValue == get_value())
        return;
    // The handle is moved before listeners run, so they see it already in its new place.
    UpdateVisuals();
    // Listeners receive the stepped value, not the raw one kept in m_Value.
    if (sendCallback)
        m_OnValueChanged->Invoke(get_value());
}

// Changes the direction and, on request, turns the rect's layout to match. From LeftToRight to
// BottomToTop only the axes are swapped; to TopToBottom the layout is also mirrored along the new
// axis; to RightToLeft it is only mirrored.
void Scrollbar::SetDirection(Direction direction, bool includeRectLayouts)
{
    // Both old readings derive from m_Direction, so they must be taken before set_direction
    // overwrites it.
    const int32_t oldAxis = get_axis();
    const bool oldReverse = get_reverseValue();
    set_direction(direction);
    if (!includeRectLayouts)
        return;
    auto* rect = GetComponent<api::RectTransform>();
    if (get_axis() != oldAxis)
        api::RectTransformUtility::FlipLayoutAxes(rect, true, true);
    // get_axis already answers for the new direction here, so the mirroring follows any swap of
    // axes and applies to the resulting axis.
    if (get_reverseValue() != oldReverse)
        api::RectTransformUtility::FlipLayoutOnAxis(rect, get_axis(), true, true);
}

void Scrollbar::UpdateCachedReferences()
{
    // Cleared first, so a missing handle or a handle without a parent leaves no stale container
    // behind.
    m_ContainerRect = nullptr;
    if (!IsAlive(m_HandleRect))
        return;
    if (api::Transform* parent = m_HandleRect->get_parent())
        m_ContainerRect = parent->GetComponent<api::RectTransform>();
}

// Places the handle purely through its anchors: it covers m_Size of the container along the scroll
// axis and the full breadth across it. Value 0.5 with size 0.2 gives a movement of 0.4 and anchors
// from 0.4 to 0.6.
void Scrollbar::UpdateVisuals()
{
    // Released before the early return, so a lost container also ends the hold on the previously
    // driven handle.
    m_Tracker.Clear();
    if (!IsAlive(m_ContainerRect))
        return;
    m_Tracker.Add(this, m_HandleRect, api::DrivenTransformProperties{});
    api::Vector2 anchorMin{0.0f, 0.0f};
    api::Vector2 anchorMax{1.0f, 1.0f};
    // Only the part of the container not covered by the handle is available for travel, so value 1
    // puts the far edge exactly at 1.
    const float movement = get_value() * (1.0f - m_Size);
    const int32_t axis = get_axis();
    if (get_reverseValue())
    {
        // Reversed directions measure from the far end: value 0.25 with size 0.2 moves by 0.2 and
        // spans 0.6 to 0.8.
        anchorMin.set_Item(axis, 1.0f - movement - m_Size);
        anchorMax.set_Item(axis, 1.0f - movement);
    }
    else
    {
        anchorMin.set_Item(axis, movement);
        anchorMax.set_Item(axis, movement + m_Size);
    }
    m_HandleRect->set_anchorMin(anchorMin);
    m_HandleRect->set_anchorMax(anchorMax);
}

// Converts the cursor to a value by finding where the handle's near corner should lie. In a
// container 200 wide with size 0.2, no sizeDelta and a handle grabbed at its centre, a cursor 100
// from the left edge puts the corner at 100 - 20 = 80; the travel is 160, so the value is 0.5.
void Scrollbar::UpdateDrag(PointerEventData* eventData)
{
    if (eventData->button != InputButton::Left || !IsAlive(m_ContainerRect))
        return;
    api::Vector2 localCursor{};
    if (!api::RectTransformUtility::ScreenPointToLocalInRect(m_ContainerRect, eventData->position,
                                                             eventData->get_pressEventCamera(), localCursor))
        return;
    const api::Rect containerRect = m_ContainerRect->get_rect();
    const api::Vector2 handleSize = m_HandleRect->get_rect().get_size();
    const api::Vector2 sizeDelta = m_HandleRect->get_sizeDelta();
    const api::Vector2 containerPosition = containerRect.get_position();
    // Subtracting m_Offset keeps the grabbed point under the cursor. Taking sizeDelta out of the
    // handle's size leaves the extent given by the anchors, which is what the value controls.
    const float cornerX =
        localCursor.x - m_Offset.x - containerPosition.x - (handleSize.x - sizeDelta.x) * 0.5f;
    const float cornerY =
        localCursor.y - m_Offset.y - containerPosition.y - (handleSize.y - sizeDelta.y) * 0.5f;
    const float parentSize = get_axis() == 0 ? containerRect.get_width() : containerRect.get_height();
    const float remaining = parentSize * (1.0f - m_Size);
    // A handle that fills the container (size 1) has no travel; leaving here avoids a division by
    // zero.
    if (remaining <= 0.0f)
        return;
    switch (m_Direction)
    {
    case Direction::LeftToRight:
        Set(cornerX / remaining, true);
        break;
    case Direction::RightToLeft:
        Set(1.0f - cornerX / remaining, true);
        break;
    case Direction::BottomToTop:
        Set(cornerY / remaining, true);
        break;
    case Direction::TopToBottom:
        Set(1.0f - cornerY / remaining, true);
        break;
    }
}

bool Scrollbar::MayDrag(PointerEventData* eventData)
{
    return IsActive() && IsInteractable() && eventData->button == InputButton::Left;
}

// Pages by one handle size per frame while the button is held and no drag has begun. The event
// data is read again on each pass, so it must stay valid across the yields, and paging pauses
// while the pointer is over the handle.
script_runtime::ScriptIterator Scrollbar::ClickRepeat(PointerEventData* eventData)
{
    while (isPointerDownAndNotDragging)
    {
        if (!api::RectTransformUtility::RectangleContainsScreenPoint(m_HandleRect, eventData->position,
                                                                     eventData->get_enterEventCamera()))
        {
            api::Vector2 localMousePos{};
            if (api::RectTransformUtility::ScreenPointToLocalInRect(
                    m_HandleRect, eventData->position, eventData->get_pressEventCamera(), localMousePos))
            {
                const float axisCoordinate = get_axis() == 0 ? localMousePos.x : localMousePos.y;
                // The cursor is in the handle's local space, so the sign tells on which side of
                // the handle's pivot it lies. With size 0.2, a value of 0.3 becomes 0.5 or 0.1.
                Set(axisCoordinate < 0.0f ? get_value() - m_Size : get_value() + m_Size, true);
            }
        }
        co_yield script_runtime::New<api::WaitForEndOfFrame>();
    }
    // OnPointerDown stores the handle only once StartCoroutine has returned, hence the null check.
    if (m_PointerDownRepeat != nullptr)
        StopCoroutineHandle(m_PointerDownRepeat);
}

void Scrollbar::OnEnable()
{
    Selectable::OnEnable();
    UpdateCachedReferences();
    // Brings a stored value into range without telling listeners, since enabling is not a user
    // change.
    Set(m_Value, false);
    // Needed even after Set, which skips drawing when the value was already in range and on a
    // step.
    UpdateVisuals();
}

void Scrollbar::OnDisable()
{
    m_Tracker.Clear();
    Selectable::OnDisable();
}

void Scrollbar::OnRectTransformDimensionsChange()
{
    // An inactive bar is skipped because OnEnable draws it again anyway.
    if (IsActive())
        UpdateVisuals();
}

void Scrollbar::OnBeginDrag(PointerEventData* eventData)
{
    // Cleared ahead of the checks, so paging ends at the start of any drag, even one this bar then
    // ignores.
    isPointerDownAndNotDragging = false;
    if (!MayDrag(eventData) || !IsAlive(m_ContainerRect))
        return;
    // A zero offset, kept when the drag starts off the handle, makes the handle centre itself on
    // the cursor. A grab on the handle instead stores its distance from the handle's centre, so
    // the handle doesn't jump.
    m_Offset = api::Vector2{0.0f, 0.0f};
    if (api::RectTransformUtility::RectangleContainsScreenPoint(m_HandleRect, eventData->position,
                                                                eventData->get_enterEventCamera()))
    {
        api::Vector2 localMousePos{};
        if (api::RectTransformUtility::ScreenPointToLocalInRect(
                m_HandleRect, eventData->position, eventData->get_pressEventCamera(), localMousePos))
        {
            const api::Vector2 centre = m_HandleRect->get_rect().get_center();
            m_Offset = api::Vector2{localMousePos.x - centre.x, localMousePos.y - centre.y};
        }
    }
}

void Scrollbar::OnDrag(PointerEventData* eventData)
{
    if (MayDrag(eventData) && IsAlive(m_ContainerRect))
        UpdateDrag(eventData);
}

void Scrollbar::OnInitializePotentialDrag(PointerEventData* eventData)
{
    // Dragging starts with the first movement instead of waiting for the pointer to travel the
    // event system's threshold.
    eventData->useDragThreshold = false;
}

void Scrollbar::OnPointerDown(PointerEventData* eventData)
{
    if (!MayDrag(eventData))
        return;
    Selectable::OnPointerDown(eventData);
    // The flag must be set before the coroutine starts, because ClickRepeat tests it first and
    // would end at once.
    isPointerDownAndNotDragging = true;
    m_PointerDownRepeat = StartCoroutine(api::EnumeratorOf(ClickRepeat(eventData)));
}

void Scrollbar::OnPointerUp(PointerEventData* eventData)
{
    // Unlike the press, the release is not filtered by MayDrag, so a bar disabled while held still
    // ends its paging.
    Selectable::OnPointerUp(eventData);
    isPointerDownAndNotDragging = false;
}

void Scrollbar::OnMove(AxisEventData* eventData)
{
    StepOrNavigate(*this, eventData);
}

// The last argument states whether the move is horizontal, and IsHorizontal gives the bar's own
// axis. When the helper says the move is left out, null is returned and the base class's search is
// not run.
Selectable* Scrollbar::FindSelectableOnLeft()
{
    return NavigationLeavesOutMove(*this, IsHorizontal(), true) ? nullptr
                                                                : Selectable::FindSelectableOnLeft();
}

Selectable* Scrollbar::FindSelectableOnRight()
{
    return NavigationLeavesOutMove(*this, IsHorizontal(), true) ? nullptr
                                                                : Selectable::FindSelectableOnRight();
}

Selectable* Scrollbar::FindSelectableOnUp()
{
    return NavigationLeavesOutMove(*this, IsHorizontal(), false) ? nullptr : Selectable::FindSelectableOnUp();
}

Selectable* Scrollbar::FindSelectableOnDown()
{
    return NavigationLeavesOutMove(*this, IsHorizontal(), false) ? nullptr
                                                                 : Selectable::FindSelectableOnDown();
}

// Describes the class to the scripting runtime: base, handler interfaces, fields and methods under
// the names scripts use. The member pointers tie each name to its C++ member, so renaming a member
// leaves the script-side string unchanged.
void RegisterScrollbar(script_runtime::ImageBuilder& image)
{
    ScriptingClass* serializeField = SerializeFieldClass();
    constexpr uint16_t kSerialized = kFieldAttributePrivate;
    // Runtime state is marked as not serialized; the container, for instance, is looked up again
    // in OnEnable.
    constexpr uint16_t kRuntime = kFieldAttributePrivate | kFieldAttributeNotSerialized;
    constexpr uint16_t kVirtual = kMethodAttributePublic | kMethodAttributeVirtual;
    constexpr uint16_t kProtectedVirtual = kMethodAttributeFamily | kMethodAttributeVirtual;

    using T = Scrollbar;
    auto builder =
        image.Class<T, Selectable>(kUINamespace, "Scrollbar")
            .AttributeObject(MenuEntry(Texts::kScrollbarMenu, 34))
            .AttributeObject(RequiresRectTransform())
            .Implements(script_runtime::ClassOf<IBeginDragHandler>())
            .Implements(script_runtime::ClassOf<IDragHandler>())
            .Implements(script_runtime::ClassOf<IInitializePotentialDragHandler>())
            .Field<&T::m_HandleRect>("m_HandleRect", kSerialized)
            .FieldAttribute(serializeField)
            .Field<&T::m_Direction>("m_Direction", kSerialized)
            .FieldAttribute(serializeField)
            .Field<&T::m_Value>("m_Value", kSerialized)
            .FieldAttribute(serializeField)
            .Field<&T::m_Size>("m_Size", kSerialized)
            .FieldAttribute(serializeField)
            .Field<&T::m_NumberOfSteps>("m_NumberOfSteps", kSerialized)
            .FieldAttribute(serializeField)
            .Field<&T::m_OnValueChanged>("m_OnValueChanged", kSerialized)
            .FieldAttribute(serializeField)
            .Field<&T::m_ContainerRect>("m_ContainerRect", kRuntime)
            .Field<&T::m_Offset>("m_Offset", kRuntime)
            .Field<&T::m_Tracker>("m_Tracker", kRuntime)
            .Field<&T::m_PointerDownRepeat>("m_PointerDownRepeat", kRuntime)
            .Field<&T::isPointerDownAndNotDragging>("isPointerDownAndNotDragging", kRuntime)
            .Constructor<&T::Construct>()
            .Method<&T::get_handleRect>("get_handleRect")
            .Method<&T::set_handleRect>("set_handleRect")
            .Method<&T::get_direction>("get_direction")
            .Method<&T::set_direction>("set_direction")
            .Method<&T::get_value>("get_value")
            .Method<&T::set_value>("set_value")
            .Method<&T::get_size>("get_size")
            .Method<&T::set_size>("set_size")
            .Method<&T::get_numberOfSteps>("get_numberOfSteps")
            .Method<&T::set_numberOfSteps>("set_numberOfSteps")
            .Method<&T::get_onValueChanged>("get_onValueChanged")
            .Method<&T::set_onValueChanged>("set_onValueChanged")
            .Method<&T::get_stepSize>("get_stepSize", kMethodAttributePrivate)
            .Method<&T::get_axis>("get_axis", kMethodAttributePrivate)
            .Method<&T::get_reverseValue>("get_reverseValue", kMethodAttributePrivate)
            .Method<&T::Set>("Set", kMethodAttributePrivate)
            .Method<&T::SetDirection>("SetDirection")
            .Method<&T::UpdateCachedReferences>("UpdateCachedReferences", kMethodAttributePrivate)
            .Method<&T::UpdateVisuals>("UpdateVisuals", kMethodAttributePrivate)
            .Method<&T::UpdateDrag>("UpdateDrag", kMethodAttributePrivate)
            .Method<&T::MayDrag>("MayDrag", kMethodAttributePrivate)
            .Method<&T::ClickRepeat>("ClickRepeat", kMethodAttributeFamily)
            .Method<&T::OnEnable>("OnEnable", kProtectedVirtual)
            .Method<&T::OnDisable>("OnDisable", kProtectedVirtual)
            .Method<&T::OnRectTransformDimensionsChange>("OnRectTransformDimensionsChange", kProtectedVirtual)
            .Method<&T::OnBeginDrag>("OnBeginDrag", kVirtual)
            .Method<&T::OnDrag>("OnDrag", kVirtual)
            .Method<&T::OnInitializePotentialDrag>("OnInitializePotentialDrag", kVirtual)
            .Method<&T::OnPointerDown>("OnPointerDown", kVirtual)
            .Method<&T::OnPointerUp>("OnPointerUp", kVirtual)
            .Method<&T::OnMove>("OnMove", kVirtual)
            .Method<&T::FindSelectableOnLeft>("FindSelectableOnLeft", kVirtual)
            .Method<&T::FindSelectableOnRight>("FindSelectableOnRight", kVirtual)
            .Method<&T::FindSelectableOnUp>("FindSelectableOnUp", kVirtual)
            .Method<&T::FindSelectableOnDown>("FindSelectableOnDown", kVirtual);
    ImplementCanvasElement(builder);
    // The finished class is fetched here because the event type below is registered as nested in
    // it.
    ScriptingClass* scrollbar = builder.Get();
    image.Enum<T::Direction>(kUINamespace, "ScrollbarDirection");
    image
        .Class<ScrollbarEvent, api::SerializableEvent<float>>(
            "", "ScrollbarEvent", kTypeAttributePublic | kTypeAttributeSerializable)
        .Constructor<&ScrollbarEvent::Construct>()
        .NestedIn(scrollbar);
}
} // namespace UIPackage
