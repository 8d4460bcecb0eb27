#pragma once
#include "game/field/FieldBody.h"

namespace Morrowcart
{
struct DirectionalActor;

// A field body that takes two hits: the first only stuns it for a while, the second catches it, counting for
// its actor; caught, it stays where it was and goes once it is off the screen.
struct CatchableCreature : FieldBody
{
    DirectionalActor* linkedActor;
    bool caught;
    OxlenEngine::Vector3 pinned;
    // The sprite may show the two special looks, standing.
    bool specialAnimations;
    bool armed;
    // The level time until which the first hit keeps it still.
    float waitUntil;
    // Seconds of level time the first hit stuns it for.
    float stunTime;

    // The body's construction; no stun running.
    void Construct();

    // A moving body is stopped; caught, pinned until off the screen; a special look stands; stunned, it only
    // chooses its next target; otherwise a step toward it.
    void Update();
    // The first hit arms the stun; the second catches it.
    void Defeat() override;
};

void RegisterCatchableCreature(script_runtime::ImageBuilder& image);
} // namespace Morrowcart
