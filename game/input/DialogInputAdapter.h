#pragma once
#include "game/input/InputTypes.h"
#include "script_api/math/Vector2.h"

namespace Morrowcart
{
struct DialogScreen;

// Steers a dialog screen with the vertical input and commits it with the action buttons; a listener whose
// dialog is gone destroys its own object.
struct DialogInputAdapter : OxlenEngine::MonoBehaviour
{
    float speed;
    float deadZone;
    DialogScreen* dialog;
    OxlenEngine::Vector2 accumulated;

    // Speed 1, dead zone 0.05.
    void Construct();
    // Subscribes and steers the dialog once, reversed, along (-1, 0).
    void OnEnable();
    void OnDisable();
    void OnButton(ButtonAction action, ButtonState state, ScriptingString* deviceName, int32_t deviceIndex);
    void OnAxis(AxisAction action, ScriptingString* deviceName, int32_t deviceIndex, float value);
    // Passes this frame's vertical input outside the dead zone on to the dialog, then starts over.
    void Update();

private:
    // False, with the listener's object destroyed, when the dialog is gone.
    bool HasDialog();
    bool DialogTakesInput();
};

void RegisterDialogInputAdapter(script_runtime::ImageBuilder& image);
} // namespace Morrowcart
