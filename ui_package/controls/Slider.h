#pragma once
#include "Platform/script_runtime/CoreTypes.h"
#include "script_api/events/SerializableEvents.h"
#include "script_api/math/Vector2.h"
#include "script_api/transforms/RectTransformHandle.h"
#include "ui_package/controls/Selectable.h"
#include "ui_package/core/CanvasUpdateRegistry.h"

#include <cstdint>

namespace script_runtime
{
class ImageBuilder;
}

namespace OxlenEngine
{
struct Camera;
struct Transform;
} // namespace OxlenEngine

namespace UIPackage
{
struct AxisEventData;
struct Image;
struct PointerEventData;

// The event of a slider's new value.
struct SliderEvent : OxlenEngine::SerializableEvent<float>
{
};

// The control that edits a value between a minimum and a maximum: it moves the anchors of a fill rect (or
// the fill amount of a filled image) and of a handle rect in their parents, takes the value from the
// pointer while pressed or dragged, and steps it with moves along its axis.
struct Slider : Selectable
{
    enum class Direction : int32_t
    {
        LeftToRight = 0,
        RightToLeft = 1,
        BottomToTop = 2,
        TopToBottom = 3,
    };
    // Read inside the slider only, so no script class: the image holds one nested class of a name, and the
    // grid's Axis has it.
    enum class Axis : int32_t
    {
        Horizontal = 0,
        Vertical = 1,
    };

    OxlenEngine::RectTransform* m_FillRect;
    OxlenEngine::RectTransform* m_HandleRect;
    Direction m_Direction;
    float m_MinValue;
    float m_MaxValue;
    bool m_WholeNumbers;
    float m_Value;
    SliderEvent* m_OnValueChanged;
    Image* m_FillImage;
    OxlenEngine::Transform* m_FillTransform;
    OxlenEngine::RectTransform* m_FillContainerRect;
    OxlenEngine::Transform* m_HandleTransform;
    OxlenEngine::RectTransform* m_HandleContainerRect;
    OxlenEngine::Vector2 m_Offset;
    OxlenEngine::DrivenPropertiesTracker m_Tracker;

    // Left to right over 0 to 1, with a new event.
    void Construct();

    OxlenEngine::RectTransform* get_fillRect() { return m_FillRect; }
    void set_fillRect(OxlenEngine::RectTransform* value);
    OxlenEngine::RectTransform* get_handleRect() { return m_HandleRect; }
    void set_handleRect(OxlenEngine::RectTransform* value);
    Direction get_direction() { return m_Direction; }
    void set_direction(Direction value);
    float get_minValue() { return m_MinValue; }
    void set_minValue(float value);
    float get_maxValue() { return m_MaxValue; }
    void set_maxValue(float value);
    bool get_wholeNumbers() { return m_WholeNumbers; }
    void set_wholeNumbers(bool value);
    // The stored value, rounded halves to even with whole numbers.
    virtual float get_value();
    virtual void set_value(float value) { Set(value, true); }
    // The value's place between minimum and maximum, 0 to 1; 0 when they are about equal.
    float get_normalizedValue();
    void set_normalizedValue(float value);
    SliderEvent* get_onValueChanged() { return m_OnValueChanged; }
    void set_onValueChanged(SliderEvent* value) { m_OnValueChanged = value; }

    Axis get_axis();
    bool IsHorizontal() { return get_axis() == Axis::Horizontal; }
    bool get_reverseValue();
    // 1 with whole numbers, else a tenth of the range.
    float get_stepSize();

    void SetWithCallback(float input) { Set(input, true); }
    // The input clamped (and rounded); nothing when that is the stored value, else stored, shown and
    // reported when asked.
    virtual void Set(float input, bool sendCallback);
    // The direction; with the rect layouts, this rect's layout is swapped when the axis changed and
    // mirrored when the reversal changed.
    void SetDirection(Direction direction, bool includeRectLayouts);
    float ClampValue(float input);
    void UpdateCachedReferences();
    // The fill's and the handle's anchors (or the filled image's amount) from the normalized value.
    void UpdateVisuals();
    bool MayDrag(PointerEventData* eventData);
    // The value from the pointer's place in the handle's parent (else the fill's), less the grab offset.
    void UpdateDrag(PointerEventData* eventData, OxlenEngine::Camera* camera);

    void OnEnable() override;
    void OnDisable() override;
    void OnRectTransformDimensionsChange() override;
    // Re-clamps the stored value, shows it and reports it when the shown place moved.
    void OnDidApplyAnimationProperties() override;

    // A press on the handle keeps the value and records where it grabbed; a press elsewhere jumps there.
    void OnPointerDown(PointerEventData* eventData) override;
    virtual void OnDrag(PointerEventData* eventData);
    // Moves along the axis step the value unless a neighbour takes them; other moves navigate.
    void OnMove(AxisEventData* eventData) override;
    virtual void OnInitializePotentialDrag(PointerEventData* eventData);

    // With automatic navigation the slider's own axis has no neighbours: moves along it change the value.
    Selectable* FindSelectableOnLeft() override;
    Selectable* FindSelectableOnRight() override;
    Selectable* FindSelectableOnUp() override;
    Selectable* FindSelectableOnDown() override;

    void Rebuild(CanvasUpdate) {}
    void LayoutComplete() {}
    void GraphicUpdateComplete() {}
};

// A float rounded to the nearest whole number, halves to the even one.
float RoundHalfToEven(float value);

void RegisterSlider(script_runtime::ImageBuilder& image);
} // namespace UIPackage
