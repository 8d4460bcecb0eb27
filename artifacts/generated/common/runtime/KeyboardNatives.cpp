/*
 * Connects script keyboard objects to the single keyboard of the shell. The record stored in a
 * script object acts as a gate: the per-object calls first check that it exists, then ask the
 * shell, without passing the record along. Two script objects that both hold a record therefore
 * read the same text and state. InternalConstructorHelper must have run before these calls have an
 * effect, and Destroy ends it.
 */
#include "artifacts/generated/common/runtime/KeyboardNatives.h"

#include "Runtime/Mono/ScriptingApi.h"
#include "Runtime/foundation/memory/MemoryManager.h"

namespace keyboard_natives
{
namespace
{
constexpr MemoryLabel kKeyboardLabel = kMemInput;

// The address of the script object's first instance field, which holds the record.
ScriptKeyboardRecord** RecordField(ScriptingObject* self)
{
    return reinterpret_cast<ScriptKeyboardRecord**>(reinterpret_cast<char*>(self) +
                                                    kScriptingObjectHeaderSize);
}
} // namespace

ScriptKeyboardRecord* RecordOf(ScriptingObject* self)
{
    return self != nullptr ? *RecordField(self) : nullptr;
}

void InternalConstructorHelper(ScriptingObject* self, const ConstructorArguments* arguments,
                               BindingString text, BindingString placeholder)
{
    if (self == nullptr || arguments == nullptr)
        return;
    auto* record = OXLEN_NEW(ScriptKeyboardRecord, kKeyboardLabel);
    // Both texts are held in locals so that their characters stay valid while the keyboard is
    // opened.
    EngineString initialText = BindingString::ToUtf8(text);
    EngineString placeholderText = BindingString::ToUtf8(placeholder);
    ScriptKeyboardOpen(*record, initialText.c_str(), static_cast<int32_t>(arguments->keyboardType),
                       arguments->autocorrection != 0, arguments->multiline != 0, arguments->secure != 0,
                       arguments->alert != 0, placeholderText.c_str());
    // Destroy clears the field, so it must run before the new record is stored. It also frees the
    // record of an earlier construction, which the store would otherwise leak.
    Destroy(self);
    *RecordField(self) = record;
}

void Destroy(ScriptingObject* self)
{
    ScriptKeyboardRecord* record = RecordOf(self);
    if (record == nullptr)
        return;
    OXLEN_DELETE(record, kKeyboardLabel);
    *RecordField(self) = nullptr;
}

ScriptingString* GetText(ScriptingObject* self)
{
    // Without a record the script still gets an empty string object, not null.
    return ScriptingStringNew(RecordOf(self) != nullptr ? ScriptKeyboardGetText().c_str() : "");
}

void SetText(ScriptingObject* self, BindingString text)
{
    if (RecordOf(self) != nullptr)
        ScriptKeyboardSetText(BindingString::ToUtf8(text).c_str());
}

void SetHideInput(bool hidden)
{
    ScriptKeyboardSetHideInput(hidden);
}

bool GetActive(ScriptingObject* self)
{
    return RecordOf(self) != nullptr && ScriptKeyboardGetActive() != 0;
}

void SetActive(ScriptingObject* self, bool active)
{
    if (RecordOf(self) == nullptr)
        return;
    ScriptKeyboardSetActive(active);
}

bool GetDone(ScriptingObject* self)
{
    return RecordOf(self) != nullptr && ScriptKeyboardGetDone() != 0;
}

bool GetWasCanceled(ScriptingObject* self)
{
    return RecordOf(self) != nullptr && ScriptKeyboardGetCanceled() != 0;
}
} // namespace keyboard_natives
