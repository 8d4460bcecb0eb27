#pragma once
#include "Platform/script_runtime/Exceptions.h"

#include <cstdint>

namespace script_runtime
{
class ImageBuilder;
}

namespace OxlenEngine
{
// OxlenEngine.OxlenException, the exception engine calls raise into scripts. It shares System.Exception's
// layout; each of its constructors sets the result code the engine's failed calls carry.
inline constexpr int32_t kOxlenExceptionResult = static_cast<int32_t>(0x80004003u);
// The message of the constructor without arguments.
inline constexpr const char* kOxlenExceptionDefaultMessage = "An Oxlen engine error occurred!";

void ConstructOxlenException(ScriptingException* self);
void ConstructOxlenExceptionWithMessage(ScriptingException* self, ScriptingString* message);
void ConstructOxlenExceptionWithInner(ScriptingException* self, ScriptingString* message,
                                      ScriptingException* inner);

// Registers the class under System.Exception. Its constructor from serialisation info and a streaming
// context is left out: the runtime has neither class, so nothing could call it.
void RegisterOxlenException(script_runtime::ImageBuilder& image);
} // namespace OxlenEngine
