#pragma once
#include "Platform/script_runtime/CoreTypes.h"
#include "script_api/events/EventAction.h"
#include "script_api/objects/HandleCasts.h"

#include <cstddef>
#include <cstring>
#include <string>
#include <utility>

namespace OxlenEngine
{
using EventArguments = ScriptingArrayOf<ScriptingObject*>;

// One callable listener of an event. Method information is the runtime's method record, compared by
// identity.
struct EventCallBase : ScriptingObject
{
    // Calls the listener with the arguments.
    virtual void Invoke(EventArguments* arguments) = 0;
    // Whether this call was made for exactly this target and method.
    virtual bool Find(ScriptingObject* target, const ScriptingMethodInfo* method) = 0;

    void Construct() {}
    // System.ArgumentNullException "target" for a null target, then "method" for a null method.
    void ConstructChecked(ScriptingObject* target, const ScriptingMethodInfo* method);

    // Whether the listener may run: its target is null, is no engine object, or is an engine object that
    // still exists. A null listener raises System.NullReferenceException.
    static bool AllowInvoke(Delegate* listener);
    // A delegate of the class bound to the target and method (System.ArgumentException when it cannot bind).
    static Delegate* CreateDelegate(ScriptingClass* delegateClass, ScriptingObject* target,
                                    const ScriptingMethodInfo* method);
    // The target and the method of a delegate (of the last one of a combination).
    static ScriptingObject* TargetOf(Delegate* listener);
    static const ScriptingMethodInfo* MethodOf(Delegate* listener);
};

// A listener without arguments.
struct EventCallNoArgs : EventCallBase
{
    EventAction<>* m_Delegate;

    void ConstructWithMethod(ScriptingObject* target, const ScriptingMethodInfo* method);
    void ConstructWithAction(EventAction<>* action);
    // The arguments are ignored.
    void Invoke(EventArguments* arguments) override;
    bool Find(ScriptingObject* target, const ScriptingMethodInfo* method) override;
};

// System.ArgumentException for an argument array whose length is not the call's arity.
[[noreturn]] void RaiseWrongArgumentCount(size_t expected, uint64_t given);
// System.InvalidCastException "Cannot cast from source type 'A' to destination type 'B'.".
[[noreturn]] void RaiseArgumentCast(ScriptingObject* argument, ScriptingClass* target);

// An argument in its storage form: a reference as it is, a value unboxed from a box of exactly its class
// (another class raises System.InvalidCastException, null System.NullReferenceException).
template <typename S> S EventArgumentFrom(ScriptingObject* argument)
{
    if constexpr (std::is_same_v<S, ScriptingObject*>)
        return argument;
    else
    {
        if (argument == nullptr)
            script_runtime::RaiseCoreException("System", "NullReferenceException", nullptr);
        if (argument->GetClass() != script_runtime::ClassOf<S>())
            RaiseArgumentCast(argument, script_runtime::ClassOf<S>());
        S value;
        std::memcpy(&value, reinterpret_cast<const char*>(argument) + kScriptingObjectHeaderSize, sizeof(S));
        return value;
    }
}

// The managed form of a stored argument: references as they are, values boxed.
template <typename S> ScriptingObject* EventArgumentObject(const S& value)
{
    if constexpr (std::is_same_v<S, ScriptingObject*>)
        return value;
    else
        return script_runtime::BoxValue(value);
}

// The class an argument of storage type S has when none is given: its value class, System.Object for
// references.
template <typename S> ScriptingClass* DefaultEventArgumentClass()
{
    return script_runtime::ClassOf<std::remove_pointer_t<S>>();
}

// A listener with one to four arguments. The argument classes are those of the value types, or for
// references the classes given at construction.
template <typename... S> struct EventCall : EventCallBase
{
    static constexpr size_t kArity = sizeof...(S);

    EventAction<S...>* m_Delegate;
    ScriptingClass* m_ArgumentClasses[kArity];

    void ConstructWithMethod(ScriptingObject* target, const ScriptingMethodInfo* method,
                             ScriptingClass* const* argumentClasses)
    {
        ConstructChecked(target, method);
        SetArgumentClasses(argumentClasses);
        m_Delegate = static_cast<EventAction<S...>*>(Delegate::Combine(
            m_Delegate, CreateDelegate(script_runtime::ClassOf<EventAction<S...>>(), target, method)));
    }
    void ConstructWithAction(EventAction<S...>* action, ScriptingClass* const* argumentClasses)
    {
        SetArgumentClasses(argumentClasses);
        m_Delegate = static_cast<EventAction<S...>*>(Delegate::Combine(m_Delegate, action));
    }

    // The arity is checked first, then each argument's class, then whether the listener may run.
    void Invoke(EventArguments* arguments) override
    {
        if (arguments == nullptr)
            script_runtime::RaiseCoreException("System", "NullReferenceException", nullptr);
        if (arguments->length != kArity)
            RaiseWrongArgumentCount(kArity, arguments->length);
        for (size_t i = 0; i < kArity; ++i)
            EnsureArgumentOfType((*arguments)[i], m_ArgumentClasses[i]);
        if (!AllowInvoke(m_Delegate))
            return;
        CallListener(arguments, std::index_sequence_for<S...>());
    }

    bool Find(ScriptingObject* target, const ScriptingMethodInfo* method) override
    {
        return Matches(target, method);
    }
    // The listener's target and method are these, by identity. An empty listener raises
    // System.NullReferenceException.
    bool Matches(ScriptingObject* target, const ScriptingMethodInfo* method)
    {
        if (m_Delegate == nullptr)
            script_runtime::RaiseCoreException("System", "NullReferenceException", nullptr);
        return TargetOf(m_Delegate) == target && MethodOf(m_Delegate) == method;
    }

private:
    void SetArgumentClasses(ScriptingClass* const* given)
    {
        size_t i = 0;
        ((m_ArgumentClasses[i] =
              std::is_same_v<S, ScriptingObject*> && given != nullptr && given[i] != nullptr
                  ? given[i]
                  : DefaultEventArgumentClass<S>(),
          ++i),
         ...);
    }

    template <size_t... I> void CallListener(EventArguments* arguments, std::index_sequence<I...>)
    {
        m_Delegate->Invoke(EventArgumentFrom<S>((*arguments)[I])...);
    }
};

// A listener that always gets one stored argument, whatever it is invoked with.
template <typename S> struct CachedArgumentEventCall : EventCall<S>
{
    EventArguments* m_Arguments;

    void Construct(ScriptingObject* target, const ScriptingMethodInfo* method, S argument,
                   ScriptingClass* argumentClass)
    {
        m_Arguments = static_cast<EventArguments*>(
            script_runtime::AllocateArray(script_runtime::ClassOf<ScriptingObject>(), 1));
        EventCall<S>::ConstructWithMethod(target, method, &argumentClass);
        (*m_Arguments)[0] = EventArgumentObject(argument);
    }

    void Invoke(EventArguments*) override { EventCall<S>::Invoke(m_Arguments); }
};

// An empty list of the element class.
template <typename Element> ScriptingList<Element>* NewScriptList()
{
    auto* list = static_cast<ScriptingList<Element>*>(
        script_runtime::AllocateObject(script_runtime::ClassOf<ScriptingList<Element>>()));
    list->Construct();
    return list;
}

// The calls of an event: the persistent ones, the runtime ones, and the list the running invocation
// walks, rebuilt from the other two only after a change.
struct EventCallList : ScriptingObject
{
    ScriptingList<EventCallBase*>* m_PersistentCalls;
    ScriptingList<EventCallBase*>* m_RuntimeCalls;
    ScriptingList<EventCallBase*>* m_ExecutingCalls;
    bool m_NeedsUpdate;

    void Construct();
    void AddPersistentCall(EventCallBase* call);
    void AddListener(EventCallBase* call);
    // Removes every runtime call made for this target and method; persistent calls stay.
    void RemoveListener(ScriptingObject* target, const ScriptingMethodInfo* method);
    void ClearPersistent();
    // Calls the persistent calls, then the runtime ones. Changes made meanwhile act on the next
    // invocation; a nested invocation walks the same list.
    void Invoke(EventArguments* arguments);
};
} // namespace OxlenEngine
