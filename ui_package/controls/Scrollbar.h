#pragma once
#include "Platform/script_runtime/CoreTypes.h"
#include "Platform/script_runtime/Enumerator.h"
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
struct Coroutine;
}

namespace UIPackage
{
struct AxisEventData;
struct PointerEventData;

// The event of a scrollbar's new (stepped) value.
struct ScrollbarEvent : OxlenEngine::SerializableEvent<float>
{
};

// The control of a handle in a container: the value (0 to 1) and the size (0 to 1) place the handle by its
// anchors; dragging the handle or the track sets the value, holding the pointer on the track pages it by the
// size once a frame, and moves along the axis step it. A scroll view drives its size and value.
struct Scrollbar : Selectable
{
    enum class Direction : int32_t
    {
        LeftToRight = 0,
        RightToLeft = 1,
        BottomToTop = 2,
        TopToBottom = 3,
    };

    // The largest step count the value snaps to.
    static constexpr int32_t kMaxNumberOfSteps = 11;

    OxlenEngine::RectTransform* m_HandleRect;
    Direction m_Direction;
    float m_Value;
    float m_Size;
    int32_t m_NumberOfSteps;
    ScrollbarEvent* m_OnValueChanged;
    OxlenEngine::RectTransform* m_ContainerRect;
    OxlenEngine::Vector2 m_Offset;
    OxlenEngine::DrivenPropertiesTracker m_Tracker;
    OxlenEngine::Coroutine* m_PointerDownRepeat;
    bool isPointerDownAndNotDragging;

    // Size 0.2, continuous, with a new event.
    void Construct();

    OxlenEngine::RectTransform* get_handleRect() { return m_HandleRect; }
    void set_handleRect(OxlenEngine::RectTransform* value);
    Direction get_direction() { return m_Direction; }
    void set_direction(Direction value);
    // The raw value, snapped to the nearest of the steps (halves to even) when there are two or more.
    float get_value();
    void set_value(float value) { Set(value, true); }
    float get_size() { return m_Size; }
    void set_size(float value);
    int32_t get_numberOfSteps() { return m_NumberOfSteps; }
    void set_numberOfSteps(int32_t value);
    ScrollbarEvent* get_onValueChanged() { return m_OnValueChanged; }
    void set_onValueChanged(ScrollbarEvent* value) { m_OnValueChanged = value; }
    // One step's share of the range; a tenth when continuous.
    float get_stepSize();

    // 0 horizontal, 1 vertical.
    int32_t get_axis();
    bool IsHorizontal() { return get_axis() == 0; }
    bool get_reverseValue();

    // Stores the input clamped to 0..1; nothing more when the old raw value equals the new stepped value,
    // else the handle moves and the event reports the stepped value when asked.
    void Set(float input, bool sendCallback);
    void SetDirection(Direction direction, bool includeRectLayouts);
    void UpdateCachedReferences();
    void UpdateVisuals();
    // The value from the pointer's place in the container, the handle's grab offset taken off.
    void UpdateDrag(PointerEventData* eventData);
    bool MayDrag(PointerEventData* eventData);
    // While the pointer is held on the track outside the handle, pages the value by the size towards it,
    // once at the press and then at the end of every frame.
    script_runtime::ScriptIterator ClickRepeat(PointerEventData* eventData);

    void OnEnable() override;
    void OnDisable() override;
    void OnRectTransformDimensionsChange() override;

    virtual void OnBeginDrag(PointerEventData* eventData);
    virtual void OnDrag(PointerEventData* eventData);
    virtual void OnInitializePotentialDrag(PointerEventData* eventData);
    void OnPointerDown(PointerEventData* eventData) override;
    void OnPointerUp(PointerEventData* eventData) override;
    void OnMove(AxisEventData* eventData) override;

    // With automatic navigation the bar's own axis has no neighbours: moves along it change the value.
    Selectable* FindSelectableOnLeft() override;
    Selectable* FindSelectableOnRight() override;
    Selectable* FindSelectableOnUp() override;
    Selectable* FindSelectableOnDown() override;

    void Rebuild(CanvasUpdate) {}
    void LayoutComplete() {}
    void GraphicUpdateComplete() {}
};

void RegisterScrollbar(script_runtime::ImageBuilder& image);
} // namespace UIPackage
