#pragma once
#include "Platform/script_runtime/ManagedObjects.h"
#include "Runtime/foundation/math/Vector3.h"

// The natives of OxlenEngine.GUIElement and OxlenEngine.GUILayer. The element and the layer are required: a
// null or destroyed one raises System.NullReferenceException.
namespace gui_element_natives
{
// Whether the position's x and y lie in the element's screen rectangle for the camera's pixel rectangle;
// without a camera (null or destroyed) the whole screen, (0, 0, screen width, screen height), stands for it.
bool HitTest(ScriptingObject* element, const Vector3f* position, ScriptingObject* camera);
// The wrapper of the topmost element the layer finds under the position's x and y; null when none.
ScriptingObject* LayerHitTest(ScriptingObject* layer, const Vector3f* position);
} // namespace gui_element_natives
