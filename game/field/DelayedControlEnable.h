#pragma once
#include "script_api/objects/EngineObjectHandles.h"

namespace script_runtime
{
class ImageBuilder;
}

namespace Morrowcart
{
// Keeps the kit control on its object disabled for a moment after its screen opens, so that the press that
// opened the screen does not reach it.
struct DelayedControlEnable : OxlenEngine::MonoBehaviour
{
    float delay;
    float startTime;
    bool done;

    // delay 1 s.
    void Construct();
    // Disables the control and stamps the scene clock.
    void Start();
    // Once the clock has passed the stamp plus the delay, gives the control this behaviour's enabled state.
    void Update();
};

void RegisterDelayedControlEnable(script_runtime::ImageBuilder& image);
} // namespace Morrowcart
