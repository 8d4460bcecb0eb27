#pragma once
#include "Platform/script_runtime/Exceptions.h"
#include "Platform/script_runtime/Metadata.h"

namespace script_runtime
{
// A call that needs nothing besides running the body: a method with an invoker, an instance method with a
// target, a static method whose class is initialised. Everything else (the runtime's own exceptions, abstract
// dispatch, class initialisation, no exception out parameter) takes the out-of-line path.
inline bool IsCommonCall(const ScriptingMethodInfo* method, const void* self)
{
    return method != nullptr && method->invoker != nullptr &&
           (method->IsStatic() ? method->declaringClass->staticConstructorDone ||
                                     method->declaringClass->staticConstructor == nullptr
                               : self != nullptr);
}

// Invoke for the calls that are not common ones.
ScriptingObject* InvokeUncommon(ScriptingMethodInfo* method, void* self, void** arguments,
                                ScriptingObject** exception);

// Keeps the method on the thread's stack of running methods while it runs; leaving puts back the depth it
// found, so that a return does not read the depth again.
class RunningMethodScope
{
public:
    explicit RunningMethodScope(const ScriptingMethodInfo* method)
        : m_Stack(t_RunningMethods), m_Depth(m_Stack.depth)
    {
        if (m_Depth < RunningMethodStack::kCapacity)
            m_Stack.methods[m_Depth] = method;
        m_Stack.depth = m_Depth + 1;
    }
    ~RunningMethodScope() { m_Stack.depth = m_Depth; }
    RunningMethodScope(const RunningMethodScope&) = delete;
    RunningMethodScope& operator=(const RunningMethodScope&) = delete;

private:
    RunningMethodStack& m_Stack;
    int32_t m_Depth;
};

// Runs a method on the target with argument pointers. A managed exception (also one raised by the
// runtime: a null target for an instance method, an abstract method without override) is caught and
// returned through `exception`, which is cleared first; the result is then null. A common call runs inline
// at the call site: the checks, the running-method record and the invoker's call.
inline ScriptingObject* Invoke(ScriptingMethodInfo* method, void* self, void** arguments,
                               ScriptingObject** exception)
{
    if (exception == nullptr || !IsCommonCall(method, self)) [[unlikely]]
        return InvokeUncommon(method, self, arguments, exception);
    *exception = nullptr;
    try
    {
        RunningMethodScope scope(method);
        return method->invoker(method, self, arguments, exception);
    }
    catch (const ScriptExceptionCarrier& carrier)
    {
        *exception = carrier.GetException();
        return nullptr;
    }
}
} // namespace script_runtime
