#include "Platform/script_runtime/Invocation.h"

#include "Platform/script_runtime/Exceptions.h"
#include "Platform/script_runtime/Runtime.h"

namespace script_runtime
{
namespace
{
// Keeps the method on the thread's stack of running methods while it runs.
class RunningMethodScope
{
public:
    explicit RunningMethodScope(const ScriptingMethodInfo* method) : m_Stack(t_RunningMethods)
    {
        m_Stack.Push(method);
    }
    ~RunningMethodScope() { m_Stack.Pop(); }
    RunningMethodScope(const RunningMethodScope&) = delete;
    RunningMethodScope& operator=(const RunningMethodScope&) = delete;

private:
    RunningMethodStack& m_Stack;
};

// What a call needs besides running the body: the runtime's own exceptions, abstract dispatch and class
// initialisation. Returns the method to run.
[[gnu::noinline]] ScriptingMethodInfo* PrepareUncommonCall(ScriptingMethodInfo* method, void* self)
{
    if (method == nullptr)
        RaiseCoreException("System", "NullReferenceException", "The method to invoke is null.");
    if (!method->IsStatic() && self == nullptr)
        RaiseCoreException("System", "NullReferenceException", nullptr);
    if (method->invoker == nullptr)
    {
        ScriptingClass* declaring = method->declaringClass;
        ScriptingMethodInfo* implementation = method;
        if (!method->IsStatic() && declaring != nullptr && !declaring->isValueType)
            implementation = FindOverride(static_cast<ScriptingObject*>(self)->GetClass(), method);
        if (implementation == method || implementation->invoker == nullptr)
            RaiseCoreException("System", "MissingMethodException", method->name.c_str());
        method = implementation;
    }
    if (method->IsStatic())
        EnsureClassInitialized(method->declaringClass);
    return method;
}

bool IsCommonCall(const ScriptingMethodInfo* method, const void* self)
{
    return method != nullptr && method->invoker != nullptr &&
           (method->IsStatic() ? method->declaringClass->staticConstructorDone ||
                                     method->declaringClass->staticConstructor == nullptr
                               : self != nullptr);
}

ScriptingObject* Run(ScriptingMethodInfo* method, void* self, void** arguments, ScriptingObject** exception)
{
    if (!IsCommonCall(method, self)) [[unlikely]]
        method = PrepareUncommonCall(method, self);
    RunningMethodScope scope(method);
    return method->invoker(method, self, arguments, exception);
}
} // namespace

ScriptingObject* Invoke(ScriptingMethodInfo* method, void* self, void** arguments,
                        ScriptingObject** exception)
{
    ScriptingObject* ignored = nullptr;
    ScriptingObject** exceptionOut = exception != nullptr ? exception : &ignored;
    *exceptionOut = nullptr;
    try
    {
        return Run(method, self, arguments, exceptionOut);
    }
    catch (const ScriptExceptionCarrier& carrier)
    {
        *exceptionOut = carrier.GetException();
        return nullptr;
    }
}
} // namespace script_runtime
