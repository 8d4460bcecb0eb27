/*
 * Calls a script instance's methods, either by name or as the answer to an engine message.
 * FindMethod yields a method that CallMethodWithArgument can run with one loosely typed argument:
 * the helpers in the unnamed namespace first try to fit the argument to the parameter natively,
 * and a misfit goes to the script side. CallMethodByName covers the parameterless case in one
 * step. HandleEngineMessage takes its method from the class's message slots instead, builds the
 * argument from the message data and passes a returned enumerator to CreateCoroutine. All of them
 * need a live instance as the target.
 */
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/ScriptBehaviourModules.h"
#include "Runtime/Mono/ScriptingBindings.h"
#include "Runtime/Mono/ScriptingExceptions.h"
#include "Runtime/Mono/ScriptingInvocation.h"
#include "Runtime/Mono/ScriptingManager.h"
#include "Runtime/Mono/ScriptingWrappers.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/strings/Format.h"
#include "Runtime/objects/classes/DynamicCast.h"
#include "Runtime/objects/messages/MessageDispatch.h"
#include "Runtime/objects/registry/ObjectRegistry.h"

#include <cstring>

namespace
{
constexpr int32_t kHeaderSize = kScriptingObjectHeaderSize;

uint8_t KindOfClass(ScriptingClass* scriptClass)
{
    return ScriptingTypeGetKind(ScriptingClassGetType(scriptClass));
}

void* BoxedData(ScriptingObject* boxed)
{
    // The value of a boxed object begins right after its header, so this address serves as the
    // pointer to a struct argument. It points into the object itself, which must stay alive while
    // the address is used.
    return reinterpret_cast<uint8_t*>(boxed) + kHeaderSize;
}

template <typename T> T ReadBoxed(ScriptingObject* boxed)
{
    // Copying the bytes avoids alignment and aliasing assumptions about the payload. Nothing here
    // checks the type, so the caller must already have matched T to the object's kind.
    T value;
    std::memcpy(&value, BoxedData(boxed), sizeof(T));
    return value;
}

// The converted numbers of a call: they live on the caller's stack for the call.
struct ConvertedNumber
{
    int32_t asInt = 0;
    float asFloat = 0.0f;
    double asDouble = 0.0;
};

// Adds the argument for a primitive parameter of the kind: its own value for the same kind, a converted
// one for the number pairs, nothing otherwise.
bool AddPrimitiveArgument(ScriptingArguments& arguments, uint8_t parameterKind, ScriptingObject* argument,
                          ConvertedNumber& converted)
{
    const uint8_t argumentKind = KindOfClass(ScriptingObjectGetClass(argument));
    // With equal kinds the boxed bytes already have the layout the parameter expects, so no
    // conversion is needed. This is the only way in for kinds such as boolean, which have no case
    // below.
    if (argumentKind == parameterKind)
    {
        arguments.AddStruct(BoxedData(argument));
        return true;
    }
    // Only int, float and double convert into one another. An int 3 for a double parameter is
    // stored as 3.0 in asDouble, and the address of that field becomes the argument.
    switch (parameterKind)
    {
    case kTypeR8:
        if (argumentKind == kTypeR4)
            converted.asDouble = ReadBoxed<float>(argument);
        else if (argumentKind == kTypeI4)
            converted.asDouble = ReadBoxed<int32_t>(argument);
        else
            return false;
        arguments.AddStruct(&converted.asDouble);
        return true;
    case kTypeR4:
        if (argumentKind == kTypeR8)
            converted.asFloat = static_cast<float>(ReadBoxed<double>(argument));
        else if (argumentKind == kTypeI4)
            converted.asFloat = static_cast<float>(ReadBoxed<int32_t>(argument));
        else
            return false;
        arguments.AddStruct(&converted.asFloat);
        return true;
    // The cast truncates toward zero: a double 2.9 arrives as 2, and -2.9 as -2.
    case kTypeI4:
        if (argumentKind == kTypeR8)
            converted.asInt = static_cast<int32_t>(ReadBoxed<double>(argument));
        else if (argumentKind == kTypeR4)
            converted.asInt = static_cast<int32_t>(ReadBoxed<float>(argument));
        else
            return false;
        arguments.AddStruct(&converted.asInt);
        return true;
    default:
        // No argument has been added when false is returned, so the caller can still choose
        // another way to make the call.
        return false;
    }
}

bool AddMatchedArgument(ScriptingArguments& arguments, ScriptingMethod method, ScriptingObject* argument,
                        ConvertedNumber& converted)
{
    // Looks at parameter 0 without checking that it exists, and reads the argument's class. The
    // caller must therefore have established one parameter and a non-null argument.
    ScriptingType* parameterType = ScriptingMethodGetParameterType(method, 0);
    const uint8_t kind = ScriptingTypeGetKind(parameterType);
    ScriptingClass* parameterClass = ScriptingClassFromType(parameterType);
    ScriptingClass* argumentClass = ScriptingObjectGetClass(argument);
    // Relies on the kind constants being ordered, with all primitive kinds lying between boolean
    // and double.
    if (kind >= kTypeBoolean && kind <= kTypeR8)
        return AddPrimitiveArgument(arguments, kind, argument, converted);
    switch (kind)
    {
    case kTypeString:
        if (KindOfClass(argumentClass) != kTypeString)
            return false;
        arguments.AddObject(argument);
        return true;
    // Value types must match exactly, since the raw payload is passed on and another struct's
    // bytes would be read with the wrong layout.
    case kTypeValueType:
        if (argumentClass != parameterClass)
            return false;
        arguments.AddStruct(BoxedData(argument));
        return true;
    case kTypeClass:
        if (!ScriptingClassIsSubclassOf(argumentClass, parameterClass))
            return false;
        arguments.AddObject(argument);
        return true;
    case kTypeObject:
        arguments.AddObject(argument);
        return true;
    // Parameter kinds not listed above are left to the script side's InvokeMember.
    default:
        return false;
    }
}
} // namespace

ScriptingMethod MonoBehaviour::FindMethod(const char* name) const
{
    if (GetInstance() == nullptr || GetScriptClass() == nullptr)
        return nullptr;
    return ScriptingClassFindMethodWithFlags(GetScriptClass(), name, -1, kSearchInstanceOnly);
}

ScriptingObject* MonoBehaviour::CallMethodWithArgument(ScriptingMethod method, ScriptingObject* argument,
                                                       ScriptingObject** exception)
{
    *exception = nullptr;
    ScriptingInvocation invocation(method);
    invocation.target = GetInstance();
    // The exception travels back to the caller, who decides whether to report it.
    invocation.logException = false;
    const int32_t parameterCount = ScriptingMethodGetParameterCount(method);
    // A method without parameters runs even when an argument was given; the argument is simply
    // dropped.
    if (parameterCount == 0)
        return invocation.Invoke(exception);
    // A null argument counts as no argument, so passing null to a method with one parameter is
    // reported as "no parameters but the function requires 1". The exception stays null on this
    // path, so the caller sees the same answer as from a method that returned null.
    if (argument == nullptr || parameterCount > 1)
    {
        const char* methodName = ScriptingMethodGetName(method);
        EngineString text =
            Format("Failed to call function %s of class %s\n", methodName, GetScriptClassName().c_str());
        text += argument == nullptr
                    ? Format("Calling function %s with no parameters but the function requires %d.",
                             methodName, parameterCount)
                    : Format("Calling function %s with 1 parameter but the function requires %d.", methodName,
                             parameterCount);
        ErrorStringObject(text.c_str(), GetInstanceID());
        return nullptr;
    }
    // Declared here rather than in the helper because the invocation is given the address of one
    // of its fields, which must still be valid when Invoke runs.
    ConvertedNumber converted;
    if (AddMatchedArgument(invocation.Arguments(), method, argument, converted))
        return invocation.Invoke(exception);

    // The script side decides what the argument becomes.
    ScriptingInvocation invokeMember(GetScriptingManager().GetCommonClasses().setupCoroutineInvokeMember);
    invokeMember.logException = false;
    invokeMember.Arguments().AddObject(GetInstance());
    invokeMember.Arguments().AddString(ScriptingMethodGetName(method));
    invokeMember.Arguments().AddObject(argument);
    if (invokeMember.method == nullptr)
        return nullptr;
    return invokeMember.Invoke(exception);
}

bool MonoBehaviour::CallMethodByName(const char* name)
{
    ScriptingClass* scriptClass = GetScriptClass();
    ScriptingMethod method =
        scriptClass != nullptr && GetInstance() != nullptr
            ? ScriptingClassFindMethodWithFlags(scriptClass, name, -1, kSearchParameterlessOnly)
            : nullptr;
    if (method == nullptr)
        return false;
    ScriptingInvocation invocation(method);
    invocation.target = GetInstance();
    // Takes the ID from the script instance, whereas HandleEngineMessage uses the behaviour's own.
    invocation.logObjectID = ScriptingObjectGetInstanceID(GetInstance());
    ScriptingInvocation::InvokeChecked(invocation);
    // True means that a method was found and called; the outcome of the call does not change the
    // answer.
    return true;
}

bool MonoBehaviour::CanHandleEngineMessage(int32_t messageIndex) const
{
    // Message methods follow the fixed ones in the slot numbering, so message 3 is slot
    // kFixedMethodSlotCount + 3.
    return GetInstance() != nullptr && GetMethod(kFixedMethodSlotCount + messageIndex) != nullptr;
}

void MonoBehaviour::HandleEngineMessage(int32_t messageIndex, MessageData& data)
{
    ScriptingMethod method = GetMethod(kFixedMethodSlotCount + messageIndex);
    if (!MayRunScripts() || GetInstance() == nullptr || method == nullptr)
        return;
    const EngineMessage* message = GetMessageByIndex(messageIndex);
    // A disabled behaviour still receives messages; only those flagged kOnlyToEnabledScripts are
    // held back.
    if (!GetEnabled() && message != nullptr && (message->options & kOnlyToEnabledScripts) != 0)
        return;

    ScriptingInvocation invocation(method);
    invocation.target = GetInstance();
    invocation.logObjectID = GetInstanceID();
    ScriptingArguments& arguments = invocation.Arguments();
    switch (data.parameterKind)
    {
    case kMessageParameterNone:
        break;
    case kMessageParameterInt:
        arguments.AddInt(data.GetData<int32_t>());
        break;
    case kMessageParameterBool:
        // The message data carries a boolean as a 32-bit integer, and any nonzero value becomes
        // true.
        arguments.AddBoolean(data.GetData<int32_t>() != 0);
        break;
    case kMessageParameterFloat:
        arguments.AddFloat(data.GetData<float>());
        break;
    case kMessageParameterScriptObject:
        // The type check needs both an object and a parameter to compare. A null object skips it
        // and is passed as null.
        if (data.scriptObject != nullptr && ScriptingMethodGetParameterCount(method) > 0)
        {
            ScriptingType* parameterType = ScriptingMethodGetParameterType(method, 0);
            ScriptingClass* parameterClass =
                parameterType != nullptr ? ScriptingClassFromType(parameterType) : nullptr;
            ScriptingClass* objectClass = ScriptingObjectGetClass(data.scriptObject);
            if (parameterClass != nullptr && !ScriptingClassIsSubclassOf(objectClass, parameterClass))
            {
                ErrorStringObject(
                    Format("%s couldn't be called because the expected parameter %s doesn't match %s.",
                           ScriptingMethodGetName(method), ScriptingClassGetName(parameterClass),
                           ScriptingClassGetName(objectClass))
                        .c_str(),
                    GetInstanceID());
                // Returning before the invocation keeps an object of the wrong class from reaching
                // the method; the message is dropped after the error.
                return;
            }
        }
        arguments.AddObject(data.scriptObject);
        break;
    case kMessageParameterCollision:
    {
        // The collision object is built by a physics service looked up at run time. Without that
        // service the method is still called, with null as its argument.
        ScriptCollisionObjects* physics = ServiceSlot<ScriptCollisionObjects>::Get();
        arguments.AddObject(physics != nullptr ? physics->MakeCollision(data.GetData<void*>()) : nullptr);
        break;
    }
    case kMessageParameterCollision2D:
    {
        ScriptCollision2DObjects* physics = ServiceSlot<ScriptCollision2DObjects>::Get();
        arguments.AddObject(physics != nullptr ? physics->MakeCollision2D(data.GetData<void*>()) : nullptr);
        break;
    }
    default:
        // Every other parameter kind is treated as carrying a native object, which the script
        // receives as its wrapper.
        arguments.AddObject(GetOrCreateScriptingWrapper(data.GetData<Object*>()));
        break;
    }
    ScriptingObject* exception = nullptr;
    ScriptingObject* result = invocation.Invoke(&exception);
    ScriptingType* returnType = ScriptingMethodGetReturnType(method);
    // The declared return type decides, not the returned object: a method declared to return a
    // plain object starts no coroutine even if it hands back an enumerator.
    if (result != nullptr && exception == nullptr && returnType != nullptr &&
        ScriptingClassFromType(returnType) == GetScriptingManager().GetCommonClasses().systemIEnumerator)
        CreateCoroutine(result, method);
}

EngineString MonoBehaviour::GetScriptClassName() const
{
    // Looks the script up among the registered objects rather than dereferencing m_Script, so
    // asking for a name does not load the asset. The lock covers just the map search.
    Object* script = nullptr;
    {
        ObjectRegistryLock lock;
        InstanceIDMap& map = GetInstanceIDMap();
        auto found = map.find(m_Script.GetInstanceID());
        if (found != map.end())
            script = found->second;
    }
    if (MonoScript* asset = DynamicCast<MonoScript>(script))
        return asset->GetScriptClassName();
    if (ScriptingClass* scriptClass = GetScriptClass())
        return ScriptingClassGetName(scriptClass);
    return "";
}
