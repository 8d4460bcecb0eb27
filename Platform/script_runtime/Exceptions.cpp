#include "Platform/script_runtime/Exceptions.h"

#include "Platform/script_runtime/CoreTypes.h"
#include "Platform/script_runtime/Heap.h"
#include "Platform/script_runtime/Runtime.h"
#include "Platform/script_runtime/Strings.h"

#include <algorithm>
#include <string>

namespace script_runtime
{
constinit thread_local RunningMethodStack t_RunningMethods{};

ScriptExceptionCarrier::ScriptExceptionCarrier(ScriptingObject* exception) : m_Handle(NewHandle(exception)) {}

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
        if (scriptException->stackTrace == nullptr)
            scriptException->stackTrace = CurrentStackTrace();
    }
    throw ScriptExceptionCarrier(exception);
}

ScriptingException* NewException(ScriptingClass* exceptionClass, const char* message)
{
    auto* exception = static_cast<ScriptingException*>(AllocateObject(exceptionClass));
    if (exception != nullptr && message != nullptr)
        exception->message = NewStringFromUtf8(message);
    return exception;
}

void RaiseCoreException(const char* namespaceName, const char* className, const char* message)
{
    ScriptingImage* coreLibrary = GetCoreLibrary();
    ScriptingClass* exceptionClass =
        coreLibrary != nullptr ? coreLibrary->FindClass(namespaceName, className) : nullptr;
    if (exceptionClass == nullptr)
        exceptionClass = ClassOf<ScriptingException>();
    Raise(NewException(exceptionClass, message));
}

ScriptingString* CurrentStackTrace()
{
    std::string text;
    const int32_t recorded = std::min(t_RunningMethods.depth, RunningMethodStack::kCapacity);
    for (int32_t i = recorded - 1; i >= 0; --i)
    {
        const ScriptingMethodInfo* method = t_RunningMethods.methods[i];
        const ScriptingClass* declaring = method->declaringClass;
        if (!declaring->namespaceName.empty())
            text += declaring->namespaceName + ".";
        text += declaring->name + ":" + method->name + "()\n";
    }
    return NewStringFromUtf8(text.c_str(), text.size());
}
} // namespace script_runtime
