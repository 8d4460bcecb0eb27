#pragma once
#include "script_api/objects/EngineObjectHandles.h"

#include <cstdint>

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
// The arcade track's triggers; each acts only when the vehicle's own collider enters it.

// The start of a track segment: the window of active segments moves to it.
struct SegmentTrigger : OxlenEngine::MonoBehaviour
{
    int32_t index;

    void OnTriggerEnter(OxlenEngine::Collider* other);
};

// A pickup, used once: the bonus starts bonus mode; the goal is reached in bonus mode only and stays armed
// before it; the others are a random good or mixed event.
struct PickupTrigger : OxlenEngine::MonoBehaviour
{
    bool goodKind;
    bool bonus;
    bool goal;
    bool used;

    void OnTriggerEnter(OxlenEngine::Collider* other);
};

// Strikes a member with sickness.
struct HazardTrigger : OxlenEngine::MonoBehaviour
{
    void OnTriggerEnter(OxlenEngine::Collider* other);
};

// Wrecks the vehicle: the run is lost.
struct WreckTrigger : OxlenEngine::MonoBehaviour
{
    void OnTriggerEnter(OxlenEngine::Collider* other);
};

// A marker of the arcade scene's objects, without fields or operations.
struct ArcadeMarker : OxlenEngine::MonoBehaviour
{
};

void RegisterArcadeTriggers(script_runtime::ImageBuilder& image);
} // namespace Morrowcart
