#pragma once
#include "game/input/InputTypes.h"

#include <cstdint>

namespace Morrowcart
{
// One step of a key sequence: a button let go (button action not 0) or an axis at full deflection (axis
// action not 0; +1 when positive, else -1).
struct SequenceStep : ScriptingObject
{
    ButtonAction buttonAction;
    AxisAction axisAction;
    bool positive;
};

// Watches the input hub's events for its steps, each within the timeout (real time) of the step before, and
// acts when the last one is entered. A wrong input does not reset the sequence; only the timeout does.
struct KeySequenceTrigger : OxlenEngine::MonoBehaviour
{
    bool keepAcrossScenes;
    ScriptingList<SequenceStep*>* steps;
    float timeout;
    int32_t position;
    // Real time of the latest accepted step; NaN for none.
    float lastStepTime;

    // Keeps across scenes, a timeout of 5 s, no step time.
    void Construct();
    // Subscribes through the registry, starts the sequence over, and keeps the game object across loads
    // when asked to.
    void OnEnable();
    void OnDisable();
    // Starts over once the timeout has passed since the latest accepted step.
    void Update();
    void OnButton(ButtonAction action, ButtonState state, ScriptingString* deviceName, int32_t deviceIndex);
    void OnAxis(AxisAction action, ScriptingString* deviceName, int32_t deviceIndex, float value);
    void ResetSequence();
    virtual void OnSequenceComplete() {}

private:
    void Accept();
    ButtonEventHandler* ButtonHandler();
    AxisEventHandler* AxisHandler();
};

// Loads its scene in the background when the sequence is complete.
struct SceneSequenceTrigger : KeySequenceTrigger
{
    ScriptingString* sceneName;

    void Construct() { KeySequenceTrigger::Construct(); }
    void OnSequenceComplete() override;
};

// Sends its message to the target (without requiring a receiver), activating the target and its children
// first when asked to.
struct MessageSequenceTrigger : KeySequenceTrigger
{
    OxlenEngine::GameObject* target;
    ScriptingString* messageName;
    bool activateFirst;

    void Construct() { KeySequenceTrigger::Construct(); }
    void OnSequenceComplete() override;
};

void RegisterKeySequenceTriggers(script_runtime::ImageBuilder& image);
} // namespace Morrowcart
