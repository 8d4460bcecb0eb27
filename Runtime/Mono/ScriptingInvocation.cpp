/*
 * Runs calls from the engine into script code and turns a thrown exception into a null result.
 * Both Invoke variants clear the caller's exception slot, make the runtime call and pass its
 * outcome through Finish, which records the exception and logs it when asked. The helpers further
 * down build a short-lived invocation, add one argument and invoke it with logging left on, so
 * their callers see only null on failure.
 */
#include "Runtime/Mono/ScriptingInvocation.h"

#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/ScriptingExceptions.h"
#include "Runtime/Mono/ScriptingWrappers.h"

ScriptingObject* ScriptingInvocationNoArgs::Finish(ScriptingObject* result, ScriptingObject** exceptionOut)
{
    // Stored even when null, so an invocation used again does not keep the exception of an earlier
    // call.
    exception = *exceptionOut;
    if (exception == nullptr)
        return result;
    if (logException)
        LogScriptingException(exception, logObjectID, "");
    return nullptr;
}

ScriptingObject* ScriptingInvocationNoArgs::Invoke(ScriptingObject** exceptionOut)
{
    *exceptionOut = nullptr;
    ScriptingObject* result = ScriptingMethodInvoke(method, target, nullptr, exceptionOut);
    return Finish(result, exceptionOut);
}

ScriptingInvocation::ScriptingInvocation(const char* assemblyName, const char* namespaceName,
                                         const char* className, const char* methodName)
    : ScriptingInvocationNoArgs(FindScriptMethod(assemblyName, namespaceName, className, methodName))
{
}

// Since the lookup ignores the parameter count, a method with a different count can be bound here;
// only Check compares it with the arguments added.
ScriptingInvocation::ScriptingInvocation(ScriptingClass* scriptClass, const char* methodName)
    : ScriptingInvocationNoArgs(ScriptingClassFindMethod(scriptClass, methodName, -1))
{
}

ScriptingObject* ScriptingInvocation::Invoke(ScriptingObject** exceptionOut)
{
    *exceptionOut = nullptr;
    ScriptingObject* result = ScriptingMethodInvokeConverting(method, target, m_Arguments, exceptionOut, 0);
    return Finish(result, exceptionOut);
}

bool ScriptingInvocation::Check()
{
    // The null test has to come before the count comparison, which needs a method to compare
    // against.
    return ScriptingInvocationNoArgs::Check() && method != nullptr &&
           m_Arguments.ArgumentCountMatches(method);
}

bool ScriptingInvocation::InvokeBoolean(ScriptingObject** exceptionOut)
{
    ScriptingObject* result = Invoke(exceptionOut);
    // A null result has no object header to read, so it counts as false just like an exception.
    if (*exceptionOut != nullptr || result == nullptr)
        return false;
    ScriptingClass* booleanClass = ScriptingClassFromName(ScriptingGetCorlib(), "System", "Boolean");
    // The byte read below is meaningful only for a boxed Boolean: a method returning a boxed
    // integer 1 gives false here.
    if (ScriptingObjectGetClass(result) != booleanClass)
        return false;
    // The boxed value lies directly behind the object header.
    return *(reinterpret_cast<const uint8_t*>(result) + kScriptingObjectHeaderSize) != 0;
}

ScriptingObject* ScriptingInvocation::InvokeChecked(ScriptingInvocationNoArgs& invocation)
{
    if (!invocation.Check())
        return nullptr;
    ScriptingObject* exception = nullptr;
    return invocation.Invoke(&exception);
}

namespace
{
// Calls one of the script side's attribute helpers with the class's type object; null when the helper is
// missing from the engine's image or throws (the exception is logged).
ScriptingObject* InvokeAttributeHelper(ScriptingMethod helper, ScriptingClass* scriptClass)
{
    if (helper == nullptr)
        return nullptr;
    ScriptingInvocation invocation(helper);
    invocation.Arguments().AddObject(ScriptingClassGetTypeObject(scriptClass));
    ScriptingObject* exception = nullptr;
    return invocation.Invoke(&exception);
}
} // namespace

ScriptingArray* GetRequiredComponents(ScriptingClass* scriptClass)
{
    return reinterpret_cast<ScriptingArray*>(InvokeAttributeHelper(
        GetScriptingManager().GetCommonClasses().attributeHelperEngineGetRequiredComponents, scriptClass));
}

ScriptingClass* GetParentTypeDisallowingMultipleInclusion(ScriptingClass* scriptClass)
{
    return ScriptingClassFromTypeObject(
        InvokeAttributeHelper(GetScriptingManager()
                                  .GetCommonClasses()
                                  .attributeHelperEngineGetParentTypeDisallowingMultipleInclusion,
                              scriptClass));
}

ScriptingObject* InvokeWithEngineObject(ScriptingMethod method, Object* object)
{
    ScriptingInvocation invocation(method);
    // The target stays null, as the method is called as a static one.
    invocation.Arguments().AddObject(GetOrCreateScriptingWrapper(object));
    ScriptingObject* exception = nullptr;
    return invocation.Invoke(&exception);
}
