/*
 * Lets scripts open and control the on-screen keyboard through native bindings. The three Open
 * forms meet in the full one, which allocates the managed object and runs Construct; that packs
 * the options into a record and hands it to the native helper together with the object. Later
 * calls pass the same object to their binding, except set_hideInput, which belongs to no single
 * keyboard. The finaliser ends the cycle by calling Destroy.
 */
#include "script_api/system/TouchScreenKeyboard.h"

#include "Platform/script_runtime/Heap.h"
#include "Platform/script_runtime/Registration.h"
#include "Runtime/Mono/ScriptingApi.h"
#include "Runtime/Mono/ScriptingBindings.h"
#include "script_api/bindings/BindingSlotTable.h"

namespace OxlenEngine
{
namespace
{
// Indexes g_KeyboardBindings, so the order here must follow the table's. With the constructor
// helper at 0 and Destroy at 1, swapping two table rows alone would send a call to a function with
// another signature.
enum KeyboardBinding
{
    kConstructorHelper,
    kKeyboardDestroy,
    kGetText,
    kSetText,
    kSetHideInput,
    kKeyboardGetActive,
    kKeyboardSetActive,
    kGetDone,
    kGetWasCanceled,
};

// The first name is split over two adjacent literals, which the language joins into one string;
// the pieces must meet without a gap for the name to stay whole.
NamedBindingSlot g_KeyboardBindings[] = {
    {"OxlenEngine.TouchScreenKeyboard::TouchScreenKeyboard_InternalConstructorHelper(OxlenEngine."
     "TouchScreenKeyboard_InternalConstructorHelperArguments&,System.String,System.String)",
     {}},
    {"OxlenEngine.TouchScreenKeyboard::Destroy()", {}},
    {"OxlenEngine.TouchScreenKeyboard::get_text()", {}},
    {"OxlenEngine.TouchScreenKeyboard::set_text(System.String)", {}},
    {"OxlenEngine.TouchScreenKeyboard::set_hideInput(System.Boolean)", {}},
    {"OxlenEngine.TouchScreenKeyboard::get_active()", {}},
    {"OxlenEngine.TouchScreenKeyboard::set_active(System.Boolean)", {}},
    {"OxlenEngine.TouchScreenKeyboard::get_done()", {}},
    {"OxlenEngine.TouchScreenKeyboard::get_wasCanceled()", {}},
};

using FlagGetter = bool (*)(ScriptingObject*);

// Widens a bool to the 32-bit 1 or 0 that the argument record stores.
uint32_t Flag(bool value)
{
    return value ? 1u : 0u;
}
} // namespace

// Hands out the live table, so changes made through the span are seen by the methods below.
std::span<NamedBindingSlot> KeyboardBindingSlots()
{
    return g_KeyboardBindings;
}

void TouchScreenKeyboard::Construct(ScriptingString* text, TouchScreenKeyboardType keyboardType,
                                    bool autocorrection, bool multiline, bool secure, bool alert,
                                    ScriptingString* textPlaceholder)
{
    // The initialisers follow the field order of the record: type, autocorrection, multiline,
    // secure, alert. Four of the five are plain uint32_t flags, so two swapped ones would still
    // compile. For a secure, single-line keyboard without autocorrection or alert the flags read
    // 0, 0, 1, 0.
    TouchScreenKeyboard_InternalConstructorHelperArguments arguments{static_cast<uint32_t>(keyboardType),
                                                                     Flag(autocorrection), Flag(multiline),
                                                                     Flag(secure), Flag(alert)};
    // The record is a local passed by reference, so its address is valid only until this call
    // returns.
    TouchScreenKeyboard_InternalConstructorHelper(arguments, text, textPlaceholder);
}

TouchScreenKeyboard* TouchScreenKeyboard::Open(ScriptingString* text, TouchScreenKeyboardType keyboardType,
                                               bool autocorrection, bool multiline, bool secure, bool alert,
                                               ScriptingString* textPlaceholder)
{
    // Allocation and construction are separate steps here. Without the Construct call below, the
    // native helper would never be told of the new object.
    auto* keyboard = static_cast<TouchScreenKeyboard*>(
        script_runtime::AllocateObject(script_runtime::ClassOf<TouchScreenKeyboard>()));
    keyboard->Construct(text, keyboardType, autocorrection, multiline, secure, alert, textPlaceholder);
    return keyboard;
}

// This form and OpenPlain carry their own C++ names because registration takes the address of each
// function as a template argument, which an overloaded name would make ambiguous. Scripts see all
// three as Open.
TouchScreenKeyboard* TouchScreenKeyboard::OpenWithoutPlaceholder(ScriptingString* text,
                                                                 TouchScreenKeyboardType keyboardType,
                                                                 bool autocorrection, bool multiline,
                                                                 bool secure)
{
    return Open(text, keyboardType, autocorrection, multiline, secure, false, ScriptingStringNew(""));
}

TouchScreenKeyboard* TouchScreenKeyboard::OpenPlain(ScriptingString* text,
                                                    TouchScreenKeyboardType keyboardType, bool autocorrection,
                                                    bool multiline)
{
    return Open(text, keyboardType, autocorrection, multiline, false, false, ScriptingStringNew(""));
}

// Runs when the collector finalises the object, so the time of the native release is not fixed by
// the script.
void TouchScreenKeyboard::Finalize()
{
    Destroy();
}

void TouchScreenKeyboard::TouchScreenKeyboard_InternalConstructorHelper(
    TouchScreenKeyboard_InternalConstructorHelperArguments& arguments, ScriptingString* text,
    ScriptingString* textPlaceholder)
{
    // The native signature takes the object first, then a pointer to the record, then both strings
    // wrapped as BindingString. This cast must match the bound function exactly, as the compiler
    // cannot check it.
    auto native =
        g_KeyboardBindings[kConstructorHelper]
            .Get<void (*)(ScriptingObject*, const TouchScreenKeyboard_InternalConstructorHelperArguments*,
                          BindingString, BindingString)>();
    native(this, &arguments, BindingString{text}, BindingString{textPlaceholder});
}

// Passes the managed object, not m_Ptr, to the binding; m_Ptr is not touched in this method.
void TouchScreenKeyboard::Destroy()
{
    g_KeyboardBindings[kKeyboardDestroy].Get<void (*)(ScriptingObject*)>()(this);
}

ScriptingString* TouchScreenKeyboard::get_text()
{
    return g_KeyboardBindings[kGetText].Get<ScriptingString* (*)(ScriptingObject*)>()(this);
}

void TouchScreenKeyboard::set_text(ScriptingString* value)
{
    // The string goes in wrapped as BindingString, whereas get_text receives a plain
    // ScriptingString pointer back.
    g_KeyboardBindings[kSetText].Get<void (*)(ScriptingObject*, BindingString)>()(this, BindingString{value});
}

// Static, so no object is passed and the setting is not tied to one keyboard.
void TouchScreenKeyboard::set_hideInput(bool value)
{
    g_KeyboardBindings[kSetHideInput].Get<void (*)(bool)>()(value);
}

bool TouchScreenKeyboard::get_active()
{
    return g_KeyboardBindings[kKeyboardGetActive].Get<FlagGetter>()(this);
}

void TouchScreenKeyboard::set_active(bool value)
{
    g_KeyboardBindings[kKeyboardSetActive].Get<void (*)(ScriptingObject*, bool)>()(this, value);
}

bool TouchScreenKeyboard::get_done()
{
    return g_KeyboardBindings[kGetDone].Get<FlagGetter>()(this);
}

bool TouchScreenKeyboard::get_wasCanceled()
{
    return g_KeyboardBindings[kGetWasCanceled].Get<FlagGetter>()(this);
}

void RegisterTouchScreenKeyboard(script_runtime::ImageBuilder& image)
{
    constexpr uint16_t kPrivate = kMethodAttributePrivate;
    // Family access (protected), as a finaliser is declared.
    constexpr uint16_t kProtectedVirtual = 0x4 | kMethodAttributeVirtual;
    image.Enum<TouchScreenKeyboardType>("OxlenEngine", "TouchScreenKeyboardType");
    // Registers the record as a value type with its fields in declaration order, before the class
    // whose helper method takes it by reference.
    image
        .ValueType<TouchScreenKeyboard_InternalConstructorHelperArguments>(
            "OxlenEngine", "TouchScreenKeyboard_InternalConstructorHelperArguments")
        .Field<&TouchScreenKeyboard_InternalConstructorHelperArguments::keyboardType>("keyboardType")
        .Field<&TouchScreenKeyboard_InternalConstructorHelperArguments::autocorrection>("autocorrection")
        .Field<&TouchScreenKeyboard_InternalConstructorHelperArguments::multiline>("multiline")
        .Field<&TouchScreenKeyboard_InternalConstructorHelperArguments::secure>("secure")
        .Field<&TouchScreenKeyboard_InternalConstructorHelperArguments::alert>("alert");
    // The helper, Destroy and m_Ptr are private to scripts, which reach them only through the
    // constructor, the Open forms and the finaliser.
    image
        .Class<TouchScreenKeyboard, ScriptingObject>("OxlenEngine", "TouchScreenKeyboard",
                                                     kTypeAttributePublic | kTypeAttributeSealed)
        .Field<&TouchScreenKeyboard::m_Ptr>("m_Ptr", kFieldAttributePrivate)
        .Constructor<&TouchScreenKeyboard::Construct>()
        .Method<&TouchScreenKeyboard::Finalize>("Finalize", kProtectedVirtual)
        .Method<&TouchScreenKeyboard::Open>("Open")
        .Method<&TouchScreenKeyboard::OpenWithoutPlaceholder>("Open")
        .Method<&TouchScreenKeyboard::OpenPlain>("Open")
        .Method<&TouchScreenKeyboard::TouchScreenKeyboard_InternalConstructorHelper>(
            "TouchScreenKeyboard_InternalConstructorHelper", kPrivate)
        .Method<&TouchScreenKeyboard::Destroy>("Destroy", kPrivate)
        .Method<&TouchScreenKeyboard::get_text>("get_text")
        .Method<&TouchScreenKeyboard::set_text>("set_text")
        .Method<&TouchScreenKeyboard::set_hideInput>("set_hideInput")
        .Method<&TouchScreenKeyboard::get_active>("get_active")
        .Method<&TouchScreenKeyboard::set_active>("set_active")
        .Method<&TouchScreenKeyboard::get_done>("get_done")
        .Method<&TouchScreenKeyboard::get_wasCanceled>("get_wasCanceled");
}
} // namespace OxlenEngine
