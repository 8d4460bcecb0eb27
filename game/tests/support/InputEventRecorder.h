/*
 * Turns the input layer's button and axis callbacks into plain values that a test can compare with
 * expected ones. Handlers made by the recorder unpack their raw arguments into one shared list,
 * which a test reads or drains. The expected side is built by two helper functions that fill the
 * unused field with the same zero as the handlers do, so whole events compare equal.
 */
#pragma once
#include "game/input/InputTypes.h"
#include "game/state/ScriptValues.h"
#include "script_api/delegates/Delegate.h"

#include <cstdint>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

// One event a source raised: a button event (state given) or an axis event (value given).
struct RecordedInputEvent
{
    bool button;
    int32_t action;
    int32_t state;
    std::string device;
    int32_t index;
    float value;

    // Compares the float exactly, so an expected axis value must be the very float the source
    // raises.
    bool operator==(const RecordedInputEvent&) const = default;
};

// GoogleTest finds this by name for failure messages; action 2, state 1 from "Pad" prints as:
// button 2 state 1 value 0 from "Pad" 0.
inline void PrintTo(const RecordedInputEvent& event, std::ostream* out)
{
    *out << (event.button ? "button " : "axis ") << event.action << " state " << event.state << " value "
         << event.value << " from \"" << event.device << "\" " << event.index;
}

inline RecordedInputEvent ButtonEvent(Morrowcart::ButtonAction action, Morrowcart::ButtonState state,
                                      std::string device, int32_t index = 0)
{
    return {true, static_cast<int32_t>(action), static_cast<int32_t>(state), std::move(device), index, 0.0f};
}
inline RecordedInputEvent AxisEvent(Morrowcart::AxisAction action, float value, std::string device,
                                    int32_t index = 0)
{
    return {false, static_cast<int32_t>(action), 0, std::move(device), index, value};
}

// Handlers of the input layer's two kinds that record every event they get, in order.
class InputEventRecorder
{
public:
    // The list is static, so making or destroying a second recorder also empties the first one's
    // events.
    InputEventRecorder() { s_Events.clear(); }
    ~InputEventRecorder() { s_Events.clear(); }

    Morrowcart::ButtonEventHandler* ButtonHandler()
    {
        return static_cast<Morrowcart::ButtonEventHandler*>(OxlenEngine::Delegate::FromNativeFunction(
            script_runtime::ClassOf<Morrowcart::ButtonEventHandler>(), reinterpret_cast<void*>(&ButtonThunk),
            &ButtonThunk));
    }
    Morrowcart::AxisEventHandler* AxisHandler()
    {
        return static_cast<Morrowcart::AxisEventHandler*>(
            OxlenEngine::Delegate::FromNativeFunction(script_runtime::ClassOf<Morrowcart::AxisEventHandler>(),
                                                      reinterpret_cast<void*>(&AxisThunk), &AxisThunk));
    }

    // The events so far; Take also forgets them.
    const std::vector<RecordedInputEvent>& Events() const { return s_Events; }
    std::vector<RecordedInputEvent> Take() { return std::exchange(s_Events, {}); }

private:
    // Value arguments arrive as pointers to their storage, the string as the object itself.
    static ScriptingObject* ButtonThunk(void*, void** arguments)
    {
        s_Events.push_back({true, *static_cast<int32_t*>(arguments[0]), *static_cast<int32_t*>(arguments[1]),
                            Morrowcart::Utf8(static_cast<ScriptingString*>(arguments[2])),
                            *static_cast<int32_t*>(arguments[3]), 0.0f});
        return nullptr;
    }
    // The value comes last here, after device and index, unlike in AxisEvent.
    static ScriptingObject* AxisThunk(void*, void** arguments)
    {
        s_Events.push_back({false, *static_cast<int32_t*>(arguments[0]), 0,
                            Morrowcart::Utf8(static_cast<ScriptingString*>(arguments[1])),
                            *static_cast<int32_t*>(arguments[2]), *static_cast<float*>(arguments[3])});
        return nullptr;
    }

    // Static because the thunks are plain functions that ignore their first argument and so have
    // no recorder to write to.
    static inline std::vector<RecordedInputEvent> s_Events;
};
