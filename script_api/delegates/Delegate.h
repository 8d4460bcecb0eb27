#pragma once
#include "Platform/script_runtime/CoreTypes.h"

#include <cstdint>
#include <string>

namespace OxlenEngine
{
struct Delegate;
// Calls a delegate's native function with the script arguments of its Invoke, converting them.
using NativeDelegateThunk = ScriptingObject* (*)(void* function, void** arguments);

// The state every delegate of the script API carries: a target and a method, or a native function it
// calls, or (for a combination) the list of single delegates in combination order.
struct Delegate : ScriptingMulticastDelegate
{
    ScriptingObject* m_Target;
    // The method (a ScriptingMethodInfo), null for a native function or a combination.
    void* m_Method;
    // A native function that invoking marshals the arguments to, and the thunk that converts them; null for
    // a script method.
    void* m_NativeFunction;
    void* m_NativeThunk;
    // The single delegates of a combination in order (a System.MulticastDelegate[], so typed as that
    // array); null for a single delegate.
    ScriptingArrayOf<ScriptingMulticastDelegate*>* m_InvocationList;
    // The list's delegate at the index.
    Delegate* InvocationAt(uint64_t index) const
    {
        return static_cast<Delegate*>((*m_InvocationList)[index]);
    }

    // A delegate of the class for (target, method): System.ArgumentException when the method is missing,
    // is an instance method without a target, or differs from the class's Invoke in its parameter count.
    static Delegate* Create(ScriptingClass* delegateClass, ScriptingObject* target,
                            const ScriptingMethodInfo* method);
    // A delegate of the class that calls a native function through the thunk. A parameter of the class's
    // Invoke that cannot be marshalled (anything but numbers, Booleans, enumerations, strings and tracked
    // references, whose native form is their pointer) raises
    // System.NotSupportedException "Cannot marshal type '<full name>'.".
    static Delegate* FromNativeFunction(ScriptingClass* delegateClass, void* function,
                                        NativeDelegateThunk thunk);
    // b appended to a; a null side gives the other.
    static Delegate* Combine(Delegate* a, Delegate* b);
    // a without the last occurrence of b's list; an empty result is null.
    static Delegate* Remove(Delegate* a, Delegate* b);
    // Same class, target and method (lists: element by element).
    static bool DelegatesEqual(Delegate* a, Delegate* b);

    ScriptingObject* get_Target() const { return m_Target; }
    const ScriptingMethodInfo* GetMethod() const { return static_cast<const ScriptingMethodInfo*>(m_Method); }
    bool Equals(ScriptingObject* other);
    // Invokes every single delegate of a snapshot of the list in order and returns the last result; an
    // exception raised by one propagates and stops the rest.
    ScriptingObject* InvokeWithArguments(void** arguments);
};

// Raises System.InvalidCastException naming both classes unless the delegate is of the event's class
// (the check of the event accessors).
void CheckDelegateClass(Delegate* value, ScriptingClass* eventClass);
} // namespace OxlenEngine
