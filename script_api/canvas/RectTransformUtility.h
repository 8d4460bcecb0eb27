#pragma once
#include "Platform/script_runtime/ManagedObjects.h"
#include "script_api/math/Geometry.h"
#include "script_api/math/Rect.h"
#include "script_api/math/Vector2.h"
#include "script_api/math/Vector3.h"

#include <cstdint>

namespace script_runtime
{
class ImageBuilder;
}

namespace OxlenEngine
{
struct Camera;
struct Canvas;
struct RectTransform;
struct Transform;

// Geometry helpers for rect transforms: screen-point tests and conversions, pixel snapping (bindings) and
// the layout flips (script code).
struct RectTransformUtility : ScriptingObject
{
    static bool RectangleContainsScreenPoint(RectTransform* rect, Vector2 screenPoint, Camera* cam);
    static Vector2 PixelAdjustPoint(Vector2 point, Transform* elementTransform, Canvas* canvas);
    static Rect PixelAdjustRect(RectTransform* rectTransform, Canvas* canvas);

    // The camera's ray through (x, y, 0); without a live camera the ray from (x, y, -100) along +z.
    static Ray ScreenPointToRay(Camera* cam, Vector2 screenPos);
    // Where the screen point's ray meets the rect's plane (through its world position, facing the rect's
    // back). False, the point (0, 0, 0), when the ray runs along the plane or meets it at a distance of 0 or
    // less.
    static bool ScreenPointToWorldInRect(RectTransform* rect, Vector2 screenPoint, Camera* cam,
                                         Vector3& worldPoint);
    // That point in the rect's local space (x and y); false, the point (0, 0), where there is none.
    static bool ScreenPointToLocalInRect(RectTransform* rect, Vector2 screenPoint, Camera* cam,
                                         Vector2& localPoint);
    // Mirrors the rect's layout on the axis (0 x, 1 y): the pivot and, unless the positioning is kept, the
    // anchored position and the anchors. Recursive first flips every rect transform child the same way,
    // never keeping its positioning. A null rect is left alone.
    static void FlipLayoutOnAxis(RectTransform* rect, int32_t axis, bool keepPositioning, bool recursive);
    // Swaps x and y of the pivot and the size delta and, unless the positioning is kept, of the anchored
    // position and the anchors; recursive as FlipLayoutOnAxis.
    static void FlipLayoutAxes(RectTransform* rect, bool keepPositioning, bool recursive);
    static Vector2 Transposed(Vector2 input);

    // Bindings.
    static bool INTERNAL_CALL_RectangleContainsScreenPoint(RectTransform* rect, Vector2& screenPoint,
                                                           Camera* cam);
    static void INTERNAL_CALL_PixelAdjustPoint(Vector2& point, Transform* elementTransform, Canvas* canvas,
                                               Vector2& output);
};

void RegisterRectTransformUtility(script_runtime::ImageBuilder& image);
} // namespace OxlenEngine
