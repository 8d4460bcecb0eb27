/*
 * Looks up methods on script classes by name, parameter count and search flags, and reads single
 * facts from a method record. The lookups by name all end in ScriptingClassFindMethodWithFlags,
 * which climbs from a class through its parents and returns the first match, so a fitting method
 * of a derived class hides one of the same name above it. Nothing is cached: each lookup compares
 * the names again. A failed lookup gives null, while the accessors dereference the method they
 * get, so a result has to be checked before it is passed on.
 */
#include "Runtime/Mono/ScriptingApi.h"

#include "Platform/script_runtime/Invocation.h"
#include "Platform/script_runtime/Runtime.h"

#include <algorithm>
#include <cstring>

namespace
{
// Each set flag excludes methods, so 0 lets everything through, and instance-only together with
// static-only rejects every method. kSearchThisClassOnly is not tested here because it limits the
// climb, not the method.
bool PassesFlags(const ScriptingMethodInfo* method, int32_t flags)
{
    if ((flags & kSearchInstanceOnly) != 0 && method->IsStatic())
        return false;
    if ((flags & kSearchStaticOnly) != 0 && !method->IsStatic())
        return false;
    if ((flags & kSearchParameterlessOnly) != 0 && method->GetParameterCount() != 0)
        return false;
    return true;
}
} // namespace

ScriptingMethod ScriptingClassFindMethod(ScriptingClass* scriptClass, const char* name,
                                         int32_t parameterCount)
{
    return ScriptingClassFindMethodWithFlags(scriptClass, name, parameterCount, 0);
}

ScriptingMethod ScriptingClassFindMethodWithFlags(ScriptingClass* scriptClass, const char* name,
                                                  int32_t parameterCount, int32_t flags)
{
    for (ScriptingClass* current = scriptClass; current != nullptr; current = current->parent)
    {
        for (ScriptingMethodInfo* method : current->methods)
        {
            if (method->name != name || method->isGenericDefinition)
                continue;
            // -1 accepts any count. With 1, an overload taking 2 is passed over and the search
            // goes on, through the parents too.
            if (parameterCount != -1 && method->GetParameterCount() != parameterCount)
                continue;
            if (PassesFlags(method, flags))
                return method;
        }
        // Tested only after the class's own methods were scanned, so the flag prevents the climb
        // and not the search itself.
        if ((flags & kSearchThisClassOnly) != 0)
            return nullptr;
    }
    return nullptr;
}

void ScriptingClassGetMethods(ScriptingClass* scriptClass, std::vector<ScriptingMethod>& methods)
{
    // Appends the class's own methods without clearing the vector; inherited ones are not
    // included.
    methods.insert(methods.end(), scriptClass->methods.begin(), scriptClass->methods.end());
}

ScriptingMethod ScriptingFindMethod(ScriptingClass* scriptClass, const char* name, int32_t flags)
{
    if (scriptClass == nullptr)
        return nullptr;
    return ScriptingClassFindMethodWithFlags(scriptClass, name, -1, flags);
}

// The stop class itself is not searched: with C deriving from B and B from A, stopping at A
// searches C, then B. A stop class that is null or no ancestor lets the search run to the root.
// Each step looks in one class only, as the inner lookup would otherwise climb past the stop
// class.
ScriptingMethod ScriptingFindMethodBelow(const char* name, ScriptingClass* scriptClass,
                                         ScriptingClass* stopClass)
{
    for (ScriptingClass* current = scriptClass; current != nullptr && current != stopClass;
         current = current->parent)
        if (ScriptingMethod method =
                ScriptingClassFindMethodWithFlags(current, name, -1, kSearchThisClassOnly))
            return method;
    return nullptr;
}

ScriptingClass* ScriptingClassSkipGenericAncestors(ScriptingClass* scriptClass, ScriptingClass* stopClass)
{
    ScriptingClass* current = scriptClass;
    while (current != nullptr && current != stopClass && current->isGenericDefinition)
        current = current->parent;
    // When the chain runs out, the stop class is the answer, so the result is null only if that is
    // null too.
    return current != nullptr ? current : stopClass;
}

const char* ScriptingMethodGetName(ScriptingMethod method)
{
    return method->name.c_str();
}

ScriptingClass* ScriptingMethodGetClass(ScriptingMethod method)
{
    return method->declaringClass;
}

int32_t ScriptingMethodGetParameterCount(ScriptingMethod method)
{
    return method->GetParameterCount();
}

ScriptingType* ScriptingMethodGetParameterType(ScriptingMethod method, int32_t index)
{
    if (index < 0 || index >= method->GetParameterCount())
        return nullptr;
    // The table holds functions that yield the type, hence the call after the lookup.
    return const_cast<ScriptingType*>(method->parameterTypes[static_cast<size_t>(index)]());
}

ScriptingType* ScriptingMethodGetReturnType(ScriptingMethod method)
{
    return method->returnType != nullptr ? const_cast<ScriptingType*>(method->returnType()) : nullptr;
}

bool ScriptingMethodIsInstance(ScriptingMethod method)
{
    return !method->IsStatic();
}

bool ScriptingMethodHasAttribute(ScriptingMethod method, ScriptingClass* attributeClass)
{
    const auto& attributes = method->attributes;
    // Compares class pointers, so an attribute of a class derived from attributeClass does not
    // count.
    return std::find(attributes.begin(), attributes.end(), attributeClass) != attributes.end();
}

ScriptingMethod ScriptingObjectGetVirtualMethod(ScriptingObject* object, ScriptingMethod method)
{
    return script_runtime::FindOverride(object->GetClass(), method);
}
