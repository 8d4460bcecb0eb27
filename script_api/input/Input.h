#pragma once
#include "Platform/script_runtime/ManagedObjects.h"
#include "script_api/math/Vector2.h"
#include "script_api/math/Vector3.h"

#include <cstdint>

namespace script_runtime
{
class ImageBuilder;
}

namespace OxlenEngine
{
// One touch as the scripts see it, in the layout of the published touch record (copied field by field).
struct Touch
{
    int32_t m_FingerId;
    Vector2 m_Position;
    Vector2 m_RawPosition;
    Vector2 m_PositionDelta;
    float m_TimeDelta;
    int32_t m_TapCount;
    int32_t m_Phase;

    int32_t get_fingerId() { return m_FingerId; }
    Vector2 get_position() { return m_Position; }
    Vector2 get_deltaPosition() { return m_PositionDelta; }
    int32_t get_phase() { return m_Phase; }
};
static_assert(sizeof(Touch) == 40);

// The frame's input: keys, mouse buttons and position, axes and buttons by name, touches, typed text, the
// text composition and the game controllers. Every member but touchSupported is one binding call.
struct Input : ScriptingObject
{
    void Construct() {}

    static bool GetKeyInt(int32_t key);
    static bool GetKeyString(ScriptingString* name);
    static bool GetKeyDownInt(int32_t key);
    static bool GetKeyUpInt(int32_t key);
    static bool GetKey(int32_t key) { return GetKeyInt(key); }
    static bool GetKeyNamed(ScriptingString* name) { return GetKeyString(name); }
    static bool GetKeyDown(int32_t key) { return GetKeyDownInt(key); }
    static bool GetKeyUp(int32_t key) { return GetKeyUpInt(key); }
    static float GetAxis(ScriptingString* axisName);
    static float GetAxisRaw(ScriptingString* axisName);
    static bool GetButton(ScriptingString* buttonName);
    static bool GetButtonDown(ScriptingString* buttonName);
    static bool GetButtonUp(ScriptingString* buttonName);
    static bool GetMouseButton(int32_t button);
    static bool GetMouseButtonDown(int32_t button);
    static bool GetMouseButtonUp(int32_t button);
    static ScriptingArrayOf<ScriptingString*>* GetJoystickNames();
    static void ResetInputAxes();
    static Vector3 get_mousePosition();
    static Vector2 get_mouseScrollDelta();
    static bool get_mousePresent();
    static bool get_anyKeyDown();
    static ScriptingString* get_inputString();
    static Touch GetTouch(int32_t index);
    static int32_t get_touchCount();
    static bool get_touchSupported() { return true; }
    static void set_imeCompositionMode(int32_t mode);
    static ScriptingString* get_compositionString();
    static void set_compositionCursorPos(Vector2 position);

    // Bindings of the vector values.
    static void INTERNAL_get_mousePosition(Vector3& value);
    static void INTERNAL_get_mouseScrollDelta(Vector2& value);
    static void INTERNAL_set_compositionCursorPos(Vector2& value);
};

void RegisterInput(script_runtime::ImageBuilder& image);
} // namespace OxlenEngine
