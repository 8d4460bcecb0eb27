/*
 * Builds, matches and runs the listeners of an event. A call wraps a target and method, or a ready
 * delegate, and asks AllowInvoke before running it, so listeners on engine objects that are gone
 * are skipped. EventCallList keeps persistent and runtime calls apart and copies both into one
 * executing list when its flag says something changed. Construct has to run before the list's
 * other methods, since it creates the three lists they use.
 */
#include "script_api/events/EventCalls.h"

#include "Platform/script_runtime/Exceptions.h"
#include "Platform/script_runtime/TypeNames.h"
#include "script_api/objects/EngineObjectHandles.h"

#include <string>

namespace OxlenEngine
{
namespace
{
// The last single delegate of a delegate (itself when it is no combination).
Delegate* LastSingle(Delegate* listener)
{
    // For a combination of A, B and C the length is 3 and the result is InvocationAt(2), which is
    // C.
    if (listener->m_InvocationList == nullptr || listener->m_InvocationList->length == 0)
        return listener;
    return listener->InvocationAt(listener->m_InvocationList->length - 1);
}
} // namespace

void EventCallBase::ConstructChecked(ScriptingObject* target, const ScriptingMethodInfo* method)
{
    if (target == nullptr)
        script_runtime::RaiseCoreException("System", "ArgumentNullException", "target");
    if (method == nullptr)
        script_runtime::RaiseCoreException("System", "ArgumentNullException", "method");
}

bool EventCallBase::AllowInvoke(Delegate* listener)
{
    if (listener == nullptr)
        script_runtime::RaiseCoreException("System", "NullReferenceException", nullptr);
    // In a combination, the target of the last delegate alone decides for the whole listener.
    ScriptingObject* target = TargetOf(listener);
    if (target == nullptr)
        return true;
    // OxlenEngine.Object is a class, so walking the bases is the whole derivation test.
    const ScriptingClass* objectClass = script_runtime::ClassOf<Object>();
    // The inequality operator of Object is used instead of a plain pointer test because a handle
    // can be non-null while its engine object no longer exists.
    for (const ScriptingClass* current = target->GetClass(); current != nullptr; current = current->parent)
        if (current == objectClass)
            return Object::op_Inequality(static_cast<Object*>(target), nullptr);
    return true;
}

Delegate* EventCallBase::CreateDelegate(ScriptingClass* delegateClass, ScriptingObject* target,
                                        const ScriptingMethodInfo* method)
{
    return Delegate::Create(delegateClass, target, method);
}

ScriptingObject* EventCallBase::TargetOf(Delegate* listener)
{
    return listener != nullptr ? LastSingle(listener)->m_Target : nullptr;
}

const ScriptingMethodInfo* EventCallBase::MethodOf(Delegate* listener)
{
    return listener != nullptr ? LastSingle(listener)->GetMethod() : nullptr;
}

void EventCallNoArgs::ConstructWithMethod(ScriptingObject* target, const ScriptingMethodInfo* method)
{
    // The null checks come first, so a bad argument raises before m_Delegate is touched.
    ConstructChecked(target, method);
    m_Delegate = static_cast<EventAction<>*>(Delegate::Combine(
        m_Delegate, CreateDelegate(script_runtime::ClassOf<EventAction<>>(), target, method)));
}

void EventCallNoArgs::ConstructWithAction(EventAction<>* action)
{
    m_Delegate = static_cast<EventAction<>*>(Delegate::Combine(m_Delegate, action));
}

void EventCallNoArgs::Invoke(EventArguments*)
{
    if (AllowInvoke(m_Delegate))
        m_Delegate->Invoke();
}

bool EventCallNoArgs::Find(ScriptingObject* target, const ScriptingMethodInfo* method)
{
    if (m_Delegate == nullptr)
        script_runtime::RaiseCoreException("System", "NullReferenceException", nullptr);
    // Both comparisons are by pointer, so an equal but distinct target object does not match.
    return TargetOf(m_Delegate) == target && MethodOf(m_Delegate) == method;
}

void RaiseWrongArgumentCount(size_t expected, uint64_t given)
{
    std::string message = "The event call takes " + std::to_string(expected) + " argument(s); " +
                          std::to_string(given) + " were given.";
    script_runtime::RaiseCoreException("System", "ArgumentException", message.c_str());
}

void RaiseArgumentCast(ScriptingObject* argument, ScriptingClass* target)
{
    std::string message = "Cannot cast from source type '" +
                          script_runtime::FullNameOf(argument->GetClass()) + "' to destination type '" +
                          script_runtime::FullNameOf(target) + "'.";
    script_runtime::RaiseCoreException("System", "InvalidCastException", message.c_str());
}

void EventCallList::Construct()
{
    m_PersistentCalls = NewScriptList<EventCallBase*>();
    m_RuntimeCalls = NewScriptList<EventCallBase*>();
    m_ExecutingCalls = NewScriptList<EventCallBase*>();
    // A new list starts out as changed, so the first Invoke fills m_ExecutingCalls.
    m_NeedsUpdate = true;
}

void EventCallList::AddPersistentCall(EventCallBase* call)
{
    m_PersistentCalls->Add(call);
    m_NeedsUpdate = true;
}

void EventCallList::AddListener(EventCallBase* call)
{
    m_RuntimeCalls->Add(call);
    m_NeedsUpdate = true;
}

void EventCallList::RemoveListener(ScriptingObject* target, const ScriptingMethodInfo* method)
{
    ScriptingList<EventCallBase*>& calls = *m_RuntimeCalls;
    // Compacts the list in place and keeps the order of the calls that stay. With calls A, B, A
    // and a removal that matches A, B moves to slot 0, kept ends at 1, and slots 1 and 2 are
    // cleared.
    int32_t kept = 0;
    for (int32_t i = 0; i < calls.size; ++i)
    {
        EventCallBase* call = calls[i];
        if (!call->Find(target, method))
            (*calls.items)[static_cast<size_t>(kept++)] = call;
    }
    // Clearing the tail drops the array's references to removed calls; it has to happen while size
    // still holds the old count.
    for (int32_t i = kept; i < calls.size; ++i)
        (*calls.items)[static_cast<size_t>(i)] = nullptr;
    // The version changes only when a call was really removed.
    if (kept != calls.size)
    {
        calls.size = kept;
        ++calls.version;
    }
    m_NeedsUpdate = true;
}

void EventCallList::ClearPersistent()
{
    m_PersistentCalls->Clear();
    m_NeedsUpdate = true;
}

void EventCallList::Invoke(EventArguments* arguments)
{
    if (m_NeedsUpdate)
    {
        m_ExecutingCalls->Clear();
        for (int32_t i = 0; i < m_PersistentCalls->size; ++i)
            m_ExecutingCalls->Add((*m_PersistentCalls)[i]);
        for (int32_t i = 0; i < m_RuntimeCalls->size; ++i)
            m_ExecutingCalls->Add((*m_RuntimeCalls)[i]);
        // Cleared before any listener runs, so a listener that adds or removes a call sets the
        // flag again and the next invocation rebuilds the list.
        m_NeedsUpdate = false;
    }
    for (int32_t i = 0; i < m_ExecutingCalls->size; ++i)
        (*m_ExecutingCalls)[i]->Invoke(arguments);
}
} // namespace OxlenEngine
