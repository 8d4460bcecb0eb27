#pragma once
#include "Platform/script_runtime/CoreTypes.h"

namespace UIPackage
{
// The attributes the controls' registrations declare on their fields and classes: the engine's
// SerializeField class, a former serialized name, the component menu entry of a path and order, and the
// required components attribute asking for a rect transform.
ScriptingClass* SerializeFieldClass();
ScriptingObject* FormerName(const char* name);
ScriptingObject* MenuEntry(const char* path, int32_t order);
ScriptingObject* RequiresRectTransform();
} // namespace UIPackage
