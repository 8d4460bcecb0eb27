#pragma once
#include "script_api/objects/EngineObjectHandles.h"

#include <cstdint>

namespace script_runtime
{
class ImageBuilder;
}

namespace Morrowcart
{
// The marker of the next destination on the travel view: placed by the distance still to go, moved along
// while the run controller waits on the road, and placed again once the wait is over or a realign is asked.
struct DestinationMarker : OxlenEngine::MonoBehaviour
{
    float speed;
    float divisor;
    // 1 and 2 count the frames of a requested realign.
    int32_t realignCounter;
    int32_t placedEntryId;
    bool placed;

    // Speed 150, divisor 30.
    void Construct();
    void Start();
    // x = -(distance to go x speed x the controller's popup delay) / divisor; the state sprite shows the
    // destination (the entry ids, or 3 and 6 for the endless mode's two offer kinds).
    void Place();
    void Update();
    void RequestRealign() { realignCounter = 1; }
};

void RegisterDestinationMarker(script_runtime::ImageBuilder& image);
} // namespace Morrowcart
