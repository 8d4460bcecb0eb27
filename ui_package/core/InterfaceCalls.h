#pragma once
#include "Platform/script_runtime/CoreTypes.h"
#include "Platform/script_runtime/Registration.h"
#include "Platform/script_runtime/Runtime.h"

namespace UIPackage
{
// C++ callers reach the implementations of the package's interfaces (canvas elements, clippers, layout
// elements and controllers, mesh modifiers) through call tables: one typed function per operation, in the
// interface's order, filed for each implementing class. Typed calls return their results unboxed, so the
// per-frame walks allocate nothing.

// Files the table of the interface for the class (a later table of the same pair replaces it).
void AddInterfaceCalls(ScriptingClass* interfaceClass, ScriptingClass* implementation, const void* table);
// The interface's table of the object's class, else of its nearest base that has one; null when none (or
// for null).
const void* FindInterfaceCalls(ScriptingClass* interfaceClass, const ScriptingObject* object);
// True when the object's class is the class, derives from it or implements it (an interface); a null object
// is no instance. The answers are kept per class, so the walks over components pay a lookup.
bool IsInstanceOfClass(const ScriptingClass* interfaceClass, const ScriptingObject* object);
// Forgets every table (their classes belonged to an earlier runtime); the image's registration calls it.
void ForgetInterfaceCalls();
// The table as FindInterfaceCalls finds it; a null object raises System.NullReferenceException, an object
// whose class files no table System.MissingMethodException naming the interface.
const void* RequireInterfaceCalls(ScriptingClass* interfaceClass, const ScriptingObject* object);

// The table of Interface (Interface::Calls) the object's class files.
template <typename Interface> const typename Interface::Calls& CallsOf(const ScriptingObject* object)
{
    return *static_cast<const typename Interface::Calls*>(
        RequireInterfaceCalls(script_runtime::ClassOf<Interface>(), object));
}

// True when the object's class implements the interface (a null object does not).
template <typename Interface> bool Implements(const ScriptingObject* object)
{
    return IsInstanceOfClass(script_runtime::ClassOf<Interface>(), object);
}

// Declares that the class of the builder implements the interface and files its table.
template <typename Interface, typename T>
void ImplementInterface(script_runtime::ClassBuilder<T>& builder, const typename Interface::Calls& table)
{
    builder.Implements(script_runtime::ClassOf<Interface>());
    AddInterfaceCalls(script_runtime::ClassOf<Interface>(), script_runtime::ClassOf<T>(), &table);
}
} // namespace UIPackage
