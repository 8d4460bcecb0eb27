/*
 * Feeds touches, or a left mouse button standing in for one, through the same pointer handling.
 * Process picks the source on each call: FakeTouches or ProcessTouchEvents fetches a pointer
 * record and its pressed and released flags, ProcessTouchPress handles both edges, and move and
 * drag follow while the contact lasts. The press steps themselves are BeginPress, PressPointer and
 * ReleasePointer, shared with the standalone module, so a change there affects touch too.
 * UpdateModule tracks the mouse only so that ShouldActivateModule can notice movement when touch
 * is emulated.
 */
#include "ui_package/event_system/TouchInputModule.h"

#include "Platform/script_runtime/ObsoleteAttribute.h"
#include "Platform/script_runtime/Registration.h"
#include "Platform/script_runtime/Strings.h"
#include "script_api/OxlenEngineImage.h"
#include "script_api/attributes/AttributeHelperEngine.h"
#include "script_api/serialization/ScriptAnnotations.h"
#include "ui_package/UIPackageImage.h"
#include "ui_package/UIPackageTexts.h"
#include "ui_package/core/EngineNull.h"
#include "ui_package/event_system/EventDispatch.h"
#include "ui_package/event_system/StandaloneInputModule.h"

#include <string>

namespace UIPackage
{
namespace
{
OxlenEngine::Vector2 MousePositionNow()
{
    const OxlenEngine::Vector3 position = OxlenEngine::Input::get_mousePosition();
    return OxlenEngine::Vector2{position.x, position.y};
}
} // namespace

// Shift first, then read; otherwise the difference tested in ShouldActivateModule would stay zero.
void TouchInputModule::UpdateModule()
{
    m_LastMousePosition = m_MousePosition;
    m_MousePosition = MousePositionNow();
}

// Where touch is not supported only the force flag makes this true, so the mouse emulation depends
// on it.
bool TouchInputModule::IsModuleSupported()
{
    return m_ForceModuleActive || OxlenEngine::Input::get_touchSupported();
}

bool TouchInputModule::UseFakeInput()
{
    return !OxlenEngine::Input::get_touchSupported();
}

// Forcing skips the input checks but not the base class's own test, which comes first.
bool TouchInputModule::ShouldActivateModule()
{
    if (!BaseInputModule::ShouldActivateModule())
        return false;
    if (m_ForceModuleActive)
        return true;
    if (UseFakeInput())
        return OxlenEngine::Input::GetMouseButtonDown(0) ||
               OxlenEngine::Vector2::op_Subtraction(m_MousePosition, m_LastMousePosition).get_sqrMagnitude() >
                   0.0f;
    // One touch in phase 0, 1 or 2 is enough. If every touch is in another phase, the module is
    // not activated.
    for (int32_t i = 0; i < OxlenEngine::Input::get_touchCount(); ++i)
    {
        const int32_t phase = OxlenEngine::Input::GetTouch(i).get_phase();
        if (phase == 0 || phase == 1 || phase == 2)
            return true;
    }
    return false;
}

void TouchInputModule::Process()
{
    if (UseFakeInput())
        FakeTouches();
    else
        ProcessTouchEvents();
}

void TouchInputModule::DeactivateModule()
{
    BaseInputModule::DeactivateModule();
    ClearSelection();
}

// Uses only the left button of mouse 0. The record is not removed at release, unlike that of a
// real touch.
void TouchInputModule::FakeTouches()
{
    MouseButtonEventData* leftData =
        GetMousePointerEventDataOfId(0)->GetButtonState(InputButton::Left)->m_EventData;
    if (leftData->PressedThisFrame())
        leftData->buttonData->delta = OxlenEngine::Vector2{0.0f, 0.0f};
    ProcessTouchPress(leftData->buttonData, leftData->PressedThisFrame(), leftData->ReleasedThisFrame());
    // Move and drag run only while the button is down, as a lifted finger has no position.
    // Hovering therefore sends nothing here.
    if (OxlenEngine::Input::GetMouseButton(0))
    {
        ProcessMove(leftData->buttonData);
        ProcessDrag(leftData->buttonData);
    }
}

void TouchInputModule::ProcessTouchEvents()
{
    for (int32_t i = 0; i < OxlenEngine::Input::get_touchCount(); ++i)
    {
        // Reset for each touch and filled in by GetTouchPointerEventData, so one finger's press
        // cannot leak into the next.
        bool pressed = false;
        bool released = false;
        PointerEventData* pointer =
            GetTouchPointerEventData(OxlenEngine::Input::GetTouch(i), pressed, released);
        ProcessTouchPress(pointer, pressed, released);
        // A released touch gets no further move or drag. Its record is removed only after
        // ProcessTouchPress has sent the last events from it.
        if (!released)
        {
            ProcessMove(pointer);
            ProcessDrag(pointer);
        }
        else
            RemovePointerData(pointer);
    }
}

// A tap that begins and ends within one frame has both flags set and runs both halves in order.
// With neither flag set nothing happens.
void TouchInputModule::ProcessTouchPress(PointerEventData* pointerEvent, bool pressed, bool released)
{
    OxlenEngine::GameObject* currentOverGo = pointerEvent->pointerCurrentRaycast.gameObject;
    if (pressed)
    {
        BeginPress(pointerEvent);
        DeselectIfSelectionChanged(currentOverGo, pointerEvent);
        // A finger does not hover before it lands, so the enter event is raised here, unless the
        // record already names this object.
        if (!EngineEqual(pointerEvent->pointerEnter, currentOverGo))
        {
            HandlePointerExitAndEnter(pointerEvent, currentOverGo);
            pointerEvent->pointerEnter = currentOverGo;
        }
        PressPointer(pointerEvent, currentOverGo);
    }
    if (released)
    {
        ReleasePointer(pointerEvent, currentOverGo);
        // Sent after pointer up, click or drop and end drag, so the exit closes the sequence. The
        // target is cleared afterwards because the dispatch still needs it.
        EventDispatch::ExecuteHierarchy<IPointerExitHandler>(pointerEvent->pointerEnter, pointerEvent,
                                                             EventDispatch::pointerExitHandler());
        pointerEvent->pointerEnter = nullptr;
    }
}

ScriptingString* TouchInputModule::ToString()
{
    std::string text = UseFakeInput() ? Texts::kTouchEmulated : Texts::kTouchReal;
    if (UseFakeInput())
    {
        // The result is null when no record for the left button exists, and then only the heading
        // is returned.
        PointerEventData* pointerData = GetLastPointerEventData(kMouseLeftId);
        if (pointerData != nullptr)
            text += "\n" + script_runtime::StringToUtf8(pointerData->ToString());
    }
    else
        text += RecordsText();
    return script_runtime::NewStringFromUtf8(text.c_str());
}

// Like the standalone module, it stores its force flag with the scene, while the two mouse
// positions are registered without SerializeField as running state.
void RegisterTouchInputModule(script_runtime::ImageBuilder& image)
{
    ScriptingClass* serializeField = script_runtime::FindImage(OxlenEngine::kOxlenEngineImageName)
                                         ->FindClass("OxlenEngine", "SerializeField");
    auto* menu = script_runtime::New<OxlenEngine::ComponentMenuAttribute>();
    menu->ConstructPath(script_runtime::NewStringFromUtf8(Texts::kTouchModuleMenu));
    // Links m_ForceModuleActive to its former field name, so settings saved under that name still
    // load.
    auto* formerName = script_runtime::New<OxlenEngine::FormerlySerializedAsAttribute>();
    formerName->Construct(script_runtime::NewStringFromUtf8("m_AllowActivationOnStandalone"));
    constexpr uint16_t kPrivate = kFieldAttributePrivate;
    constexpr uint16_t kVirtual = kMethodAttributePublic | kMethodAttributeVirtual;
    using T = TouchInputModule;
    image.Class<T, PointerInputModule>(kEventSystemsNamespace, "TouchInputModule")
        .AttributeObject(menu)
        .Field<&T::m_LastMousePosition>("m_LastMousePosition", kPrivate)
        .Field<&T::m_MousePosition>("m_MousePosition", kPrivate)
        .Field<&T::m_ForceModuleActive>("m_ForceModuleActive", kPrivate)
        .FieldAttribute(serializeField)
        .FieldAttributeObject(formerName)
        .Constructor<&T::Construct>()
        .Method<&T::get_allowActivationOnStandalone>("get_allowActivationOnStandalone")
        .MethodAttributeObject(
            script_runtime::NewObsoleteAttribute(Texts::kAllowActivationOnStandaloneObsolete))
        .Method<&T::set_allowActivationOnStandalone>("set_allowActivationOnStandalone")
        .MethodAttributeObject(
            script_runtime::NewObsoleteAttribute(Texts::kAllowActivationOnStandaloneObsolete))
        .Method<&T::get_forceModuleActive>("get_forceModuleActive")
        .Method<&T::set_forceModuleActive>("set_forceModuleActive")
        .Method<&T::UpdateModule>("UpdateModule", kVirtual)
        .Method<&T::IsModuleSupported>("IsModuleSupported", kVirtual)
        .Method<&T::UseFakeInput>("UseFakeInput", kMethodAttributePrivate)
        .Method<&T::ShouldActivateModule>("ShouldActivateModule", kVirtual)
        .Method<&T::Process>("Process", kVirtual)
        .Method<&T::DeactivateModule>("DeactivateModule", kVirtual)
        .Method<&T::FakeTouches>("FakeTouches", kMethodAttributePrivate)
        .Method<&T::ProcessTouchEvents>("ProcessTouchEvents", kMethodAttributePrivate)
        .Method<&T::ProcessTouchPress>("ProcessTouchPress", kMethodAttributeFamily)
        .Method<&T::ToString>("ToString", kVirtual);
}
} // namespace UIPackage
