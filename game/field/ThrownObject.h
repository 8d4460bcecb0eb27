#pragma once
#include "game/field/FieldBody.h"

namespace OxlenEngine
{
struct AudioClip;
struct Collider;
} // namespace OxlenEngine

namespace Morrowcart
{
struct AimingActor;

// What the field's creatures throw at player one's actor (the shot pool's kind 1): it flies straight at its
// velocity, hurts or misses what it meets and goes back to its pool.
struct ThrownObject : FieldBody
{
    // Set by the launcher; z is 0.
    OxlenEngine::Vector3 velocity;
    float speedFactor;
    // The actor it was thrown at, set by the launcher.
    AimingActor* target;
    OxlenEngine::AudioClip* launchClip;
    OxlenEngine::AudioClip* hitClip;
    OxlenEngine::AudioClip* missClip;

    // The body's construction.
    void Construct() { FieldBody::Construct(); }

    // The launch clip, in the game's scenes only.
    void Start();
    // Flies by its velocity for the frame; more than 32 units beyond the screen it goes back to the pool.
    void Update();
    // Its target (defeated while it aims, else a miss), the pointer actor (15 damage) and the escape marker
    // each may act; then anything but the ones it passes (shots, kit controls, crossing walkers and throwers)
    // is a miss. A later check runs after an earlier one acted: the pool keeps the object once, the miss clip
    // sounds again.
    void OnTriggerEnter(OxlenEngine::Collider* other);

private:
    void PlayThrownClip(OxlenEngine::AudioClip* clip);
    void BackToPool();
};

void RegisterThrownObject(script_runtime::ImageBuilder& image);
} // namespace Morrowcart
