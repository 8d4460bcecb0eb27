#pragma once
#include "Platform/script_runtime/ManagedObjects.h"
#include "Runtime/Mono/ScriptingBindings.h"
#include "Runtime/platform_ios/keyboard/KeyboardBindings.h"

#include <cstdint>

// The natives of OxlenEngine.TouchScreenKeyboard over the shell's one keyboard. The script object is not
// unwrapped as an engine handle: its first field holds the keyboard record; without object or record the
// getters answer "" and false and the setters do nothing.
namespace keyboard_natives
{
// The managed constructor's argument record: type, then 1 or 0 for autocorrection, multiline, secure,
// alert.
struct ConstructorArguments
{
    uint32_t keyboardType;
    uint32_t autocorrection;
    uint32_t multiline;
    uint32_t secure;
    uint32_t alert;
};

// The record of a script keyboard; null for a null object or a destroyed keyboard.
ScriptKeyboardRecord* RecordOf(ScriptingObject* self);

// Makes the record (type, placeholder, four flags), opens the shell's keyboard with all seven values and
// stores the record in the object.
void InternalConstructorHelper(ScriptingObject* self, const ConstructorArguments* arguments,
                               BindingString text, BindingString placeholder);
// Deletes the record and clears the field; nothing when there is none.
void Destroy(ScriptingObject* self);
ScriptingString* GetText(ScriptingObject* self);
void SetText(ScriptingObject* self, BindingString text);
// Works without a keyboard.
void SetHideInput(bool hidden);
bool GetActive(ScriptingObject* self);
// True shows the keyboard, false hides it.
void SetActive(ScriptingObject* self, bool active);
bool GetDone(ScriptingObject* self);
bool GetWasCanceled(ScriptingObject* self);
} // namespace keyboard_natives
