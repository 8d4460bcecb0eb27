/*
 * Runs an editing session from the focus request to the end-edit event, and reads the on-screen
 * keyboard on handheld platforms. A selection, click or submit just sets m_ActivateNextUpdate; the
 * next LateUpdate consumes it and lets BeginEditing open the keyboard, or turn on input
 * composition, and set m_AllowInput. That flag marks the session until DeactivateInputField clears
 * it, restores the text after a cancel and sends the event. In between, LateUpdate compares the
 * keyboard's text with m_Text on handheld platforms, filters what differs and stores the result.
 */
#include "Platform/script_runtime/Heap.h"
#include "script_api/application/Application.h"
#include "script_api/canvas/CanvasRenderer.h"
#include "script_api/delegates/Delegate.h"
#include "script_api/delegates/OxlenActions.h"
#include "script_api/input/Input.h"
#include "script_api/meshes/Mesh.h"
#include "script_api/system/TouchScreenKeyboard.h"
#include "script_api/text/Font.h"
#include "ui_package/controls/InputField.h"
#include "ui_package/controls/InputFieldText.h"
#include "ui_package/core/EngineNull.h"
#include "ui_package/core/Text.h"
#include "ui_package/event_system/EventData.h"
#include "ui_package/event_system/EventSystem.h"

#include <string>

namespace UIPackage
{
namespace
{
namespace api = OxlenEngine;

// The field's method of the name as a dirty-vertices callback of its text; equal callbacks of the same
// field and method remove each other.
api::Events::OxlenAction* FieldCallback(InputField* field, const char* method)
{
    return static_cast<api::Events::OxlenAction*>(
        api::Delegate::Create(script_runtime::ClassOf<api::Events::OxlenAction>(), field,
                              ScriptingClassFindMethod(script_runtime::ClassOf<InputField>(), method, 0)));
}

constexpr int32_t kCompositionAutomatic = 0;
constexpr int32_t kCompositionOn = 1;
} // namespace

void InputField::OnEnable()
{
    Selectable::OnEnable();
    // A null text is replaced first, because the length read below needs an object.
    if (m_Text == nullptr)
        m_Text = TextOfUnits(u"");
    m_DrawStart = 0;
    m_DrawEnd = m_Text->length;
    if (IsAlive(m_TextComponent))
    {
        // The callbacks are found by method name with no parameters, so renaming either method
        // means changing these strings and the ones in OnDisable.
        m_TextComponent->RegisterDirtyVerticesCallback(FieldCallback(this, "MarkGeometryAsDirty"));
        m_TextComponent->RegisterDirtyVerticesCallback(FieldCallback(this, "UpdateLabel"));
        UpdateLabel();
    }
}

void InputField::OnDisable()
{
    m_BlinkCoroutine = nullptr;
    DeactivateInputField();
    if (IsAlive(m_TextComponent))
    {
        m_TextComponent->UnregisterDirtyVerticesCallback(FieldCallback(this, "MarkGeometryAsDirty"));
        m_TextComponent->UnregisterDirtyVerticesCallback(FieldCallback(this, "UpdateLabel"));
    }
    // Stays after DeactivateInputField, which marks the geometry dirty on its way out; a rebuild
    // requested there must not outlast the disabling.
    CanvasUpdateRegistry::UnRegisterCanvasElementForRebuild(script_runtime::ObjectAs<ICanvasElement>(this));
    if (IsAlive(m_CaretRenderer))
        m_CaretRenderer->SetMesh(nullptr);
    if (m_Mesh != nullptr)
        api::Object::DestroyImmediate(m_Mesh, false);
    m_Mesh = nullptr;
    Selectable::OnDisable();
}

void InputField::OnSelect(BaseEventData* eventData)
{
    Selectable::OnSelect(eventData);
    ActivateInputField();
}

void InputField::OnDeselect(BaseEventData* eventData)
{
    // Runs before the base class because it clears m_FocusTransitionDone; with the flag still set,
    // DoStateTransition would turn whatever state the base asks for into Highlighted.
    DeactivateInputField();
    Selectable::OnDeselect(eventData);
}

void InputField::OnPointerClick(PointerEventData* eventData)
{
    if (eventData->button == InputButton::Left)
        ActivateInputField();
}

void InputField::OnSubmit(BaseEventData*)
{
    if (!IsActive() || !IsInteractable())
        return;
    if (!m_AllowInput)
        m_ActivateNextUpdate = true;
}

// The first Pressed goes through unchanged and sets the flag; later states, say Normal, become
// Highlighted until DeactivateInputField clears it.
void InputField::DoStateTransition(SelectionState state, bool instant)
{
    if (m_FocusTransitionDone)
        state = SelectionState::Highlighted;
    else if (state == SelectionState::Pressed)
        m_FocusTransitionDone = true;
    Selectable::DoStateTransition(state, instant);
}

void InputField::ActivateInputField()
{
    if (!IsAlive(m_TextComponent) || !IsAlive(m_TextComponent->get_font()) || !IsActive() ||
        !IsInteractable())
        return;
    // A session whose keyboard has gone inactive gets the same keyboard back with the current
    // text. The flag set below then starts nothing new, since LateUpdate drops it while
    // m_AllowInput is true.
    if (m_AllowInput && m_Keyboard != nullptr && !m_Keyboard->get_active())
    {
        m_Keyboard->set_active(true);
        m_Keyboard->set_text(m_Text);
    }
    m_ActivateNextUpdate = true;
}

void InputField::BeginEditing()
{
    EventSystem* current = RequireCurrentEventSystem();
    // Selecting the object can lead through OnSelect to ActivateInputField and set
    // m_ActivateNextUpdate again; the next LateUpdate clears it without a second start, as
    // m_AllowInput is true by then.
    if (!EngineEqual(current->get_currentSelectedGameObject(), get_gameObject()))
        current->SetSelectedGameObject(get_gameObject(), current->get_baseEventDataCache());
    if (api::Application::get_isMobilePlatform())
    {
        if (api::Input::get_touchSupported())
            api::TouchScreenKeyboard::set_hideInput(get_shouldHideMobileInput());
        m_Keyboard =
            api::TouchScreenKeyboard::Open(m_Text, static_cast<api::TouchScreenKeyboardType>(m_KeyboardType),
                                           m_InputType == InputType::AutoCorrect, get_multiLine(),
                                           m_InputType == InputType::Password, false, TextOfUnits(u""));
    }
    else
    {
        api::Input::set_imeCompositionMode(kCompositionOn);
        OnFocus();
    }
    m_AllowInput = true;
    m_TextAtFocus = get_text();
    m_WasCanceled = false;
    SetCaretVisible();
    UpdateLabel();
}

// Several paths end here, such as a finishing key followed by a deselection; the guard makes the
// later calls do nothing, so one session sends one end-edit event.
void InputField::DeactivateInputField()
{
    if (!m_AllowInput)
        return;
    m_FocusTransitionDone = false;
    m_AllowInput = false;
    if (IsAlive(m_TextComponent) && IsInteractable())
    {
        // The text goes back while m_Keyboard is still set, so that set_text can pass it on to the
        // keyboard before that is released.
        if (m_WasCanceled)
            set_text(m_TextAtFocus);
        if (m_Keyboard != nullptr)
        {
            m_Keyboard->set_active(false);
            m_Keyboard = nullptr;
        }
        m_CaretPosition = 0;
        m_CaretSelectPosition = 0;
        SendEndEdit();
        api::Input::set_imeCompositionMode(kCompositionAutomatic);
    }
    MarkGeometryAsDirty();
}

void InputField::LateUpdate()
{
    if (m_ActivateNextUpdate)
    {
        m_ActivateNextUpdate = false;
        if (!m_AllowInput)
        {
            BeginEditing();
            return;
        }
    }
    if (!api::Application::get_isMobilePlatform() || !m_AllowInput)
        return;
    SyncCaretTransform();
    if (m_Keyboard == nullptr || !m_Keyboard->get_active())
    {
        // The cancel flag has to be set before OnDeselect, since DeactivateInputField reads it to
        // decide whether to restore the text.
        if (m_Keyboard != nullptr && m_Keyboard->get_wasCanceled())
            m_WasCanceled = true;
        OnDeselect(nullptr);
        return;
    }
    ScriptingString* keyboardText = m_Keyboard->get_text();
    const std::u16string typed = UnitsOf(keyboardText);
    if (UnitsOf(m_Text) != typed)
    {
        std::u16string accepted;
        // Each character is checked against the text accepted so far, at its end, so a refused one
        // leaves no gap: if "1a2" loses its "a", the "2" is checked at index 1.
        for (char16_t c : typed)
        {
            if (c == u'\r' || c == 3)
                c = u'\n';
            if (m_OnValidateInput != nullptr)
                c = m_OnValidateInput->Invoke(TextOfUnits(accepted), static_cast<int32_t>(accepted.size()),
                                              c);
            else if (m_CharacterValidation != CharacterValidation::None)
                c = Validate(TextOfUnits(accepted), static_cast<int32_t>(accepted.size()), c);
            // A line break that passed the check submits: "ab", a break and "cd" store "ab" and
            // end the session. If the check refuses the break, editing goes on.
            if (m_LineType == LineType::MultiLineSubmit && c == u'\n')
            {
                m_Text = TextOfUnits(accepted);
                m_Keyboard->set_text(m_Text);
                OnDeselect(nullptr);
                return;
            }
            if (c != 0)
                accepted.push_back(c);
        }
        if (m_CharacterLimit > 0 && static_cast<int32_t>(accepted.size()) > m_CharacterLimit)
            accepted.resize(static_cast<size_t>(m_CharacterLimit));
        m_Text = TextOfUnits(accepted);
        set_focusIndex(m_Text->length);
        set_anchorIndex(m_Text->length);
        // Without this write-back the keyboard would keep differing from m_Text, and the change
        // would be sent again at every late update.
        if (accepted != typed)
            m_Keyboard->set_text(m_Text);
        SendValueChangedAndUpdateLabel();
    }
    if (m_Keyboard->get_done())
    {
        if (m_Keyboard->get_wasCanceled())
            m_WasCanceled = true;
        OnDeselect(nullptr);
    }
}
} // namespace UIPackage
