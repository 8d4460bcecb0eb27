#pragma once
#include "Platform/script_runtime/ManagedObjects.h"
#include "Runtime/foundation/math/AABB.h"

#include <cstdint>

// The natives of OxlenEngine.MeshFilter, OxlenEngine.Renderer and OxlenEngine.MaterialPropertyBlock. The
// handle the method is called on is required (a null or destroyed one raises System.NullReferenceException);
// mesh and material arguments are optional (null or destroyed: none).
namespace mesh_filter_natives
{
ScriptingObject* GetSharedMesh(ScriptingObject* self);
void SetSharedMesh(ScriptingObject* self, ScriptingObject* mesh);
} // namespace mesh_filter_natives

namespace renderer_natives
{
bool GetEnabled(ScriptingObject* self);
void SetEnabled(ScriptingObject* self, bool enabled);
// The low byte of the mode is stored.
void SetShadowCastingMode(ScriptingObject* self, int32_t mode);
void SetReceiveShadows(ScriptingObject* self, bool receive);
// The renderer's own copy of the material of slot 0, made on first use.
ScriptingObject* GetMaterial(ScriptingObject* self);
// The material of slot 0; null without slots or for an empty slot.
ScriptingObject* GetSharedMaterial(ScriptingObject* self);
// Makes one slot when there is none, then sets slot 0 (the other slots stay).
void SetSharedMaterial(ScriptingObject* self, ScriptingObject* material);
// The world bounds of the game object's first renderer: all zero when its extents are.
void GetBounds(ScriptingObject* self, AABB* bounds);
bool GetIsVisible(ScriptingObject* self);
int32_t GetSortingLayerID(ScriptingObject* self);
int32_t GetSortingOrder(ScriptingObject* self);
} // namespace renderer_natives

namespace material_property_block_natives
{
// Drops the handle's reference to its native block, freeing the block with the last one; a null pointer
// does nothing.
void DestroyBlock(ScriptingObject* self);
} // namespace material_property_block_natives
