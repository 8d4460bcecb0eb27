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

// The body of an interface declared as the list of its operations (X(entry, member, signature)): its table's
// struct Calls, each implementing class's table kCallsOf<T> and ImplementMethods, which declares the class's
// members of the operations.
#define OXLEN_UI_INTERFACE_CALLS(OPERATIONS)                                                                 \
    struct Calls                                                                                             \
    {                                                                                                        \
        OPERATIONS(OXLEN_INTERFACE_CALL_ENTRY)                                                               \
    };                                                                                                       \
    template <typename T> static constexpr Calls kCallsOf = {OPERATIONS(OXLEN_INTERFACE_CALL_OF)};           \
    template <typename T> static void ImplementMethods(script_runtime::ClassBuilder<T>& builder)             \
    {                                                                                                        \
        builder OPERATIONS(OXLEN_INTERFACE_METHOD);                                                          \
    }

// Declares that the class of the builder implements the interface declared by its list: the interface, its
// table and the class's members of its operations.
template <typename Interface, typename T>
void ImplementListedInterface(script_runtime::ClassBuilder<T>& builder)
{
    ImplementInterface<Interface>(builder, Interface::template kCallsOf<T>);
    Interface::ImplementMethods(builder);
}
} // namespace UIPackage
