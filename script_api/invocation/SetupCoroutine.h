#pragma once
#include "Platform/script_runtime/ManagedObjects.h"

namespace script_runtime
{
class ImageBuilder;
}

namespace OxlenEngine
{
// Runs a script method given only its name, for native code, as the base library's member invocation
// does: methods of that name on the class and its bases, public or not; a non-null argument is the one
// argument, null none. No such method raises System.MissingMethodException, an argument that does not
// fit System.ArgumentException, and the method's own exception arrives wrapped in
// System.Reflection.TargetInvocationException.
struct SetupCoroutine : ScriptingObject
{
    void Construct() {}
    // An instance method of the target's class; a null target raises System.NullReferenceException.
    static ScriptingObject* InvokeMember(ScriptingObject* target, ScriptingString* name,
                                         ScriptingObject* argument);
    // A static method of the type.
    static ScriptingObject* InvokeStatic(ScriptingTypeObject* type, ScriptingString* name,
                                         ScriptingObject* argument);
};

void RegisterSetupCoroutine(script_runtime::ImageBuilder& image);
} // namespace OxlenEngine
