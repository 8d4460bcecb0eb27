#pragma once
#include "Platform/script_runtime/ManagedObjects.h"
#include "Runtime/Mono/ScriptingBindings.h"

// The natives of MonoBehaviour's coroutine bindings and of the coroutine handle. Each tests its argument
// for null first ("(null)"), then unwraps the behaviour (a null or destroyed one raises with an empty
// message), then checks that it is a script behaviour (System.ArgumentException otherwise).
namespace coroutine_natives
{
ScriptingObject* StartCoroutineAuto(ScriptingObject* self, ScriptingObject* routine);
ScriptingObject* StartCoroutineByName(ScriptingObject* self, BindingString methodName,
                                      ScriptingObject* value);
void StopCoroutineViaEnumerator(ScriptingObject* self, ScriptingObject* routine);
// A handle without a record address counts as null.
void StopCoroutineByHandle(ScriptingObject* self, ScriptingObject* routine);
void StopAllCoroutines(ScriptingObject* self);
// The handle's finaliser: gives up its hold on the record.
void ReleaseCoroutine(ScriptingObject* self);
} // namespace coroutine_natives
