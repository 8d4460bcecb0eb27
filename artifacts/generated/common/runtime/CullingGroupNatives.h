#pragma once
#include "Platform/script_runtime/ManagedObjects.h"

class CullingGroup;

// The natives of OxlenEngine.CullingGroup: the script object's first field holds its native group.
namespace culling_group_natives
{
// The native group of a script culling group; null for a null object or a released group.
CullingGroup* CullingGroupOf(ScriptingObject* self);
// Releases the group when set and clears the field.
void Dispose(ScriptingObject* self);
// Reports that the group was collected without Dispose, then does what Dispose does.
void FinalizerFailure(ScriptingObject* self);
} // namespace culling_group_natives
