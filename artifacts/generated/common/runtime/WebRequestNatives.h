#pragma once
#include "Platform/script_runtime/ManagedObjects.h"
#include "Runtime/Mono/ScriptingBindings.h"

// The natives of OxlenEngine.WWW: they store and clear the request's address in the script object around
// the engine's request creation and destruction.
namespace web_request_natives
{
// Header strings are read as name, value pairs (null as ""); null post data makes a GET.
void InitWWW(ScriptingObject* self, BindingString url, ScriptingArray* postData, ScriptingArray* headers);
// Takes the address and clears it, so a second call does nothing; cancels first when asked.
void DestroyWWW(ScriptingObject* self, bool cancel);
} // namespace web_request_natives
