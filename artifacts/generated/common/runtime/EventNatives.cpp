/*
 * Gives script access to the fields of a native input event record whose address the script event
 * holds. A record is attached by Init, InitCopy or InitPtr, and until then the accessors raise,
 * since they all go through Event. Reads and writes act directly on the record, so a change is
 * visible to whatever else holds its address. The filtered type queries also consult the GUI
 * state, and the queue natives work with the GUI event manager.
 */
#include "artifacts/generated/common/runtime/EventNatives.h"

#include "Runtime/Mono/ScriptingApi.h"
#include "Runtime/foundation/input/InputEvent.h"
#include "Runtime/imgui/GUIEventFilter.h"
#include "Runtime/imgui/GUIState.h"
#include "Runtime/player/events/GUIEventManager.h"
#include "artifacts/generated/common/runtime/GUINativeHandles.h"

namespace event_natives
{
namespace
{
constexpr int32_t kUsedType = 12;

InputEvent& Event(ScriptingObject* self)
{
    return gui_native_handles::RecordOf<InputEvent>(self);
}
} // namespace

void Init(ScriptingObject* self)
{
    gui_native_handles::MakeRecord<InputEvent>(self);
}

void Cleanup(ScriptingObject* self)
{
    gui_native_handles::FreeRecord<InputEvent>(self);
}

void InitCopy(ScriptingObject* self, ScriptingObject* other)
{
    // The source is resolved before anything is allocated, so a missing other event raises without
    // leaving a stray record behind.
    const InputEvent& source = Event(other);
    if (self == nullptr)
        RaiseNullReferenceException("GetRef");
    gui_native_handles::SetPointer(self,
                                   reinterpret_cast<intptr_t>(OXLEN_NEW(InputEvent, kMemEditorGui, source)));
}

// Stores the address without copying, so the event shares the record with whoever supplied it.
void InitPtr(ScriptingObject* self, intptr_t record)
{
    if (self == nullptr)
        RaiseNullReferenceException("GetRef");
    gui_native_handles::SetPointer(self, record);
}

int32_t GetRawType(ScriptingObject* self)
{
    return Event(self).type;
}

int32_t GetType(ScriptingObject* self)
{
    // The event is resolved before the state is looked up, so a null event raises even when there
    // is no GUI state.
    const InputEvent& event = Event(self);
    const GUIState* state = GetGUIState();
    return state != nullptr ? GetFilteredEventType(*state, event) : event.type;
}

void SetType(ScriptingObject* self, int32_t type)
{
    Event(self).type = type;
}

int32_t GetTypeForControl(ScriptingObject* self, int32_t controlID)
{
    const InputEvent& event = Event(self);
    const GUIState* state = GetGUIState();
    return state != nullptr ? GetEventTypeForControl(*state, event, controlID) : event.type;
}

void GetMousePosition(ScriptingObject* self, Vector2f* position)
{
    const InputEvent& event = Event(self);
    *position = Vector2f(event.mousePositionX, event.mousePositionY);
}

void SetMousePosition(ScriptingObject* self, const Vector2f* position)
{
    InputEvent& event = Event(self);
    event.mousePositionX = position->x;
    event.mousePositionY = position->y;
}

void GetMouseDelta(ScriptingObject* self, Vector2f* delta)
{
    const InputEvent& event = Event(self);
    *delta = Vector2f(event.deltaX, event.deltaY);
}

void SetMouseDelta(ScriptingObject* self, const Vector2f* delta)
{
    InputEvent& event = Event(self);
    event.deltaX = delta->x;
    event.deltaY = delta->y;
}

int32_t GetButton(ScriptingObject* self)
{
    return Event(self).button;
}

void SetButton(ScriptingObject* self, int32_t button)
{
    Event(self).button = button;
}

int32_t GetModifiers(ScriptingObject* self)
{
    return static_cast<int32_t>(Event(self).modifiers);
}

void SetModifiers(ScriptingObject* self, int32_t modifiers)
{
    // The bits survive the change of sign: -1 is stored as 0xFFFFFFFF and GetModifiers gives -1
    // back.
    Event(self).modifiers = static_cast<uint32_t>(modifiers);
}

float GetPressure(ScriptingObject* self)
{
    return Event(self).pressure;
}

void SetPressure(ScriptingObject* self, float pressure)
{
    Event(self).pressure = pressure;
}

int32_t GetClickCount(ScriptingObject* self)
{
    return Event(self).clickCount;
}

void SetClickCount(ScriptingObject* self, int32_t count)
{
    Event(self).clickCount = count;
}

char16_t GetCharacter(ScriptingObject* self)
{
    return static_cast<char16_t>(Event(self).character);
}

void SetCharacter(ScriptingObject* self, char16_t character)
{
    Event(self).character = static_cast<uint16_t>(character);
}

ScriptingString* GetCommandName(ScriptingObject* self)
{
    const InputEvent& event = Event(self);
    // A missing name is replaced before the string is made, so script receives an empty string and
    // never null.
    return ScriptingStringNew(event.commandName != nullptr ? event.commandName : "");
}

void SetCommandName(ScriptingObject* self, ScriptingString*)
{
    // Evaluated only for its check: a null event or one without a record still raises, although
    // the name is ignored.
    Event(self);
}

int32_t GetKeyCode(ScriptingObject* self)
{
    return Event(self).keyCode;
}

void SetKeyCode(ScriptingObject* self, int32_t keyCode)
{
    // Only the low 16 bits are kept, so 65537 reads back as 1 and -1 as 65535.
    Event(self).keyCode = static_cast<uint16_t>(keyCode);
}

void SetNativeEvent(intptr_t record)
{
    if (GUIState* state = GetGUIState())
        state->SetNativeEvent(reinterpret_cast<InputEvent*>(record));
}

void Use(ScriptingObject* self)
{
    // Only the type changes; position, button, key and the other fields keep their values and can
    // still be read afterwards.
    Event(self).type = kUsedType;
}

bool PopEvent(ScriptingObject* event)
{
    // The target record is resolved before the queue is touched, so an event without a record
    // raises and no queued event is lost.
    return GetGUIEventManager().PopEvent(Event(event));
}

int32_t GetEventCount()
{
    return static_cast<int32_t>(GetGUIEventManager().GetCount());
}
} // namespace event_natives
