#pragma once
#include "Platform/script_runtime/ManagedObjects.h"

class ScriptingClass;

namespace OxlenEngine
{
// A new object of the class with its parameterless constructor run, as the base library's activator makes
// one: System.MissingMethodException without such a constructor; the constructor's exception propagates.
ScriptingObject* NewWithParameterlessConstructor(ScriptingClass* scriptClass);
} // namespace OxlenEngine
