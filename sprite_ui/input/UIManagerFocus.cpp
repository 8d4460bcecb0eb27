/*
 * Moves the keyboard focus between controls and carries text between the on-screen keyboard and
 * the focused control. Taking the focus opens a keyboard filled with the control's text; each poll
 * then compares the keyboard's text with the last text seen and passes a change on with a new
 * caret. When the keyboard is done or cancelled, the poll commits and clears the focus, which also
 * closes the keyboard.
 */
#include "Runtime/Mono/ScriptingApi.h"
#include "script_api/system/TouchScreenKeyboard.h"
#include "sprite_ui/input/InterfaceCalls.h"
#include "sprite_ui/input/UIManager.h"

#include <algorithm>
#include <string_view>

// The keyboard focus of the input manager: the focused control takes the on-screen keyboard's text each
// frame and commits it when the keyboard closes. The editor's typing into the focus is not built: the
// player never runs in the editor.
namespace SpriteUI
{
namespace api = OxlenEngine;

namespace
{
std::u16string_view UnitsOf(ScriptingString* text)
{
    // A null text reads as empty, so null and empty texts compare equal in PollKeyboard.
    return text != nullptr ? std::u16string_view(text->Characters(), static_cast<size_t>(text->length))
                           : std::u16string_view();
}
} // namespace

void UIManager::set_FocusObject(IUIObject* value)
{
    if (value != nullptr)
    {
        const UIObjectCalls* calls = UIObjectCallsOf(value);
        if (calls == nullptr || !calls->WantsFocus(value))
            value = nullptr;
    }
    // The old focus is told while focusObj still names it. An object that refuses the focus has
    // become null by now, so asking for it still takes the focus from the old one and closes the
    // keyboard.
    if (const KeyFocusableCalls* focusCalls = KeyFocusableCallsOf(focusObj))
        focusCalls->LostFocus(focusObj);
    focusObj = value;
    if (value == nullptr)
    {
        CloseKeyboard();
        return;
    }

    const KeyFocusableCalls* focusCalls = KeyFocusableCallsOf(value);
    controlText = focusCalls != nullptr ? focusCalls->GetInputText(value, kbRequest) : nullptr;
    if (controlText == nullptr)
        controlText = ScriptingStringNew("");
    api::TouchScreenKeyboard::set_hideInput(kbRequest.hideInput);
    keyboard = api::TouchScreenKeyboard::Open(
        controlText, static_cast<api::TouchScreenKeyboardType>(kbRequest.keyboardType), kbRequest.autoCorrect,
        kbRequest.multiLine, kbRequest.secure, kbRequest.alert, controlText);
    if (keyboard != nullptr)
        keyboard->set_text(controlText);
    caret = kbRequest.caretPos;
    textBuffer = controlText;
}

void UIManager::CloseKeyboard()
{
    if (keyboard == nullptr)
        return;
    keyboard->set_active(false);
    keyboard = nullptr;
}

void UIManager::PollKeyboard()
{
    const KeyFocusableCalls* focusCalls = KeyFocusableCallsOf(focusObj);
    if (keyboard == nullptr || focusCalls == nullptr)
        return;
    if (keyboard->get_done() || keyboard->get_wasCanceled())
    {
        // Done and cancelled end alike: the last text goes in before Commit, and the focus is
        // cleared last because that sends LostFocus and drops the keyboard.
        controlText = keyboard->get_text();
        controlText = focusCalls->SetInputText(focusObj, controlText, caret);
        focusCalls->Commit(focusObj);
        set_FocusObject(nullptr);
        return;
    }
    ScriptingString* text = keyboard->get_text();
    if (UnitsOf(text) == UnitsOf(controlText))
        return;
    ScriptingString* oldText = controlText;
    controlText = text;
    caret = FindCaretPos(oldText, controlText);
    // The returned text is not kept here: controlText stays as the keyboard gave it, so the next
    // poll compares like with like.
    focusCalls->SetInputText(focusObj, controlText, caret);
}

int32_t UIManager::FindCaretPos(ScriptingString* oldText, ScriptingString* newText)
{
    if (oldText == nullptr || newText == nullptr)
        return 0;
    const std::u16string_view before = UnitsOf(oldText);
    const std::u16string_view after = UnitsOf(newText);
    // mismatch is bounded by its first range alone, so that range must not be longer than the
    // second text.
    const size_t shorter = std::min(before.size(), after.size());
    const auto differs =
        std::mismatch(before.begin(), before.begin() + static_cast<std::ptrdiff_t>(shorter), after.begin());
    // From "cat" to "cart" the first difference is at index 2, which is returned; from "cat" to
    // "cats" the shared part is equal and the new length, 4, is returned.
    if (differs.first != before.begin() + static_cast<std::ptrdiff_t>(shorter))
        return static_cast<int32_t>(differs.first - before.begin());
    return static_cast<int32_t>(after.size());
}
} // namespace SpriteUI
