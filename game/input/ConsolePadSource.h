#pragma once
#include "Platform/ConsolePad/ConsolePad.h"
#include "game/input/InputTypes.h"

#include <cstdint>

namespace Morrowcart
{
// A pad axis's scale (1 by default).
struct PadAxisScale : ScriptingObject
{
    int32_t padAxis;
    float scale;

    void Construct() { scale = 1.0f; }
};

// Raises the hub's kind of events from the console controller layer: its button and key callbacks as button
// events, its six axes (shaped) and the direction pad (four axis events a frame) as axis events of index 1.
// The first one awoken is the instance and is kept across loads.
struct ConsolePadSource : EventListSource<ConsolePadSource>
{
    ScriptingList<PadAxisScale*>* axisScales;
    ButtonEventHandler* buttonEvent;
    AxisEventHandler* axisEvent;
    // The number of the button listener registered with the layer (0 before Start).
    int32_t listener;
    // Pressed states of the direction pad's codes 19 to 22, at code - 19; none before Start.
    ScriptingArrayOf<bool>* directionPadState;

    static inline ConsolePadSource* instance;

    static void InitializeStatics() { instance = nullptr; }
    static ConsolePadSource* get_Instance();
    void Awake();
    // The direction pad's state, the button listener and the key event handler.
    void Start();
    // With axis handlers: the six axes of player 1, then the direction pad.
    void Update();
    void OnPadButton(int32_t deviceIndex, int32_t keyCode, int32_t eventKind);
    // Direction pad codes 19 to 22 change its state; any other code is a button event.
    void OnPadKeyEvent(const ConsolePad::KeyEvent& event);

    // The pad code's action (0 for a code not in the table).
    static ButtonAction ActionOfKey(int32_t keyCode);
    // The pad code's name; none for a code without one.
    static ScriptingString* KeyName(int32_t keyCode);
    // Axes 0 to 5 have a name and an action; any other number (but -1) is warned about.
    static ScriptingString* AxisName(int32_t axis);
    static AxisAction ActionOfAxis(int32_t axis);
    // 2 pressed, 3 released, anything else neither.
    static ButtonState StateOfEvent(int32_t eventKind);
    // The scaled value through (±0.5, ±0.70707), clamped to ±1; 0, ±0.5 and NaN pass unchanged.
    static float ShapeAxis(float scaled);

private:
    float ScaleOf(int32_t axis);
};

void RegisterConsolePadSource(script_runtime::ImageBuilder& image);
} // namespace Morrowcart
