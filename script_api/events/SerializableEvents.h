#pragma once
#include "script_api/events/EventCalls.h"
#include "script_api/events/PersistentEventCalls.h"

#include <cstddef>

namespace script_runtime
{
class ImageBuilder;
}

namespace OxlenEngine
{
// An event with persistent listeners (stored with its data) and runtime listeners (added by code).
struct SerializableEventBase : ScriptingObject
{
    EventCallList* m_Calls;
    PersistentEventCallGroup* m_PersistentCalls;
    // The assembly-qualified name of the event's own class.
    ScriptingString* m_TypeName;
    bool m_CallsDirty;

    // The method of the target with this name taking the event's own arguments, or null.
    virtual const ScriptingMethodInfo* FindMethod(ScriptingString* name, ScriptingObject* target) = 0;
    // A new call of the event's own arguments for the target and method.
    virtual EventCallBase* CreateCall(ScriptingObject* target, const ScriptingMethodInfo* method) = 0;

    void Construct();
    void OnBeforeSerialize() {}
    // Drops the built persistent calls (the data may have changed them) and names the class again.
    void OnAfterDeserialize();

    // The method a persistent call names, looked up for its mode and argument class.
    const ScriptingMethodInfo* FindMethodFor(PersistentEventCall* call);
    // Mode 0 the event's own FindMethod; 1 no parameters; 2 one of the argument class (OxlenEngine.Object
    // when null); 3 to 6 one int, float, string or bool; any other mode null.
    const ScriptingMethodInfo* FindMethodByMode(ScriptingString* name, ScriptingObject* target,
                                                EventCallMode mode, ScriptingClass* argumentClass);

    void DirtyPersistentCalls();
    void RebuildPersistentCallsIfNeeded();
    void AddCall(EventCallBase* call);
    void RemoveListener(ScriptingObject* target, const ScriptingMethodInfo* method);
    // Builds the persistent calls when needed, then calls every call with the arguments.
    void Invoke(EventArguments* arguments);
    // "<full class name> <full class name of the runtime class>".
    ScriptingString* ToString();

    // The instance method (public or not) of the target's class or its nearest base, never of
    // System.Object, with this name and exactly these parameter classes, whose parameters agree with
    // the classes in being primitive or not. Null when there is none; a null target raises
    // System.NullReferenceException.
    static const ScriptingMethodInfo* FindValidMethod(ScriptingObject* target, ScriptingString* name,
                                                      ScriptingClass* const* parameterClasses, size_t count);
};

template <typename... S> struct SerializableEventOf;

// The event without arguments.
template <> struct SerializableEventOf<> : SerializableEventBase
{
    EventArguments* m_InvokeArguments;

    void Construct();
    void AddListener(EventAction<>* action);
    void RemoveListener(EventAction<>* action);
    const ScriptingMethodInfo* FindMethod(ScriptingString* name, ScriptingObject* target) override;
    EventCallBase* CreateCall(ScriptingObject* target, const ScriptingMethodInfo* method) override;
    void Invoke();
};

EventArguments* NewEventArguments(size_t count);

// The events of one to four arguments, in their storage form (values, or ScriptingObject* for every
// reference type with the concrete classes kept per event).
template <typename... S> struct SerializableEventOf : SerializableEventBase
{
    static constexpr size_t kArity = sizeof...(S);

    EventArguments* m_InvokeArguments;
    ScriptingClass* m_ArgumentClasses[kArity];

    // Argument classes System.Object for references.
    void Construct() { ConstructWithArgumentClasses(nullptr); }
    // The argument array first, then the base; null classes keep the defaults.
    void ConstructWithArgumentClasses(ScriptingClass* const* argumentClasses)
    {
        m_InvokeArguments = NewEventArguments(kArity);
        SerializableEventBase::Construct();
        size_t i = 0;
        ((m_ArgumentClasses[i] = std::is_same_v<S, ScriptingObject*> && argumentClasses != nullptr &&
                                         argumentClasses[i] != nullptr
                                     ? argumentClasses[i]
                                     : DefaultEventArgumentClass<S>(),
          ++i),
         ...);
    }

    const ScriptingMethodInfo* FindMethod(ScriptingString* name, ScriptingObject* target) override
    {
        return FindValidMethod(target, name, m_ArgumentClasses, kArity);
    }
    EventCallBase* CreateCall(ScriptingObject* target, const ScriptingMethodInfo* method) override
    {
        auto* call = script_runtime::New<EventCall<S...>>();
        call->ConstructWithMethod(target, method, m_ArgumentClasses);
        return call;
    }

    void AddListener(EventAction<S...>* listener) requires(kArity == 1)
    {
        AddCall(CreateCallFromListener(listener));
    }
    void RemoveListener(EventAction<S...>* listener) requires(kArity == 1)
    {
        SerializableEventBase::RemoveListener(EventCallBase::TargetOf(listener),
                                              EventCallBase::MethodOf(listener));
    }
    EventCall<S...>* CreateCallFromListener(EventAction<S...>* listener) requires(kArity == 1)
    {
        auto* call = script_runtime::New<EventCall<S...>>();
        call->ConstructWithAction(listener, m_ArgumentClasses);
        return call;
    }
    void Invoke(S... arguments) requires(kArity == 1)
    {
        size_t i = 0;
        (((*m_InvokeArguments)[i++] = EventArgumentObject<S>(arguments)), ...);
        SerializableEventBase::Invoke(m_InvokeArguments);
    }
};

// The storage form of the event of arguments T...: the class that is made for it.
template <typename... T> using SerializableEventStorage = SerializableEventOf<EventStorage<T>...>;

// Constructs the storage form with the argument classes of T... (so an event of strings checks for strings).
template <typename... T> void ConstructSerializableEvent(SerializableEventStorage<T...>& event)
{
    if constexpr (sizeof...(T) == 0)
        event.Construct();
    else
    {
        ScriptingClass* classes[] = {script_runtime::ClassOfSignatureType<T>()...};
        event.ConstructWithArgumentClasses(classes);
    }
}

// The event as script classes derive from it: the storage form whose argument classes are those of T....
// It adds no data and shares the storage form's class, so an instance of its own class is always made as the
// storage form (NewSerializableEvent); only classes deriving from it have objects of this type.
template <typename... T> struct SerializableEvent : SerializableEventStorage<T...>
{
    void Construct() { ConstructSerializableEvent<T...>(*this); }
};

// A new constructed event of arguments T..., made as the storage form its class has.
template <typename... T> SerializableEventStorage<T...>* NewSerializableEvent()
{
    auto* event = script_runtime::New<SerializableEventStorage<T...>>();
    ConstructSerializableEvent<T...>(*event);
    return event;
}

// The events, their calls, persistent calls and listener delegates.
void RegisterSerializableEvents(script_runtime::ImageBuilder& image);
} // namespace OxlenEngine

namespace script_runtime
{
// A typed event is its storage form's class.
template <typename... T> struct ClassSlot<OxlenEngine::SerializableEvent<T...>>
{
    static inline ScriptingClass*& s_Class =
        ClassSlot<OxlenEngine::SerializableEventOf<OxlenEngine::EventStorage<T>...>>::s_Class;
};
} // namespace script_runtime
