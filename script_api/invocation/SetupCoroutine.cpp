/*
 * Finds a script method by name at run time and calls it with zero or one argument. InvokeMember
 * and InvokeStatic check their target, then share InvokeByName, which searches the class and its
 * ancestors, prepares the argument and runs the method. Failures surface as script exceptions: one
 * for an unknown method, another for an argument of the wrong type, and a wrapper around whatever
 * the method itself throws.
 */
#include "script_api/invocation/SetupCoroutine.h"

#include "Platform/script_runtime/CoreTypes.h"
#include "Platform/script_runtime/Invocation.h"
#include "Platform/script_runtime/Registration.h"
#include "Platform/script_runtime/Runtime.h"
#include "Platform/script_runtime/Strings.h"

#include <string>

namespace OxlenEngine
{
namespace
{
// Gives "Space.Name", or just "Name" when the namespace is empty, for use in exception messages.
std::string FullName(const ScriptingClass* scriptClass)
{
    return scriptClass->namespaceName.empty() ? scriptClass->name
                                              : scriptClass->namespaceName + "." + scriptClass->name;
}

// Whether the argument can be passed for a parameter of the type.
bool ArgumentFits(const ScriptingType* parameter, ScriptingObject* argument)
{
    // By-reference parameters and types without a class are refused. A value type parameter needs
    // exactly the argument's class, so a boxed 32-bit integer does not fit a 64-bit one; nothing
    // is widened.
    ScriptingClass* parameterClass = parameter != nullptr ? parameter->typeClass : nullptr;
    if (parameterClass == nullptr || parameter->byReference)
        return false;
    if (parameterClass->isValueType)
        return argument->GetClass() == parameterClass;
    return script_runtime::IsSubclassOf(argument->GetClass(), parameterClass);
}

// A null argument means "no argument": only methods without parameters are then considered, so
// null cannot be passed to a one-parameter method. The caller supplies self in the form the method
// expects, or null for a static one.
ScriptingObject* InvokeByName(ScriptingClass* scriptClass, void* self, bool wantStatic, ScriptingString* name,
                              ScriptingObject* argument)
{
    std::string methodName = script_runtime::StringToUtf8(name);
    int32_t parameterCount = argument != nullptr ? 1 : 0;
    ScriptingMethodInfo* named = nullptr;
    ScriptingMethodInfo* chosen = nullptr;
    // The most derived class is searched first and the first fit wins, even if a later overload is
    // closer. If a derived class has only Run(string) and its parent has Run(int), a boxed int
    // skips the first and picks the second.
    for (ScriptingClass* current = scriptClass; current != nullptr && chosen == nullptr;
         current = current->parent)
        for (ScriptingMethodInfo* method : current->methods)
        {
            if (method->name != methodName || method->IsStatic() != wantStatic ||
                method->GetParameterCount() != parameterCount || method->invoker == nullptr)
                continue;
            // Remembers that name, kind and parameter count matched even if the type does not,
            // which decides between the two exceptions below.
            named = method;
            if (parameterCount == 0 || ArgumentFits(method->parameterTypes[0](), argument))
            {
                chosen = method;
                break;
            }
        }
    if (chosen == nullptr && named == nullptr)
        script_runtime::RaiseCoreException(
            "System", "MissingMethodException",
            ("Method '" + FullName(scriptClass) + "." + methodName + "' not found.").c_str());
    // Only a one-parameter search gets here, because a match without parameters is chosen at once.
    // The argument is therefore not null when its class is read for the message.
    if (chosen == nullptr)
        script_runtime::RaiseCoreException("System", "ArgumentException",
                                           ("Object of type '" + FullName(argument->GetClass()) +
                                            "' cannot be converted to the parameter of '" + methodName + "'.")
                                               .c_str());

    void* arguments[1] = {nullptr};
    if (argument != nullptr)
        arguments[0] =
            argument->GetClass()->isValueType
                ? static_cast<void*>(reinterpret_cast<char*>(argument) + kScriptingObjectHeaderSize)
                : static_cast<void*>(argument);
    // Invoke reports a script exception through this pointer, so it must be checked before the
    // result is used.
    ScriptingObject* exception = nullptr;
    ScriptingObject* result = script_runtime::Invoke(chosen, self, arguments, &exception);
    if (exception != nullptr)
    {
        ScriptingImage* coreLibrary = script_runtime::GetCoreLibrary();
        ScriptingException* wrapped = script_runtime::NewException(
            coreLibrary->FindClass("System.Reflection", "TargetInvocationException"),
            "Exception has been thrown by the target of an invocation.");
        // The original exception stays reachable as the inner one, and has to be attached before
        // the wrapper is raised.
        wrapped->innerException = static_cast<ScriptingException*>(exception);
        script_runtime::Raise(wrapped);
    }
    return result;
}
} // namespace

ScriptingObject* SetupCoroutine::InvokeMember(ScriptingObject* target, ScriptingString* name,
                                              ScriptingObject* argument)
{
    if (target == nullptr)
        script_runtime::RaiseCoreException("System", "NullReferenceException", nullptr);
    ScriptingClass* targetClass = target->GetClass();
    // For a boxed value type, self points past the object header to the data itself; for other
    // objects it is the object pointer.
    void* self = targetClass->isValueType ? reinterpret_cast<char*>(target) + kScriptingObjectHeaderSize
                                          : static_cast<void*>(target);
    return InvokeByName(targetClass, self, false, name, argument);
}

ScriptingObject* SetupCoroutine::InvokeStatic(ScriptingTypeObject* type, ScriptingString* name,
                                              ScriptingObject* argument)
{
    if (type == nullptr)
        script_runtime::RaiseCoreException("System", "ArgumentNullException", "type");
    // Static methods of parent classes are found too, since the search climbs the same chain.
    return InvokeByName(type->representedClass, nullptr, true, name, argument);
}

void RegisterSetupCoroutine(script_runtime::ImageBuilder& image)
{
    image.Class<SetupCoroutine, ScriptingObject>("OxlenEngine", "SetupCoroutine")
        .Constructor<&SetupCoroutine::Construct>()
        .Method<&SetupCoroutine::InvokeMember>("InvokeMember")
        .Method<&SetupCoroutine::InvokeStatic>("InvokeStatic");
}
} // namespace OxlenEngine
