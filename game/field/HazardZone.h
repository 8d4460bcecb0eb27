#pragma once
#include "script_api/objects/EngineObjectHandles.h"

namespace script_runtime
{
class ImageBuilder;
}

namespace OxlenEngine
{
struct BoxCollider;
}

namespace SpriteUI
{
struct StateSpriteBase;
}

namespace Morrowcart
{
// A hazard of the field that arms itself once it comes into view: until then its collider is off. Leaving the
// view after it was seen destroys it; one that leaves unseen only loses its collider and stays.
struct HazardZone : OxlenEngine::MonoBehaviour
{
    SpriteUI::StateSpriteBase* sprite;
    bool seen;
    OxlenEngine::BoxCollider* zoneCollider;

    // Animation 0 at a random frame 0 to 11; the box collider off.
    void Start();
    void OnBecameVisible();
    void OnBecameInvisible();
};

void RegisterHazardZone(script_runtime::ImageBuilder& image);
} // namespace Morrowcart
