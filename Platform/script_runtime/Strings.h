#pragma once
#include "Platform/script_runtime/ManagedObjects.h"

#include <cstddef>
#include <string>

namespace script_runtime
{
// A managed string from UTF-8 bytes (lenient: what does not convert is dropped).
ScriptingString* NewStringFromUtf8(const char* utf8, size_t byteCount);
ScriptingString* NewStringFromUtf8(const char* utf8);
// The UTF-8 text of a managed string (lenient: unpaired surrogates become 3-byte sequences); empty for
// null.
std::string StringToUtf8(const ScriptingString* text);
} // namespace script_runtime
