#pragma once
#include "game/input/InputTypes.h"

namespace Morrowcart
{
// A virtual button of the engine's input settings and the action it raises.
struct NamedButtonBinding : ScriptingObject
{
    ScriptingString* buttonName;
    ButtonAction action;
};

// An axis of the engine's input settings, the action it feeds and its scale (1 by default).
struct NamedAxisBinding : ScriptingObject
{
    ScriptingString* axisName;
    AxisAction action;
    float scale;

    void Construct() { scale = 1.0f; }
};

// Raises the hub's kind of events from named buttons and axes, every frame (axes zero included), under its
// fixed device name and index 0; nothing while a text field has the kit's focus. The first one awoken is the
// instance; it is not kept across loads.
struct NamedInputSource : EventListSource<NamedInputSource>
{
    ScriptingList<NamedButtonBinding*>* buttonBindings;
    ScriptingList<NamedAxisBinding*>* axisBindings;
    ButtonEventHandler* buttonEvent;
    AxisEventHandler* axisEvent;

    static inline NamedInputSource* instance;

    static void InitializeStatics() { instance = nullptr; }
    // The instance; an error log and none when there is none.
    static NamedInputSource* get_Instance();
    void Awake();
    void Update();
    // A controller key as a button event: the pad code's action, the event kind's state, the given index.
    void OnPadKey(int32_t deviceIndex, int32_t keyCode, int32_t eventKind);
};

void RegisterNamedInputSource(script_runtime::ImageBuilder& image);
} // namespace Morrowcart
