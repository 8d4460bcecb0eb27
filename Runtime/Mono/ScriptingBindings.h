#pragma once
#include "Platform/script_runtime/ManagedObjects.h"
#include "Runtime/Mono/ScriptingEngineObject.h"
#include "Runtime/foundation/containers/UTF16String.h"
#include "Runtime/foundation/strings/EngineString.h"
#include "Runtime/objects/Object.h"

#include <cstdint>

// Script bindings: the native functions script code calls, registered by name before the runtime starts
// and resolved by their requested names (with parameter list) on first use.

// Adds or replaces the binding of the name ("OxlenEngine.Transform::INTERNAL_get_position").
void RegisterBinding(const char* name, const void* function);
// The function of a requested name: the exact name, else the name cut at its first "(", else null.
const void* ResolveBinding(const char* requestedName);

// The form in which a native receives a string argument: the managed string itself (null allowed).
struct BindingString
{
    ScriptingString* text;

    static bool IsNull(BindingString value) { return value.text == nullptr; }
    // The UTF-8 text; empty for null.
    static EngineString ToUtf8(BindingString value);
    static EngineString ToStdString(BindingString value) { return ToUtf8(value); }
};

// The units of a script string, not owned; null or empty gives an empty value.
UTF16String UTF16StringFromScriptingString(ScriptingString* text);

// The two fields of a script-side engine object; the getters answer null and 0 for a null handle. The
// native pointer is read inline: every binding on an engine object unwraps its handle first.
inline Object* ScriptingObjectGetCachedPtr(ScriptingObject* handle)
{
    return handle != nullptr ? static_cast<ScriptingEngineObject*>(handle)->cachedPtr : nullptr;
}
int32_t ScriptingObjectGetInstanceID(ScriptingObject* handle);
void ScriptingObjectSetCachedPtr(ScriptingObject* handle, Object* object);
void ScriptingObjectSetInstanceID(ScriptingObject* handle, int32_t instanceID);

// Raises System.NullReferenceException with an empty message into the calling script code.
[[noreturn]] void RaiseNullReferenceForObject(ScriptingObject* handle);
// Raises System.NullReferenceException with the message "(null)".
[[noreturn]] void RaiseNullReferenceWithNullMessage();

// The value when it is not null; otherwise raises System.NullReferenceException "(null)".
template <typename T> T RaiseNullReferenceIfNull(T value)
{
    if (value == nullptr)
        RaiseNullReferenceWithNullMessage();
    return value;
}

// The value when it is true; otherwise raises System.NullReferenceException "(null)".
inline bool RaiseNullReferenceIfFalse(bool value)
{
    if (!value)
        RaiseNullReferenceWithNullMessage();
    return value;
}

// The native object of a script handle; a null handle, or one whose native pointer is zero (also with
// its instance ID still set), raises System.NullReferenceException with an empty message.
template <typename T> T* ScriptingObjectToObject(ScriptingObject* handle)
{
    Object* object = ScriptingObjectGetCachedPtr(handle);
    if (object == nullptr)
        RaiseNullReferenceForObject(handle);
    return static_cast<T*>(object);
}

// Raises System.MissingMethodException naming a binding that does not resolve.
[[noreturn]] void RaiseUnresolvedBinding(const char* requestedName);

// The binding of a call site: resolved once into the site's slot, then one load and an indirect call.
//   static BindingSlot<void (*)(ScriptingObject*, Vector3f*)> slot;
//   slot.Get("OxlenEngine.Transform::INTERNAL_get_position(OxlenEngine.Vector3&)")(self, &value);
template <typename Function> struct BindingSlot
{
    Function function = nullptr;

    Function Get(const char* requestedName)
    {
        if (function != nullptr)
            return function;
        const void* resolved = ResolveBinding(requestedName);
        if (resolved == nullptr)
            RaiseUnresolvedBinding(requestedName);
        function = reinterpret_cast<Function>(const_cast<void*>(resolved));
        return function;
    }
};
