#include "Classes/PlayerInputBridge.h"

#include "Platform/UIKit/KeyForwarding.h"
#include "Runtime/objects/managers/ManagerTable.h"
#include "Runtime/platform_ios/entry/PlayerInputService.h"
#include "Runtime/player/events/GUIEventManager.h"
#include "Runtime/player/input/InputManager.h"
#include "Runtime/player/input/KeyNames.h"

namespace
{
class InputManagerBridge : public PlayerInputService
{
public:
    void SetKeyState(int32_t keyCode, bool down) override
    {
        if (InputManager* input = Input())
            input->SetKeyState(keyCode, down);
    }
    void SetJoystickAxis(int32_t row, int32_t axis, float value) override
    {
        if (InputManager* input = Input())
            input->SetJoystickAxis(row, axis, value);
    }
    int32_t KeyNameToCode(const char* name) override { return name != nullptr ? ::KeyNameToCode(name) : 0; }
    bool GetSimulateMouseWithTouches() override
    {
        const InputManager* input = Input();
        return input != nullptr && input->GetSimulateMouseWithTouches();
    }
    Vector2f GetMousePosition() override
    {
        const InputManager* input = Input();
        return input != nullptr ? input->GetMousePosition() : Vector2f();
    }
    void SetMousePosition(const Vector2f& position) override
    {
        if (InputManager* input = Input())
            input->SetMousePosition(position);
    }
    Vector2f GetMouseDelta() override
    {
        const InputManager* input = Input();
        return input != nullptr ? input->GetMouseDelta() : Vector2f();
    }
    void SetMouseDelta(const Vector2f& delta) override
    {
        if (InputManager* input = Input())
            input->SetMouseDelta(delta);
    }
    // The queue exists from the player's start-up callbacks on, before any manager.
    void QueueGUIEvent(const InputEvent& event) override
    {
        if (Input() != nullptr)
            GetGUIEventManager().QueueEvent(event);
    }

private:
    static InputManager* Input() { return static_cast<InputManager*>(FindManagerInTable(kInputManagerSlot)); }
};

InputManagerBridge s_Bridge;

// The window system's keys reach the input manager through the bridge, by the engine's key names.
void ForwardKeyState(const char* keyName, bool down)
{
    const int32_t keyCode = s_Bridge.KeyNameToCode(keyName);
    if (keyCode != 0)
        s_Bridge.SetKeyState(keyCode, down);
}
} // namespace

void InstallPlayerInputBridge()
{
    ServiceSlot<PlayerInputService>::Install(&s_Bridge);
    SetKeyStateHandler(&ForwardKeyState);
}

void UninstallPlayerInputBridge()
{
    SetKeyStateHandler(nullptr);
    ServiceSlot<PlayerInputService>::Install(nullptr);
}
