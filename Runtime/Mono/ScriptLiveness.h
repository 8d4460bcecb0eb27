#pragma once
#include "Runtime/objects/deletion/ScriptLivenessService.h"

// The unused-asset collection's script part: the engine objects that script objects reference, found from
// the static fields, from every live script behaviour's instance and from its coroutines' enumerators, and
// reported as instance IDs. The runtime's start installs it and its stop removes it.
ScriptLivenessService& GetScriptLiveness();
