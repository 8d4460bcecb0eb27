#pragma once
#include "Platform/script_runtime/CoreTypes.h"
#include "Platform/script_runtime/ManagedObjects.h"
#include "script_api/math/Rect.h"

#include <cstdint>

namespace script_runtime
{
class ImageBuilder;
}

namespace OxlenEngine
{
struct GUIStyle;

// The current local date and time, from the system clock unless a test installs a source of its own.
struct SystemClock : ScriptingObject
{
    using Source = ScriptingDateTime (*)();
    static inline Source s_Source = nullptr;

    static ScriptingDateTime get_now();
};

// A slider's drag state between events, one per control ID among the GUI's state objects.
struct SliderState : ScriptingObject
{
    float dragStartPos;
    float dragStartValue;
    bool isDragging;

    void Construct() {}
};

// The argument record of the GUI's slider: its values in field order.
struct GUISliderArgs
{
    Rect position;
    float currentValue;
    float size;
    float start;
    float end;
    GUIStyle* slider;
    GUIStyle* thumb;
    bool horiz;
    int32_t id;

    void Construct(Rect inPosition, float inCurrentValue, float inSize, float inStart, float inEnd,
                   GUIStyle* inSlider, GUIStyle* inThumb, bool inHoriz, int32_t inId);
};

// One call's slider over the argument record's fields: draws the trough and the thumb on a repaint, and turns
// presses, drags and releases into a new value. A press beside the thumb jumps to the mouse (size 0) or
// pages towards it with repeats (scrollbars: 250 ms to the first repeat, then every 30 ms while the mouse
// stays on that side).
struct SliderHandler : GUISliderArgs
{
    // The new value; the value passed in for null styles and for events other than mouse down, up, drag
    // and repaint.
    float Handle();

    float OnMouseDown();
    float OnMouseDrag();
    float OnMouseUp();
    float OnRepaint();

    // The value at which the thumb's middle lies under the mouse, and a page step towards the mouse.
    float ValueForCurrentMousePosition();
    float PageMovementValue();
    float Clamp(float value) const;
    Rect ThumbRect();
    // The thumb rectangle widened to at least 12 points each way around its centre.
    Rect ThumbSelectionRect();
    void StartDraggingWithValue(float dragStartValue);
    SliderState* GetSliderState() const;
    float MousePosition();
    float PixelsPerValue();
    float ThumbSize();
    float MaxValue() const;
    float MinValue() const;
    // 1 when the mouse lies after the thumb's corner, else -1.
    int32_t CurrentScrollTroughSide();
    bool SupportsPageMovements() const;
};

void RegisterSliderHandler(script_runtime::ImageBuilder& image);
} // namespace OxlenEngine
