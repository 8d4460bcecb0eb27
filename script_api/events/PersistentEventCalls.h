#pragma once
#include "Platform/script_runtime/CoreTypes.h"
#include "script_api/objects/EngineObjectHandles.h"

#include <cstdint>

namespace OxlenEngine
{
struct EventCallBase;
struct EventCallList;
struct SerializableEventBase;

// What a persistent call's method takes and is passed.
enum class EventCallMode : int32_t
{
    // The event's own arguments.
    EventDefined = 0,
    // Nothing.
    Void = 1,
    // The stored object argument (of the stored class, OxlenEngine.Object without one).
    Object = 2,
    Int = 3,
    Float = 4,
    String = 5,
    Bool = 6,
};

// Whether a persistent call is built: never when Off; every other value alike.
enum class EventCallState : int32_t
{
    Off = 0,
    Always = 1,
    RuntimeOnly = 2,
};

// The stored argument of a persistent call.
struct EventArgumentCache : ScriptingObject
{
    Object* m_ObjectArgument;
    // The assembly-qualified name of the object argument's class, kept without its version, culture and
    // key parts.
    ScriptingString* m_ObjectArgumentAssemblyTypeName;
    int32_t m_IntArgument;
    float m_FloatArgument;
    ScriptingString* m_StringArgument;
    bool m_BoolArgument;

    void Construct() {}
    Object* get_objectArgument() { return m_ObjectArgument; }
    ScriptingString* get_objectArgumentAssemblyTypeName() { return m_ObjectArgumentAssemblyTypeName; }
    int32_t get_intArgument() { return m_IntArgument; }
    float get_floatArgument() { return m_FloatArgument; }
    ScriptingString* get_stringArgument() { return m_StringArgument; }
    bool get_boolArgument() { return m_BoolArgument; }

    // Both tidy the type name.
    void OnBeforeSerialize();
    void OnAfterDeserialize();
};

// A listener stored with the event's data: a target, a method name, what it is passed and whether it is
// built.
struct PersistentEventCall : ScriptingObject
{
    Object* m_Target;
    ScriptingString* m_MethodName;
    EventCallMode m_Mode;
    EventArgumentCache* m_Arguments;
    EventCallState m_CallState;

    // A new argument cache; the state RuntimeOnly.
    void Construct();
    Object* get_target() { return m_Target; }
    ScriptingString* get_methodName() { return m_MethodName; }
    EventCallMode get_mode() { return m_Mode; }
    EventArgumentCache* get_arguments() { return m_Arguments; }

    // The target exists (a destroyed one counts as none) and the method name is not empty.
    bool IsValid();
    // The call to run for this listener of the event; null when it is off, the event is null, the method
    // is not found or the mode is unknown.
    EventCallBase* GetRuntimeCall(SerializableEventBase* event);
    // The class the object argument is passed as: the stored class name's class, else OxlenEngine.Object.
    ScriptingClass* ResolveObjectArgumentClass();
};

// The persistent listeners of an event.
struct PersistentEventCallGroup : ScriptingObject
{
    ScriptingList<PersistentEventCall*>* m_Calls;

    void Construct();
    // Adds the runtime call of every valid listener that has one, in order, to the call list.
    void Initialize(EventCallList* calls, SerializableEventBase* event);
};
} // namespace OxlenEngine
