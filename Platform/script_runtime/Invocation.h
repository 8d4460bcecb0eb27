#pragma once
#include "Platform/script_runtime/Metadata.h"

namespace script_runtime
{
// Runs a method on the target with argument pointers. A managed exception (also one raised by the
// runtime: a null target for an instance method, an abstract method without override) is caught and
// returned through `exception`, which is cleared first; the result is then null.
ScriptingObject* Invoke(ScriptingMethodInfo* method, void* self, void** arguments,
                        ScriptingObject** exception);
} // namespace script_runtime
