#pragma once
#include "Runtime/Mono/ScriptingArguments.h"

#include <cstdint>

// A call the engine makes into script code: the method, the target (null for a static method), the
// engine object an exception is logged against, whether to log it, and the last call's exception. An
// exception never escapes an invocation: the result is then null.
class ScriptingInvocationNoArgs
{
public:
    ScriptingInvocationNoArgs() = default;
    explicit ScriptingInvocationNoArgs(ScriptingMethod method) : method(method) {}
    virtual ~ScriptingInvocationNoArgs() = default;

    // Clears the out parameter, calls, and on an exception stores it here and in the out parameter,
    // logs it when logException is set, and answers null.
    virtual ScriptingObject* Invoke(ScriptingObject** exceptionOut);
    virtual bool Check() { return true; }

    ScriptingMethod method = nullptr;
    ScriptingObject* target = nullptr;
    int32_t logObjectID = 0;
    bool logException = true;
    ScriptingObject* exception = nullptr;

protected:
    ScriptingObject* Finish(ScriptingObject* result, ScriptingObject** exceptionOut);
};

// A call with up to ten arguments.
class ScriptingInvocation : public ScriptingInvocationNoArgs
{
public:
    ScriptingInvocation() = default;
    explicit ScriptingInvocation(ScriptingMethod method) : ScriptingInvocationNoArgs(method) {}
    // FindScriptMethod: the class through FindScriptClass, then the first method of the name in it or
    // its bases; null when either is missing.
    ScriptingInvocation(const char* assemblyName, const char* namespaceName, const char* className,
                        const char* methodName);
    // The first method of the name in the class or its bases, any parameter count.
    ScriptingInvocation(ScriptingClass* scriptClass, const char* methodName);

    ScriptingObject* Invoke(ScriptingObject** exceptionOut) override;
    // The base check, and the argument count equals the method's parameter count.
    bool Check() override;

    // True only for a boxed true without an exception.
    bool InvokeBoolean(ScriptingObject** exceptionOut);
    // Check, then Invoke only when it holds; null without a call otherwise.
    static ScriptingObject* InvokeChecked(ScriptingInvocationNoArgs& invocation);

    ScriptingArguments& Arguments() { return m_Arguments; }

private:
    ScriptingArguments m_Arguments;
};

// Calls the static method with the engine object's wrapper (made when it has none) as its one argument;
// exceptions are logged and give null.
ScriptingObject* InvokeWithEngineObject(ScriptingMethod method, Object* object);

// The components the script class requires, as the script side's attribute helper answers them (a managed
// array of type objects), or null (also when the helper is missing or throws).
ScriptingArray* GetRequiredComponents(ScriptingClass* scriptClass);
// The type the class inherits its one-per-game-object attribute from, as the script side's attribute helper
// answers it; null when there is none (also when the helper is missing or throws).
ScriptingClass* GetParentTypeDisallowingMultipleInclusion(ScriptingClass* scriptClass);
