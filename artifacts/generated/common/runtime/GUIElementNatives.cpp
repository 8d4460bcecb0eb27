/*
 * Answers script hit tests for single GUI elements and for whole layers, using only the x and y of
 * the position. An element is tested against a camera's pixel rectangle, or the screen's when
 * there is no camera, while a layer does its own search.
 */
#include "artifacts/generated/common/runtime/GUIElementNatives.h"

#include "Runtime/Mono/ScriptingBindings.h"
#include "Runtime/Mono/ScriptingWrappers.h"
#include "Runtime/imgui/elements/GUIElement.h"
#include "Runtime/imgui/elements/GUILayer.h"
#include "Runtime/objects/registry/PPtr.h"
#include "Runtime/player/screen/ScreenManager.h"
#include "Runtime/rendering/camera/Camera.h"

namespace gui_element_natives
{
namespace
{
Rectf CameraRectOf(ScriptingObject* handle)
{
    // Looked up by instance ID instead of unwrapped, so a missing camera falls through to the
    // screen and does not raise.
    if (const Camera* camera = DereferencePPtr<Camera>(ScriptingObjectGetInstanceID(handle)))
        return camera->GetPixelRect();
    const ScreenManager* screen = GetScreenManager();
    // Without a screen manager there is no size to report, so the rectangle is empty.
    if (screen == nullptr)
        return Rectf(0.0f, 0.0f, 0.0f, 0.0f);
    return Rectf(0.0f, 0.0f, static_cast<float>(screen->GetWidth()), static_cast<float>(screen->GetHeight()));
}
} // namespace

bool HitTest(ScriptingObject* element, const Vector3f* position, ScriptingObject* camera)
{
    GUIElement* self = ScriptingObjectToObject<GUIElement>(element);
    return self->HitTest(Vector2f(position->x, position->y), CameraRectOf(camera));
}

ScriptingObject* LayerHitTest(ScriptingObject* layer, const Vector3f* position)
{
    GUILayer* self = ScriptingObjectToObject<GUILayer>(layer);
    return GetOrCreateScriptingWrapper(self->HitTest(Vector2f(position->x, position->y)));
}
} // namespace gui_element_natives
