/*
 * Fills a CommonScriptingClasses by expanding the header's four lists into one lookup per row,
 * then sets the few entries that no list covers. Required rows go through the FindCommon
 * functions, which log an error on a miss; optional rows call the plain finders and miss silently.
 * A miss never stops the fill, so one run reports every missing required entry.
 */
#include "Runtime/Mono/CommonScriptingClasses.h"

#include "Runtime/Mono/MonoManager.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/strings/Format.h"

ScriptingClass* FindCommonClass(const char* assemblyName, const char* namespaceName, const char* className)
{
    ScriptingClass* found = FindScriptClass(assemblyName, namespaceName, className);
    if (found == nullptr)
        ErrorString(Format("Unable to find type [%s]%s.%s", assemblyName, namespaceName, className).c_str());
    return found;
}

ScriptingMethod FindCommonMethod(const char* assemblyName, const char* namespaceName, const char* className,
                                 const char* methodName)
{
    ScriptingMethod found = FindScriptMethod(assemblyName, namespaceName, className, methodName);
    // The error is the same whether the class or only the method was missing, because the finder
    // returns null for both.
    if (found == nullptr)
        ErrorString(Format("Unable to find method %s in [%s]%s.%s", methodName, assemblyName, namespaceName,
                           className)
                        .c_str());
    return found;
}

void FillCommonScriptingClasses(CommonScriptingClasses& classes)
{
// The semicolon belongs to the macro because the lists put no separator between rows.
#define OXLEN_FIND_REQUIRED_CLASS(member, assembly, namespaceName, name)                                     \
    classes.member = FindCommonClass(assembly, namespaceName, name);
#define OXLEN_FIND_OPTIONAL_CLASS(member, assembly, namespaceName, name)                                     \
    classes.member = FindScriptClass(assembly, namespaceName, name);
#define OXLEN_FIND_REQUIRED_METHOD(member, assembly, namespaceName, className, methodName)                   \
    classes.member = FindCommonMethod(assembly, namespaceName, className, methodName);
#define OXLEN_FIND_OPTIONAL_METHOD(member, assembly, namespaceName, className, methodName)                   \
    classes.member = FindScriptMethod(assembly, namespaceName, className, methodName);
    // The lists must be expanded before the derived entries are set, since those read object and
    // systemSingle.
    OXLEN_REQUIRED_COMMON_CLASSES(OXLEN_FIND_REQUIRED_CLASS)
    OXLEN_OPTIONAL_COMMON_CLASSES(OXLEN_FIND_OPTIONAL_CLASS)
    OXLEN_REQUIRED_COMMON_METHODS(OXLEN_FIND_REQUIRED_METHOD)
    OXLEN_OPTIONAL_COMMON_METHODS(OXLEN_FIND_OPTIONAL_METHOD)
#undef OXLEN_FIND_REQUIRED_CLASS
#undef OXLEN_FIND_OPTIONAL_CLASS
#undef OXLEN_FIND_REQUIRED_METHOD
#undef OXLEN_FIND_OPTIONAL_METHOD

    classes.serializePrivateVariables = GetBuiltinScriptClass("SerializePrivateVariables", false);
    classes.formerlySerializedAsAttribute = GetBuiltinScriptClass("FormerlySerializedAsAttribute", true);
    // A null class is not passed on, so a missing Object leaves the image null as well.
    classes.engineImage = classes.object != nullptr ? ScriptingClassGetImage(classes.object) : nullptr;
    classes.floatArray =
        classes.systemSingle != nullptr ? ScriptingArrayClassOf(classes.systemSingle, 1) : nullptr;
}
