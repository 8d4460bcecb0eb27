/*
 * Turns managed exceptions into C++ ones. RaiseCoreException looks up the class, NewException
 * allocates the object and runs its message constructor through Invoke, and Raise adds the stack
 * trace and throws a ScriptExceptionCarrier, which Invoke catches to hand the object to its
 * caller. The per-thread stack of running methods is defined here too and is filled by the
 * invocation code.
 */
#include "Platform/script_runtime/Exceptions.h"

#include "Platform/script_runtime/CoreTypes.h"
#include "Platform/script_runtime/Heap.h"
#include "Platform/script_runtime/Invocation.h"
#include "Platform/script_runtime/Runtime.h"
#include "Platform/script_runtime/StackFrames.h"
#include "Platform/script_runtime/Strings.h"

#include <string>

namespace script_runtime
{
// Constant initialisation lets other files use the variable without a per-thread initialisation
// check on each access.
constinit thread_local RunningMethodStack t_RunningMethods{};

ScriptExceptionCarrier::ScriptExceptionCarrier(ScriptingObject* exception) : m_Handle(NewHandle(exception)) {}

// Each copy takes a handle of its own, since each destructor frees one; sharing the number would
// release the exception while another carrier still needs it.
ScriptExceptionCarrier::ScriptExceptionCarrier(const ScriptExceptionCarrier& other)
    : m_Handle(NewHandle(other.GetException()))
{
}

ScriptExceptionCarrier::~ScriptExceptionCarrier()
{
    FreeHandle(m_Handle);
}

ScriptingObject* ScriptExceptionCarrier::GetException() const
{
    return GetHandleTarget(m_Handle);
}

void Raise(ScriptingObject* exception)
{
    if (exception != nullptr && IsSubclassOf(exception->GetClass(), ClassOf<ScriptingException>()))
    {
        auto* scriptException = static_cast<ScriptingException*>(exception);
        // Raising the same exception again keeps its first trace. The trace is taken before the
        // throw, as unwinding takes the methods off the running stack.
        if (scriptException->stackTrace == nullptr)
            scriptException->stackTrace = CurrentStackTrace();
    }
    throw ScriptExceptionCarrier(exception);
}

namespace
{
// The class's own constructor taking the message (constructors are not inherited); null when it has none.
ScriptingMethodInfo* MessageConstructorOf(const ScriptingClass* exceptionClass)
{
    for (ScriptingMethodInfo* method : exceptionClass->methods)
    {
        if (method->name != ".ctor" || method->IsStatic() || method->GetParameterCount() != 1)
            continue;
        // A by-reference string parameter does not count: NewException passes the string itself,
        // not the address of a variable holding it.
        const ScriptingType* parameter = method->parameterTypes[0]();
        if (parameter != nullptr && !parameter->byReference &&
            parameter->typeClass == ClassOf<ScriptingString>())
            return method;
    }
    return nullptr;
}
} // namespace

ScriptingException* NewException(ScriptingClass* exceptionClass, const char* message)
{
    auto* exception = static_cast<ScriptingException*>(AllocateObject(exceptionClass));
    if (exception == nullptr)
        return nullptr;
    ScriptingString* text = message != nullptr ? NewStringFromUtf8(message) : nullptr;
    // The class's constructor sets what the class sets (the engine exception its result code); without one,
    // or when it throws, the message alone is set.
    bool constructed = false;
    if (ScriptingMethodInfo* constructor = MessageConstructorOf(exceptionClass))
    {
        void* arguments[] = {text};
        // Receives what the constructor throws, so the caller still gets an object to raise.
        ScriptingObject* thrown = nullptr;
        Invoke(constructor, exception, arguments, &thrown);
        constructed = thrown == nullptr;
    }
    if (!constructed)
        exception->message = text;
    return exception;
}

void RaiseCoreException(const char* namespaceName, const char* className, const char* message)
{
    ScriptingImage* coreLibrary = GetCoreLibrary();
    ScriptingClass* exceptionClass =
        coreLibrary != nullptr ? coreLibrary->FindClass(namespaceName, className) : nullptr;
    // An unknown class name, or no core library, falls back to the base exception class.
    if (exceptionClass == nullptr)
        exceptionClass = ClassOf<ScriptingException>();
    Raise(NewException(exceptionClass, message));
}

ScriptingString* CurrentStackTrace()
{
    std::string text;
    for (const StackFrame& frame : CurrentStackFrames(0))
    {
        if (frame.method == nullptr || frame.declaringClass == nullptr)
            continue;
        if (!frame.declaringClass->namespaceName.empty())
            text += frame.declaringClass->namespaceName + ".";
        text += frame.declaringClass->name + ":" + frame.method->name + "(";
        // With two parameters, index 0 adds no separator and index 1 adds a comma, giving
        // Namespace.Class:Method(A, B).
        for (int32_t index = 0; index < frame.method->GetParameterCount(); ++index)
            text += (index > 0 ? ", " : "") + ParameterTypeName(*frame.method, index);
        text += ")\n";
    }
    return NewStringFromUtf8(text.c_str(), text.size());
}
} // namespace script_runtime
