/*
 * Checks script object references against a script class, for casts, "as" conversions and argument
 * checks. All but the array cast share one class test, and null is settled before it, so no class
 * is asked of a null reference. A reference that passes is handed back unchanged, and the raising
 * functions build their message only after the test has failed.
 */
#include "script_api/objects/HandleCasts.h"

#include "Platform/script_runtime/Exceptions.h"

#include <string>

namespace OxlenEngine
{
namespace
{
// An empty namespace adds no dot: "System" with "String" gives "System.String", while a class
// "Foo" outside any namespace stays "Foo".
std::string FullName(ScriptingClass* scriptClass)
{
    std::string namespaceName = ScriptingClassGetNamespace(scriptClass);
    std::string name = ScriptingClassGetName(scriptClass);
    return namespaceName.empty() ? name : namespaceName + "." + name;
}

// Precondition: value is not null. The equality test lets the exact class pass without relying on
// how the subclass query treats a class compared with itself.
bool IsInstanceOf(ScriptingObject* value, ScriptingClass* target)
{
    ScriptingClass* valueClass = ScriptingObjectGetClass(value);
    return valueClass == target || ScriptingClassIsSubclassOf(valueClass, target);
}
} // namespace

ScriptingObject* CastTo(ScriptingObject* value, ScriptingClass* target)
{
    if (value == nullptr || IsInstanceOf(value, target))
        return value;
    std::string message = "Cannot cast from source type '" + FullName(ScriptingObjectGetClass(value)) +
                          "' to destination type '" + FullName(target) + "'.";
    // No return follows, so the function depends on the raise not coming back.
    script_runtime::RaiseCoreException("System", "InvalidCastException", message.c_str());
}

ScriptingArray* CastArrayTo(ScriptingArray* array, ScriptingClass* elementClass)
{
    if (array == nullptr)
        return nullptr;
    // The test compares element classes, not array classes, so an array of a derived class passes
    // as an array of its base. The elements themselves are not examined.
    ScriptingClass* arrayElement = ScriptingObjectGetClass(array)->elementClass;
    if (arrayElement == elementClass || ScriptingClassIsSubclassOf(arrayElement, elementClass))
        return array;
    std::string message = "Cannot cast from source type '" + FullName(arrayElement) +
                          "[]' to destination type '" + FullName(elementClass) + "[]'.";
    script_runtime::RaiseCoreException("System", "InvalidCastException", message.c_str());
}

ScriptingObject* AsInstanceOf(ScriptingObject* value, ScriptingClass* target)
{
    // The && short-circuits, so a null reference never reaches the class test.
    return value != nullptr && IsInstanceOf(value, target) ? value : nullptr;
}

void EnsureArgumentOfType(ScriptingObject* argument, ScriptingClass* expected)
{
    if (argument == nullptr || IsInstanceOf(argument, expected))
        return;
    std::string message = "An argument of type '" + FullName(ScriptingObjectGetClass(argument)) +
                          "' was given where '" + FullName(expected) + "' is expected.";
    script_runtime::RaiseCoreException("System", "ArgumentException", message.c_str());
}
} // namespace OxlenEngine
