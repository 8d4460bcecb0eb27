#pragma once
#include "Platform/script_runtime/ManagedObjects.h"
#include "Runtime/foundation/math/ColorRGBA.h"
#include "Runtime/foundation/math/Rect.h"

#include <cstdint>

// The natives of OxlenEngine.CanvasRenderer over the text library's canvas renderers. A null or destroyed
// self raises System.NullReferenceException with an empty message before anything else happens; a material,
// texture or mesh argument that is null, destroyed or of another class is passed on as none.
namespace canvas_renderer_natives
{
void SetColor(ScriptingObject* self, const ColorRGBA* color);
ColorRGBA GetColor(ScriptingObject* self);
void EnableRectClipping(ScriptingObject* self, const Rectf* rect);
void DisableRectClipping(ScriptingObject* self);
void SetHasPopInstruction(ScriptingObject* self, bool hasPopInstruction);
int32_t GetMaterialCount(ScriptingObject* self);
void SetMaterialCount(ScriptingObject* self, int32_t count);
void SetMaterial(ScriptingObject* self, ScriptingObject* material, int32_t index);
void SetPopMaterialCount(ScriptingObject* self, int32_t count);
void SetPopMaterial(ScriptingObject* self, ScriptingObject* material, int32_t index);
void SetTexture(ScriptingObject* self, ScriptingObject* texture);
void SetMesh(ScriptingObject* self, ScriptingObject* mesh);
void Clear(ScriptingObject* self);
bool GetCull(ScriptingObject* self);
void SetCull(ScriptingObject* self, bool cull);
// The main instruction slot's depth while it is bound to an instruction list, else -1.
int32_t GetAbsoluteDepth(ScriptingObject* self);
// Whether the canvas bounds, the transform or the local bounds are still to be written, or the renderer is to
// be written while inactive.
bool GetHasMoved(ScriptingObject* self);
} // namespace canvas_renderer_natives
