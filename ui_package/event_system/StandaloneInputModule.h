#pragma once
#include "ui_package/event_system/PointerInputModule.h"

#include <cstdint>

namespace UIPackage
{
// The mouse with its three buttons and the scroll wheel, and keyboard or controller navigation of the
// selection: update-selected every frame, move events with key repeat, submit and cancel.
struct StandaloneInputModule : PointerInputModule
{
    static constexpr float kDoubleClickTime = 0.3f;

    float m_PrevActionTime;
    OxlenEngine::Vector2 m_LastMoveVector;
    int32_t m_ConsecutiveMoveCount;
    OxlenEngine::Vector2 m_LastMousePosition;
    OxlenEngine::Vector2 m_MousePosition;
    ScriptingString* m_HorizontalAxis;
    ScriptingString* m_VerticalAxis;
    ScriptingString* m_SubmitButton;
    ScriptingString* m_CancelButton;
    float m_InputActionsPerSecond;
    float m_RepeatDelay;
    bool m_ForceModuleActive;

    // The default axes and buttons, 10 moves a second after a delay of 0.5 seconds.
    void Construct();

    bool get_forceModuleActive() { return m_ForceModuleActive; }
    void set_forceModuleActive(bool value) { m_ForceModuleActive = value; }
    // Obsolete: forceModuleActive.
    bool get_allowActivationOnMobileDevice() { return m_ForceModuleActive; }
    void set_allowActivationOnMobileDevice(bool value) { m_ForceModuleActive = value; }
    // Obsolete: always 0.
    int32_t get_inputMode() { return 0; }
    float get_inputActionsPerSecond() { return m_InputActionsPerSecond; }
    void set_inputActionsPerSecond(float value) { m_InputActionsPerSecond = value; }
    float get_repeatDelay() { return m_RepeatDelay; }
    void set_repeatDelay(float value) { m_RepeatDelay = value; }
    ScriptingString* get_horizontalAxis() { return m_HorizontalAxis; }
    void set_horizontalAxis(ScriptingString* value) { m_HorizontalAxis = value; }
    ScriptingString* get_verticalAxis() { return m_VerticalAxis; }
    void set_verticalAxis(ScriptingString* value) { m_VerticalAxis = value; }
    ScriptingString* get_submitButton() { return m_SubmitButton; }
    void set_submitButton(ScriptingString* value) { m_SubmitButton = value; }
    ScriptingString* get_cancelButton() { return m_CancelButton; }
    void set_cancelButton(ScriptingString* value) { m_CancelButton = value; }

    void UpdateModule() override;
    bool IsModuleSupported() override;
    bool ShouldActivateModule() override;
    void ActivateModule() override;
    void DeactivateModule() override;
    void Process() override;

    bool SendUpdateEventToSelectedObject();
    bool SendMoveEventToSelectedObject();
    bool SendSubmitEventToSelectedObject();
    OxlenEngine::Vector2 GetRawMoveVector();
    void ProcessMouseEvent() { ProcessMouseEventOfId(0); }
    void ProcessMouseEventOfId(int32_t id);
    // The press and release half of pointer processing for one button's frame.
    void ProcessMousePress(MouseButtonEventData* data);
};

// Shared by the standalone and touch modules. The record's state at a press: eligible for a click, not
// moving or dragging, the press position and hit taken from this frame.
void BeginPress(PointerEventData* pointerEvent);
// A press on the object under the record: pointer down up the hierarchy (else the click handler takes the
// press), click counting, the drag handler.
void PressPointer(PointerEventData* pointerEvent, OxlenEngine::GameObject* currentOverGo);
// A release: pointer up, then click or drop, then end drag.
void ReleasePointer(PointerEventData* pointerEvent, OxlenEngine::GameObject* currentOverGo);

void RegisterStandaloneInputModule(script_runtime::ImageBuilder& image);
} // namespace UIPackage
