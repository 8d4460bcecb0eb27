#pragma once
#include "Platform/script_runtime/CoreTypes.h"

namespace UIPackage
{
// The attributes the controls' registrations declare on their fields and classes: the engine's
// SerializeField class, a former serialized name, and the component menu entry of a path and order.
ScriptingClass* SerializeFieldClass();
ScriptingObject* FormerName(const char* name);
ScriptingObject* MenuEntry(const char* path, int32_t order);
} // namespace UIPackage
