/*
 * Keeps button listeners, key handlers and axis values in one state for the whole process. The
 * functions in Testing play the part of the pads: they set axis values and call the registered
 * callbacks directly, in order of registration. The state has no lock, so calls must not overlap
 * between threads.
 */
#include "Platform/ConsolePad/ConsolePad.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace ConsolePad
{
namespace
{
struct PadState
{
    std::vector<ButtonListener> listeners;
    std::vector<KeyEventHandler> keyHandlers;
    std::map<std::pair<std::string, int32_t>, float, std::less<>> axisValues;
};

PadState& State()
{
    // Built on first use, so callbacks can be registered even while other static objects are being
    // initialised.
    static PadState state;
    return state;
}
} // namespace

int32_t RegisterButtonListener(ButtonListener listener)
{
    State().listeners.push_back(std::move(listener));
    // The number is the count after adding: 1 for the first listener, 2 for the second.
    return static_cast<int32_t>(State().listeners.size());
}

void AddKeyEventHandler(KeyEventHandler handler)
{
    State().keyHandlers.push_back(std::move(handler));
}

float GetAxisValue(std::string_view axisName, int32_t player)
{
    const auto& values = State().axisValues;
    const auto found = values.find(std::make_pair(std::string(axisName), player));
    // An axis that was never set reads as 0, and looking it up adds no entry.
    return found != values.end() ? found->second : 0.0f;
}

namespace Testing
{
// A copy of the lists is called: a callback may register further ones.
void InjectButton(int32_t deviceNumber, int32_t keyCode, int32_t kind)
{
    const std::vector<ButtonListener> listeners = State().listeners;
    for (const ButtonListener& listener : listeners)
        listener(deviceNumber, keyCode, kind);
}

void InjectKeyEvent(const KeyEvent& event)
{
    const std::vector<KeyEventHandler> handlers = State().keyHandlers;
    for (const KeyEventHandler& handler : handlers)
        handler(event);
}

void SetAxisValue(std::string_view axisName, int32_t player, float value)
{
    State().axisValues[std::make_pair(std::string(axisName), player)] = value;
}

void Reset()
{
    // Drops the callbacks along with the values, so listener numbers start at 1 again.
    State() = PadState();
}
} // namespace Testing
} // namespace ConsolePad
