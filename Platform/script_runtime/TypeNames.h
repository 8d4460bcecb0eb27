#pragma once
#include "Platform/script_runtime/Metadata.h"

#include <string>
#include <string_view>

// Type names as the core library's System.Type knows them.
namespace script_runtime
{
// "Namespace.Name"; a nested class is "<outer full name>+Name".
std::string FullNameOf(const ScriptingClass* scriptClass);
// "<full name>, <assembly>, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null".
std::string AssemblyQualifiedNameOf(const ScriptingClass* scriptClass);
// The class of a type name, never raising: "<full name>" looks in the core library, then in every image
// in registration order; "<full name>, <assembly>[, <further parts>]" only in that assembly (the further
// parts are not compared). Null when nothing matches.
ScriptingClass* FindClassByTypeName(std::string_view typeName);
} // namespace script_runtime
