/*
 * Runs the calls that the inline Invoke passes on. InvokeUncommon has PrepareUncommonCall check
 * the target, find the override and initialise the class, then calls the invoker; a script
 * exception raised on the way is caught and returned through the out parameter.
 */
#include "Platform/script_runtime/Invocation.h"

#include "Platform/script_runtime/Runtime.h"

namespace script_runtime
{
namespace
{
// What a call needs besides running the body: the runtime's own exceptions, abstract dispatch and class
// initialisation. Returns the method to run.
ScriptingMethodInfo* PrepareUncommonCall(ScriptingMethodInfo* method, void* self)
{
    if (method == nullptr)
        RaiseCoreException("System", "NullReferenceException", "The method to invoke is null.");
    if (!method->IsStatic() && self == nullptr)
        RaiseCoreException("System", "NullReferenceException", nullptr);
    if (method->invoker == nullptr)
    {
        ScriptingClass* declaring = method->declaringClass;
        ScriptingMethodInfo* implementation = method;
        // A method without an invoker is looked up in the target's own class. Value types are left
        // out, since the lookup reads self as an object with a class.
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
} // namespace

ScriptingObject* InvokeUncommon(ScriptingMethodInfo* method, void* self, void** arguments,
                                ScriptingObject** exception)
{
    ScriptingObject* ignored = nullptr;
    ScriptingObject** exceptionOut = exception != nullptr ? exception : &ignored;
    *exceptionOut = nullptr;
    try
    {
        // Inside the try, so that exceptions raised by the checks reach the caller like the
        // method's own. A common call comes here when Invoke was given no exception pointer.
        if (!IsCommonCall(method, self))
            method = PrepareUncommonCall(method, self);
        RunningMethodScope scope(method);
        return method->invoker(method, self, arguments, exceptionOut);
    }
    catch (const ScriptExceptionCarrier& carrier)
    {
        *exceptionOut = carrier.GetException();
        return nullptr;
    }
}
} // namespace script_runtime
