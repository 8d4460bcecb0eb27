#pragma once
#include "Platform/script_runtime/ManagedObjects.h"

#include <cstdint>

struct ScriptingMethodInfo;

// System.Exception and its family: message, inner exception, the stack trace taken when it was raised and the
// result code (HResult), which the base constructors leave at 0 and a subclass's constructors may set.
struct ScriptingException : ScriptingObject
{
    ScriptingString* message;
    ScriptingException* innerException;
    ScriptingString* stackTrace;
    int32_t hResult;

    void Construct() {}
    void ConstructWithMessage(ScriptingString* text) { message = text; }
    void ConstructWithInner(ScriptingString* text, ScriptingException* inner)
    {
        message = text;
        innerException = inner;
    }
    ScriptingString* GetMessage() { return message; }
    ScriptingException* GetInnerException() { return innerException; }
    ScriptingString* GetStackTrace() { return stackTrace; }
    int32_t GetHResult() { return hResult; }
    void SetHResult(int32_t value) { hResult = value; }
};

namespace script_runtime
{
// The C++ exception that carries a managed exception while the stack unwinds. It holds the exception
// through a strong handle: the carrier itself lives in memory the collector does not scan.
class ScriptExceptionCarrier
{
public:
    explicit ScriptExceptionCarrier(ScriptingObject* exception);
    ScriptExceptionCarrier(const ScriptExceptionCarrier& other);
    ScriptExceptionCarrier& operator=(const ScriptExceptionCarrier&) = delete;
    ~ScriptExceptionCarrier();

    ScriptingObject* GetException() const;

private:
    uint32_t m_Handle;
};

// Raises the exception into the calling script code: records the running methods as its stack trace
// (when it has none yet) and throws the carrier.
[[noreturn]] void Raise(ScriptingObject* exception);
// A new exception of the class (System.Exception or a subclass) with the UTF-8 message (none when null),
// made by the class's own constructor taking the message when it has one.
ScriptingException* NewException(ScriptingClass* exceptionClass, const char* message);
// Raises a new exception of a core library class, named by namespace and name.
[[noreturn]] void RaiseCoreException(const char* namespaceName, const char* className, const char* message);

// The methods running on the calling thread through invocations, innermost last; calls nested deeper
// than the capacity are counted but not recorded.
struct RunningMethodStack
{
    static constexpr int32_t kCapacity = 256;
    const ScriptingMethodInfo* methods[kCapacity];
    int32_t depth;

    void Push(const ScriptingMethodInfo* method)
    {
        if (depth < kCapacity)
            methods[depth] = method;
        ++depth;
    }
    void Pop() { --depth; }
};
extern thread_local constinit RunningMethodStack t_RunningMethods;
// The running methods as text, innermost first, one "Namespace.Class:Method(Type, Type)" line each.
ScriptingString* CurrentStackTrace();
} // namespace script_runtime
