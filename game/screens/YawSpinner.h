#pragma once
#include "script_api/objects/EngineObjectHandles.h"

namespace script_runtime
{
class ImageBuilder;
}

namespace Morrowcart
{
struct TimedFade;

// Turns its object about its own up axis at a speed scaled by the level of the object's fade.
struct YawSpinner : OxlenEngine::MonoBehaviour
{
    // Degrees per second at level 1.
    float speed;
    bool spinning;
    TimedFade* fade;

    // Speed 400.
    void Construct();
    void Awake();
    void Update();
};

void RegisterYawSpinner(script_runtime::ImageBuilder& image);
} // namespace Morrowcart
