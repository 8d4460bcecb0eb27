#pragma once
#include "Platform/script_runtime/ManagedObjects.h"
#include "Platform/script_runtime/Metadata.h"

namespace script_runtime
{
// C++ callers reach an object through a script interface by the call table its class files for the
// interface: one typed function per operation, in the interface's order, each calling the class's own
// member. A call through a table is one indirect call: no lookup by name, no boxed result, nothing allocated
// (invoking the interface's method through the runtime boxes every value it returns).
//
// An interface is declared once, as the list of its operations in slot order, each X(entry, member,
// signature): the table's entry, the member of the implementing class it calls (its script name too) and
// the operation's signature without the object:
//
//   #define SPINNER_OPERATIONS(X) X(Spin, Spin, void(float)) X(speed, get_speed, float())
//   struct SpinnerCalls { SPINNER_OPERATIONS(OXLEN_INTERFACE_CALL_ENTRY) };
//   template <typename T> constexpr SpinnerCalls kSpinnerCallsOf =
//   {SPINNER_OPERATIONS(OXLEN_INTERFACE_CALL_OF)}; image.Interface<ISpinner>("", "ISpinner")
//   SPINNER_OPERATIONS(OXLEN_INTERFACE_ABSTRACT_METHOD); builder
//   SPINNER_OPERATIONS(OXLEN_INTERFACE_METHOD).InterfaceCalls(ClassOf<ISpinner>(), &kSpinnerCallsOf<T>);
//
// The table and the methods are made inside a template over the implementing class T.

// One operation's entry from the operation's signature: a function taking the implementing object first.
template <typename Signature> struct InterfaceCall;
template <typename R, typename... A> struct InterfaceCall<R(A...)>
{
    using Pointer = R (*)(ScriptingObject* self, A... arguments);

    // The entry of class T: T's member called on the object.
    template <typename T, auto Member> static R Forward(ScriptingObject* self, A... arguments)
    {
        return (static_cast<T*>(self)->*Member)(static_cast<A&&>(arguments)...);
    }
};

template <typename Signature> using InterfaceCallPointer = typename InterfaceCall<Signature>::Pointer;

// Files the class's table for the interface, in place of the one it has (its own or its parent's). A class's
// builder files its tables before the classes deriving from it are made, which start with them.
void FileInterfaceCalls(ScriptingClass* scriptClass, const ScriptingClass* interfaceClass, const void* table);

// The table the object's class files for the interface, or inherits; null when it has none, or for null.
const void* FindInterfaceCalls(const ScriptingObject* object, const ScriptingClass* interfaceClass);
} // namespace script_runtime

#define OXLEN_INTERFACE_CALL_ENTRY(entry, member, signature)                                                 \
    ::script_runtime::InterfaceCallPointer<signature> entry;
#define OXLEN_INTERFACE_CALL_OF(entry, member, signature)                                                    \
    &::script_runtime::InterfaceCall<signature>::template Forward<T, &T::member>,
#define OXLEN_INTERFACE_ABSTRACT_METHOD(entry, member, signature) .template AbstractMethod<signature>(#member)
#define OXLEN_INTERFACE_METHOD(entry, member, signature) .template Method<&T::member>(#member)
// The abstract method named by the entry: for a list whose entries carry the interface's names where an
// implementing member has another.
#define OXLEN_INTERFACE_ABSTRACT_ENTRY(entry, member, signature) .template AbstractMethod<signature>(#entry)
// Nothing: for the operations of a list that the table leaves out (the interface declares them, no C++
// caller needs them).
#define OXLEN_INTERFACE_LEFT_OUT(entry, member, signature)
