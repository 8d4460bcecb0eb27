/*
 * Forwards script calls on canvases and canvas groups to the native objects behind their script
 * wrappers. Every native that takes a self resolves it through one of two unwrap helpers and makes
 * a single call on the result, so this code keeps no state of its own. Objects handed back to
 * script pass through GetOrCreateScriptingWrapper, while numbers and flags cross by value. No
 * argument is range-checked here: a setter passes its value on as given, apart from the casts of
 * the render mode and the sorting order.
 */
#include "artifacts/generated/common/runtime/CanvasNatives.h"

#include "Runtime/Mono/ScriptingBindings.h"
#include "Runtime/Mono/ScriptingWrappers.h"
#include "Runtime/rendering/camera/Camera.h"
#include "Runtime/shaders/materials/Material.h"
#include "Runtime/text/canvas/Canvas.h"
#include "Runtime/text/canvas/CanvasGroup.h"

namespace canvas_natives
{
namespace
{
// The callers use the result without a null test, which relies on the unwrap raising for a null or
// destroyed self instead of returning.
Canvas* Unwrap(ScriptingObject* self)
{
    return ScriptingObjectToObject<Canvas>(self);
}

CanvasGroup* UnwrapGroup(ScriptingObject* self)
{
    return ScriptingObjectToObject<CanvasGroup>(self);
}
} // namespace

int32_t GetRenderMode(ScriptingObject* self)
{
    return static_cast<int32_t>(Unwrap(self)->GetRenderMode());
}

void SetRenderMode(ScriptingObject* self, int32_t mode)
{
    // The cast checks nothing, so a number that names no mode reaches the canvas unchanged.
    Unwrap(self)->SetRenderMode(static_cast<RenderMode>(mode));
}

bool GetIsRootCanvas(ScriptingObject* self)
{
    return Unwrap(self)->IsRootCanvas();
}

ScriptingObject* GetWorldCamera(ScriptingObject* self)
{
    return GetOrCreateScriptingWrapper(Unwrap(self)->GetWorldCamera());
}

float GetScaleFactor(ScriptingObject* self)
{
    return Unwrap(self)->GetScaleFactor();
}

void SetScaleFactor(ScriptingObject* self, float factor)
{
    Unwrap(self)->SetScaleFactor(factor);
}

float GetReferencePixelsPerUnit(ScriptingObject* self)
{
    return Unwrap(self)->GetReferencePixelsPerUnit();
}

void SetReferencePixelsPerUnit(ScriptingObject* self, float pixelsPerUnit)
{
    Unwrap(self)->SetReferencePixelsPerUnit(pixelsPerUnit);
}

bool GetPixelPerfect(ScriptingObject* self)
{
    return Unwrap(self)->GetPixelPerfect();
}

void SetPixelPerfect(ScriptingObject* self, bool pixelPerfect)
{
    Unwrap(self)->SetPixelPerfect(pixelPerfect);
}

int32_t GetRenderOrder(ScriptingObject* self)
{
    return Unwrap(self)->GetRenderOrder();
}

bool GetOverrideSorting(ScriptingObject* self)
{
    return Unwrap(self)->GetOverrideSorting();
}

void SetOverrideSorting(ScriptingObject* self, bool overrideSorting)
{
    Unwrap(self)->SetOverrideSorting(overrideSorting);
}

int32_t GetSortingOrder(ScriptingObject* self)
{
    return Unwrap(self)->GetSortingOrder();
}

void SetSortingOrder(ScriptingObject* self, int32_t order)
{
    // Keeps the low 16 bits only: 32767 stays as it is, 32768 becomes -32768 and 65536 becomes 0,
    // so a larger number can end up sorting lower.
    Unwrap(self)->SetSortingOrder(static_cast<int16_t>(order));
}

int32_t GetSortingLayerID(ScriptingObject* self)
{
    return Unwrap(self)->GetSortingLayerID();
}

void SetSortingLayerID(ScriptingObject* self, int32_t uniqueID)
{
    Unwrap(self)->SetSortingLayerID(uniqueID);
}

ScriptingObject* GetDefaultCanvasMaterial()
{
    return GetOrCreateScriptingWrapper(Canvas::GetDefaultCanvasMaterial());
}

float GetGroupAlpha(ScriptingObject* self)
{
    return UnwrapGroup(self)->GetAlpha();
}

void SetGroupAlpha(ScriptingObject* self, float alpha)
{
    UnwrapGroup(self)->SetAlpha(alpha);
}

bool GetGroupInteractable(ScriptingObject* self)
{
    return UnwrapGroup(self)->GetInteractable();
}

bool GetGroupBlocksRaycasts(ScriptingObject* self)
{
    return UnwrapGroup(self)->GetBlocksRaycasts();
}

bool GetGroupIgnoreParentGroups(ScriptingObject* self)
{
    return UnwrapGroup(self)->GetIgnoreParentGroups();
}
} // namespace canvas_natives
