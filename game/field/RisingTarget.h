#pragma once
#include "script_api/objects/EngineObjectHandles.h"

namespace script_runtime
{
class ImageBuilder;
}

namespace Morrowcart
{
// A target that rises toward the player, slower the nearer the player stands; a push sends it down for a
// while, and once sinking it goes down until it is below where it started and is gone.
struct RisingTarget : OxlenEngine::MonoBehaviour
{
    float riseSpeed;
    float sinkSpeed;
    float pushTime;
    float pushStart;
    bool pushed;
    bool sinking;
    float startY;

    void Start();
    // Pushed or sinking: down by the sink speed (a sinking target below its start is destroyed; the push
    // ends after its time). Otherwise up by the rise speed, which is logged.
    void Update();
    // The rise speed by the distance d to the field's player: riseSpeed × ((clamp(d, 400, 600) − 400) / 400
    // + 0.5), half speed at 400 or nearer, full speed at 600 or farther.
    float RiseSpeed();
    void Push();
    void StartSinking() { sinking = true; }
};

void RegisterRisingTarget(script_runtime::ImageBuilder& image);
} // namespace Morrowcart
