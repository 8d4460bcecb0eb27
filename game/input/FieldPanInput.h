#pragma once
#include "game/input/InputTypes.h"

namespace Morrowcart
{
struct FieldController;
struct PanTarget;

// Pans the play field's view with the move axes, only while the field's player input is locked.
struct FieldPanInput : OxlenEngine::MonoBehaviour
{
    float step;
    float speed;
    float deadZone;
    FieldController* fieldController;
    PanTarget* target;

    // Step and speed 1, dead zone 0.05.
    void Construct();
    // Without a field controller: logs and stays unsubscribed.
    void OnEnable();
    void OnDisable();
    void OnButton(ButtonAction, ButtonState, ScriptingString*, int32_t) {}
    // Moves the pan point by at most the step from where the target is, within the field's pan bounds.
    void OnAxis(AxisAction action, ScriptingString* deviceName, int32_t deviceIndex, float value);

private:
    // The pan target on the controller's pan object, cached; none without one.
    PanTarget* Target();
};

void RegisterFieldPanInput(script_runtime::ImageBuilder& image);
} // namespace Morrowcart
