/*
 * Finds a static script method by assembly, namespace, class and method name and invokes it with
 * one engine object; the lookup is repeated on each call, so no method pointer is kept between
 * calls.
 */
#include "Runtime/Mono/ScriptStaticCalls.h"

#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/ScriptingInvocation.h"

namespace
{
class RuntimeScriptStaticCalls final : public ScriptStaticCallService
{
public:
    void CallStaticMethodWithObject(const char* assemblyName, const char* namespaceName,
                                    const char* className, const char* methodName, Object& argument) override
    {
        ScriptingMethod method = FindScriptMethod(assemblyName, namespaceName, className, methodName);
        if (method != nullptr)
            InvokeWithEngineObject(method, &argument);
    }
};
} // namespace

ScriptStaticCallService& GetScriptStaticCalls()
{
    static RuntimeScriptStaticCalls service;
    return service;
}
