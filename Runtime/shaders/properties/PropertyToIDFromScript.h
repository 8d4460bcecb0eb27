#pragma once
#include "Runtime/Mono/ScriptingBindings.h"

#include <cstdint>

// The property name id of a script string (the native side of Shader.PropertyToID): -1 for null, else the
// UTF-8 text interned.
int32_t PropertyToIDFromScript(BindingString name);
