/*
 * Turns script handles into native objects and forwards to the canvas library's rect transform
 * helper. The answers come back as a return value, or through the result address for the adjusted
 * point.
 */
#include "artifacts/generated/common/runtime/RectTransformUtilityNatives.h"

#include "Runtime/Mono/ScriptingBindings.h"
#include "Runtime/objects/transform/RectTransform.h"
#include "Runtime/rendering/camera/Camera.h"
#include "Runtime/text/canvas/Canvas.h"
#include "Runtime/text/canvas/RectTransformUtility.h"
#include "artifacts/generated/common/runtime/HandleUnwrap.h"

namespace rect_transform_utility_natives
{
bool RectangleContainsScreenPoint(ScriptingObject* rectTransform, const Vector2f* screenPoint,
                                  ScriptingObject* camera)
{
    // Both handles are optional, so the helper has to cope with no rectangle as well as no camera.
    return RectTransformUtility::RectangleContainsScreenPoint(
        OptionalObjectArgument<RectTransform>(rectTransform), *screenPoint,
        OptionalObjectArgument<Camera>(camera));
}

// The element is unwrapped as a Transform rather than a RectTransform, so a plain transform is
// also passed on instead of becoming none.
void PixelAdjustPoint(const Vector2f* point, ScriptingObject* element, ScriptingObject* canvas,
                      Vector2f* result)
{
    *result = RectTransformUtility::PixelAdjustPoint(*point, OptionalObjectArgument<Transform>(element),
                                                     OptionalObjectArgument<Canvas>(canvas));
}

Rectf PixelAdjustRect(ScriptingObject* rectTransform, ScriptingObject* canvas)
{
    return RectTransformUtility::PixelAdjustRect(OptionalObjectArgument<RectTransform>(rectTransform),
                                                 OptionalObjectArgument<Canvas>(canvas));
}
} // namespace rect_transform_utility_natives
