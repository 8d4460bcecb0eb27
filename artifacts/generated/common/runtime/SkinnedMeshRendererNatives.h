#pragma once
#include "Platform/script_runtime/ManagedObjects.h"

// The natives of OxlenEngine.SkinnedMeshRenderer. The renderer is required: a null or destroyed one raises
// System.NullReferenceException.
namespace skinned_mesh_renderer_natives
{
// The instance IDs of the transforms (0 for a null element; a null array is an empty one).
void SetBones(ScriptingObject* self, ScriptingArray* bones);
// The wrapper of the renderer's mesh; null without one.
ScriptingObject* GetSharedMesh(ScriptingObject* self);
// A null mesh leaves the renderer without one.
void SetSharedMesh(ScriptingObject* self, ScriptingObject* mesh);
} // namespace skinned_mesh_renderer_natives
