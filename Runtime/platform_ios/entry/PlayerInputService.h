#pragma once
#include "Runtime/foundation/input/InputEvent.h"
#include "Runtime/foundation/math/Vector2.h"
#include "Runtime/foundation/utility/ServiceSlot.h"

#include <cstdint>

// What the platform's input intake needs of the player's input manager and GUI event queue; installed at
// start-up where the player is visible (ServiceSlot<PlayerInputService>). Without one, touches are still
// tracked but no key, mouse or joystick state reaches the player.
class PlayerInputService
{
public:
    virtual ~PlayerInputService() = default;

    virtual void SetKeyState(int32_t keyCode, bool down) = 0;
    virtual void SetJoystickAxis(int32_t row, int32_t axis, float value) = 0;
    // 0 for a name that is no key.
    virtual int32_t KeyNameToCode(const char* name) = 0;
    virtual bool GetSimulateMouseWithTouches() = 0;
    virtual Vector2f GetMousePosition() = 0;
    virtual void SetMousePosition(const Vector2f& position) = 0;
    virtual Vector2f GetMouseDelta() = 0;
    virtual void SetMouseDelta(const Vector2f& delta) = 0;
    virtual void QueueGUIEvent(const InputEvent& event) = 0;
};
