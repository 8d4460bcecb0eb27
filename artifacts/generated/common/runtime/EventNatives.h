#pragma once
#include "Platform/script_runtime/ManagedObjects.h"
#include "Runtime/foundation/math/Vector2.h"

#include <cstdint>

// The natives of OxlenEngine.Event over its native event record. A null event or one without a record
// raises System.NullReferenceException "GetRef" before anything else; Cleanup of one without a record does
// nothing. The filtered types need the GUI state and answer the stored type without it.
namespace event_natives
{
// A new record of type 11 (label EditorGui).
void Init(ScriptingObject* self);
void Cleanup(ScriptingObject* self);
// A new record copied from the other event's.
void InitCopy(ScriptingObject* self, ScriptingObject* other);
// Stores the given record address as the event's native pointer.
void InitPtr(ScriptingObject* self, intptr_t record);
int32_t GetRawType(ScriptingObject* self);
int32_t GetType(ScriptingObject* self);
void SetType(ScriptingObject* self, int32_t type);
int32_t GetTypeForControl(ScriptingObject* self, int32_t controlID);
void GetMousePosition(ScriptingObject* self, Vector2f* position);
void SetMousePosition(ScriptingObject* self, const Vector2f* position);
void GetMouseDelta(ScriptingObject* self, Vector2f* delta);
void SetMouseDelta(ScriptingObject* self, const Vector2f* delta);
int32_t GetButton(ScriptingObject* self);
void SetButton(ScriptingObject* self, int32_t button);
int32_t GetModifiers(ScriptingObject* self);
void SetModifiers(ScriptingObject* self, int32_t modifiers);
float GetPressure(ScriptingObject* self);
void SetPressure(ScriptingObject* self, float pressure);
int32_t GetClickCount(ScriptingObject* self);
void SetClickCount(ScriptingObject* self, int32_t count);
char16_t GetCharacter(ScriptingObject* self);
void SetCharacter(ScriptingObject* self, char16_t character);
// "" when the event has none.
ScriptingString* GetCommandName(ScriptingObject* self);
// Does nothing.
void SetCommandName(ScriptingObject* self, ScriptingString* name);
// Kept in 16 bits.
int32_t GetKeyCode(ScriptingObject* self);
void SetKeyCode(ScriptingObject* self, int32_t keyCode);
// The record becomes the GUI state's event (nothing without the state).
void SetNativeEvent(intptr_t record);
// Type 12.
void Use(ScriptingObject* self);
// Moves the oldest queued GUI event into the event's record; false when the queue is empty.
bool PopEvent(ScriptingObject* event);
int32_t GetEventCount();
} // namespace event_natives
