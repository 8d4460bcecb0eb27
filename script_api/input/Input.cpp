/*
 * Forwards script-level input queries to engine functions held in a table of named slots. An Input
 * method defined here picks a slot by enum index, reads it as a function pointer of a given
 * signature and calls it, with small helpers shared by methods of the same shape. Vector values
 * take one more step: the public accessor passes a local by reference to an INTERNAL_ method,
 * which hands its address to the slot. The table is shared mutable state, exposed for writing by
 * InputBindingSlots. RegisterInput describes Touch and Input to the scripting image under the
 * names scripts use.
 */
#include "script_api/input/Input.h"

#include "Platform/script_runtime/Registration.h"
#include "script_api/bindings/BindingSlotTable.h"

namespace OxlenEngine
{
namespace
{
// Each value is the row number of its binding in g_InputBindings, so the two lists must keep the
// same order and length. For example, kGetTouch is 19 and row 19 holds GetTouch(System.Int32).
// Inserting an entry in only one list shifts the later rows, and the compiler would accept it,
// because the signature is chosen at the call and not checked against the row.
enum InputBinding
{
    kGetKeyInt,
    kGetKeyString,
    kGetKeyDownInt,
    kGetKeyUpInt,
    kGetAxis,
    kGetAxisRaw,
    kInputGetButton,
    kGetButtonDown,
    kGetButtonUp,
    kGetMouseButton,
    kGetMouseButtonDown,
    kGetMouseButtonUp,
    kGetJoystickNames,
    kResetInputAxes,
    kInputGetMousePosition,
    kGetMouseScrollDelta,
    kGetMousePresent,
    kGetAnyKeyDown,
    kGetInputString,
    kGetTouch,
    kGetTouchCount,
    kSetIMECompositionMode,
    kGetCompositionString,
    kSetCompositionCursorPos,
};

// Each row pairs a full script signature with a slot that starts value-initialized. The parameter
// list in the string has to agree with the function type passed to Get for that row; a trailing &
// there corresponds to a pointer argument in the C++ call.
NamedBindingSlot g_InputBindings[] = {
    {"OxlenEngine.Input::GetKeyInt(System.Int32)", {}},
    {"OxlenEngine.Input::GetKeyString(System.String)", {}},
    {"OxlenEngine.Input::GetKeyDownInt(System.Int32)", {}},
    {"OxlenEngine.Input::GetKeyUpInt(System.Int32)", {}},
    {"OxlenEngine.Input::GetAxis(System.String)", {}},
    {"OxlenEngine.Input::GetAxisRaw(System.String)", {}},
    {"OxlenEngine.Input::GetButton(System.String)", {}},
    {"OxlenEngine.Input::GetButtonDown(System.String)", {}},
    {"OxlenEngine.Input::GetButtonUp(System.String)", {}},
    {"OxlenEngine.Input::GetMouseButton(System.Int32)", {}},
    {"OxlenEngine.Input::GetMouseButtonDown(System.Int32)", {}},
    {"OxlenEngine.Input::GetMouseButtonUp(System.Int32)", {}},
    {"OxlenEngine.Input::GetJoystickNames()", {}},
    {"OxlenEngine.Input::ResetInputAxes()", {}},
    {"OxlenEngine.Input::INTERNAL_get_mousePosition(OxlenEngine.Vector3&)", {}},
    {"OxlenEngine.Input::INTERNAL_get_mouseScrollDelta(OxlenEngine.Vector2&)", {}},
    {"OxlenEngine.Input::get_mousePresent()", {}},
    {"OxlenEngine.Input::get_anyKeyDown()", {}},
    {"OxlenEngine.Input::get_inputString()", {}},
    {"OxlenEngine.Input::GetTouch(System.Int32)", {}},
    {"OxlenEngine.Input::get_touchCount()", {}},
    {"OxlenEngine.Input::set_imeCompositionMode(OxlenEngine.IMECompositionMode)", {}},
    {"OxlenEngine.Input::get_compositionString()", {}},
    {"OxlenEngine.Input::INTERNAL_set_compositionCursorPos(OxlenEngine.Vector2&)", {}},
};

// Serves both keys and mouse buttons: GetMouseButton(1) becomes KeyQuery(kGetMouseButton, 1),
// which calls slot 9 with 1. Pass only bindings that take one 32-bit integer and return bool,
// since any InputBinding compiles here. The code is forwarded without a range check.
bool KeyQuery(InputBinding binding, int32_t code)
{
    return g_InputBindings[binding].Get<bool (*)(int32_t)>()(code);
}

// For bindings that take a string and return bool. The string pointer goes on unchanged, so a null
// name reaches the bound function as null.
bool NamedQuery(InputBinding binding, ScriptingString* name)
{
    return g_InputBindings[binding].Get<bool (*)(ScriptingString*)>()(name);
}

// Kept apart from NamedQuery because the result is a float: calling a function through a pointer
// type with another return type is undefined behavior.
float AxisQuery(InputBinding binding, ScriptingString* name)
{
    return g_InputBindings[binding].Get<float (*)(ScriptingString*)>()(name);
}

// Returns the bound function's string pointer as it comes, so a null result reaches the caller
// too.
ScriptingString* TextQuery(InputBinding binding)
{
    return g_InputBindings[binding].Get<ScriptingString* (*)()>()();
}

bool FlagQuery(InputBinding binding)
{
    return g_InputBindings[binding].Get<bool (*)()>()();
}
} // namespace

// The span views the static table itself and copies nothing, so it stays valid for the program's
// lifetime. A slot changed through it affects the next Input call that uses that row.
std::span<NamedBindingSlot> InputBindingSlots()
{
    return g_InputBindings;
}

bool Input::GetKeyInt(int32_t key)
{
    return KeyQuery(kGetKeyInt, key);
}

bool Input::GetKeyString(ScriptingString* name)
{
    return NamedQuery(kGetKeyString, name);
}

bool Input::GetKeyDownInt(int32_t key)
{
    return KeyQuery(kGetKeyDownInt, key);
}

bool Input::GetKeyUpInt(int32_t key)
{
    return KeyQuery(kGetKeyUpInt, key);
}

float Input::GetAxis(ScriptingString* axisName)
{
    return AxisQuery(kGetAxis, axisName);
}

float Input::GetAxisRaw(ScriptingString* axisName)
{
    return AxisQuery(kGetAxisRaw, axisName);
}

bool Input::GetButton(ScriptingString* buttonName)
{
    return NamedQuery(kInputGetButton, buttonName);
}

bool Input::GetButtonDown(ScriptingString* buttonName)
{
    return NamedQuery(kGetButtonDown, buttonName);
}

bool Input::GetButtonUp(ScriptingString* buttonName)
{
    return NamedQuery(kGetButtonUp, buttonName);
}

bool Input::GetMouseButton(int32_t button)
{
    return KeyQuery(kGetMouseButton, button);
}

bool Input::GetMouseButtonDown(int32_t button)
{
    return KeyQuery(kGetMouseButtonDown, button);
}

bool Input::GetMouseButtonUp(int32_t button)
{
    return KeyQuery(kGetMouseButtonUp, button);
}

// Calls its slot directly, as no other binding returns an array and none of the helpers fits this
// signature.
ScriptingArrayOf<ScriptingString*>* Input::GetJoystickNames()
{
    return g_InputBindings[kGetJoystickNames].Get<ScriptingArrayOf<ScriptingString*>* (*)()>()();
}

void Input::ResetInputAxes()
{
    g_InputBindings[kResetInputAxes].Get<void (*)()>()();
}

Vector3 Input::get_mousePosition()
{
    // Zeroed first, so the result is (0, 0, 0) if the bound function writes nothing.
    Vector3 value{};
    INTERNAL_get_mousePosition(value);
    return value;
}

Vector2 Input::get_mouseScrollDelta()
{
    // The bound function fills this through a pointer; the braces give it a defined value
    // beforehand.
    Vector2 value{};
    INTERNAL_get_mouseScrollDelta(value);
    return value;
}

bool Input::get_mousePresent()
{
    return FlagQuery(kGetMousePresent);
}

bool Input::get_anyKeyDown()
{
    return FlagQuery(kGetAnyKeyDown);
}

ScriptingString* Input::get_inputString()
{
    return TextQuery(kGetInputString);
}

// The index is passed on as given and is not compared with get_touchCount here. Touch comes back
// by value, so the bound function must use the same 40-byte layout that the header asserts.
Touch Input::GetTouch(int32_t index)
{
    return g_InputBindings[kGetTouch].Get<Touch (*)(int32_t)>()(index);
}

int32_t Input::get_touchCount()
{
    return g_InputBindings[kGetTouchCount].Get<int32_t (*)()>()();
}

// The row's signature names an enum type, while the value travels as a plain int32_t; no check
// limits it to known modes.
void Input::set_imeCompositionMode(int32_t mode)
{
    g_InputBindings[kSetIMECompositionMode].Get<void (*)(int32_t)>()(mode);
}

ScriptingString* Input::get_compositionString()
{
    return TextQuery(kGetCompositionString);
}

// The by-value parameter is a named local copy, which is what lets it bind to the non-const
// reference of the INTERNAL_ method.
void Input::set_compositionCursorPos(Vector2 position)
{
    INTERNAL_set_compositionCursorPos(position);
}

// The reference becomes a pointer because the slot is called with Vector3*. The storage belongs to
// the caller and is written in place.
void Input::INTERNAL_get_mousePosition(Vector3& value)
{
    g_InputBindings[kInputGetMousePosition].Get<void (*)(Vector3*)>()(&value);
}

void Input::INTERNAL_get_mouseScrollDelta(Vector2& value)
{
    g_InputBindings[kGetMouseScrollDelta].Get<void (*)(Vector2*)>()(&value);
}

// Passes a pointer to const, so the bound function reads the position and the caller's vector is
// not meant to change.
void Input::INTERNAL_set_compositionCursorPos(Vector2& value)
{
    g_InputBindings[kSetCompositionCursorPos].Get<void (*)(const Vector2*)>()(&value);
}

void RegisterInput(script_runtime::ImageBuilder& image)
{
    // Marks the helper methods below as private to scripts, though they are public members in C++.
    constexpr uint16_t kPrivate = kMethodAttributePrivate;
    // The fields are registered as private, and scripts read a touch through the four getters. The
    // raw position, time delta and tap count have no getter, but they still take up space in the
    // 40-byte record.
    image.ValueType<Touch>("OxlenEngine", "Touch")
        .Field<&Touch::m_FingerId>("m_FingerId", kFieldAttributePrivate)
        .Field<&Touch::m_Position>("m_Position", kFieldAttributePrivate)
        .Field<&Touch::m_RawPosition>("m_RawPosition", kFieldAttributePrivate)
        .Field<&Touch::m_PositionDelta>("m_PositionDelta", kFieldAttributePrivate)
        .Field<&Touch::m_TimeDelta>("m_TimeDelta", kFieldAttributePrivate)
        .Field<&Touch::m_TapCount>("m_TapCount", kFieldAttributePrivate)
        .Field<&Touch::m_Phase>("m_Phase", kFieldAttributePrivate)
        .Method<&Touch::get_fingerId>("get_fingerId")
        .Method<&Touch::get_position>("get_position")
        .Method<&Touch::get_deltaPosition>("get_deltaPosition")
        .Method<&Touch::get_phase>("get_phase");
    // GetKey is registered twice, once for an integer and once for a string. The C++ methods have
    // different names because the address of an overloaded method would be ambiguous as a template
    // argument. The strings are the names scripts see, so renaming a C++ method must leave them
    // alone.
    image.Class<Input, ScriptingObject>("OxlenEngine", "Input", kTypeAttributePublic | kTypeAttributeSealed)
        .Constructor<&Input::Construct>()
        .Method<&Input::GetKeyInt>("GetKeyInt", kPrivate)
        .Method<&Input::GetKeyString>("GetKeyString", kPrivate)
        .Method<&Input::GetKeyDownInt>("GetKeyDownInt", kPrivate)
        .Method<&Input::GetKeyUpInt>("GetKeyUpInt", kPrivate)
        .Method<&Input::GetKey>("GetKey")
        .Method<&Input::GetKeyNamed>("GetKey")
        .Method<&Input::GetKeyDown>("GetKeyDown")
        .Method<&Input::GetKeyUp>("GetKeyUp")
        .Method<&Input::GetAxis>("GetAxis")
        .Method<&Input::GetAxisRaw>("GetAxisRaw")
        .Method<&Input::GetButton>("GetButton")
        .Method<&Input::GetButtonDown>("GetButtonDown")
        .Method<&Input::GetButtonUp>("GetButtonUp")
        .Method<&Input::GetMouseButton>("GetMouseButton")
        .Method<&Input::GetMouseButtonDown>("GetMouseButtonDown")
        .Method<&Input::GetMouseButtonUp>("GetMouseButtonUp")
        .Method<&Input::GetJoystickNames>("GetJoystickNames")
        .Method<&Input::ResetInputAxes>("ResetInputAxes")
        .Method<&Input::get_mousePosition>("get_mousePosition")
        .Method<&Input::get_mouseScrollDelta>("get_mouseScrollDelta")
        .Method<&Input::get_mousePresent>("get_mousePresent")
        .Method<&Input::get_anyKeyDown>("get_anyKeyDown")
        .Method<&Input::get_inputString>("get_inputString")
        .Method<&Input::GetTouch>("GetTouch")
        .Method<&Input::get_touchCount>("get_touchCount")
        .Method<&Input::get_touchSupported>("get_touchSupported")
        .Method<&Input::set_imeCompositionMode>("set_imeCompositionMode")
        .Method<&Input::get_compositionString>("get_compositionString")
        .Method<&Input::set_compositionCursorPos>("set_compositionCursorPos")
        .Method<&Input::INTERNAL_get_mousePosition>("INTERNAL_get_mousePosition", kPrivate)
        .Method<&Input::INTERNAL_get_mouseScrollDelta>("INTERNAL_get_mouseScrollDelta", kPrivate)
        .Method<&Input::INTERNAL_set_compositionCursorPos>("INTERNAL_set_compositionCursorPos", kPrivate);
}
} // namespace OxlenEngine
