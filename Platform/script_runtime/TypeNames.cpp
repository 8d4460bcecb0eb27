/*
 * Builds the textual names of script classes and resolves such text back to a class. Lookup builds
 * the full name of one class after another and compares it with the wanted text, so both
 * directions share one spelling, at the cost of a linear search.
 */
#include "Platform/script_runtime/TypeNames.h"

#include "Platform/script_runtime/Runtime.h"

namespace script_runtime
{
namespace
{
std::string_view Trimmed(std::string_view text)
{
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    return text;
}

ScriptingClass* FindInImage(const ScriptingImage* image, std::string_view fullName)
{
    for (ScriptingClass* scriptClass : image->classes)
        if (FullNameOf(scriptClass) == fullName)
            return scriptClass;
    return nullptr;
}
} // namespace

std::string FullNameOf(const ScriptingClass* scriptClass)
{
    // A nested class takes its namespace from the outermost class; its own namespaceName is not
    // read.
    if (scriptClass->declaringClass != nullptr)
        return FullNameOf(scriptClass->declaringClass) + "+" + scriptClass->name;
    return scriptClass->namespaceName.empty() ? scriptClass->name
                                              : scriptClass->namespaceName + "." + scriptClass->name;
}

std::string AssemblyQualifiedNameOf(const ScriptingClass* scriptClass)
{
    std::string assembly = scriptClass->image != nullptr ? scriptClass->image->assemblyName : std::string();
    return FullNameOf(scriptClass) + ", " + assembly +
           ", Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
}

ScriptingClass* FindClassByTypeName(std::string_view typeName)
{
    size_t comma = typeName.find(',');
    // Without a comma, substr(0, npos) takes the whole text. " Game.Enemy+Part , Scripts,
    // Version=1" gives "Game.Enemy+Part" here and "Scripts" below.
    std::string_view fullName = Trimmed(typeName.substr(0, comma));
    if (fullName.empty())
        return nullptr;
    if (comma == std::string_view::npos)
    {
        for (const ScriptingImage* image : GetImages())
            if (ScriptingClass* found = FindInImage(image, fullName))
                return found;
        return nullptr;
    }
    std::string_view assembly = typeName.substr(comma + 1);
    assembly = Trimmed(assembly.substr(0, assembly.find(',')));
    // The view points into the middle of typeName and has no terminator, so c_str() needs this
    // copy.
    std::string assemblyName(assembly);
    const ScriptingImage* image = FindImage(assemblyName.c_str());
    return image != nullptr ? FindInImage(image, fullName) : nullptr;
}
} // namespace script_runtime
