#pragma once
#include "Runtime/foundation/math/Rect.h"
#include "Runtime/foundation/math/Vector2.h"

class Camera;
class Canvas;
class RectTransform;
class Transform;

// Screen-point tests and pixel snapping of user-interface elements, for the script side's utility.
namespace RectTransformUtility
{
// Whether the screen point falls on the rect transform's rectangle. Without a camera the rectangle's world
// corners are taken as screen coordinates: inside by the even-odd rule, or exactly on an edge. With a camera
// its ray through the point must hit one of the rectangle's two triangles. A null rect transform contains
// no point.
bool RectangleContainsScreenPoint(RectTransform* rectTransform, const Vector2f& screenPoint, Camera* camera);

// The point of the element's local space moved so that it falls on the canvas's pixel grid: carried into
// canvas space (after the rounding its ancestors below the canvas will get), snapped at the root canvas's
// scale, carried back. Unchanged without an element or a canvas, for a world-space canvas, a root scale of
// 0, a canvas without a rect transform, or when canvas space cannot be carried back.
Vector2f PixelAdjustPoint(const Vector2f& point, Transform* element, Canvas* canvas);

// The rect transform's rectangle snapped the same way through the middles of its four edges: (0, 0, 0, 0)
// without a rect transform, its rectangle unchanged where a point would be.
Rectf PixelAdjustRect(RectTransform* rectTransform, Canvas* canvas);
} // namespace RectTransformUtility
