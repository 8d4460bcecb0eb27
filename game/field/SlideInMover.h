#pragma once
#include "script_api/math/Vector3.h"
#include "script_api/objects/EngineObjectHandles.h"

namespace script_runtime
{
class ImageBuilder;
}

namespace Morrowcart
{
// Slides an object in from beyond the right edge of the field's view: each frame it closes a fixed share of
// the way left (per frame, not per second) until it is within 5 units.
struct SlideInMover : OxlenEngine::MonoBehaviour
{
    OxlenEngine::GameObject* mover;
    OxlenEngine::Vector3 target;
    float lerpFactor;
    bool arrived;
    // Where the field's player starts in the field the set belongs to.
    OxlenEngine::GameObject* startPoint;

    // With W the field's half width, the mover starts at (W + 750, 0, 0) and makes for (W − 138, 0, 0).
    void Start();
    void Update();
};

void RegisterSlideInMover(script_runtime::ImageBuilder& image);
} // namespace Morrowcart
