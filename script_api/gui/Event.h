#pragma once
#include "Platform/script_runtime/ManagedObjects.h"
#include "script_api/math/Geometry.h"
#include "script_api/math/Vector2.h"

#include <cstdint>
#include <string>

namespace script_runtime
{
class ImageBuilder;
}

namespace OxlenEngine
{
// The GUI's event types (6, 9, 10, 15 and 16 are passed through by number).
enum class EventType : int32_t
{
    MouseDown = 0,
    MouseUp = 1,
    MouseMove = 2,
    MouseDrag = 3,
    KeyDown = 4,
    KeyUp = 5,
    Repaint = 7,
    Layout = 8,
    Ignore = 11,
    Used = 12,
    ValidateCommand = 13,
    ExecuteCommand = 14,
};

// The modifier keys and key kinds of an event, as bits.
enum class EventModifiers : int32_t
{
    None = 0,
    Shift = 1,
    Control = 2,
    Alt = 4,
    Command = 8,
    Numeric = 16,
    CapsLock = 32,
    FunctionKey = 64,
};

// Key codes: the engine's key codes, whose member names are the engine's key names.
enum class KeyCode : int32_t
{
    None = 0,
};

// The script record of one GUI event over its native event record. The current event is what GUI code
// consults; the master event is the one the engine fills with each event it dispatches.
struct Event : ScriptingObject
{
    intptr_t m_Ptr;

    static inline Event* s_Current = nullptr;
    static inline Event* s_MasterEvent = nullptr;

    // A new native event of type Ignore.
    void Construct();
    // A copy of the other's native event; null raises System.ArgumentException before any native call.
    void ConstructCopy(Event* other);
    // Over the given native event.
    void ConstructFromPointer(intptr_t pointer);
    // Cleanup; System.Object's finaliser, the base, does nothing.
    void Finalize();

    Vector2 get_mousePosition();
    void set_mousePosition(Vector2 value);
    Vector2 get_delta();
    void set_delta(Vector2 value);
    // Origin and direction (0, 1, 0); a set does nothing.
    Ray get_mouseRay();
    void set_mouseRay(Ray value);
    bool get_shift();
    void set_shift(bool value);
    bool get_control();
    void set_control(bool value);
    bool get_alt();
    void set_alt(bool value);
    bool get_command();
    void set_command(bool value);
    bool get_numeric();
    void set_numeric(bool value);
    bool get_capsLock();
    void set_capsLock(bool value);
    bool get_functionKey();
    bool get_isKey();
    // The type taken unsigned below 4.
    bool get_isMouse();

    // s_Current; null until the engine's first GUI event or a script's set.
    static Event* get_current();
    // The value, or the master event for null (System.NullReferenceException while there is none), becomes
    // current and the native GUI state's event.
    static void set_current(Event* value);
    // The master event (made on first use) becomes current.
    static void Internal_MakeMasterEventCurrent();

    // A KeyDown event from a key text: modifier prefixes '#' Shift, '%' Command, '&' Alt, '^' Control, then a
    // key name (lower-cased): a name of the key table, one character, or a key code's name in any case (an
    // error is logged when it is none of these).
    static Event* KeyboardEvent(ScriptingString* key);

    // Same class, type and modifiers but CapsLock; key events by key code, mouse events by position; no
    // other types are ever equal.
    bool Equals(ScriptingObject* other);
    // (key code, or the position's hash, or 1) x 37, or-ed with the modifiers.
    int32_t GetHashCode();
    ScriptingString* ToString();

    // An event has no native form to marshal to or from: raises System.NotSupportedException "Cannot marshal
    // field 's_Current' of type 'Event': Reference type field marshaling is not supported.".
    [[noreturn]] static void RefuseMarshalling();

    // Bindings.
    void Init();
    void Cleanup();
    void InitCopy(Event* other);
    void InitPtr(intptr_t pointer);
    EventType get_rawType();
    EventType get_type();
    void set_type(EventType value);
    EventType GetTypeForControl(int32_t controlID);
    void Internal_GetMousePosition(Vector2& value);
    static void INTERNAL_CALL_Internal_SetMousePosition(Event* self, Vector2& value);
    void Internal_GetMouseDelta(Vector2& value);
    static void INTERNAL_CALL_Internal_SetMouseDelta(Event* self, Vector2& value);
    int32_t get_button();
    void set_button(int32_t value);
    EventModifiers get_modifiers();
    void set_modifiers(EventModifiers value);
    float get_pressure();
    void set_pressure(float value);
    int32_t get_clickCount();
    void set_clickCount(int32_t value);
    char16_t get_character();
    void set_character(char16_t value);
    ScriptingString* get_commandName();
    void set_commandName(ScriptingString* value);
    KeyCode get_keyCode();
    void set_keyCode(KeyCode value);
    static void Internal_SetNativeEvent(intptr_t pointer);
    void Use();
    static bool PopEvent(Event* outEvent);
    static int32_t GetEventCount();
};

// The type's name ("MouseDown" ... "ContextClick"), its number for a type without one.
std::string EventTypeName(EventType type);

void RegisterEvent(script_runtime::ImageBuilder& image);
} // namespace OxlenEngine
