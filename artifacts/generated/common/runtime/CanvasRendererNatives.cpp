/*
 * Carries script calls on a canvas renderer over to the native renderer, which holds all the
 * state. Self is unwrapped first and must exist, whereas material, texture and mesh arguments go
 * through OptionalObjectArgument, so script can pass null to take one away. Colours and rectangles
 * arrive by address and are read during the call. Counts and slot indices are handed on unchecked,
 * which leaves their limits to the renderer.
 */
#include "artifacts/generated/common/runtime/CanvasRendererNatives.h"

#include "Runtime/Mono/ScriptingBindings.h"
#include "Runtime/meshes/mesh/Mesh.h"
#include "Runtime/shaders/materials/Material.h"
#include "Runtime/text/canvas/CanvasRenderer.h"
#include "Runtime/textures/Texture.h"
#include "artifacts/generated/common/runtime/HandleUnwrap.h"

namespace canvas_renderer_natives
{
namespace
{
CanvasRenderer* Unwrap(ScriptingObject* self)
{
    return ScriptingObjectToObject<CanvasRenderer>(self);
}
} // namespace

void SetColor(ScriptingObject* self, const ColorRGBA* color)
{
    Unwrap(self)->SetColor(*color);
}

ColorRGBA GetColor(ScriptingObject* self)
{
    return Unwrap(self)->GetColor();
}

void EnableRectClipping(ScriptingObject* self, const Rectf* rect)
{
    Unwrap(self)->EnableRectClipping(*rect);
}

void DisableRectClipping(ScriptingObject* self)
{
    Unwrap(self)->DisableRectClipping();
}

void SetHasPopInstruction(ScriptingObject* self, bool hasPopInstruction)
{
    Unwrap(self)->SetHasPopInstruction(hasPopInstruction);
}

int32_t GetMaterialCount(ScriptingObject* self)
{
    return Unwrap(self)->GetMaterialCount();
}

void SetMaterialCount(ScriptingObject* self, int32_t count)
{
    Unwrap(self)->SetMaterialCount(count);
}

void SetMaterial(ScriptingObject* self, ScriptingObject* material, int32_t index)
{
    // A material that cannot be resolved does not stop the call: the renderer still gets the
    // index, together with no material.
    Unwrap(self)->SetMaterial(OptionalObjectArgument<Material>(material), index);
}

void SetPopMaterialCount(ScriptingObject* self, int32_t count)
{
    Unwrap(self)->SetPopMaterialCount(count);
}

void SetPopMaterial(ScriptingObject* self, ScriptingObject* material, int32_t index)
{
    Unwrap(self)->SetPopMaterial(OptionalObjectArgument<Material>(material), index);
}

void SetTexture(ScriptingObject* self, ScriptingObject* texture)
{
    Unwrap(self)->SetTexture(OptionalObjectArgument<Texture>(texture));
}

void SetMesh(ScriptingObject* self, ScriptingObject* mesh)
{
    Unwrap(self)->SetMesh(OptionalObjectArgument<Mesh>(mesh));
}

void Clear(ScriptingObject* self)
{
    Unwrap(self)->Clear();
}

bool GetCull(ScriptingObject* self)
{
    return Unwrap(self)->GetCull();
}

void SetCull(ScriptingObject* self, bool cull)
{
    Unwrap(self)->SetCull(cull);
}

int32_t GetAbsoluteDepth(ScriptingObject* self)
{
    // The slot is taken by reference and read at once. Its depth counts only while the slot is
    // bound, so a bound slot with depth 3 answers 3, and an unbound one answers -1 whatever number
    // it still holds.
    const InstructionSlot& slot = Unwrap(self)->GetMainSlot();
    return slot.IsBound() ? slot.absoluteDepth : -1;
}

bool GetHasMoved(ScriptingObject* self)
{
    return Unwrap(self)->HasMoved();
}
} // namespace canvas_renderer_natives
