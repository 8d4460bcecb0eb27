#pragma once
#include "script_api/objects/EngineObjectHandles.h"

namespace script_runtime
{
class ImageBuilder;
}

namespace Morrowcart
{
struct ChaseRunner;

// Drops an object of the drop pool below itself at random intervals, while the runner that carries it is not
// defeated. The clock is the scene controller's; the first drop falls due the first delay after clock 0.
struct DropSpawner : OxlenEngine::MonoBehaviour
{
    // The chase runner that carries the spawner; nothing drops once it is defeated.
    ChaseRunner* source;
    // Not read by the spawner.
    OxlenEngine::Object* spareReference;
    float minDelay;
    float maxDelay;
    float delay;
    float lastDrop;

    // The first delay, drawn from minDelay to maxDelay (both included).
    void Start();
    // Once the delay after the last drop has passed: a pooled drop 26 below and half a unit behind the
    // spawner, under the field controller, and a new delay.
    void Update();
};

void RegisterDropSpawner(script_runtime::ImageBuilder& image);
} // namespace Morrowcart
