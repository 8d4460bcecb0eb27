#pragma once
#include "Runtime/Mono/serialization/ScriptFieldCommands.h"

class StreamReadTransfer;

// The script field transfer of each kind, run by a script behaviour after its native fields when it has a
// script instance: the class's command list for the kind (cached on the record when there is one) over the
// instance.
void TransferScriptFields(StreamReadTransfer& transfer, ScriptingObject* instance,
                          ScriptingClass* scriptClass, MonoScriptCache* record);

// The routines of each kind.
const ScriptFieldKindRoutines& GetScriptFieldPlainReadRoutines();
