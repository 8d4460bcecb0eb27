#pragma once
#include "Platform/script_runtime/CoreTypes.h"

namespace script_runtime
{
class ImageBuilder;

// System.ObsoleteAttribute: marks a field or method scripts should no longer use, with the text that names
// what to use instead. A registration declares it with FieldAttributeObject or MethodAttributeObject.
struct ScriptingObsoleteAttribute : ScriptingObject
{
    ScriptingString* message;
    bool error;

    void Construct(ScriptingString* text);
    ScriptingString* get_Message() { return message; }
    bool get_IsError() { return error; }
};

// A new attribute carrying the UTF-8 message; null when the collector has no memory.
ScriptingObject* NewObsoleteAttribute(const char* message);

// Registers System.ObsoleteAttribute below System.Attribute, which must be registered before it.
void RegisterObsoleteAttribute(ImageBuilder& image);
} // namespace script_runtime
