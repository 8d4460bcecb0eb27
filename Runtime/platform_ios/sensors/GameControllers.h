#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Game controllers as joysticks: controller index i is joystick i + 1.

// Loads the controller framework once (SDL's game controller support here).
void LoadGameControllerFramework();
int32_t GetJoystickCount();
// "[extended|basic,wired|wireless|unknown] joystick <n> by <vendor>" cut to the buffer; "unknown" for no
// controller at the index. The attachment is "unknown" for a vendor containing "Forwarded".
void GetJoystickName(int32_t index, char* buffer, size_t size);
void GetJoystickNames(std::vector<std::string>& names);
// Reads every controller into the input manager: axes, the buttons of the element table, and button 0 from
// the pause button (pressed for exactly one poll after each press).
void PollJoysticks();

// Forwarders into the input manager: the key states of "joystick <j> button <b>" and "joystick button <b>",
// a joystick axis, a key state by code.
void SetJoystickButtonState(int32_t joystick, int32_t button, bool pressed);
void SetJoystickAxis(int32_t joystick, int32_t axis, float value);
void SetKeyState(int32_t keyCode, bool pressed);
