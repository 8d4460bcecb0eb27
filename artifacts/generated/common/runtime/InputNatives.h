#pragma once
#include "Platform/script_runtime/ManagedObjects.h"
#include "Runtime/Mono/ScriptingBindings.h"
#include "Runtime/foundation/math/Vector2.h"
#include "Runtime/foundation/math/Vector3.h"
#include "Runtime/platform_ios/input/TouchInput.h"

#include <cstdint>

// The natives of OxlenEngine.Input over the input manager of this frame, the published touches and the
// game controllers. Invalid key codes, key names, mouse buttons and touch indices raise script exceptions.
namespace input_natives
{
// Key codes 1 to 569 are looked up, 0 reads false, anything else raises "Invalid KeyCode enum.".
bool GetKeyInt(int32_t keyCode);
bool GetKeyDownInt(int32_t keyCode);
bool GetKeyUpInt(int32_t keyCode);
// A name the key name map does not know, the empty name too, raises "Input Key named: %s is unknown".
bool GetKeyString(BindingString name);
// Buttons 0 to 6 are key codes 323 to 329; others raise "Invalid mouse button index.".
bool GetMouseButton(int32_t button);
bool GetMouseButtonDown(int32_t button);
bool GetMouseButtonUp(int32_t button);
float GetAxis(BindingString name);
float GetAxisRaw(BindingString name);
bool GetButton(BindingString name);
bool GetButtonDown(BindingString name);
bool GetButtonUp(BindingString name);
// One description per connected controller, each read into a zeroed 128-byte buffer.
ScriptingArray* GetJoystickNames();
// The platform keeps no axis state of its own to reset: nothing changes.
void ResetInputAxes();
void GetMousePosition(Vector3f* position);
void GetMouseScrollDelta(Vector2f* delta);
// No mouse on this platform.
bool GetMousePresent();
bool GetAnyKeyDown();
ScriptingString* GetInputString();
// An index outside the published touches raises "Index out of bounds.", a touch that cannot be read
// OxlenEngine.OxlenException "Internal error.".
Touch GetTouch(int32_t index);
int32_t GetTouchCount();
void SetIMECompositionMode(int32_t mode);
ScriptingString* GetCompositionString();
void SetCompositionCursorPos(const Vector2f* position);
} // namespace input_natives
