#pragma once
#include "ui_package/event_system/PointerInputModule.h"

namespace UIPackage
{
// Any number of touches, or one touch emulated with the mouse where touch is not supported.
struct TouchInputModule : PointerInputModule
{
    OxlenEngine::Vector2 m_LastMousePosition;
    OxlenEngine::Vector2 m_MousePosition;
    bool m_ForceModuleActive;

    void Construct() { PointerInputModule::Construct(); }

    bool get_forceModuleActive() { return m_ForceModuleActive; }
    void set_forceModuleActive(bool value) { m_ForceModuleActive = value; }
    // Obsolete: forceModuleActive.
    bool get_allowActivationOnStandalone() { return m_ForceModuleActive; }
    void set_allowActivationOnStandalone(bool value) { m_ForceModuleActive = value; }

    void UpdateModule() override;
    bool IsModuleSupported() override;
    bool UseFakeInput();
    bool ShouldActivateModule() override;
    void Process() override;
    void DeactivateModule() override;
    ScriptingString* ToString();

    // One touch from the left mouse button.
    void FakeTouches();
    void ProcessTouchEvents();
    // The press and release half for a touch: the touch enters its object before pointer down, and at its
    // release the nearest exit handler above its enter target gets pointer-exit.
    void ProcessTouchPress(PointerEventData* pointerEvent, bool pressed, bool released);
};

void RegisterTouchInputModule(script_runtime::ImageBuilder& image);
} // namespace UIPackage
