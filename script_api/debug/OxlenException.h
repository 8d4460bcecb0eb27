#pragma once
#include "Platform/script_runtime/Exceptions.h"
#include "Platform/script_runtime/Serialization.h"

#include <cstdint>

namespace script_runtime
{
class ImageBuilder;
}

namespace OxlenEngine
{
// OxlenEngine.OxlenException, the exception engine calls raise into scripts. It shares System.Exception's
// layout; each of its constructors but the deserialising one sets the result code the engine's failed calls
// carry (the deserialising one keeps the code read back).
inline constexpr int32_t kOxlenExceptionResult = static_cast<int32_t>(0x80004003u);
// The message of the constructor without arguments.
inline constexpr const char* kOxlenExceptionDefaultMessage = "An Oxlen engine error occurred!";

void ConstructOxlenException(ScriptingException* self);
void ConstructOxlenExceptionWithMessage(ScriptingException* self, ScriptingString* message);
void ConstructOxlenExceptionWithInner(ScriptingException* self, ScriptingString* message,
                                      ScriptingException* inner);
void ConstructOxlenExceptionFromData(ScriptingException* self, ScriptingSerializationInfo* info,
                                     ScriptingStreamingContext context);

// Registers the class under System.Exception.
void RegisterOxlenException(script_runtime::ImageBuilder& image);
} // namespace OxlenEngine
