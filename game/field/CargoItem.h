#pragma once
#include "game/field/FieldObject.h"

namespace OxlenEngine
{
struct AudioClip;
struct Collider;
} // namespace OxlenEngine

namespace Morrowcart
{
// An item lying on the field: player one's actor picks up to two of them, the second player's carrier one.
struct CargoItem : FieldObject
{
    OxlenEngine::AudioClip* pickupClip;

    // The world y is kept within the field's band; x and z stay.
    void Update();
    // The item leaves the controller's list.
    void OnDestroy();
    // An aiming actor with room takes it (count, carry display, removal, clip); otherwise a carrier that
    // accepts it holds it, parented and hidden.
    void OnTriggerEnter(OxlenEngine::Collider* other);
};

void RegisterCargoItem(script_runtime::ImageBuilder& image);
} // namespace Morrowcart
