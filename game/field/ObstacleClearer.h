#pragma once
#include "script_api/objects/EngineObjectHandles.h"

namespace script_runtime
{
class ImageBuilder;
}

namespace OxlenEngine
{
struct Collider;
}

namespace Morrowcart
{
// Clears the field's obstacles it touches: the obstacle leaves the field's list and stops blocking, though it
// stays in view. Its look follows the run's stage.
struct ObstacleClearer : OxlenEngine::MonoBehaviour
{
    // A sprite with animations plays the stage's.
    void Start();
    // A field obstacle is released from the field's list and the collider it met is destroyed.
    void OnTriggerEnter(OxlenEngine::Collider* other);
};

void RegisterObstacleClearer(script_runtime::ImageBuilder& image);
} // namespace Morrowcart
