#pragma once
#include "game/field/FieldObject.h"

namespace OxlenEngine
{
struct AudioClip;
struct Collider;
} // namespace OxlenEngine

namespace Morrowcart
{
// Where player one's actor hands in what it carries: the carried items are booked against the field's goal.
struct DeliveryPoint : FieldObject
{
    OxlenEngine::AudioClip* deliverClip;

    // An aiming actor carrying anything delivers it, and the deliver clip plays; everything else is ignored.
    void OnTriggerEnter(OxlenEngine::Collider* other);
    // The point's body loses whatever velocity a push gave it, so it never moves.
    void Update();
};

void RegisterDeliveryPoint(script_runtime::ImageBuilder& image);
} // namespace Morrowcart
