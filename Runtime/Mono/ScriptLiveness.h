#pragma once
#include "Runtime/objects/deletion/ScriptLivenessService.h"

// The unused-asset collection's script part: a walk opened at the static fields, to which each script
// behaviour's rule adds its instance and its coroutines' enumerators; the engine objects reached are
// reported as instance IDs. The runtime's start installs it and its stop removes it.
ScriptLivenessService& GetScriptLiveness();
