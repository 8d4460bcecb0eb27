#pragma once
#include "Platform/script_runtime/ManagedObjects.h"

#include <string>

namespace SpriteUI
{
// Ordinal equality of two script strings; two nulls are equal, a null and a text are not.
bool NamesEqual(const ScriptingString* a, const ScriptingString* b);
// The same, ignoring the case of the letters A to Z.
bool NamesEqualIgnoringCase(const ScriptingString* a, const ScriptingString* b);
// Logs the UTF-8 text as an error through the script API's log (OxlenEngine.Debug::LogError).
void LogKitError(const std::string& text);
// The same as a warning (OxlenEngine.Debug::LogWarning).
void LogKitWarning(const std::string& text);
} // namespace SpriteUI
