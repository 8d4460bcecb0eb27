/*
 * Feeds the connected game controllers to the player input service as numbered joysticks. The
 * queries and the poll start from the same controller list, which stays empty until
 * LoadGameControllerFramework has succeeded, so before that the count is 0 and polling does
 * nothing. Stick and button values are read from each controller's state at every poll, while the
 * pause button arrives through a handler that leaves a flag for the next poll to report.
 */
#include "Runtime/platform_ios/sensors/GameControllers.h"

#include "Platform/GameController/GameController.h"
#include "Runtime/platform_ios/entry/PlayerInputService.h"

#include <algorithm>
#include <cstdio>

namespace
{
bool s_FrameworkLoaded = false;
// Indexed by the controller's place in the list; controllers from the fifth on always report
// button 0 as released.
bool s_PauseFlags[4] = {};

struct ElementNumber
{
    // A member pointer lets one loop in PollJoysticks read every element. The number serves as
    // both the button and the axis number.
    float GCGamepadState::*value;
    int32_t number;
    bool extendedOnly;
};

// Numbering starts at 4 because axes 0 to 3 belong to the thumbsticks. The triggers, 10 and 11,
// are skipped for a controller without the extended gamepad.
constexpr ElementNumber kElements[] = {
    {&GCGamepadState::dpadUp, 4, false},       {&GCGamepadState::dpadRight, 5, false},
    {&GCGamepadState::dpadDown, 6, false},     {&GCGamepadState::dpadLeft, 7, false},
    {&GCGamepadState::leftShoulder, 8, false}, {&GCGamepadState::rightShoulder, 9, false},
    {&GCGamepadState::leftTrigger, 10, true},  {&GCGamepadState::rightTrigger, 11, true},
    {&GCGamepadState::buttonY, 12, false},     {&GCGamepadState::buttonB, 13, false},
    {&GCGamepadState::buttonA, 14, false},     {&GCGamepadState::buttonX, 15, false},
};

std::vector<std::shared_ptr<GCController>> Controllers()
{
    return s_FrameworkLoaded ? GCController::Controllers() : std::vector<std::shared_ptr<GCController>>();
}

// Toggles the pause flag of the controller's current index.
void OnControllerPaused(GCController& controller)
{
    // The handler receives only the controller, so its index is found by comparing addresses in
    // the current list. One that is not among the first four changes no flag.
    const std::vector<std::shared_ptr<GCController>> controllers = Controllers();
    for (size_t index = 0; index < controllers.size() && index < 4; ++index)
        if (controllers[index].get() == &controller)
            s_PauseFlags[index] = !s_PauseFlags[index];
}
} // namespace

void LoadGameControllerFramework()
{
    // A failed load leaves the flag false, so a later call tries again.
    if (!s_FrameworkLoaded)
        s_FrameworkLoaded = GCController::LoadFramework();
}

int32_t GetJoystickCount()
{
    return static_cast<int32_t>(Controllers().size());
}

void GetJoystickName(int32_t index, char* buffer, size_t size)
{
    if (buffer == nullptr || size == 0)
        return;
    const std::vector<std::shared_ptr<GCController>> controllers = Controllers();
    if (index < 0 || static_cast<size_t>(index) >= controllers.size())
    {
        std::snprintf(buffer, size, "unknown");
        return;
    }
    const GCController& controller = *controllers[static_cast<size_t>(index)];
    const std::string& vendor = controller.VendorName();
    // The vendor test comes first and so overrides what the controller says about being attached.
    const char* attachment = vendor.find("Forwarded") != std::string::npos ? "unknown"
                             : controller.IsAttachedToDevice()             ? "wired"
                                                                           : "wireless";
    // Index 0 with an extended, attached controller of vendor "Pad" gives "[extended,wired]
    // joystick 1 by Pad".
    std::snprintf(buffer, size, "[%s,%s] joystick %d by %s",
                  controller.HasExtendedGamepad() ? "extended" : "basic", attachment, index + 1,
                  vendor.c_str());
}

void GetJoystickNames(std::vector<std::string>& names)
{
    names.clear();
    const int32_t count = GetJoystickCount();
    for (int32_t index = 0; index < count; ++index)
    {
        char buffer[128] = {};
        GetJoystickName(index, buffer, sizeof(buffer));
        names.emplace_back(buffer);
    }
}

void PollJoysticks()
{
    const std::vector<std::shared_ptr<GCController>> controllers = Controllers();
    for (size_t index = 0; index < controllers.size(); ++index)
    {
        GCController& controller = *controllers[index];
        const int32_t joystick = static_cast<int32_t>(index) + 1;
        // Checked at every poll, so a newly connected controller gets the handler the first time
        // it is seen; a handler already set is kept.
        if (!controller.ControllerPausedHandler())
            controller.SetControllerPausedHandler(&OnControllerPaused);

        const GCGamepadState& state = controller.State();
        const bool extended = controller.HasExtendedGamepad();
        if (extended)
        {
            SetJoystickAxis(joystick, 0, state.leftThumbstickX);
            // Both vertical axes change sign: a thumbstick value of 0.5 is passed on as -0.5.
            SetJoystickAxis(joystick, 1, -state.leftThumbstickY);
            SetJoystickAxis(joystick, 2, state.rightThumbstickX);
            SetJoystickAxis(joystick, 3, -state.rightThumbstickY);
        }
        else
        {
            // Without thumbsticks the directional pad drives axes 0 and 1; axes 2 and 3 are not
            // written.
            SetJoystickAxis(joystick, 0, state.dpadX);
            SetJoystickAxis(joystick, 1, -state.dpadY);
        }
        for (const ElementNumber& element : kElements)
        {
            if (element.extendedOnly && !extended)
                continue;
            const float value = state.*element.value;
            // Button and axis use different tests: IsPressed decides the button, while any value
            // other than zero sets the axis to 1. A trigger at 0.1 therefore gives axis 1.0.
            SetJoystickButtonState(joystick, element.number, GCController::IsPressed(value));
            SetJoystickAxis(joystick, element.number, value != 0.0f ? 1.0f : 0.0f);
        }

        // The flag is read before it is cleared, so the press shows in this poll and the next one
        // reports the release.
        const bool paused = index < 4 && s_PauseFlags[index];
        SetJoystickButtonState(joystick, 0, paused);
        if (index < 4)
            s_PauseFlags[index] = false;
    }
}

void SetJoystickButtonState(int32_t joystick, int32_t button, bool pressed)
{
    PlayerInputService* input = ServiceSlot<PlayerInputService>::Get();
    if (input == nullptr)
        return;
    char name[64];
    // Two keys are set for each button, one for this joystick and one without a joystick number:
    // joystick 2, button 14 sets "joystick 2 button 14" and "joystick button 14".
    std::snprintf(name, sizeof(name), "joystick %d button %d", joystick, button);
    input->SetKeyState(input->KeyNameToCode(name), pressed);
    std::snprintf(name, sizeof(name), "joystick button %d", button);
    input->SetKeyState(input->KeyNameToCode(name), pressed);
}

void SetJoystickAxis(int32_t joystick, int32_t axis, float value)
{
    // Without an input service the value is dropped.
    if (PlayerInputService* input = ServiceSlot<PlayerInputService>::Get())
        input->SetJoystickAxis(joystick, axis, value);
}

void SetKeyState(int32_t keyCode, bool pressed)
{
    if (PlayerInputService* input = ServiceSlot<PlayerInputService>::Get())
        input->SetKeyState(keyCode, pressed);
}
