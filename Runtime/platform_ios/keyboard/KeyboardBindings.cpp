/*
 * Passes the scripts' keyboard calls on to the Keyboard functions, reading booleans back as 0 or
 * 1; opening alone also fills the caller's record and raises a deferred event instead of showing
 * the keyboard itself.
 */
#include "Runtime/platform_ios/keyboard/KeyboardBindings.h"

#include "Runtime/platform_ios/entry/DeferredShellEvents.h"
#include "Runtime/platform_ios/keyboard/KeyboardDelegate.h"

void ScriptKeyboardOpen(ScriptKeyboardRecord& record, const char* text, int32_t keyboardType,
                        bool autocorrection, bool multiline, bool secure, bool alert, const char* placeholder)
{
    record.keyboardType = keyboardType;
    record.autocorrection = autocorrection ? 1 : 0;
    record.multiline = multiline ? 1 : 0;
    record.secure = secure ? 1 : 0;
    record.alert = alert ? 1 : 0;
    // A null placeholder becomes empty text, as a std::string cannot be assigned from null.
    record.placeholder = placeholder != nullptr ? placeholder : "";
    KeyboardSetParams(record.keyboardType, record.autocorrection, multiline, secure, record.alert, text,
                      record.placeholder.c_str());
    // Raised after the parameters are set, so whoever handles it shows this record's text.
    RaiseDeferredShellEvent(kDeferredKeyboardShowPending);
}

std::string ScriptKeyboardGetText()
{
    return KeyboardGetText();
}

void ScriptKeyboardSetText(const char* text)
{
    KeyboardSetText(text);
}

int32_t ScriptKeyboardGetActive()
{
    return KeyboardIsActive() ? 1 : 0;
}

void ScriptKeyboardSetActive(bool active)
{
    if (active)
        KeyboardShow();
    else
        KeyboardHide();
}

int32_t ScriptKeyboardGetDone()
{
    return KeyboardIsDone() ? 1 : 0;
}

int32_t ScriptKeyboardGetCanceled()
{
    return KeyboardWasCanceled() ? 1 : 0;
}

void ScriptKeyboardSetHideInput(bool hidden)
{
    KeyboardSetInputHidden(hidden);
}
