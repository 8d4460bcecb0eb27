#pragma once
#include "Platform/script_runtime/CoreTypes.h"
#include "Platform/script_runtime/InterfaceCalls.h"
#include "Platform/script_runtime/Registration.h"
#include "Platform/script_runtime/Runtime.h"

namespace UIPackage
{
// C++ callers reach the implementations of the package's interfaces (canvas elements, clippers, layout
// elements and controllers, mesh modifiers) through the call tables their classes file
// (Platform/script_runtime/InterfaceCalls.h): one typed function per operation, in the interface's order.
// Typed calls return their results unboxed, so the per-frame walks allocate nothing.

// The table the object's class files for the interface; a null object raises System.NullReferenceException,
// an object whose class files no table System.MissingMethodException naming the interface.
const void* RequireInterfaceCalls(ScriptingClass* interfaceClass, const ScriptingObject* object);

// True when the object's class is the class, derives from it or implements it (an interface); a null object
// is no instance.
inline bool IsInstanceOfClass(const ScriptingClass* interfaceClass, const ScriptingObject* object)
{
    return object != nullptr && script_runtime::IsSubclassOf(object->GetClass(), interfaceClass);
}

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
    builder.Implements(script_runtime::ClassOf<Interface>())
        .InterfaceCalls(script_runtime::ClassOf<Interface>(), &table);
}
} // namespace UIPackage
