#pragma once
#include "Platform/script_runtime/Metadata.h"

namespace script_runtime
{
class ImageBuilder;

// The file name of the core library.
constexpr const char* kCoreLibraryName = "mscorlib.dll";

// Registers the core library's classes ("mscorlib.dll"): System.Object, ValueType, Enum, Void, the
// primitives, String, Array, Type, Attribute, ObsoleteAttribute, List`1, Delegate, MulticastDelegate, the
// core interfaces, Hashtable, ArrayList, DateTime, SerializationInfo, StreamingContext and the exceptions.
void RegisterCoreLibrary(ImageBuilder& image);
} // namespace script_runtime
