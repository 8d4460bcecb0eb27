#pragma once
#include "Platform/script_runtime/ManagedObjects.h"
#include "Runtime/Mono/ScriptingBindings.h"

#include <cstdint>

// The natives of OxlenEngine.Animator. A null or destroyed Animator raises System.NullReferenceException with
// an empty message before anything else.
namespace animator_natives
{
// The script object of the Animator's controller (loaded when needed), null without one.
ScriptingObject* GetRuntimeAnimatorController(ScriptingObject* self);
// The CRC-32 of the name's UTF-8 bytes up to the first zero byte; null and empty give 0.
int32_t StringToHash(BindingString name);
// The trigger of the name's hash set or reset; a failure (no controller, no such parameter, another type, a
// curve) changes nothing and prints nothing.
void SetTriggerString(ScriptingObject* self, BindingString name);
void ResetTriggerString(ScriptingObject* self, BindingString name);
} // namespace animator_natives
