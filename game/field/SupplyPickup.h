#pragma once
#include "game/field/FieldObject.h"

#include <cstdint>

namespace OxlenEngine
{
struct AudioClip;
struct Collider;
} // namespace OxlenEngine

namespace Morrowcart
{
// A pick-up lying on the field: player one's actor collects it for the amount of ammunition.
struct SupplyPickup : FieldObject
{
    OxlenEngine::AudioClip* clip;
    int32_t amount;

    // An aiming actor raises supply 8 by the amount, the supply count is shown again, the pick-up goes and
    // its clip plays; anything else leaves it lying.
    void OnTriggerEnter(OxlenEngine::Collider* other);
    void OnDestroy() { clip = nullptr; }
};

void RegisterSupplyPickup(script_runtime::ImageBuilder& image);
} // namespace Morrowcart
