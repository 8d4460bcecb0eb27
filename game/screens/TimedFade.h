#pragma once
#include "script_api/objects/EngineObjectHandles.h"

namespace script_runtime
{
class ImageBuilder;
}

namespace Morrowcart
{
// A level between 0 and 1 that ramps linearly up or down over a duration of the scene clock; other
// behaviours start the ramps and read the level. With pingPong each ramp that ends starts the opposite one.
struct TimedFade : OxlenEngine::MonoBehaviour
{
    float level;
    float duration;
    float startTime;
    bool rising;
    bool falling;
    bool pingPong;

    // Level 1, idle.
    void Construct();

    // From level 0 up.
    void FadeIn(float seconds);
    void FadeInFromCurrent(float seconds);
    // From level 1 down.
    void FadeOut(float seconds);
    void FadeOutFromCurrent(float seconds);
    // One step of the running ramp; rising wins when both flags are set.
    void Update();
};

void RegisterTimedFade(script_runtime::ImageBuilder& image);
} // namespace Morrowcart
