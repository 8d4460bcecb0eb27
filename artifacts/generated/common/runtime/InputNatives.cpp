/*
 * Answers script input queries by checking the argument, converting names to UTF-8 and forwarding
 * to the input manager, the touch functions or the controller functions. Mouse buttons have no
 * lookup of their own: they become key codes and use the same key queries. The code keeps no state
 * between calls. Bad arguments leave through a raised script exception, and the lines after a
 * raise rely on it not returning.
 */
#include "artifacts/generated/common/runtime/InputNatives.h"

#include "Platform/script_runtime/Registration.h"
#include "Runtime/Mono/ScriptingApi.h"
#include "Runtime/Mono/ScriptingExceptions.h"
#include "Runtime/platform_ios/sensors/GameControllers.h"
#include "Runtime/player/input/InputManager.h"

#include <cstring>

namespace input_natives
{
namespace
{
constexpr int32_t kMouseButtonCount = 7;
constexpr size_t kJoystickNameBufferSize = 128;

// True when the code is a key to look up, false for "no key"; raises for anything else.
bool IsKeyToLookUp(int32_t keyCode)
{
    // Code 0 is answered before the range test, so it reads as not pressed and never reaches the
    // input manager.
    if (keyCode == kNoKeyCode)
        return false;
    // The count is one past the last code: 569 passes and 570 raises.
    if (keyCode < 0 || keyCode >= kKeyCodeCount)
        RaiseArgumentException("Invalid KeyCode enum.");
    return true;
}

int32_t MouseButtonKeyCode(int32_t button)
{
    if (button < 0 || button >= kMouseButtonCount)
        RaiseArgumentException("Invalid mouse button index.");
    // Button 2, for example, becomes 323 + 2 = 325.
    return kFirstMouseButtonKeyCode + button;
}
} // namespace

bool GetKeyInt(int32_t keyCode)
{
    return IsKeyToLookUp(keyCode) && GetInputManager().GetKey(keyCode);
}

bool GetKeyDownInt(int32_t keyCode)
{
    return IsKeyToLookUp(keyCode) && GetInputManager().GetKeyDown(keyCode);
}

bool GetKeyUpInt(int32_t keyCode)
{
    return IsKeyToLookUp(keyCode) && GetInputManager().GetKeyUp(keyCode);
}

bool GetKeyString(BindingString name)
{
    EngineString text = BindingString::ToUtf8(name);
    // The converted text is kept in a local because the error message below needs it again.
    int32_t keyCode = KeyNameToCode(text);
    // An unknown name must raise here: passed on to GetKeyInt, its code would quietly read as
    // false.
    if (keyCode == kNoKeyCode)
        RaiseArgumentException("Input Key named: %s is unknown", text.c_str());
    return GetKeyInt(keyCode);
}

bool GetMouseButton(int32_t button)
{
    return GetInputManager().GetKey(MouseButtonKeyCode(button));
}

bool GetMouseButtonDown(int32_t button)
{
    return GetInputManager().GetKeyDown(MouseButtonKeyCode(button));
}

bool GetMouseButtonUp(int32_t button)
{
    return GetInputManager().GetKeyUp(MouseButtonKeyCode(button));
}

float GetAxis(BindingString name)
{
    // The temporary UTF-8 string lives until the end of the full expression, so its c_str() stays
    // valid during the call. The axis and button queries below depend on the same rule.
    return GetInputManager().GetAxis(BindingString::ToUtf8(name).c_str());
}

float GetAxisRaw(BindingString name)
{
    return GetInputManager().GetAxisRaw(BindingString::ToUtf8(name).c_str());
}

bool GetButton(BindingString name)
{
    return GetInputManager().GetButton(BindingString::ToUtf8(name).c_str());
}

bool GetButtonDown(BindingString name)
{
    return GetInputManager().GetButtonDown(BindingString::ToUtf8(name).c_str());
}

bool GetButtonUp(BindingString name)
{
    return GetInputManager().GetButtonUp(BindingString::ToUtf8(name).c_str());
}

ScriptingArray* GetJoystickNames()
{
    // The count is read once, so the array length and the loop bound agree.
    const int32_t count = GetJoystickCount();
    ScriptingClass* stringClass = script_runtime::ClassOf<ScriptingString>();
    ScriptingArray* names =
        ScriptingArrayNew(stringClass, sizeof(ScriptingString*), static_cast<uint32_t>(count));
    for (int32_t i = 0; i < count; ++i)
    {
        // The buffer is zeroed anew for each controller, so a read that writes nothing gives an
        // empty name and not the one before it.
        char buffer[kJoystickNameBufferSize] = {};
        GetJoystickName(i, buffer, sizeof(buffer));
        // A name that fills the buffer has no terminating zero: it ends with the buffer.
        ScriptingArraySetObject(names, i, ScriptingStringNewLength(buffer, strnlen(buffer, sizeof(buffer))));
    }
    return names;
}

void ResetInputAxes() {}

void GetMousePosition(Vector3f* position)
{
    // Scripts expect three components; z is fixed at 0.
    const Vector2f& mouse = GetInputManager().GetMousePosition();
    *position = Vector3f(mouse.x, mouse.y, 0.0f);
}

void GetMouseScrollDelta(Vector2f* delta)
{
    *delta = GetInputManager().GetScrollDelta();
}

bool GetMousePresent()
{
    return false;
}

bool GetAnyKeyDown()
{
    return GetInputManager().GetAnyKeyDown();
}

ScriptingString* GetInputString()
{
    return ScriptingStringNew(GetInputManager().GetInputString().c_str());
}

Touch GetTouch(int32_t index)
{
    // With two touches, indices 0 and 1 pass and 2 raises.
    if (index < 0 || static_cast<uint32_t>(index) >= ::GetTouchCount())
        RaiseArgumentException("Index out of bounds.");
    Touch touch;
    // The read can still fail for an index in range; raising keeps an unfilled touch from reaching
    // the script.
    if (!::GetTouch(static_cast<uint32_t>(index), touch))
        RaiseOxlenException("Internal error.");
    return touch;
}

int32_t GetTouchCount()
{
    // The leading :: selects the global function; without it this native would call itself
    // forever.
    return static_cast<int32_t>(::GetTouchCount());
}

void SetIMECompositionMode(int32_t mode)
{
    GetInputManager().SetIMECompositionMode(mode);
}

ScriptingString* GetCompositionString()
{
    return ScriptingStringNew(GetInputManager().GetCompositionString().c_str());
}

void SetCompositionCursorPos(const Vector2f* position)
{
    GetInputManager().SetCompositionCursorPosition(*position);
}
} // namespace input_natives
