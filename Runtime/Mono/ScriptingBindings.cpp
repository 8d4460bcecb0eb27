/*
 * Connects the binding declarations to the script runtime: names are registered and resolved in
 * its table, and failures become managed exceptions raised there. The remaining functions read and
 * write the strings and engine object handles that bindings receive.
 */
#include "Runtime/Mono/ScriptingBindings.h"

#include "Platform/script_runtime/Bindings.h"
#include "Platform/script_runtime/Exceptions.h"
#include "Runtime/Mono/ScriptingApi.h"
#include "Runtime/Mono/ScriptingEngineObject.h"
#include "Runtime/foundation/strings/Format.h"

void RegisterBinding(const char* name, const void* function)
{
    script_runtime::AddBinding(name, const_cast<void*>(function));
}

const void* ResolveBinding(const char* requestedName)
{
    return script_runtime::ResolveBinding(requestedName);
}

EngineString BindingString::ToUtf8(BindingString value)
{
    return ScriptingStringToUtf8(value.text);
}

// The result points into the managed string's own characters, so it must not be used after that
// string is gone.
UTF16String UTF16StringFromScriptingString(ScriptingString* text)
{
    if (text == nullptr)
        return UTF16String();
    return UTF16String::Borrowing(text->Characters(), text->length);
}

int32_t ScriptingObjectGetInstanceID(ScriptingObject* handle)
{
    return handle != nullptr ? static_cast<ScriptingEngineObject*>(handle)->instanceID : 0;
}

// Unlike the getters, neither setter tests the handle for null.
void ScriptingObjectSetCachedPtr(ScriptingObject* handle, Object* object)
{
    static_cast<ScriptingEngineObject*>(handle)->cachedPtr = object;
}

void ScriptingObjectSetInstanceID(ScriptingObject* handle, int32_t instanceID)
{
    static_cast<ScriptingEngineObject*>(handle)->instanceID = instanceID;
}

void RaiseNullReferenceForObject(ScriptingObject*)
{
    script_runtime::RaiseCoreException("System", "NullReferenceException", "");
}

void RaiseNullReferenceWithNullMessage()
{
    script_runtime::RaiseCoreException("System", "NullReferenceException", "(null)");
}

// The message carries the full requested name, parameter list included, as the call site wrote it.
void RaiseUnresolvedBinding(const char* requestedName)
{
    EngineString message = Format("The native function %s is not registered", requestedName);
    script_runtime::RaiseCoreException("System", "MissingMethodException", message.c_str());
}
