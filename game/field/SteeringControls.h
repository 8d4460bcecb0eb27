#pragma once
#include "script_api/objects/EngineObjectHandles.h"

namespace script_runtime
{
class ImageBuilder;
}

namespace Morrowcart
{
struct SteeringBody;

// What the arcade run's on-screen controls call: one frame of steering on the target's vehicle per call.
struct SteeringRelay : OxlenEngine::MonoBehaviour
{
    OxlenEngine::GameObject* target;
    SteeringBody* vehicle;

    // The vehicle is the target's steering body.
    void Start();
    void PressLeft();
    void PressRight();
};

// A half of the screen that steers while one of the first three touches is down in it: the left half left,
// the right half right. The right zone polls the touch table first; the left one reads it as it stands and
// passes over a touch reported at x or y exactly 0.
struct LeftTouchZone : OxlenEngine::MonoBehaviour
{
    SteeringRelay* relay;
    bool pressed;

    void Update();
};

struct RightTouchZone : OxlenEngine::MonoBehaviour
{
    SteeringRelay* relay;
    bool pressed;

    void Update();
};

void RegisterSteeringControls(script_runtime::ImageBuilder& image);
} // namespace Morrowcart
