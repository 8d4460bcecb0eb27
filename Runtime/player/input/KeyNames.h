#pragma once
#include <cstdint>
#include <string_view>

// Key codes: every key, mouse button and joystick button the input system knows is a code from 0 to 569.
// 0 is no key; 323 to 329 are mouse buttons 0 to 6; 330 to 349 are buttons 0 to 19 of any joystick, and
// 330 + 20 × J + B is button B of joystick J (1 to 11).
constexpr int32_t kKeyCodeCount = 570;
constexpr int32_t kNoKeyCode = 0;
constexpr int32_t kFirstMouseButtonKeyCode = 323;
constexpr int32_t kFirstJoystickButtonKeyCode = 330;
constexpr int32_t kJoystickButtonsPerJoystick = 20;

// The name of a key code: lower-case, numbers in decimal; empty for codes without a name and for any value
// outside 0 to 569. The text lives in a constant table.
const char* KeyCodeToName(int32_t keyCode);

// The code of a key name, exact and case-sensitive; 0 for the empty name, an unknown name, or while the key
// name map does not exist.
int32_t KeyNameToCode(std::string_view name);

// The process-wide map from key name to code (memory label Resource), built by the input manager class's
// initialise function and freed by its clean-up.
void CreateKeyNameMap();
void DestroyKeyNameMap();
