#pragma once
#include "Platform/script_runtime/ManagedObjects.h"

class GradientNEW;

// The natives of OxlenEngine.Gradient: the script object's first field holds its native gradient.
namespace gradient_natives
{
// The native gradient of a script gradient; null for a null object or before Init.
GradientNEW* GradientOf(ScriptingObject* self);
// Stores a new gradient with the default keys.
void Init(ScriptingObject* self);
// Destroys and frees the gradient when set and clears the field; nothing for null.
void Cleanup(ScriptingObject* self);
} // namespace gradient_natives
