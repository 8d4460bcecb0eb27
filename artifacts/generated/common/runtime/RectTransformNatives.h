#pragma once
#include "Runtime/Mono/ScriptingBindings.h"
#include "Runtime/foundation/math/Rect.h"
#include "Runtime/foundation/math/Vector2.h"

// The natives of the OxlenEngine.RectTransform bindings: the rectangle and the five layout values, by
// address. A setter given a value within the engine's tolerance of the stored one changes nothing.
namespace rect_transform_natives
{
// The cached rectangle, recomputed first when all four of its values are zero.
void GetRect(ScriptingObject* self, Rectf* value);
void GetAnchorMin(ScriptingObject* self, Vector2f* value);
void SetAnchorMin(ScriptingObject* self, const Vector2f* value);
void GetAnchorMax(ScriptingObject* self, Vector2f* value);
void SetAnchorMax(ScriptingObject* self, const Vector2f* value);
void GetAnchoredPosition(ScriptingObject* self, Vector2f* value);
void SetAnchoredPosition(ScriptingObject* self, const Vector2f* value);
void GetSizeDelta(ScriptingObject* self, Vector2f* value);
void SetSizeDelta(ScriptingObject* self, const Vector2f* value);
void GetPivot(ScriptingObject* self, Vector2f* value);
void SetPivot(ScriptingObject* self, const Vector2f* value);
} // namespace rect_transform_natives
