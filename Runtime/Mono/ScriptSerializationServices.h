#pragma once
#include "Runtime/serialization/files/ObjectTypeTree.h"
#include "Runtime/serialization/loading/PreloadServices.h"
#include "Runtime/serialization/persistent/ScriptBehaviourBinding.h"

// What serialization asks of the running script runtime: binding a produced script behaviour to its
// script, the script instance data of a behaviour for its type tree, and the domain of the preload thread.
ScriptBehaviourBinding& GetScriptBehaviourBinding();
ScriptDataRangeSource& GetScriptDataRanges();
PreloadScriptDomain& GetPreloadScriptDomain();
