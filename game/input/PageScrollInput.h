#pragma once
#include "game/input/InputTypes.h"

namespace Morrowcart
{
struct ScrollPage;

// Scrolls a screen's page with the vertical input and leaves the screen for the menu with Back.
struct PageScrollInput : OxlenEngine::MonoBehaviour
{
    float step;
    float deadZone;
    ScrollPage* page;
    bool started;

    // Step 1, dead zone 0.05.
    void Construct();
    // Without a page: logs and stays unsubscribed.
    void OnEnable();
    void OnDisable();
    void OnButton(ButtonAction action, ButtonState state, ScriptingString* deviceName, int32_t deviceIndex);
    // The first event takes the content's position and presses the navigator's focus; vertical input moves
    // the stored position by at most the step, within the page's bounds.
    void OnAxis(AxisAction action, ScriptingString* deviceName, int32_t deviceIndex, float value);
};

void RegisterPageScrollInput(script_runtime::ImageBuilder& image);
} // namespace Morrowcart
