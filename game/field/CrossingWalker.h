#pragma once
#include "game/field/FieldBody.h"

namespace OxlenEngine
{
struct AudioClip;
struct Collider;
} // namespace OxlenEngine

namespace Morrowcart
{
struct DirectionalActor;

// A field body that crosses the field leftwards, stops once it has passed its actor and throws at it every
// few seconds until it is hit; hit, it walks home, rises, and counts for the actor as it gets there.
struct CrossingWalker : FieldBody
{
    DirectionalActor* targetActor;
    OxlenEngine::AudioClip* hitClip1;
    OxlenEngine::AudioClip* hitClip2;
    OxlenEngine::AudioClip* passClip;
    OxlenEngine::AudioClip* throwClip;
    bool passed;
    bool hit;
    bool rising;
    // Where it started: it crosses away from it and, hit, walks back to it.
    OxlenEngine::Vector3 home;
    // Shown while it rises.
    OxlenEngine::Component* child;
    // Seconds from the hit to the rise.
    float hitDelay;
    float hitTime;
    // Seconds between throws once it has passed.
    float throwInterval;
    float lastThrow;

    // The body's construction; it rises a second after a hit and throws every two seconds.
    void Construct();

    // The child hidden; 2000 units left of home.
    void Start();
    // The pointer-steered actor hits it as a shot does.
    void OnTriggerEnter(OxlenEngine::Collider* other);
    // Leaves the field's list, its collider off, the hit clips; home at a quarter of its speed; progress
    // counter 6 advances.
    void TakeShot();
    // A step; the rise after the hit's delay; the pass and the throws; home while rising (counting for the
    // actor there); the look of its state.
    void Update();

private:
    bool AboveActor();
    void Throw();
    void PlayWalkerClip(OxlenEngine::AudioClip* clip);
};

void RegisterCrossingWalker(script_runtime::ImageBuilder& image);
} // namespace Morrowcart
