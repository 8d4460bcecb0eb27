/*
 * Looks up and calls the managed after-read hook for the header's templates, which find it once
 * per field or array and invoke it per handle.
 */
#include "Runtime/Mono/serialization/ScriptFieldSpecialTypes.h"

#include "Runtime/Mono/ScriptingInvocation.h"

namespace script_special_types
{
ScriptingMethod FindAfterReadHookMethod(ScriptingClass* handleClass)
{
    return ScriptingClassFindMethodWithFlags(handleClass, "InternalOnAfterDeserialize", 0,
                                             kSearchInstanceOnly);
}

void InvokeAfterReadHook(ScriptingMethod hook, ScriptingObject* handle)
{
    // The handle is still null when ConvertOut could not obtain a new one.
    if (hook == nullptr || handle == nullptr)
        return;
    ScriptingInvocationNoArgs invocation(hook);
    invocation.target = handle;
    ScriptingObject* exception = nullptr;
    invocation.Invoke(&exception);
}
} // namespace script_special_types
