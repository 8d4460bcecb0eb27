/*
 * Creates a script object by finding its class's own parameterless constructor, allocating the
 * instance and invoking the constructor on it.
 */
#include "script_api/gui/ScriptObjectConstruction.h"

#include "Platform/script_runtime/Exceptions.h"
#include "Platform/script_runtime/Heap.h"
#include "Platform/script_runtime/Invocation.h"
#include "Runtime/Mono/ScriptingApi.h"

namespace OxlenEngine
{
ScriptingObject* NewWithParameterlessConstructor(ScriptingClass* scriptClass)
{
    // The search is limited to instance constructors of this very class, so one that only a base
    // class declares does not count.
    ScriptingMethod constructor = ScriptingClassFindMethodWithFlags(
        scriptClass, ".ctor", 0, kSearchInstanceOnly | kSearchThisClassOnly);
    if (constructor == nullptr)
        script_runtime::RaiseCoreException("System", "MissingMethodException",
                                           "No parameterless constructor defined for this object.");
    ScriptingObject* created = script_runtime::AllocateObject(scriptClass);
    // Invoke reports a script exception through this variable; raising it again passes it to the
    // caller, and the half-constructed object is not returned.
    ScriptingObject* exception = nullptr;
    script_runtime::Invoke(constructor, created, nullptr, &exception);
    if (exception != nullptr)
        script_runtime::Raise(exception);
    return created;
}
} // namespace OxlenEngine
