/*
 * Turns listeners stored as data into runtime calls. PersistentEventCallGroup::Initialize walks
 * the stored list, skips entries without a live target or a method name, and asks each remaining
 * one for a call through GetRuntimeCall. The event finds the method for the stored mode and builds
 * the call when its own arguments are to be passed, while the other argument modes bind a value
 * from EventArgumentCache. The class name of an object argument is resolved the same way for the
 * lookup and for the build, so both work with one class.
 */
#include "script_api/events/PersistentEventCalls.h"

#include "Platform/script_runtime/Strings.h"
#include "Platform/script_runtime/TypeNames.h"
#include "script_api/events/SerializableEvents.h"

#include <string>
#include <string_view>

namespace OxlenEngine
{
namespace
{
// The assembly a type name without one is first looked up in.
constexpr const char* kEngineAssemblySuffix =
    ", OxlenEngine, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

// Removes every ", <key>=<value>" part of an assembly-qualified type name (spaces after the comma allowed;
// the value runs to the next ',' or ']', so the parts of generic arguments go too).
void RemoveAssemblyNamePart(std::string& name, std::string_view key)
{
    // With key "Version", "N.T, Lib, Version=1.0, Culture=neutral" is passed over at its first
    // comma, since "Lib" follows, and cut from the second comma to the third, leaving "N.T, Lib,
    // Culture=neutral".
    size_t comma = name.find(',');
    while (comma != std::string::npos)
    {
        size_t keyStart = name.find_first_not_of(' ', comma + 1);
        // The '=' after the key is required so that a longer word that merely starts with the key
        // stays; the size test keeps that index inside the name.
        const bool isPart = keyStart != std::string::npos && name.compare(keyStart, key.size(), key) == 0 &&
                            keyStart + key.size() < name.size() && name[keyStart + key.size()] == '=';
        if (!isPart)
        {
            comma = name.find(',', comma + 1);
            continue;
        }
        const size_t valueEnd = name.find_first_of(",]", keyStart + key.size() + 1);
        name.erase(comma, (valueEnd == std::string::npos ? name.size() : valueEnd) - comma);
        // The search resumes at the erased position itself, because the comma of the next part may
        // now stand there; starting one later would miss it.
        comma = name.find(',', comma);
    }
}

bool IsEmpty(const ScriptingString* text)
{
    return text == nullptr || text->length == 0;
}

// The value must not be null, as its class is read at once; the caller tests that first.
bool IsInstanceOf(ScriptingObject* value, ScriptingClass* target)
{
    return script_runtime::IsSubclassOf(value->GetClass(), target);
}
} // namespace

void EventArgumentCache::OnBeforeSerialize()
{
    // A null name stays null instead of becoming a new string.
    if (IsEmpty(m_ObjectArgumentAssemblyTypeName))
        return;
    std::string name = script_runtime::StringToUtf8(m_ObjectArgumentAssemblyTypeName);
    RemoveAssemblyNamePart(name, "Version");
    RemoveAssemblyNamePart(name, "Culture");
    RemoveAssemblyNamePart(name, "PublicKeyToken");
    m_ObjectArgumentAssemblyTypeName = script_runtime::NewStringFromUtf8(name.c_str());
}

void EventArgumentCache::OnAfterDeserialize()
{
    // Trimming an already trimmed name removes nothing more, so it does no harm that both hooks
    // run it.
    OnBeforeSerialize();
}

void PersistentEventCall::Construct()
{
    m_Arguments = script_runtime::New<EventArgumentCache>();
    m_Arguments->Construct();
    m_CallState = EventCallState::RuntimeOnly;
}

bool PersistentEventCall::IsValid()
{
    // The object comparison is used instead of a plain pointer test, which would let a destroyed
    // target through.
    return Object::op_Inequality(m_Target, nullptr) && !IsEmpty(m_MethodName);
}

ScriptingClass* PersistentEventCall::ResolveObjectArgumentClass()
{
    ScriptingClass* objectClass = script_runtime::ClassOf<Object>();
    if (m_Arguments == nullptr || IsEmpty(m_Arguments->m_ObjectArgumentAssemblyTypeName))
        return objectClass;
    std::string name = script_runtime::StringToUtf8(m_Arguments->m_ObjectArgumentAssemblyTypeName);
    ScriptingClass* found = nullptr;
    // Only a name without a comma can lack its assembly, so only that gets the engine suffix;
    // "N.T, Lib" goes straight to the lookup below.
    if (name.find(',') == std::string::npos)
        found = script_runtime::FindClassByTypeName(name + kEngineAssemblySuffix);
    if (found == nullptr)
        found = script_runtime::FindClassByTypeName(name);
    // An unknown class name falls back to the general object class, so callers get a class even
    // when the stored one is gone.
    return found != nullptr ? found : objectClass;
}

EventCallBase* PersistentEventCall::GetRuntimeCall(SerializableEventBase* event)
{
    if (event == nullptr || m_CallState == EventCallState::Off)
        return nullptr;
    // This runs before a missing cache is replaced, which works because ResolveObjectArgumentClass
    // accepts a null m_Arguments.
    const ScriptingMethodInfo* method = event->FindMethodFor(this);
    if (method == nullptr)
        return nullptr;
    // Construct also sets the state to RuntimeOnly; that cannot switch a call on, as Off has
    // already returned above.
    if (m_Arguments == nullptr)
        Construct();
    switch (m_Mode)
    {
    case EventCallMode::EventDefined:
        return event->CreateCall(m_Target, method);
    case EventCallMode::Void:
    {
        auto* call = script_runtime::New<EventCallNoArgs>();
        call->ConstructWithMethod(m_Target, method);
        return call;
    }
    case EventCallMode::Object:
    {
        ScriptingClass* argumentClass = ResolveObjectArgumentClass();
        ScriptingObject* value = m_Arguments->m_ObjectArgument;
        // A live object of the wrong class is replaced by null, so the listener is still called,
        // but with null. A missing or destroyed object skips the class test and is passed as
        // stored.
        if (Object::op_Inequality(m_Arguments->m_ObjectArgument, nullptr) &&
            !IsInstanceOf(value, argumentClass))
            value = nullptr;
        auto* call = script_runtime::New<CachedArgumentEventCall<ScriptingObject*>>();
        call->Construct(m_Target, method, value, argumentClass);
        return call;
    }
    case EventCallMode::Int:
    {
        auto* call = script_runtime::New<CachedArgumentEventCall<int32_t>>();
        call->Construct(m_Target, method, m_Arguments->m_IntArgument, nullptr);
        return call;
    }
    case EventCallMode::Float:
    {
        auto* call = script_runtime::New<CachedArgumentEventCall<float>>();
        call->Construct(m_Target, method, m_Arguments->m_FloatArgument, nullptr);
        return call;
    }
    case EventCallMode::String:
    {
        auto* call = script_runtime::New<CachedArgumentEventCall<ScriptingObject*>>();
        // Strings share the ScriptingObject* form of the object mode; the class given last tells
        // the call which reference type it holds.
        call->Construct(m_Target, method, m_Arguments->m_StringArgument,
                        script_runtime::ClassOf<ScriptingString>());
        return call;
    }
    case EventCallMode::Bool:
    {
        auto* call = script_runtime::New<CachedArgumentEventCall<bool>>();
        call->Construct(m_Target, method, m_Arguments->m_BoolArgument, nullptr);
        return call;
    }
    }
    return nullptr;
}

void PersistentEventCallGroup::Construct()
{
    m_Calls = NewScriptList<PersistentEventCall*>();
}

void PersistentEventCallGroup::Initialize(EventCallList* calls, SerializableEventBase* event)
{
    // Nothing is cleared here: DirtyPersistentCalls removes the earlier persistent calls before a
    // rebuild is due.
    for (int32_t i = 0; i < m_Calls->size; ++i)
    {
        PersistentEventCall* persistent = (*m_Calls)[i];
        if (persistent == nullptr || !persistent->IsValid())
            continue;
        if (EventCallBase* call = persistent->GetRuntimeCall(event))
            calls->AddPersistentCall(call);
    }
}
} // namespace OxlenEngine
