#pragma once
#include "Platform/script_runtime/ManagedObjects.h"

#include <cstdint>

namespace script_runtime
{
class ImageBuilder;
}

namespace OxlenEngine
{
enum class TouchScreenKeyboardType : int32_t
{
    Default = 0,
    ASCIICapable = 1,
    NumbersAndPunctuation = 2,
    URL = 3,
    NumberPad = 4,
    PhonePad = 5,
    NamePhonePad = 6,
    EmailAddress = 7,
};

// The constructor's argument record passed by reference: the type, then 1 or 0 for each flag.
struct TouchScreenKeyboard_InternalConstructorHelperArguments
{
    uint32_t keyboardType;
    uint32_t autocorrection;
    uint32_t multiline;
    uint32_t secure;
    uint32_t alert;
};
static_assert(sizeof(TouchScreenKeyboard_InternalConstructorHelperArguments) == 20);

// The on-screen keyboard: the object holds the native keyboard record, made by the constructor and
// released by the finaliser.
struct TouchScreenKeyboard : ScriptingObject
{
    void* m_Ptr;

    void Construct(ScriptingString* text, TouchScreenKeyboardType keyboardType, bool autocorrection,
                   bool multiline, bool secure, bool alert, ScriptingString* textPlaceholder);
    // The overloads without the last values open with secure false, alert false and the placeholder "".
    static TouchScreenKeyboard* Open(ScriptingString* text, TouchScreenKeyboardType keyboardType,
                                     bool autocorrection, bool multiline, bool secure, bool alert,
                                     ScriptingString* textPlaceholder);
    static TouchScreenKeyboard* OpenWithoutPlaceholder(ScriptingString* text,
                                                       TouchScreenKeyboardType keyboardType,
                                                       bool autocorrection, bool multiline, bool secure);
    static TouchScreenKeyboard* OpenPlain(ScriptingString* text, TouchScreenKeyboardType keyboardType,
                                          bool autocorrection, bool multiline);
    // Releases the native record; System.Object's finaliser, the base, does nothing, so the release's
    // exception propagates.
    void Finalize();

    // Bindings.
    void TouchScreenKeyboard_InternalConstructorHelper(
        TouchScreenKeyboard_InternalConstructorHelperArguments& arguments, ScriptingString* text,
        ScriptingString* textPlaceholder);
    void Destroy();
    ScriptingString* get_text();
    void set_text(ScriptingString* value);
    static void set_hideInput(bool value);
    bool get_active();
    void set_active(bool value);
    bool get_done();
    bool get_wasCanceled();
};

void RegisterTouchScreenKeyboard(script_runtime::ImageBuilder& image);
} // namespace OxlenEngine
