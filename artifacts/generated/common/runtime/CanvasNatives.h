#pragma once
#include "Platform/script_runtime/ManagedObjects.h"

#include <cstdint>

// The natives of OxlenEngine.Canvas and OxlenEngine.CanvasGroup over the text library's canvases and canvas
// groups. A null or destroyed self raises System.NullReferenceException with an empty message before anything
// else happens. The getters of values that only a root canvas keeps read the root (or the sorting root); the
// setters go to the canvas's own operations, which store on the root where the value belongs there.
namespace canvas_natives
{
// The effective render mode: camera mode counts as overlay while the root's camera does not resolve.
int32_t GetRenderMode(ScriptingObject* self);
void SetRenderMode(ScriptingObject* self, int32_t mode);
bool GetIsRootCanvas(ScriptingObject* self);
// The root's camera's script object, null when it does not resolve.
ScriptingObject* GetWorldCamera(ScriptingObject* self);
float GetScaleFactor(ScriptingObject* self);
void SetScaleFactor(ScriptingObject* self, float factor);
float GetReferencePixelsPerUnit(ScriptingObject* self);
void SetReferencePixelsPerUnit(ScriptingObject* self, float pixelsPerUnit);
bool GetPixelPerfect(ScriptingObject* self);
void SetPixelPerfect(ScriptingObject* self, bool pixelPerfect);
// The position in the canvas manager's list, the list's length when the canvas is not listed.
int32_t GetRenderOrder(ScriptingObject* self);
// The canvas's own flag.
bool GetOverrideSorting(ScriptingObject* self);
void SetOverrideSorting(ScriptingObject* self, bool overrideSorting);
// The sorting root's order, sign-extended from 16 bits.
int32_t GetSortingOrder(ScriptingObject* self);
// Stored as a signed 16-bit number (40000 gives -25536).
void SetSortingOrder(ScriptingObject* self, int32_t order);
int32_t GetSortingLayerID(ScriptingObject* self);
void SetSortingLayerID(ScriptingObject* self, int32_t uniqueID);
// The shared default material's script object.
ScriptingObject* GetDefaultCanvasMaterial();

float GetGroupAlpha(ScriptingObject* self);
void SetGroupAlpha(ScriptingObject* self, float alpha);
bool GetGroupInteractable(ScriptingObject* self);
bool GetGroupBlocksRaycasts(ScriptingObject* self);
bool GetGroupIgnoreParentGroups(ScriptingObject* self);
} // namespace canvas_natives
