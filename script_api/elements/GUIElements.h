#pragma once
#include "script_api/cameras/Camera.h"
#include "script_api/math/Vector3.h"
#include "script_api/objects/EngineObjectHandles.h"

namespace script_runtime
{
class ImageBuilder;
}

namespace OxlenEngine
{
// The handle of an engine GUI element (a screen-space element drawn by the cameras' GUI layers).
struct GUIElement : Behaviour
{
    void Construct() { Behaviour::Construct(); }

    // Whether the screen position lies in the element's screen rectangle for the whole screen.
    bool HitTest(Vector3 screenPosition);

    // Binding: with a null camera the whole screen stands for the camera's pixel rectangle.
    static bool INTERNAL_CALL_HitTest(GUIElement* self, Vector3& screenPosition, Camera* camera);
};

// The handle of a camera's GUI layer.
struct GUILayer : Behaviour
{
    void Construct() { Behaviour::Construct(); }

    // The topmost element under the screen position, null when none.
    GUIElement* HitTest(Vector3 screenPosition);

    static GUIElement* INTERNAL_CALL_HitTest(GUILayer* self, Vector3& screenPosition);
};

void RegisterGUIElements(script_runtime::ImageBuilder& image);
} // namespace OxlenEngine
