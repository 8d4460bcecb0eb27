#pragma once
#include "Platform/script_runtime/CoreTypes.h"
#include "script_api/input/Input.h"
#include "script_api/math/Vector2.h"
#include "ui_package/event_system/BaseInputModule.h"
#include "ui_package/event_system/EventData.h"

#include <cstdint>
#include <string>

namespace UIPackage
{
// What one mouse button did this frame, with the button's pointer record.
struct MouseButtonEventData : ScriptingObject
{
    FramePressState buttonState;
    PointerEventData* buttonData;

    bool PressedThisFrame();
    bool ReleasedThisFrame();
};

// A tracked mouse button and its frame's event data.
struct ButtonState : ScriptingObject
{
    InputButton m_Button;
    MouseButtonEventData* m_EventData;

    InputButton get_button() { return m_Button; }
    void set_button(InputButton value) { m_Button = value; }
    MouseButtonEventData* get_eventData() { return m_EventData; }
    void set_eventData(MouseButtonEventData* value) { m_EventData = value; }
};

// The mouse buttons' states, in the order they were first asked for, reused every frame.
struct MouseState : ScriptingObject
{
    ScriptingList<ButtonState*>* m_TrackedButtons;

    void Construct();
    // The first entry of the button; a new one (with new event data) appended when there is none.
    ButtonState* GetButtonState(InputButton button);
    void SetButtonState(InputButton button, FramePressState stateForMouseButton, PointerEventData* data);
};

// The input module base of pointers (the mouse buttons and touches): one record per live pointer id,
// refreshed and raycast each frame, and the movement half of pointer processing (enter and exit, the drag
// threshold, begin drag and drag).
struct PointerInputModule : BaseInputModule
{
    static constexpr int32_t kMouseLeftId = -1;
    static constexpr int32_t kMouseRightId = -2;
    static constexpr int32_t kMouseMiddleId = -3;

    // The live pointer records, in the order made; each is found by its pointer id (the runtime has no
    // dictionary, and a frame has a handful of pointers).
    ScriptingList<PointerEventData*>* m_PointerData;
    MouseState* m_MouseState;

    void Construct();

    // The record of the id (false: it existed); without it and with create, a new one owned by the event
    // system (true: created); else null (false).
    bool GetPointerData(int32_t id, PointerEventData*& data, bool create);
    void RemovePointerData(PointerEventData* data);
    // The record of the id or null, never making one.
    PointerEventData* GetLastPointerEventData(int32_t id);
    // The touch's record, refreshed and raycast; pressed when new or began, released when ended or cancelled.
    PointerEventData* GetTouchPointerEventData(OxlenEngine::Touch input, bool& pressed, bool& released);

    // The module's overridable operations after the base's, in slot order.
    virtual MouseState* GetMousePointerEventData() { return GetMousePointerEventDataOfId(0); }
    // The three mouse records refreshed from the engine's mouse and raycast once; the id is not used.
    virtual MouseState* GetMousePointerEventDataOfId(int32_t id);
    virtual void ProcessMove(PointerEventData* pointerEvent);
    virtual void ProcessDrag(PointerEventData* pointerEvent);

    // The pointer's record exists and its enter target is alive.
    bool IsPointerOverGameObject(int32_t pointerId) override;

    static void CopyFromTo(PointerEventData* from, PointerEventData* to);
    // From the button's down and up this frame.
    static FramePressState StateForMouseButton(int32_t buttonId);
    // Without the threshold at once, else once the pointer is the threshold away (compared squared).
    static bool ShouldStartDrag(OxlenEngine::Vector2 pressPos, OxlenEngine::Vector2 currentPos,
                                float threshold, bool useDragThreshold);

    // Every pointer exits what it hovers, the records go and the selection is cleared.
    void ClearSelection();
    // The selection is cleared when the object under the pointer does not belong to it.
    void DeselectIfSelectionChanged(OxlenEngine::GameObject* currentOverGo, BaseEventData* pointerEvent);
    // The module's type, then every record with its pointer id.
    ScriptingString* ToString();
    std::string RecordsText();

    // The record raycast through the event system: its current hit is the first live one.
    void RaycastPointer(PointerEventData* pointerData);
};

void RegisterPointerInputModule(script_runtime::ImageBuilder& image);
} // namespace UIPackage
