#pragma once
#include "Platform/script_runtime/ManagedObjects.h"
#include "Runtime/foundation/math/Rect.h"
#include "Runtime/foundation/math/Vector2.h"

// The natives of OxlenEngine.RectTransformUtility over the text library's rect transform utility. Object
// arguments that are null, destroyed or of another class are passed on as none.
namespace rect_transform_utility_natives
{
bool RectangleContainsScreenPoint(ScriptingObject* rectTransform, const Vector2f* screenPoint,
                                  ScriptingObject* camera);
void PixelAdjustPoint(const Vector2f* point, ScriptingObject* element, ScriptingObject* canvas,
                      Vector2f* result);
Rectf PixelAdjustRect(ScriptingObject* rectTransform, ScriptingObject* canvas);
} // namespace rect_transform_utility_natives
