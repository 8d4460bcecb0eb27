#pragma once
#include "Runtime/foundation/utility/ServiceSlot.h"
#include "Runtime/objects/Object.h"

// What the object model asks of the script runtime to call a static script method by name with one engine
// object as its argument (the object's script-side wrapper, made when it has none). An exception thrown by
// the script is logged by the runtime, not passed on. The script runtime integration installs its service
// when the runtime starts and removes it when it shuts down; without a service no script code runs, and
// the calls are not made.
class ScriptStaticCallService
{
public:
    virtual ~ScriptStaticCallService() = default;

    virtual void CallStaticMethodWithObject(const char* assemblyName, const char* namespaceName,
                                            const char* className, const char* methodName,
                                            Object& argument) = 0;
};
