/*
 * Keeps a slider's stored value, its range and its on-screen rects in step. Property setters,
 * pointer input and enabling all pass the value through Set, which clamps, stores, redraws and
 * optionally reports it; values written by animation are instead picked up afterwards in
 * OnDidApplyAnimationProperties. Drawing and dragging depend on the container rects cached by
 * UpdateCachedReferences, so that has to run before UpdateVisuals whenever the fill or handle rect
 * changes. A press records a grab offset that later drags subtract. The last function registers
 * the class, its fields and its methods with the script image.
 */
#include "ui_package/controls/Slider.h"

#include "Platform/script_runtime/Heap.h"
#include "Platform/script_runtime/Registration.h"
#include "script_api/attributes/AttributeHelperEngine.h"
#include "script_api/cameras/Camera.h"
#include "script_api/canvas/RectTransformUtility.h"
#include "script_api/math/Mathf.h"
#include "script_api/math/Rect.h"
#include "ui_package/UIPackageImage.h"
#include "ui_package/UIPackageTexts.h"
#include "ui_package/controls/AxisStepping.h"
#include "ui_package/controls/ControlAttributes.h"
#include "ui_package/core/EngineNull.h"
#include "ui_package/core/SetPropertyUtility.h"
#include "ui_package/event_system/EventData.h"
#include "ui_package/event_system/EventInterfaces.h"
#include "ui_package/images/Image.h"

#include <cmath>

namespace UIPackage
{
namespace
{
namespace api = OxlenEngine;

// The parent's rect transform; the kept one where the transform has no parent or the parent has none.
api::RectTransform* ParentRectOf(api::Transform* transform, api::RectTransform* kept)
{
    api::Transform* parent = transform->get_parent();
    api::RectTransform* rect = parent != nullptr ? parent->GetComponent<api::RectTransform>() : nullptr;
    return rect != nullptr ? rect : kept;
}
} // namespace

// Splits off the whole part and treats an exact half apart from the rest: 2.5 has the even part 2
// and stays 2, 3.5 has the odd part 3 and becomes 4. Negative values mirror this, so -2.5 gives -2
// and -3.5 gives -4. Other fractions go to the nearest whole number, as 2.6 does to 3.
float RoundHalfToEven(float value)
{
    const float integral = std::trunc(value);
    const float fraction = value - integral;
    const bool even = std::fmod(integral, 2.0f) == 0.0f;
    if (value >= 0.0f)
    {
        if (fraction == 0.5f)
            return even ? integral : integral + 1.0f;
        return std::floor(value + 0.5f);
    }
    if (fraction == -0.5f)
        return even ? integral : integral - 1.0f;
    return std::ceil(value - 0.5f);
}

// Sets no minimum, direction or value, so starting left to right from 0 relies on those fields
// being zero beforehand.
void Slider::Construct()
{
    Selectable::Construct();
    m_MaxValue = 1.0f;
    m_OnValueChanged = script_runtime::New<SliderEvent>();
    m_OnValueChanged->Construct();
}

void Slider::set_fillRect(api::RectTransform* value)
{
    if (!SetPropertyUtility::SetClass(m_FillRect, value))
        return;
    // The container must be looked up again first, because UpdateVisuals places the fill inside
    // the cached one.
    UpdateCachedReferences();
    UpdateVisuals();
}

void Slider::set_handleRect(api::RectTransform* value)
{
    if (!SetPropertyUtility::SetClass(m_HandleRect, value))
        return;
    UpdateCachedReferences();
    UpdateVisuals();
}

void Slider::set_direction(Direction value)
{
    if (SetPropertyUtility::SetStruct(m_Direction, value))
        UpdateVisuals();
}

// Set runs first to pull the value into the new range, and reports it if that changes it. The
// extra UpdateVisuals is needed because Set returns early for an unchanged value although its
// place has moved: with 5 in 0 to 10, a minimum of 4 keeps the 5 but takes the normalized value
// from 0.5 to about 0.17.
void Slider::set_minValue(float value)
{
    if (!SetPropertyUtility::SetStruct(m_MinValue, value))
        return;
    Set(m_Value, true);
    UpdateVisuals();
}

// Lowering the maximum can change the value and so call the listeners: 8 in 0 to 10 becomes 6 when
// the maximum drops to 6.
void Slider::set_maxValue(float value)
{
    if (!SetPropertyUtility::SetStruct(m_MaxValue, value))
        return;
    Set(m_Value, true);
    UpdateVisuals();
}

void Slider::set_wholeNumbers(bool value)
{
    if (!SetPropertyUtility::SetStruct(m_WholeNumbers, value))
        return;
    // Turning whole numbers on rounds the stored value itself, so 2.5 becomes 2 and is reported.
    // Turning them off again does not bring the fraction back.
    Set(m_Value, true);
    UpdateVisuals();
}

float Slider::get_value()
{
    return m_WholeNumbers ? RoundHalfToEven(m_Value) : m_Value;
}

float Slider::get_normalizedValue()
{
    // A range of about zero width has no meaningful place for the value and would make the divisor
    // vanish, so it counts as the start.
    if (api::Mathf::Approximately(m_MinValue, m_MaxValue))
        return 0.0f;
    return api::Mathf::InverseLerp(m_MinValue, m_MaxValue, get_value());
}

// Maps the clamped place onto the range and goes through the virtual set_value, so listeners are
// told of a change. In a range of 10 to 20, 0.25 gives 12.5, which whole numbers then store as 12.
void Slider::set_normalizedValue(float value)
{
    set_value(m_MinValue + (m_MaxValue - m_MinValue) * api::Mathf::Clamp01(value));
}

Slider::Axis Slider::get_axis()
{
    return m_Direction == Direction::LeftToRight || m_Direction == Direction::RightToLeft ? Axis::Horizontal
                                                                                          : Axis::Vertical;
}

// Anchors count from the left and from the bottom, so the two directions that start at the right
// or the top are the reversed ones.
bool Slider::get_reverseValue()
{
    return m_Direction == Direction::RightToLeft || m_Direction == Direction::TopToBottom;
}

float Slider::get_stepSize()
{
    return m_WholeNumbers ? 1.0f : (m_MaxValue - m_MinValue) * 0.1f;
}

float Slider::ClampValue(float input)
{
    float clamped = input < m_MinValue ? m_MinValue : (input > m_MaxValue ? m_MaxValue : input);
    if (m_WholeNumbers)
        clamped = RoundHalfToEven(clamped);
    return clamped;
}

void Slider::Set(float input, bool sendCallback)
{
    const float newValue = ClampValue(input);
    // The comparison uses the clamped and rounded value, so dragging on past an end, or within one
    // whole step, neither redraws nor reports again.
    if (m_Value == newValue)
        return;
    // Stored before the redraw, which reads it back, and before the event, so that listeners find
    // the new value and the moved rects already in place.
    m_Value = newValue;
    UpdateVisuals();
    if (sendCallback)
        m_OnValueChanged->Invoke(newValue);
}

void Slider::SetDirection(Direction direction, bool includeRectLayouts)
{
    // Both have to be read before set_direction overwrites the direction they are derived from.
    const Axis oldAxis = get_axis();
    const bool oldReverse = get_reverseValue();
    set_direction(direction);
    if (!includeRectLayouts)
        return;
    auto* rect = GetComponent<api::RectTransform>();
    // The two tests are independent. Left to right into bottom to top only swaps the axes; into
    // top to bottom it swaps them and then mirrors along the new, vertical axis.
    if (get_axis() != oldAxis)
        api::RectTransformUtility::FlipLayoutAxes(rect, true, true);
    if (get_reverseValue() != oldReverse)
        api::RectTransformUtility::FlipLayoutOnAxis(rect, static_cast<int32_t>(get_axis()), true, true);
}

// Derives the containers from the parents of the fill and handle rects. A null container also
// tells the other methods that there is no such part to draw or read, which is why it is cleared
// when the rect is gone.
void Slider::UpdateCachedReferences()
{
    if (IsAlive(m_FillRect))
    {
        m_FillTransform = m_FillRect->get_transform();
        m_FillImage = m_FillRect->GetComponent<Image>();
        m_FillContainerRect = ParentRectOf(m_FillTransform, m_FillContainerRect);
    }
    else
    {
        m_FillContainerRect = nullptr;
        m_FillImage = nullptr;
    }
    if (IsAlive(m_HandleRect))
    {
        m_HandleTransform = m_HandleRect->get_transform();
        m_HandleContainerRect = ParentRectOf(m_HandleTransform, m_HandleContainerRect);
    }
    else
    {
        m_HandleContainerRect = nullptr;
    }
}

void Slider::UpdateVisuals()
{
    m_Tracker.Clear();
    // The enum value doubles as the vector index: 0 for x, 1 for y.
    const int32_t axis = static_cast<int32_t>(get_axis());
    const float normalized = get_normalizedValue();
    if (IsAlive(m_FillContainerRect))
    {
        api::Vector2 anchorMin{0.0f, 0.0f};
        api::Vector2 anchorMax{1.0f, 1.0f};
        // A filled image keeps the full 0 to 1 anchors and shows the value by its amount alone.
        // Otherwise the anchors carry it: at 0.3 the fill spans 0 to 0.3, or 0.7 to 1 when
        // reversed.
        if (IsAlive(m_FillImage) && m_FillImage->get_type() == Image::Type::Filled)
            m_FillImage->set_fillAmount(normalized);
        else if (get_reverseValue())
            anchorMin.set_Item(axis, 1.0f - normalized);
        else
            anchorMax.set_Item(axis, normalized);
        m_FillRect->set_anchorMin(anchorMin);
        m_FillRect->set_anchorMax(anchorMax);
    }
    if (IsAlive(m_HandleContainerRect))
    {
        api::Vector2 anchorMin{0.0f, 0.0f};
        api::Vector2 anchorMax{1.0f, 1.0f};
        // Both anchors get the same place along the axis, so the handle sits at a point there
        // while it stretches with its container across the other axis.
        const float place = get_reverseValue() ? 1.0f - normalized : normalized;
        anchorMin.set_Item(axis, place);
        anchorMax.set_Item(axis, place);
        m_HandleRect->set_anchorMin(anchorMin);
        m_HandleRect->set_anchorMax(anchorMax);
    }
}

// Asked on the press and again on each drag event, so a slider disabled in the middle of a drag
// stops following the pointer.
bool Slider::MayDrag(PointerEventData* eventData)
{
    return IsActive() && IsInteractable() && eventData->button == InputButton::Left;
}

void Slider::UpdateDrag(PointerEventData* eventData, api::Camera* camera)
{
    api::RectTransform* clickRect =
        IsAlive(m_HandleContainerRect) ? m_HandleContainerRect : m_FillContainerRect;
    if (!IsAlive(clickRect))
        return;
    const int32_t axis = static_cast<int32_t>(get_axis());
    const api::Rect rect = clickRect->get_rect();
    const float size = rect.get_size().get_Item(axis);
    // Guards the division below; a rect without extent along the axis leaves the value alone.
    if (!(size > 0.0f))
        return;
    api::Vector2 localCursor{};
    if (!api::RectTransformUtility::ScreenPointToLocalInRect(clickRect, eventData->position, camera,
                                                             localCursor))
        return;
    // Measures from the low edge of the rect. With an edge at -100, a size of 200, the cursor at
    // 20 and no offset, local is 120 and t is 0.6, or 0.4 once reversed. Clamping lets the pointer
    // leave the rect while the value rests at its end.
    const float local =
        localCursor.get_Item(axis) - rect.get_position().get_Item(axis) - m_Offset.get_Item(axis);
    const float t = api::Mathf::Clamp01(local / size);
    set_normalizedValue(get_reverseValue() ? 1.0f - t : t);
}

void Slider::OnEnable()
{
    Selectable::OnEnable();
    UpdateCachedReferences();
    // Brings a stored value that lies outside the range back into it without calling listeners.
    // Set draws nothing when the value already fits, hence the separate redraw after it.
    Set(m_Value, false);
    UpdateVisuals();
}

void Slider::OnDisable()
{
    m_Tracker.Clear();
    Selectable::OnDisable();
}

void Slider::OnRectTransformDimensionsChange()
{
    // Changes of size are ignored while inactive, since OnEnable redraws anyway.
    if (IsActive())
        UpdateVisuals();
}

void Slider::OnDidApplyAnimationProperties()
{
    // Writes the field directly instead of calling Set, so that the rects still show the earlier
    // place when it is read below.
    m_Value = ClampValue(m_Value);
    // The earlier value is no longer held anywhere, so its place is read back from the fill or,
    // failing that, the handle. With neither, this starting value stays, equals the one compared
    // at the end, and no event is sent.
    float oldNormalized = get_normalizedValue();
    const int32_t axis = static_cast<int32_t>(get_axis());
    if (IsAlive(m_FillContainerRect))
    {
        if (IsAlive(m_FillImage) && m_FillImage->get_type() == Image::Type::Filled)
            oldNormalized = m_FillImage->get_fillAmount();
        else
            oldNormalized = get_reverseValue() ? 1.0f - m_FillRect->get_anchorMin().get_Item(axis)
                                               : m_FillRect->get_anchorMax().get_Item(axis);
    }
    else if (IsAlive(m_HandleContainerRect))
    {
        // Either anchor would do, as UpdateVisuals gives both the same place along the axis.
        const float anchor = m_HandleRect->get_anchorMin().get_Item(axis);
        oldNormalized = get_reverseValue() ? 1.0f - anchor : anchor;
    }
    // Must come after the read-back, which it overwrites. If the fill showed 0.3 and animation
    // wrote 0.5 in a range of 0 to 1, the comparison below differs and 0.5 is reported.
    UpdateVisuals();
    if (oldNormalized != get_normalizedValue())
        m_OnValueChanged->Invoke(m_Value);
}

void Slider::OnPointerDown(PointerEventData* eventData)
{
    if (!MayDrag(eventData))
        return;
    Selectable::OnPointerDown(eventData);
    // Cleared on each accepted press, so that a grab offset from an earlier drag cannot shift a
    // jump to a new place.
    m_Offset = api::Vector2{0.0f, 0.0f};
    if (IsAlive(m_HandleContainerRect) &&
        api::RectTransformUtility::RectangleContainsScreenPoint(m_HandleRect, eventData->position,
                                                                eventData->get_enterEventCamera()))
    {
        // The offset is taken in the handle's own space and stays zero if the point cannot be
        // converted. Returning without UpdateDrag is what keeps the value still until the pointer
        // moves.
        api::Vector2 localMousePos{};
        if (api::RectTransformUtility::ScreenPointToLocalInRect(
                m_HandleRect, eventData->position, eventData->get_pressEventCamera(), localMousePos))
            m_Offset = localMousePos;
        return;
    }
    UpdateDrag(eventData, eventData->get_pressEventCamera());
}

void Slider::OnDrag(PointerEventData* eventData)
{
    if (MayDrag(eventData))
        UpdateDrag(eventData, eventData->get_pressEventCamera());
}

void Slider::OnMove(AxisEventData* eventData)
{
    StepOrNavigate(*this, eventData);
}

void Slider::OnInitializePotentialDrag(PointerEventData* eventData)
{
    // Without the threshold even the smallest movement drags, so fine changes of the value are not
    // swallowed.
    eventData->useDragThreshold = false;
}

// The last argument says whether the move is horizontal: true for left and right, false for up and
// down. Where the helper does not leave the move out, the base finder decides, including any
// explicitly assigned neighbour.
Selectable* Slider::FindSelectableOnLeft()
{
    return NavigationLeavesOutMove(*this, IsHorizontal(), true) ? nullptr
                                                                : Selectable::FindSelectableOnLeft();
}

Selectable* Slider::FindSelectableOnRight()
{
    return NavigationLeavesOutMove(*this, IsHorizontal(), true) ? nullptr
                                                                : Selectable::FindSelectableOnRight();
}

Selectable* Slider::FindSelectableOnUp()
{
    return NavigationLeavesOutMove(*this, IsHorizontal(), false) ? nullptr : Selectable::FindSelectableOnUp();
}

Selectable* Slider::FindSelectableOnDown()
{
    return NavigationLeavesOutMove(*this, IsHorizontal(), false) ? nullptr
                                                                 : Selectable::FindSelectableOnDown();
}

void RegisterSlider(script_runtime::ImageBuilder& image)
{
    ScriptingClass* serializeField = SerializeFieldClass();
    // Serialized fields are private and carry the serialize attribute as well; the runtime ones
    // are caches and drag state that are rebuilt, so they are marked as not serialized.
    constexpr uint16_t kSerialized = kFieldAttributePrivate;
    constexpr uint16_t kRuntime = kFieldAttributePrivate | kFieldAttributeNotSerialized;
    constexpr uint16_t kVirtual = kMethodAttributePublic | kMethodAttributeVirtual;
    constexpr uint16_t kProtectedVirtual = kMethodAttributeFamily | kMethodAttributeVirtual;

    using T = Slider;
    // Each FieldAttribute call belongs to the Field before it, so the pairs must stay together.
    // Two methods share the script name "Set": SetWithCallback supplies the form with one
    // argument, and the virtual Set the one with two.
    auto builder =
        image.Class<T, Selectable>(kUINamespace, "Slider")
            .AttributeObject(MenuEntry(Texts::kSliderMenu, 33))
            .AttributeObject(RequiresRectTransform())
            .Implements(script_runtime::ClassOf<IDragHandler>())
            .Implements(script_runtime::ClassOf<IInitializePotentialDragHandler>())
            .Field<&T::m_FillRect>("m_FillRect", kSerialized)
            .FieldAttribute(serializeField)
            .Field<&T::m_HandleRect>("m_HandleRect", kSerialized)
            .FieldAttribute(serializeField)
            .Field<&T::m_Direction>("m_Direction", kSerialized)
            .FieldAttribute(serializeField)
            .Field<&T::m_MinValue>("m_MinValue", kSerialized)
            .FieldAttribute(serializeField)
            .Field<&T::m_MaxValue>("m_MaxValue", kSerialized)
            .FieldAttribute(serializeField)
            .Field<&T::m_WholeNumbers>("m_WholeNumbers", kSerialized)
            .FieldAttribute(serializeField)
            .Field<&T::m_Value>("m_Value", kSerialized)
            .FieldAttribute(serializeField)
            .Field<&T::m_OnValueChanged>("m_OnValueChanged", kSerialized)
            .FieldAttribute(serializeField)
            .Field<&T::m_FillImage>("m_FillImage", kRuntime)
            .Field<&T::m_FillTransform>("m_FillTransform", kRuntime)
            .Field<&T::m_FillContainerRect>("m_FillContainerRect", kRuntime)
            .Field<&T::m_HandleTransform>("m_HandleTransform", kRuntime)
            .Field<&T::m_HandleContainerRect>("m_HandleContainerRect", kRuntime)
            .Field<&T::m_Offset>("m_Offset", kRuntime)
            .Field<&T::m_Tracker>("m_Tracker", kRuntime)
            .Constructor<&T::Construct>()
            .Method<&T::get_fillRect>("get_fillRect")
            .Method<&T::set_fillRect>("set_fillRect")
            .Method<&T::get_handleRect>("get_handleRect")
            .Method<&T::set_handleRect>("set_handleRect")
            .Method<&T::get_direction>("get_direction")
            .Method<&T::set_direction>("set_direction")
            .Method<&T::get_minValue>("get_minValue")
            .Method<&T::set_minValue>("set_minValue")
            .Method<&T::get_maxValue>("get_maxValue")
            .Method<&T::set_maxValue>("set_maxValue")
            .Method<&T::get_wholeNumbers>("get_wholeNumbers")
            .Method<&T::set_wholeNumbers>("set_wholeNumbers")
            .Method<&T::get_value>("get_value", kVirtual)
            .Method<&T::set_value>("set_value", kVirtual)
            .Method<&T::get_normalizedValue>("get_normalizedValue")
            .Method<&T::set_normalizedValue>("set_normalizedValue")
            .Method<&T::get_onValueChanged>("get_onValueChanged")
            .Method<&T::set_onValueChanged>("set_onValueChanged")
            .Method<&T::get_reverseValue>("get_reverseValue", kMethodAttributePrivate)
            .Method<&T::get_stepSize>("get_stepSize", kMethodAttributePrivate)
            .Method<&T::SetWithCallback>("Set", kMethodAttributeFamily)
            .Method<&T::Set>("Set", kProtectedVirtual)
            .Method<&T::SetDirection>("SetDirection")
            .Method<&T::ClampValue>("ClampValue", kMethodAttributePrivate)
            .Method<&T::UpdateCachedReferences>("UpdateCachedReferences", kMethodAttributePrivate)
            .Method<&T::UpdateVisuals>("UpdateVisuals", kMethodAttributePrivate)
            .Method<&T::MayDrag>("MayDrag", kMethodAttributePrivate)
            .Method<&T::UpdateDrag>("UpdateDrag", kMethodAttributePrivate)
            .Method<&T::OnEnable>("OnEnable", kProtectedVirtual)
            .Method<&T::OnDisable>("OnDisable", kProtectedVirtual)
            .Method<&T::OnRectTransformDimensionsChange>("OnRectTransformDimensionsChange", kProtectedVirtual)
            .Method<&T::OnDidApplyAnimationProperties>("OnDidApplyAnimationProperties", kProtectedVirtual)
            .Method<&T::OnPointerDown>("OnPointerDown", kVirtual)
            .Method<&T::OnDrag>("OnDrag", kVirtual)
            .Method<&T::OnMove>("OnMove", kVirtual)
            .Method<&T::OnInitializePotentialDrag>("OnInitializePotentialDrag", kVirtual)
            .Method<&T::FindSelectableOnLeft>("FindSelectableOnLeft", kVirtual)
            .Method<&T::FindSelectableOnRight>("FindSelectableOnRight", kVirtual)
            .Method<&T::FindSelectableOnUp>("FindSelectableOnUp", kVirtual)
            .Method<&T::FindSelectableOnDown>("FindSelectableOnDown", kVirtual);
    ImplementCanvasElement(builder);
    // The enum and the event class below are nested in this class, so it has to be obtained first.
    ScriptingClass* slider = builder.Get();
    image.Enum<T::Direction>("", "Direction").NestedIn(slider);
    image
        .Class<SliderEvent, api::SerializableEvent<float>>("", "SliderEvent",
                                                           kTypeAttributePublic | kTypeAttributeSerializable)
        .Constructor<&SliderEvent::Construct>()
        .NestedIn(slider);
}
} // namespace UIPackage
