#pragma once
#include "game/field/FieldObject.h"
#include "script_api/math/Vector2.h"

namespace OxlenEngine
{
struct AudioClip;
}

namespace Morrowcart
{
struct DirectionalActor;

// A creature that stands in its slot, waits a few seconds, winds up facing its aim and throws at its target
// actor (or, with the helper out, now and then at the partner). Only a shot during the wind-up hits it; hit,
// it counts for its actor and goes shortly after.
struct Thrower : FieldObject
{
    // Seconds from the last throw to the next wind-up.
    float delay;
    // Seconds of the wind-up: 6.5 less the level number, at most 4 less.
    float windup;
    float lastThrow;
    float windupStart;
    bool windingUp;
    DirectionalActor* targetActor;
    OxlenEngine::Vector3 aimPoint;
    // The unit direction of the throw.
    OxlenEngine::Vector2 aim;
    bool facingRight;
    bool hit;
    OxlenEngine::AudioClip* hitClip;
    // Seconds from the hit to its removal.
    float removeDelay;
    float hitTime;

    // The wind-up of the game's level number; removed half a second after a hit.
    void Construct();

    // Waits 2 to 4 seconds from now.
    void Start();
    // Hit: removed after its delay. Winding up: faces the aim and throws once the wind-up is over. Idle: the
    // idle look, and after the delay the wind-up begins, aimed.
    void Update();
    // The still frame of the facing of the direction, mirrored for the left half.
    void FaceDirection(OxlenEngine::Vector2 direction);
    // Counts for its actor; its box off, the hit look and clip; progress counter 6 advances.
    void TakeShot();

private:
    void BeginWindup();
    void Throw();
};

void RegisterThrower(script_runtime::ImageBuilder& image);
} // namespace Morrowcart
