#pragma once
#include "Platform/script_runtime/Registration.h"
#include "Runtime/Mono/ScriptingApi.h"

namespace OxlenEngine
{
// The System.Type object of a script class of the image.
template <typename T> ScriptingObject* SystemTypeOf()
{
    return ScriptingClassGetTypeObject(script_runtime::ClassOf<T>());
}

// Script code's cast of a reference to a class: null stays null; an object of another class raises
// System.InvalidCastException "Cannot cast from source type 'A' to destination type 'B'.".
ScriptingObject* CastTo(ScriptingObject* value, ScriptingClass* target);
// Script code's "as": the reference when it is an instance of the class, else null.
ScriptingObject* AsInstanceOf(ScriptingObject* value, ScriptingClass* target);

template <typename T> T* CastTo(ScriptingObject* value)
{
    return script_runtime::ObjectAs<T>(CastTo(value, script_runtime::ClassOf<T>()));
}

template <typename T> T* AsInstanceOf(ScriptingObject* value)
{
    return script_runtime::ObjectAs<T>(AsInstanceOf(value, script_runtime::ClassOf<T>()));
}

// Script code's cast of an array to an array of the element class: null stays null; an array whose element
// class is neither it nor derived from it raises System.InvalidCastException naming both array classes.
ScriptingArray* CastArrayTo(ScriptingArray* array, ScriptingClass* elementClass);

template <typename T> ScriptingArrayOf<T*>* CastArrayTo(ScriptingArray* array)
{
    return static_cast<ScriptingArrayOf<T*>*>(CastArrayTo(array, script_runtime::ClassOf<T>()));
}

// The argument check of the typed event calls: null or an instance of the class passes; anything else
// raises System.ArgumentException "An argument of type 'A' was given where 'B' is expected.".
void EnsureArgumentOfType(ScriptingObject* argument, ScriptingClass* expected);

template <typename T> void EnsureArgumentOfType(ScriptingObject* argument)
{
    EnsureArgumentOfType(argument, script_runtime::ClassOf<T>());
}
} // namespace OxlenEngine
