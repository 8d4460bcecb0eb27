/*
 * Holds an event's stored and code-added listeners in one call list and runs them. Stored
 * listeners are built late: a dirty flag, set at construction and after deserialization, makes the
 * next Invoke turn them into calls before it runs the list. Method lookup maps the stored mode to
 * the wanted parameter classes and then climbs the target's class chain. Typed events plug in
 * their own lookup and call through the virtual FindMethod and CreateCall, and the event without
 * arguments is implemented at the end.
 */
#include "script_api/events/SerializableEvents.h"

#include "Platform/script_runtime/Strings.h"
#include "Platform/script_runtime/TypeNames.h"

#include <string>

namespace OxlenEngine
{
namespace
{
ScriptingString* AssemblyQualifiedNameText(const ScriptingClass* scriptClass)
{
    return script_runtime::NewStringFromUtf8(script_runtime::AssemblyQualifiedNameOf(scriptClass).c_str());
}

// Primitive as the core library counts it: Boolean, Char, the integers, Single, Double, IntPtr, UIntPtr.
bool IsPrimitive(const ScriptingClass* scriptClass)
{
    uint8_t kind = scriptClass->type.kind;
    // Enums are ruled out first, so they count as not primitive whatever their kind. The range
    // test relies on the kinds from kTypeBoolean to kTypeR8 being consecutive.
    return scriptClass->isValueType && !scriptClass->isEnum &&
           ((kind >= kTypeBoolean && kind <= kTypeR8) || kind == kTypeIntPtr || kind == kTypeUIntPtr);
}

// Searches the method list of this one class and returns the first match; FindValidMethod does the
// climbing to the bases.
const ScriptingMethodInfo* FindDeclaredMethod(const ScriptingClass* scriptClass, const std::string& name,
                                              ScriptingClass* const* parameterClasses, size_t count)
{
    for (const ScriptingMethodInfo* method : scriptClass->methods)
    {
        // The count is compared before the parameters are, which keeps the index below within both
        // arrays.
        if (method->IsStatic() || method->name != name || method->parameterTypes.size() != count)
            continue;
        bool exact = true;
        for (size_t i = 0; i < count && exact; ++i)
        {
            const ScriptingType* type = method->parameterTypes[i]();
            // Classes must be identical: a method taking a base class of the wanted class does not
            // match, nor does one taking it by reference or one whose parameter type cannot be
            // obtained.
            exact = type != nullptr && !type->byReference && type->typeClass == parameterClasses[i];
        }
        if (exact)
            return method;
    }
    return nullptr;
}
} // namespace

void SerializableEventBase::Construct()
{
    // Starting dirty makes the first Invoke build the listeners that came with the data.
    m_CallsDirty = true;
    m_Calls = script_runtime::New<EventCallList>();
    m_Calls->Construct();
    m_PersistentCalls = script_runtime::New<PersistentEventCallGroup>();
    m_PersistentCalls->Construct();
    // GetClass gives the runtime class, so a derived event stores its own name and not that of the
    // base.
    m_TypeName = AssemblyQualifiedNameText(GetClass());
}

void SerializableEventBase::OnAfterDeserialize()
{
    // This uses m_Calls, so Construct must have run before the event is deserialized.
    DirtyPersistentCalls();
    m_TypeName = AssemblyQualifiedNameText(GetClass());
}

const ScriptingMethodInfo* SerializableEventBase::FindMethodFor(PersistentEventCall* call)
{
    // Only the object mode reads the argument class; for the other modes the general object class
    // is just a filler.
    ScriptingClass* argumentClass = call->m_Mode == EventCallMode::Object ? call->ResolveObjectArgumentClass()
                                                                          : script_runtime::ClassOf<Object>();
    return FindMethodByMode(call->m_MethodName, call->m_Target, call->m_Mode, argumentClass);
}

const ScriptingMethodInfo* SerializableEventBase::FindMethodByMode(ScriptingString* name,
                                                                   ScriptingObject* target,
                                                                   EventCallMode mode,
                                                                   ScriptingClass* argumentClass)
{
    ScriptingClass* parameter = nullptr;
    switch (mode)
    {
    case EventCallMode::EventDefined:
        return FindMethod(name, target);
    case EventCallMode::Void:
        // Null parameter classes are fine with a count of 0, since no loop reads them.
        return FindValidMethod(target, name, nullptr, 0);
    case EventCallMode::Object:
        parameter = argumentClass != nullptr ? argumentClass : script_runtime::ClassOf<Object>();
        break;
    case EventCallMode::Int:
        parameter = script_runtime::ClassOf<int32_t>();
        break;
    case EventCallMode::Float:
        parameter = script_runtime::ClassOf<float>();
        break;
    case EventCallMode::String:
        parameter = script_runtime::ClassOf<ScriptingString>();
        break;
    case EventCallMode::Bool:
        parameter = script_runtime::ClassOf<bool>();
        break;
    default:
        return nullptr;
    }
    // The remaining modes take exactly one parameter, so the address of the local serves as an
    // array of one class.
    return FindValidMethod(target, name, &parameter, 1);
}

void SerializableEventBase::DirtyPersistentCalls()
{
    m_Calls->ClearPersistent();
    // The rebuild is left to the next Invoke, so several changes in a row cost a single build.
    m_CallsDirty = true;
}

void SerializableEventBase::RebuildPersistentCallsIfNeeded()
{
    if (!m_CallsDirty)
        return;
    m_PersistentCalls->Initialize(m_Calls, this);
    m_CallsDirty = false;
}

void SerializableEventBase::AddCall(EventCallBase* call)
{
    // Runtime listeners go straight into the list and leave the dirty flag alone, so adding one
    // does not rebuild the stored ones.
    m_Calls->AddListener(call);
}

void SerializableEventBase::RemoveListener(ScriptingObject* target, const ScriptingMethodInfo* method)
{
    m_Calls->RemoveListener(target, method);
}

void SerializableEventBase::Invoke(EventArguments* arguments)
{
    // This has to come first, or stored listeners would be absent from the call after a load or a
    // change.
    RebuildPersistentCallsIfNeeded();
    m_Calls->Invoke(arguments);
}

ScriptingString* SerializableEventBase::ToString()
{
    std::string name = script_runtime::FullNameOf(GetClass());
    // Both halves come from the same class, so an event of class N.E gives "N.E N.E".
    return script_runtime::NewStringFromUtf8((name + " " + name).c_str());
}

const ScriptingMethodInfo* SerializableEventBase::FindValidMethod(ScriptingObject* target,
                                                                  ScriptingString* name,
                                                                  ScriptingClass* const* parameterClasses,
                                                                  size_t count)
{
    if (target == nullptr)
        script_runtime::RaiseCoreException("System", "NullReferenceException", nullptr);
    std::string methodName = script_runtime::StringToUtf8(name);
    ScriptingClass* rootClass = script_runtime::ClassOf<ScriptingObject>();
    // The walk starts at the target's own class, so a matching method there wins over one with the
    // same signature in a base.
    for (const ScriptingClass* current = target->GetClass(); current != nullptr && current != rootClass;
         current = current->parent)
    {
        const ScriptingMethodInfo* method = FindDeclaredMethod(current, methodName, parameterClasses, count);
        if (method == nullptr)
            continue;
        bool agrees = true;
        for (size_t i = 0; i < count && agrees; ++i)
            agrees = IsPrimitive(parameterClasses[i]) == IsPrimitive(method->parameterTypes[i]()->typeClass);
        if (agrees)
            return method;
    }
    return nullptr;
}

EventArguments* NewEventArguments(size_t count)
{
    return static_cast<EventArguments*>(
        script_runtime::AllocateArray(script_runtime::ClassOf<ScriptingObject>(), count));
}

void SerializableEventOf<>::Construct()
{
    // One empty array is made here and passed on every Invoke, so invoking needs no new array.
    m_InvokeArguments = NewEventArguments(0);
    SerializableEventBase::Construct();
}

void SerializableEventOf<>::AddListener(EventAction<>* action)
{
    auto* call = script_runtime::New<EventCallNoArgs>();
    call->ConstructWithAction(action);
    AddCall(call);
}

void SerializableEventOf<>::RemoveListener(EventAction<>* action)
{
    // The listener is identified by target and method, not by the delegate object. The base name
    // is spelled out because this overload hides the one with two parameters.
    SerializableEventBase::RemoveListener(EventCallBase::TargetOf(action), EventCallBase::MethodOf(action));
}

const ScriptingMethodInfo* SerializableEventOf<>::FindMethod(ScriptingString* name, ScriptingObject* target)
{
    // With no event arguments, the EventDefined mode looks for the same method as the Void mode.
    return FindValidMethod(target, name, nullptr, 0);
}

EventCallBase* SerializableEventOf<>::CreateCall(ScriptingObject* target, const ScriptingMethodInfo* method)
{
    auto* call = script_runtime::New<EventCallNoArgs>();
    call->ConstructWithMethod(target, method);
    return call;
}

void SerializableEventOf<>::Invoke()
{
    // The qualified name is needed, since this class's Invoke without parameters hides the base
    // version that takes the array.
    SerializableEventBase::Invoke(m_InvokeArguments);
}
} // namespace OxlenEngine
