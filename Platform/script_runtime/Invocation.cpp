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
    explicit RunningMethodScope(const ScriptingMethodInfo* method) { PushRunningMethod(method); }
    ~RunningMethodScope() { PopRunningMethod(); }
    RunningMethodScope(const RunningMethodScope&) = delete;
    RunningMethodScope& operator=(const RunningMethodScope&) = delete;
};

ScriptingObject* Run(ScriptingMethodInfo* method, void* self, void** arguments, ScriptingObject** exception)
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
