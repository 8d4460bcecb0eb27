#include "script_api/events/PersistentEventCalls.h"

#include "Platform/script_runtime/Strings.h"
#include "Platform/script_runtime/TypeNames.h"
#include "script_api/events/SerializableEvents.h"

#include <regex>
#include <string>

namespace OxlenEngine
{
namespace
{
// The assembly a type name without one is first looked up in.
constexpr const char* kEngineAssemblySuffix =
    ", OxlenEngine, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

// The version, culture and public key parts of an assembly-qualified type name, removed in this order.
const std::regex& VersionPart()
{
    static const std::regex pattern(R"(, *Version=[^,\]]*)");
    return pattern;
}
const std::regex& CulturePart()
{
    static const std::regex pattern(R"(, *Culture=[^,\]]*)");
    return pattern;
}
const std::regex& PublicKeyTokenPart()
{
    static const std::regex pattern(R"(, *PublicKeyToken=[^,\]]*)");
    return pattern;
}

bool IsEmpty(const ScriptingString* text)
{
    return text == nullptr || text->length == 0;
}

bool IsInstanceOf(ScriptingObject* value, ScriptingClass* target)
{
    return script_runtime::IsSubclassOf(value->GetClass(), target);
}
} // namespace

void EventArgumentCache::OnBeforeSerialize()
{
    if (IsEmpty(m_ObjectArgumentAssemblyTypeName))
        return;
    std::string name = script_runtime::StringToUtf8(m_ObjectArgumentAssemblyTypeName);
    name = std::regex_replace(name, VersionPart(), "");
    name = std::regex_replace(name, CulturePart(), "");
    name = std::regex_replace(name, PublicKeyTokenPart(), "");
    m_ObjectArgumentAssemblyTypeName = script_runtime::NewStringFromUtf8(name.c_str());
}

void EventArgumentCache::OnAfterDeserialize()
{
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
    return Object::op_Inequality(m_Target, nullptr) && !IsEmpty(m_MethodName);
}

ScriptingClass* PersistentEventCall::ResolveObjectArgumentClass()
{
    ScriptingClass* objectClass = script_runtime::ClassOf<Object>();
    if (m_Arguments == nullptr || IsEmpty(m_Arguments->m_ObjectArgumentAssemblyTypeName))
        return objectClass;
    std::string name = script_runtime::StringToUtf8(m_Arguments->m_ObjectArgumentAssemblyTypeName);
    ScriptingClass* found = nullptr;
    if (name.find(',') == std::string::npos)
        found = script_runtime::FindClassByTypeName(name + kEngineAssemblySuffix);
    if (found == nullptr)
        found = script_runtime::FindClassByTypeName(name);
    return found != nullptr ? found : objectClass;
}

EventCallBase* PersistentEventCall::GetRuntimeCall(SerializableEventBase* event)
{
    if (event == nullptr || m_CallState == EventCallState::Off)
        return nullptr;
    const ScriptingMethodInfo* method = event->FindMethodFor(this);
    if (method == nullptr)
        return nullptr;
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
