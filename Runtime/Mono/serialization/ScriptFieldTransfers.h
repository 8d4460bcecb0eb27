#pragma once
#include "Runtime/Mono/serialization/ScriptFieldCommands.h"

class ReferenceRemapTransfer;
class StreamReadTransfer;
class StreamWriteTransfer;
class SwappedStreamReadTransfer;
class TypeTreeReadTransfer;
class TypeTreeBuildTransfer;

// The script field transfer of each kind, run by a script behaviour after its native fields when it has a
// script instance: the class's command list for the kind (cached on the record when there is one) over the
// instance.
void TransferScriptFields(StreamReadTransfer& transfer, ScriptingObject* instance,
                          ScriptingClass* scriptClass, MonoScriptCache* record);
void TransferScriptFields(SwappedStreamReadTransfer& transfer, ScriptingObject* instance,
                          ScriptingClass* scriptClass, MonoScriptCache* record);
void TransferScriptFields(TypeTreeReadTransfer& transfer, ScriptingObject* instance,
                          ScriptingClass* scriptClass, MonoScriptCache* record);
void TransferScriptFields(StreamWriteTransfer& transfer, ScriptingObject* instance,
                          ScriptingClass* scriptClass, MonoScriptCache* record);
void TransferScriptFields(TypeTreeBuildTransfer& transfer, ScriptingObject* instance,
                          ScriptingClass* scriptClass, MonoScriptCache* record);
void TransferScriptFields(ReferenceRemapTransfer& transfer, ScriptingObject* instance,
                          ScriptingClass* scriptClass, MonoScriptCache* record);

// The routines of each kind.
const ScriptFieldKindRoutines& GetScriptFieldPlainReadRoutines();
const ScriptFieldKindRoutines& GetScriptFieldSwappedReadRoutines();
const ScriptFieldKindRoutines& GetScriptFieldGuidedReadRoutines();
const ScriptFieldKindRoutines& GetScriptFieldWriteRoutines();
const ScriptFieldKindRoutines& GetScriptFieldTypeTreeRoutines();
const ScriptFieldKindRoutines& GetScriptFieldRemapRoutines();
