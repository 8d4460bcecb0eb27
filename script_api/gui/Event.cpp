/*
 * Implements the script-side GUI event as a thin object over a native one: the properties read and
 * write through a table of binding slots, and the object itself keeps only the native pointer. On
 * top of those accessors sit the parsing of key texts into keyboard events, comparison, hashing
 * and the readable text. Two static references are shared by all events: the current event and a
 * master event that stands in when none is given. Changing the current event also tells the native
 * side which pointer is in use. The slots must be filled through EventBindingSlots before an event
 * is constructed, since construction already calls a binding.
 */
#include "script_api/gui/Event.h"

#include "Platform/script_runtime/CoreTypes.h"
#include "Platform/script_runtime/Exceptions.h"
#include "Platform/script_runtime/Registration.h"
#include "Platform/script_runtime/Strings.h"
#include "Runtime/player/input/KeyNames.h"
#include "script_api/bindings/BindingSlotTable.h"
#include "script_api/debug/Debug.h"
#include "script_api/format/NumberFormatting.h"
#include "script_api/math/ValueRules.h"

#include <array>
#include <cctype>
#include <map>
#include <string>

namespace OxlenEngine
{
namespace
{
// Indexes into g_EventBindings. The order must match the table's rows exactly: an enumerator
// inserted in one place only would shift every later call to the wrong engine function.
enum EventBinding
{
    kEventInit,
    kEventCleanup,
    kInitCopy,
    kInitPtr,
    kGetRawType,
    kGetType,
    kSetType,
    kGetTypeForControl,
    kEventGetMousePosition,
    kSetMousePosition,
    kGetMouseDelta,
    kSetMouseDelta,
    kEventGetButton,
    kSetButton,
    kGetModifiers,
    kSetModifiers,
    kGetPressure,
    kSetPressure,
    kGetClickCount,
    kSetClickCount,
    kGetCharacter,
    kSetCharacter,
    kGetCommandName,
    kSetCommandName,
    kGetKeyCode,
    kSetKeyCode,
    kSetNativeEvent,
    kUse,
    kPopEvent,
    kGetEventCount,
};

// Instance methods are listed without their event, though their function pointers take it as first
// parameter. The two INTERNAL_CALL rows are static and therefore name the event in the signature.
NamedBindingSlot g_EventBindings[] = {
    {"OxlenEngine.Event::Init()", {}},
    {"OxlenEngine.Event::Cleanup()", {}},
    {"OxlenEngine.Event::InitCopy(OxlenEngine.Event)", {}},
    {"OxlenEngine.Event::InitPtr(System.IntPtr)", {}},
    {"OxlenEngine.Event::get_rawType()", {}},
    {"OxlenEngine.Event::get_type()", {}},
    {"OxlenEngine.Event::set_type(OxlenEngine.EventType)", {}},
    {"OxlenEngine.Event::GetTypeForControl(System.Int32)", {}},
    {"OxlenEngine.Event::Internal_GetMousePosition(OxlenEngine.Vector2&)", {}},
    {"OxlenEngine.Event::INTERNAL_CALL_Internal_SetMousePosition(OxlenEngine.Event,OxlenEngine.Vector2&)",
     {}},
    {"OxlenEngine.Event::Internal_GetMouseDelta(OxlenEngine.Vector2&)", {}},
    {"OxlenEngine.Event::INTERNAL_CALL_Internal_SetMouseDelta(OxlenEngine.Event,OxlenEngine.Vector2&)", {}},
    {"OxlenEngine.Event::get_button()", {}},
    {"OxlenEngine.Event::set_button(System.Int32)", {}},
    {"OxlenEngine.Event::get_modifiers()", {}},
    {"OxlenEngine.Event::set_modifiers(OxlenEngine.EventModifiers)", {}},
    {"OxlenEngine.Event::get_pressure()", {}},
    {"OxlenEngine.Event::set_pressure(System.Single)", {}},
    {"OxlenEngine.Event::get_clickCount()", {}},
    {"OxlenEngine.Event::set_clickCount(System.Int32)", {}},
    {"OxlenEngine.Event::get_character()", {}},
    {"OxlenEngine.Event::set_character(System.Char)", {}},
    {"OxlenEngine.Event::get_commandName()", {}},
    {"OxlenEngine.Event::set_commandName(System.String)", {}},
    {"OxlenEngine.Event::get_keyCode()", {}},
    {"OxlenEngine.Event::set_keyCode(OxlenEngine.KeyCode)", {}},
    {"OxlenEngine.Event::Internal_SetNativeEvent(System.IntPtr)", {}},
    {"OxlenEngine.Event::Use()", {}},
    {"OxlenEngine.Event::PopEvent(OxlenEngine.Event)", {}},
    {"OxlenEngine.Event::GetEventCount()", {}},
};

// Fetches a slot's function as the pointer type the caller names. That type must agree with the
// row's signature, with the Event* added in front for instance methods.
template <typename Function> Function Binding(EventBinding binding)
{
    return g_EventBindings[binding].Get<Function>();
}

// The modifier bits as plain integers, since a scoped enum offers no | or & of its own.
constexpr int32_t kShift = static_cast<int32_t>(EventModifiers::Shift);
constexpr int32_t kControl = static_cast<int32_t>(EventModifiers::Control);
constexpr int32_t kAlt = static_cast<int32_t>(EventModifiers::Alt);
constexpr int32_t kCommand = static_cast<int32_t>(EventModifiers::Command);
constexpr int32_t kNumeric = static_cast<int32_t>(EventModifiers::Numeric);
constexpr int32_t kCapsLock = static_cast<int32_t>(EventModifiers::CapsLock);
constexpr int32_t kFunctionKey = static_cast<int32_t>(EventModifiers::FunctionKey);
// The character that the "enter" and "return" entries set.
constexpr char16_t kLineFeed = 10;

// What one entry of the key table does to the event: its key code, the character it sets (0: none) and
// whether it sets the character after the key code, and what it does to the function-key bit.
enum class FunctionKeyChange
{
    // The bit stays as the event has it.
    kNone,
    // Used for arrows, paging and editing keys and for f1 to f15, which set no character.
    kAdd,
    // Used for "return" and "space", which do set one.
    kRemove,
};

struct KeyEntry
{
    // Must be lower case, because KeyboardEvent lowers its text before the lookup, and plain
    // ASCII, because KeyNameMap widens it byte by byte.
    const char* name;
    int32_t keyCode;
    // 0 leaves the event's character untouched; it does not clear it.
    char16_t character;
    FunctionKeyChange functionKey;
    // True for "space" alone.
    bool characterAfterKeyCode;
};

// Several names may share a key code ("pgup" and "page up" are both 280, "[=]" and "equals" both
// 272), but a name must be unique. No name may begin with #, %, & or ^, since KeyboardEvent would
// take that character as a modifier.
constexpr KeyEntry kKeyEntries[] = {
    {"[0]", 256, u'0', FunctionKeyChange::kNone, false},
    {"[1]", 257, u'1', FunctionKeyChange::kNone, false},
    {"[2]", 258, u'2', FunctionKeyChange::kNone, false},
    {"[3]", 259, u'3', FunctionKeyChange::kNone, false},
    {"[4]", 260, u'4', FunctionKeyChange::kNone, false},
    {"[5]", 261, u'5', FunctionKeyChange::kNone, false},
    {"[6]", 262, u'6', FunctionKeyChange::kNone, false},
    {"[7]", 263, u'7', FunctionKeyChange::kNone, false},
    {"[8]", 264, u'8', FunctionKeyChange::kNone, false},
    {"[9]", 265, u'9', FunctionKeyChange::kNone, false},
    {"[.]", 266, u'.', FunctionKeyChange::kNone, false},
    {"[/]", 267, u'/', FunctionKeyChange::kNone, false},
    {"[-]", 269, u'-', FunctionKeyChange::kNone, false},
    {"[+]", 270, u'+', FunctionKeyChange::kNone, false},
    {"[=]", 272, u'=', FunctionKeyChange::kNone, false},
    {"equals", 272, u'=', FunctionKeyChange::kNone, false},
    {"enter", 271, kLineFeed, FunctionKeyChange::kNone, false},
    {"up", 273, 0, FunctionKeyChange::kAdd, false},
    {"down", 274, 0, FunctionKeyChange::kAdd, false},
    {"left", 276, 0, FunctionKeyChange::kAdd, false},
    {"right", 275, 0, FunctionKeyChange::kAdd, false},
    {"insert", 277, 0, FunctionKeyChange::kAdd, false},
    {"home", 278, 0, FunctionKeyChange::kAdd, false},
    {"end", 279, 0, FunctionKeyChange::kAdd, false},
    {"pgdown", 281, 0, FunctionKeyChange::kAdd, false},
    {"pgup", 280, 0, FunctionKeyChange::kAdd, false},
    {"page up", 280, 0, FunctionKeyChange::kAdd, false},
    {"page down", 281, 0, FunctionKeyChange::kAdd, false},
    {"backspace", 8, 0, FunctionKeyChange::kAdd, false},
    {"delete", 127, 0, FunctionKeyChange::kAdd, false},
    {"tab", 9, 0, FunctionKeyChange::kNone, false},
    {"f1", 282, 0, FunctionKeyChange::kAdd, false},
    {"f2", 283, 0, FunctionKeyChange::kAdd, false},
    {"f3", 284, 0, FunctionKeyChange::kAdd, false},
    {"f4", 285, 0, FunctionKeyChange::kAdd, false},
    {"f5", 286, 0, FunctionKeyChange::kAdd, false},
    {"f6", 287, 0, FunctionKeyChange::kAdd, false},
    {"f7", 288, 0, FunctionKeyChange::kAdd, false},
    {"f8", 289, 0, FunctionKeyChange::kAdd, false},
    {"f9", 290, 0, FunctionKeyChange::kAdd, false},
    {"f10", 291, 0, FunctionKeyChange::kAdd, false},
    {"f11", 292, 0, FunctionKeyChange::kAdd, false},
    {"f12", 293, 0, FunctionKeyChange::kAdd, false},
    {"f13", 294, 0, FunctionKeyChange::kAdd, false},
    {"f14", 295, 0, FunctionKeyChange::kAdd, false},
    {"f15", 296, 0, FunctionKeyChange::kAdd, false},
    {"escape", 27, 0, FunctionKeyChange::kNone, false},
    {"return", 13, kLineFeed, FunctionKeyChange::kRemove, false},
    {"space", 32, u' ', FunctionKeyChange::kRemove, true},
};
// Fails the build when a row is added or lost without this count being changed on purpose.
static_assert(std::size(kKeyEntries) == 49);

// Key name to entry number, built on the first key text.
const std::map<std::u16string, int32_t>& KeyNameMap()
{
    // A function-local static is initialised once, even when several threads arrive together, and
    // is only read afterwards.
    static const std::map<std::u16string, int32_t> map = []
    {
        std::map<std::u16string, int32_t> names;
        for (int32_t entry = 0; entry < static_cast<int32_t>(std::size(kKeyEntries)); ++entry)
        {
            const std::string name = kKeyEntries[entry].name;
            // emplace keeps the first entry if a name appears twice, so a later duplicate row
            // would never be found.
            names.emplace(std::u16string(name.begin(), name.end()), entry);
        }
        return names;
    }();
    return map;
}

char16_t LowerCase(char16_t unit)
{
    // Lowers ASCII letters only: 'A' (65) becomes 'a' (97), while units from 128 up pass
    // unchanged. The bound also keeps the argument within the range std::tolower accepts.
    return unit < 128 ? static_cast<char16_t>(std::tolower(static_cast<int>(unit))) : unit;
}

// The key code whose engine key name is the text in any letter case; 0 when none is.
int32_t KeyCodeNamed(const std::u16string& name)
{
    // Code 0 is left out because it is the answer for "not found". The scan goes upwards, so the
    // lowest code wins if two keys share a name.
    for (int32_t code = 1; code < kKeyCodeCount; ++code)
    {
        const std::string keyName = KeyCodeToName(code);
        // The sizes must be compared before std::equal, which takes no end for the second range
        // and would otherwise read past a shorter name.
        if (!keyName.empty() && keyName.size() == name.size() &&
            std::equal(keyName.begin(), keyName.end(), name.begin(),
                       [](char a, char16_t b)
                       { return LowerCase(static_cast<char16_t>(a)) == LowerCase(b); }))
            return code;
    }
    return 0;
}

std::string TypeName(int32_t type)
{
    // Indexed by the event type's numeric value, so the order is fixed: 0 is "MouseDown", 8 is
    // "Layout" and 16 is "ContextClick".
    static constexpr const char* kNames[] = {
        "MouseDown",   "MouseUp",         "MouseMove",      "MouseDrag",   "KeyDown",     "KeyUp",
        "ScrollWheel", "Repaint",         "Layout",         "DragUpdated", "DragPerform", "Ignore",
        "Used",        "ValidateCommand", "ExecuteCommand", "DragExited",  "ContextClick"};
    // A value outside the table is printed as its number, for example 17 as "17".
    return type >= 0 && type < static_cast<int32_t>(std::size(kNames)) ? kNames[type] : std::to_string(type);
}

std::string ModifierNames(int32_t modifiers)
{
    // The names come out in this order whatever order the bits were set in: Alt and Shift together
    // give "Shift, Alt".
    static constexpr std::pair<int32_t, const char*> kBits[] = {{kShift, "Shift"},
                                                                {kControl, "Control"},
                                                                {kAlt, "Alt"},
                                                                {kCommand, "Command"},
                                                                {kNumeric, "Numeric"},
                                                                {kCapsLock, "CapsLock"},
                                                                {kFunctionKey, "FunctionKey"}};
    std::string names;
    for (const auto& [bit, name] : kBits)
        if ((modifiers & bit) != 0)
            names += (names.empty() ? "" : ", ") + std::string(name);
    // Bits without a row above add nothing, so a value made of such bits alone also reads "None".
    return names.empty() ? "None" : names;
}

std::string KeyCodeName(int32_t keyCode)
{
    // A key without an engine name is shown by its number rather than as an empty text.
    const std::string name = KeyCodeToName(keyCode);
    return name.empty() ? std::to_string(keyCode) : name;
}

// Construct runs the Init binding, so the event is initialised before a caller sets its type or
// reads m_Ptr.
Event* NewEvent()
{
    auto* event = script_runtime::New<Event>();
    event->Construct();
    return event;
}
} // namespace

std::span<NamedBindingSlot> EventBindingSlots()
{
    // A view of the live table: filling a slot through it takes effect for the next binding call.
    return g_EventBindings;
}

// The script class has three constructors: this one for a fresh event, one that copies another
// event and one that takes a native pointer. Each leaves the set-up to a binding of its own.
void Event::Construct()
{
    Init();
}

void Event::ConstructCopy(Event* other)
{
    // Checked here so that a script gets an ArgumentException and InitCopy is not reached with
    // null.
    if (other == nullptr)
        script_runtime::RaiseCoreException("System", "ArgumentException", "Event to copy from is null.");
    InitCopy(other);
}

void Event::ConstructFromPointer(intptr_t pointer)
{
    InitPtr(pointer);
}

// Runs the Cleanup binding whichever of the three constructors made the event.
void Event::Finalize()
{
    Cleanup();
}

Vector2 Event::get_mousePosition()
{
    // The binding writes its result through the reference; starting from zero keeps the value
    // defined beforehand.
    Vector2 value{};
    Internal_GetMousePosition(value);
    return value;
}

void Event::set_mousePosition(Vector2 value)
{
    // Passes the address of the by-value parameter, which is valid only until the call returns.
    INTERNAL_CALL_Internal_SetMousePosition(this, value);
}

Vector2 Event::get_delta()
{
    Vector2 value{};
    Internal_GetMouseDelta(value);
    return value;
}

void Event::set_delta(Vector2 value)
{
    INTERNAL_CALL_Internal_SetMouseDelta(this, value);
}

Ray Event::get_mouseRay()
{
    // A constant: both vectors are (0, 1, 0) whatever the event holds. The setter below drops its
    // argument, so setting a ray does not change what is read back.
    return Ray{Vector3{0.0f, 1.0f, 0.0f}, Vector3{0.0f, 1.0f, 0.0f}};
}

void Event::set_mouseRay(Ray) {}

// Defines a getter and a setter for one modifier bit. The setter reads all modifiers, changes its
// own bit and writes the whole value back, so the other bits survive: with Shift and Alt set,
// set_shift(false) leaves Alt. It takes two binding calls, one to read and one to write.
#define OXLEN_EVENT_FLAG(getter, setter, bit)                                                                \
    bool Event::getter()                                                                                     \
    {                                                                                                        \
        return (static_cast<int32_t>(get_modifiers()) & (bit)) != 0;                                         \
    }                                                                                                        \
    void Event::setter(bool value)                                                                           \
    {                                                                                                        \
        const int32_t modifiers = static_cast<int32_t>(get_modifiers());                                     \
        set_modifiers(static_cast<EventModifiers>(value ? modifiers | (bit) : modifiers & ~(bit)));          \
    }
OXLEN_EVENT_FLAG(get_shift, set_shift, kShift)
OXLEN_EVENT_FLAG(get_control, set_control, kControl)
OXLEN_EVENT_FLAG(get_alt, set_alt, kAlt)
OXLEN_EVENT_FLAG(get_command, set_command, kCommand)
OXLEN_EVENT_FLAG(get_numeric, set_numeric, kNumeric)
OXLEN_EVENT_FLAG(get_capsLock, set_capsLock, kCapsLock)
#undef OXLEN_EVENT_FLAG

bool Event::get_functionKey()
{
    // Kept out of the macro because this property has a getter only; in this code the bit changes
    // through set_modifiers, as KeyboardEvent does.
    return (static_cast<int32_t>(get_modifiers()) & kFunctionKey) != 0;
}

bool Event::get_isKey()
{
    // Read once into a local, since every get_type is a call through the binding table.
    const EventType type = get_type();
    return type == EventType::KeyDown || type == EventType::KeyUp;
}

bool Event::get_isMouse()
{
    // True for the types 0 to 3, MouseDown to MouseDrag. The unsigned cast turns a negative type
    // into a large number, so one comparison covers both ends. ScrollWheel and the drag-and-drop
    // types do not count as mouse events here.
    return static_cast<uint32_t>(get_type()) < 4;
}

Event* Event::get_current()
{
    return s_Current;
}

void Event::set_current(Event* value)
{
    // Null means "back to the master event". That event exists only after
    // Internal_MakeMasterEventCurrent has run; before that, setting null raises the exception
    // below.
    s_Current = value != nullptr ? value : s_MasterEvent;
    if (s_Current == nullptr)
        script_runtime::RaiseCoreException("System", "NullReferenceException", nullptr);
    // The native side has to follow the switch, or it would go on working with the event that was
    // current before.
    Internal_SetNativeEvent(s_Current->m_Ptr);
}

void Event::Internal_MakeMasterEventCurrent()
{
    // Created on the first call and then reused, so the same master event becomes current every
    // time.
    if (s_MasterEvent == nullptr)
        s_MasterEvent = NewEvent();
    s_Current = s_MasterEvent;
    Internal_SetNativeEvent(s_MasterEvent->m_Ptr);
}

// Builds a KeyDown event from a text such as "^#f1": leading characters set modifiers and the rest
// names the key. The name is tried against the key table, then as a single character, then against
// the engine's key names. For "^#f1" the prefixes set Control and Shift, the table gives key code
// 282 and the entry adds FunctionKey.
Event* Event::KeyboardEvent(ScriptingString* key)
{
    Event* event = NewEvent();
    event->set_type(EventType::KeyDown);
    // Null or empty text gives a KeyDown event with no key, character or modifier set, and logs
    // nothing.
    if (key == nullptr || key->length == 0)
        return event;
    int32_t index = 0;
    // Prefixes may come in any order, and a repeated one changes nothing because its bit is merely
    // set again. The first other character ends the loop with index at the start of the key name.
    for (; index < key->length; ++index)
    {
        int32_t bit = 0;
        switch (key->Characters()[index])
        {
        case u'#':
            bit = kShift;
            break;
        case u'%':
            bit = kCommand;
            break;
        case u'&':
            bit = kAlt;
            break;
        case u'^':
            bit = kControl;
            break;
        default:
            break;
        }
        if (bit == 0)
            break;
        event->set_modifiers(static_cast<EventModifiers>(static_cast<int32_t>(event->get_modifiers()) | bit));
    }
    // Empty when the text holds prefixes only, as in "#"; an empty name matches none of the three
    // steps and ends in the logged error. Only this copy is lowered, so the error can quote the
    // text as it was given.
    std::u16string name(key->Characters() + index, key->Characters() + key->length);
    for (char16_t& unit : name)
        unit = LowerCase(unit);

    const auto& map = KeyNameMap();
    // The table goes first because it also decides the character and the function-key bit, which
    // the engine's key names alone would not supply.
    if (const auto found = map.find(name); found != map.end())
    {
        const KeyEntry& entry = kKeyEntries[found->second];
        // Character and key code are separate binding calls, and the entry fixes which is made
        // last: "return" sets character 10 before key code 13, "space" sets key code 32 before its
        // character.
        if (entry.character != 0 && !entry.characterAfterKeyCode)
            event->set_character(entry.character);
        event->set_keyCode(static_cast<KeyCode>(entry.keyCode));
        if (entry.character != 0 && entry.characterAfterKeyCode)
            event->set_character(entry.character);
        // Read back after the setters above, so the value written below keeps both the prefix bits
        // and whatever those calls left in the modifiers. "#return" thus keeps Shift while
        // FunctionKey is cleared.
        const int32_t modifiers = static_cast<int32_t>(event->get_modifiers());
        if (entry.functionKey == FunctionKeyChange::kAdd)
            event->set_modifiers(static_cast<EventModifiers>(modifiers | kFunctionKey));
        else if (entry.functionKey == FunctionKeyChange::kRemove)
            event->set_modifiers(static_cast<EventModifiers>(modifiers & ~kFunctionKey));
        return event;
    }
    if (name.size() == 1)
    {
        // For a single character the code unit serves as the key code too: "a" and "A" both give
        // character 'a' and key code 97.
        event->set_character(name[0]);
        event->set_keyCode(static_cast<KeyCode>(name[0]));
        // With a modifier the key no longer counts as typed text: "^a" keeps key code 97 but has
        // character 0.
        if (static_cast<int32_t>(event->get_modifiers()) != 0)
            event->set_character(0);
        return event;
    }
    // Reached by longer names that the table lacks. Only the key code is set here; character and
    // modifiers stay as they are.
    if (const int32_t code = KeyCodeNamed(name); code != 0)
        event->set_keyCode(static_cast<KeyCode>(code));
    else
        Debug::LogError(script_runtime::NewStringFromUtf8(
            ("Unable to find key name that matches '" + script_runtime::StringToUtf8(key) + "'").c_str()));
    return event;
}

// Two events are equal when type and modifiers agree and, for keys, the key code or, for mouse
// events, the position. Character, button and click count are not compared.
bool Event::Equals(ScriptingObject* other)
{
    if (other == nullptr)
        return false;
    if (other == this)
        return true;
    // Must come before the cast below, which does no check of its own.
    if (other->GetClass() != GetClass())
        return false;
    auto* event = static_cast<Event*>(other);
    if (get_type() != event->get_type())
        return false;
    // Caps lock is masked out on both sides, so its state does not keep a key press from matching
    // one built by KeyboardEvent.
    const int32_t mine = static_cast<int32_t>(get_modifiers()) & ~kCapsLock;
    const int32_t theirs = static_cast<int32_t>(event->get_modifiers()) & ~kCapsLock;
    if (mine != theirs)
        return false;
    if (get_isKey())
        return get_keyCode() == event->get_keyCode();
    if (get_isMouse())
        return Vector2::op_Equality(get_mousePosition(), event->get_mousePosition());
    // Other types never match a different object: two separate Repaint events are unequal, and
    // only the identity test above makes such an event equal to itself.
    return false;
}

int32_t Event::GetHashCode()
{
    // Stays 1 for events that are neither key nor mouse, so their hash depends on the modifiers
    // alone.
    int32_t value = 1;
    if (get_isKey())
        value = static_cast<int32_t>(get_keyCode());
    else if (get_isMouse())
        value = get_mousePosition().GetHashCode();
    // Multiplied as unsigned because a position's hash can overflow, which is undefined for signed
    // integers but wraps for unsigned ones. Key code 97 without modifiers gives 97 * 37 = 3589.
    return static_cast<int32_t>(static_cast<uint32_t>(value) * 37u) | static_cast<int32_t>(get_modifiers());
}

// Picks one of several layouts by the kind of event: key with character, key without, mouse,
// command, or the bare type name.
ScriptingString* Event::ToString()
{
    const int32_t type = static_cast<int32_t>(get_type());
    const std::string typeName = TypeName(type);
    const std::string modifiers = ModifierNames(static_cast<int32_t>(get_modifiers()));
    if (get_isKey())
    {
        const std::string keyCode = KeyCodeName(static_cast<int32_t>(get_keyCode()));
        const char16_t character = get_character();
        // The character is printed as its number, not as a glyph: 'a' appears as "Character:97".
        // With character 0 the part is left out altogether.
        if (character != 0)
            return NewScriptString("Event:" + typeName + "   Character:" + std::to_string(character) +
                                   "   Modifiers:" + modifiers + "   KeyCode:" + keyCode);
        const std::array<FormatArgument, 3> parts = {typeName, modifiers, keyCode};
        return NewScriptString(FormatComposite("Event:{0}   Modifiers:{1}   KeyCode:{2}", parts));
    }
    if (get_isMouse())
    {
        const std::array<FormatArgument, 3> parts = {
            typeName, script_runtime::StringToUtf8(get_mousePosition().ToString()), modifiers};
        return NewScriptString(FormatComposite("Event:{0}   Position:{1} Modifiers:{2}", parts));
    }
    // The command types are the ones whose command name is printed, in quotes after the type.
    if (type == static_cast<int32_t>(EventType::ExecuteCommand) ||
        type == static_cast<int32_t>(EventType::ValidateCommand))
    {
        const std::array<FormatArgument, 2> parts = {typeName,
                                                     script_runtime::StringToUtf8(get_commandName())};
        return NewScriptString(FormatComposite("Event:{0}  \"{1}\"", parts));
    }
    // The remaining types show nothing else, so a repaint event reads just "Repaint".
    return NewScriptString(typeName);
}

// From here on the methods only forward to their slot, with the event as first argument and
// without checks or caching, so each call reaches the engine.
void Event::Init()
{
    Binding<void (*)(Event*)>(kEventInit)(this);
}

void Event::Cleanup()
{
    Binding<void (*)(Event*)>(kEventCleanup)(this);
}

void Event::InitCopy(Event* other)
{
    Binding<void (*)(Event*, Event*)>(kInitCopy)(this, other);
}

void Event::InitPtr(intptr_t pointer)
{
    Binding<void (*)(Event*, intptr_t)>(kInitPtr)(this, pointer);
}

// Has a slot separate from get_type; the rest of this code, including comparison and text, uses
// get_type.
EventType Event::get_rawType()
{
    return Binding<EventType (*)(Event*)>(kGetRawType)(this);
}

EventType Event::get_type()
{
    return Binding<EventType (*)(Event*)>(kGetType)(this);
}

void Event::set_type(EventType value)
{
    Binding<void (*)(Event*, EventType)>(kSetType)(this, value);
}

EventType Event::GetTypeForControl(int32_t controlID)
{
    return Binding<EventType (*)(Event*, int32_t)>(kGetTypeForControl)(this, controlID);
}

// The engine fills the caller's variable through the pointer, so no vector is returned by value
// across the binding.
void Event::Internal_GetMousePosition(Vector2& value)
{
    Binding<void (*)(Event*, Vector2*)>(kEventGetMousePosition)(this, &value);
}

// Static, with the event passed as self, in line with its signature in the table.
void Event::INTERNAL_CALL_Internal_SetMousePosition(Event* self, Vector2& value)
{
    Binding<void (*)(Event*, Vector2*)>(kSetMousePosition)(self, &value);
}

void Event::Internal_GetMouseDelta(Vector2& value)
{
    Binding<void (*)(Event*, Vector2*)>(kGetMouseDelta)(this, &value);
}

void Event::INTERNAL_CALL_Internal_SetMouseDelta(Event* self, Vector2& value)
{
    Binding<void (*)(Event*, Vector2*)>(kSetMouseDelta)(self, &value);
}

int32_t Event::get_button()
{
    return Binding<int32_t (*)(Event*)>(kEventGetButton)(this);
}

void Event::set_button(int32_t value)
{
    Binding<void (*)(Event*, int32_t)>(kSetButton)(this, value);
}

EventModifiers Event::get_modifiers()
{
    return Binding<EventModifiers (*)(Event*)>(kGetModifiers)(this);
}

void Event::set_modifiers(EventModifiers value)
{
    Binding<void (*)(Event*, EventModifiers)>(kSetModifiers)(this, value);
}

float Event::get_pressure()
{
    return Binding<float (*)(Event*)>(kGetPressure)(this);
}

void Event::set_pressure(float value)
{
    Binding<void (*)(Event*, float)>(kSetPressure)(this, value);
}

int32_t Event::get_clickCount()
{
    return Binding<int32_t (*)(Event*)>(kGetClickCount)(this);
}

void Event::set_clickCount(int32_t value)
{
    Binding<void (*)(Event*, int32_t)>(kSetClickCount)(this, value);
}

char16_t Event::get_character()
{
    return Binding<char16_t (*)(Event*)>(kGetCharacter)(this);
}

void Event::set_character(char16_t value)
{
    Binding<void (*)(Event*, char16_t)>(kSetCharacter)(this, value);
}

ScriptingString* Event::get_commandName()
{
    return Binding<ScriptingString* (*)(Event*)>(kGetCommandName)(this);
}

void Event::set_commandName(ScriptingString* value)
{
    Binding<void (*)(Event*, ScriptingString*)>(kSetCommandName)(this, value);
}

KeyCode Event::get_keyCode()
{
    return Binding<KeyCode (*)(Event*)>(kGetKeyCode)(this);
}

void Event::set_keyCode(KeyCode value)
{
    Binding<void (*)(Event*, KeyCode)>(kSetKeyCode)(this, value);
}

// Takes the raw pointer and no event object, so callers pass m_Ptr themselves, as the two places
// that change s_Current do.
void Event::Internal_SetNativeEvent(intptr_t pointer)
{
    Binding<void (*)(intptr_t)>(kSetNativeEvent)(pointer);
}

void Event::Use()
{
    Binding<void (*)(Event*)>(kUse)(this);
}

// Static: the event to be filled is the only argument, and the caller has to supply it. The result
// comes straight from the binding.
bool Event::PopEvent(Event* outEvent)
{
    return Binding<bool (*)(Event*)>(kPopEvent)(outEvent);
}

int32_t Event::GetEventCount()
{
    return Binding<int32_t (*)()>(kGetEventCount)();
}

// Raises the exception unconditionally, reading no state.
void Event::RefuseMarshalling()
{
    script_runtime::RaiseCoreException("System", "NotSupportedException",
                                       "Cannot marshal field 's_Current' of type 'Event': Reference type "
                                       "field marshaling is not supported.");
}

// Makes the type names available outside this file's unnamed namespace, with the same fallback to
// the number.
std::string EventTypeName(EventType type)
{
    return TypeName(static_cast<int32_t>(type));
}

// Describes the class to the script image by name. A method added to Event stays unknown to
// scripts until it gets a line here, and the names must stay as they are for scripts to find them.
void RegisterEvent(script_runtime::ImageBuilder& image)
{
    constexpr uint16_t kPrivate = kMethodAttributePrivate;
    // Family access (protected), as a finaliser is declared.
    constexpr uint16_t kProtectedVirtual = 0x4 | kMethodAttributeVirtual;
    // For Equals, GetHashCode and ToString, which scripts reach through the base object type.
    // Registering ToString under that name also lets ObjectText print an event.
    constexpr uint16_t kPublicVirtual = kMethodAttributePublic | kMethodAttributeVirtual;
    // The statics are registered by address, so the script class and the C++ code share the same
    // two references.
    constexpr uint16_t kPrivateStatic = kFieldAttributePrivate | kFieldAttributeStatic;
    // The enums are registered ahead of the class whose method signatures use them.
    image.Enum<EventType>("OxlenEngine", "EventType");
    image.Enum<EventModifiers>("OxlenEngine", "EventModifiers");
    image.Enum<KeyCode>("OxlenEngine", "KeyCode");
    // The three constructors have no names and are told apart by their parameters. Internal
    // methods are marked private, so script code outside the class sees the properties instead.
    image.Class<Event, ScriptingObject>("OxlenEngine", "Event", kTypeAttributePublic | kTypeAttributeSealed)
        .Field<&Event::m_Ptr>("m_Ptr", kFieldAttributePrivate)
        .StaticField("s_Current", &Event::s_Current, kPrivateStatic)
        .StaticField("s_MasterEvent", &Event::s_MasterEvent, kPrivateStatic)
        .Constructor<&Event::Construct>()
        .Constructor<&Event::ConstructCopy>()
        .Constructor<&Event::ConstructFromPointer>()
        .Method<&Event::Finalize>("Finalize", kProtectedVirtual)
        .Method<&Event::get_mousePosition>("get_mousePosition")
        .Method<&Event::set_mousePosition>("set_mousePosition")
        .Method<&Event::get_delta>("get_delta")
        .Method<&Event::set_delta>("set_delta")
        .Method<&Event::get_mouseRay>("get_mouseRay")
        .Method<&Event::set_mouseRay>("set_mouseRay")
        .Method<&Event::get_shift>("get_shift")
        .Method<&Event::set_shift>("set_shift")
        .Method<&Event::get_control>("get_control")
        .Method<&Event::set_control>("set_control")
        .Method<&Event::get_alt>("get_alt")
        .Method<&Event::set_alt>("set_alt")
        .Method<&Event::get_command>("get_command")
        .Method<&Event::set_command>("set_command")
        .Method<&Event::get_numeric>("get_numeric")
        .Method<&Event::set_numeric>("set_numeric")
        .Method<&Event::get_capsLock>("get_capsLock")
        .Method<&Event::set_capsLock>("set_capsLock")
        .Method<&Event::get_functionKey>("get_functionKey")
        .Method<&Event::get_isKey>("get_isKey")
        .Method<&Event::get_isMouse>("get_isMouse")
        .Method<&Event::get_current>("get_current")
        .Method<&Event::set_current>("set_current")
        .Method<&Event::Internal_MakeMasterEventCurrent>("Internal_MakeMasterEventCurrent", kPrivate)
        .Method<&Event::KeyboardEvent>("KeyboardEvent")
        .Method<&Event::Equals>("Equals", kPublicVirtual)
        .Method<&Event::GetHashCode>("GetHashCode", kPublicVirtual)
        .Method<&Event::ToString>("ToString", kPublicVirtual)
        .Method<&Event::Init>("Init", kPrivate)
        .Method<&Event::Cleanup>("Cleanup", kPrivate)
        .Method<&Event::InitCopy>("InitCopy", kPrivate)
        .Method<&Event::InitPtr>("InitPtr", kPrivate)
        .Method<&Event::get_rawType>("get_rawType")
        .Method<&Event::get_type>("get_type")
        .Method<&Event::set_type>("set_type")
        .Method<&Event::GetTypeForControl>("GetTypeForControl")
        .Method<&Event::Internal_GetMousePosition>("Internal_GetMousePosition", kPrivate)
        .Method<&Event::INTERNAL_CALL_Internal_SetMousePosition>("INTERNAL_CALL_Internal_SetMousePosition",
                                                                 kPrivate)
        .Method<&Event::Internal_GetMouseDelta>("Internal_GetMouseDelta", kPrivate)
        .Method<&Event::INTERNAL_CALL_Internal_SetMouseDelta>("INTERNAL_CALL_Internal_SetMouseDelta",
                                                              kPrivate)
        .Method<&Event::get_button>("get_button")
        .Method<&Event::set_button>("set_button")
        .Method<&Event::get_modifiers>("get_modifiers")
        .Method<&Event::set_modifiers>("set_modifiers")
        .Method<&Event::get_pressure>("get_pressure")
        .Method<&Event::set_pressure>("set_pressure")
        .Method<&Event::get_clickCount>("get_clickCount")
        .Method<&Event::set_clickCount>("set_clickCount")
        .Method<&Event::get_character>("get_character")
        .Method<&Event::set_character>("set_character")
        .Method<&Event::get_commandName>("get_commandName")
        .Method<&Event::set_commandName>("set_commandName")
        .Method<&Event::get_keyCode>("get_keyCode")
        .Method<&Event::set_keyCode>("set_keyCode")
        .Method<&Event::Internal_SetNativeEvent>("Internal_SetNativeEvent", kPrivate)
        .Method<&Event::Use>("Use")
        .Method<&Event::PopEvent>("PopEvent")
        .Method<&Event::GetEventCount>("GetEventCount");
}
} // namespace OxlenEngine
