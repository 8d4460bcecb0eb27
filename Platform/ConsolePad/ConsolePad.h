#pragma once
#include <cstdint>
#include <functional>
#include <string_view>

// The console controller layer: what a game is given of the console's pads. A button listener is told of
// every pad button (device number, key code, event kind); key event handlers get each key event as a record;
// axis values are read by axis name and player number. Event kinds are kKeyPressed and kKeyReleased.
//
// On this platform no pad reaches the layer: nothing calls back and every axis reads 0, except what the test
// entry below injects. Main thread only.
namespace ConsolePad
{
constexpr int32_t kKeyPressed = 2;
constexpr int32_t kKeyReleased = 3;

// The pad axes by number; kNoAxis names none.
enum class Axis : int32_t
{
    kNoAxis = -1,
    kLeftStickX = 0,
    kLeftStickY = 1,
    kRightStickX = 2,
    kRightStickY = 3,
    kLeftTrigger = 4,
    kRightTrigger = 5,
};
// Every value of the axis enumeration, in order.
constexpr Axis kAxes[] = {Axis::kNoAxis,      Axis::kLeftStickX,  Axis::kLeftStickY,  Axis::kRightStickX,
                          Axis::kRightStickY, Axis::kLeftTrigger, Axis::kRightTrigger};

struct KeyEvent
{
    int32_t keyCode;
    int32_t kind;
    int32_t deviceNumber;
};

using ButtonListener = std::function<void(int32_t deviceNumber, int32_t keyCode, int32_t kind)>;
using KeyEventHandler = std::function<void(const KeyEvent& event)>;

// Registers the listener for good and answers its number (from 1 on).
int32_t RegisterButtonListener(ButtonListener listener);
// Adds a handler of the key event for good.
void AddKeyEventHandler(KeyEventHandler handler);
// The value of the named axis of the player (1 to 4); 0 for what no pad reported.
float GetAxisValue(std::string_view axisName, int32_t player);

// The test entry: a pad's button reaches every listener and a key event every handler, in the order they
// were added; an axis value stays until changed; Reset forgets listeners, handlers and values.
namespace Testing
{
void InjectButton(int32_t deviceNumber, int32_t keyCode, int32_t kind);
void InjectKeyEvent(const KeyEvent& event);
void SetAxisValue(std::string_view axisName, int32_t player, float value);
void Reset();
} // namespace Testing
} // namespace ConsolePad
